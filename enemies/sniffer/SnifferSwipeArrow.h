#pragma once
// The arrow of a Mk2 or Mk3 sniffer: the direction a swipe must take to kill it. It follows the
// sniffer's body, starts each life pointing a random way and, on ChangeRotation, turns a quarter
// clockwise; the direction that counts changes only when the turn's animation is over (0.7 s).
//
// Expects: a sprite renderer on its object (the main arrow), a second arrow sprite for the turn
// and a FlashFx, set by the template.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "frame/fx/RendererLifecycleHandler.h"

#include <memory>

namespace engine {
class Sequence;
class SpriteRenderer;
} // namespace engine

namespace game {

class FlashFx;

class SnifferSwipeArrow : public RendererLifecycleHandler {
public:
    static constexpr const char* TAG = "SnifferSwipeArrow";
    static constexpr engine::Vec2 DIRECTION_TOP{0.0f, 1.0f};
    static constexpr engine::Vec2 DIRECTION_DOWN{0.0f, -1.0f};
    static constexpr engine::Vec2 DIRECTION_LEFT{-1.0f, 0.0f};
    static constexpr engine::Vec2 DIRECTION_RIGHT{1.0f, 0.0f};
    /// Seconds of the second arrow's swell and shrink, and of its fade-out.
    static constexpr float SWELL_DURATION = 0.5f;
    static constexpr float SHRINK_DURATION = 0.2f;
    static constexpr float FADE_DURATION = 0.2f;

    engine::Handle<engine::GameObject> SnifferCenterGameObject;
    engine::Handle<engine::SpriteRenderer> SecondArrow;
    engine::Handle<game::FlashFx> FlashFx;
    /// The required swipe direction.
    engine::Vec2 Direction = DIRECTION_TOP;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void ChangeRotation();
    float GetAngleFromRotationIndex() const;
    void Rotate(float angle, float animationDuration);

    int RotationIndex() const { return initialRotationIndex; }
    /// Direction and z angle of a rotation index 0 to 3: up, right, down, left.
    static engine::Vec2 DirectionOf(int index);
    static float AngleOf(int index);

private:
    engine::Handle<engine::SpriteRenderer> mainArrow;
    int initialRotationIndex = 0;
    std::shared_ptr<engine::Sequence> sequence;
};

} // namespace game
