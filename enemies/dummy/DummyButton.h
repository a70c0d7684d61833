#pragma once
// A dummy picture outside the levels (the home screen's decoration): it breathes as a dummy does
// and its arms turn, from the moment it is enabled.

#include "enemies/dummy/DummyBreath.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class GameObject;
class Tweener;
} // namespace engine

namespace game {

class DummyButton : public engine::Component {
public:
    static constexpr int BreatheInDuration = DummyBreath::BreatheInDuration;
    static constexpr float BreatheMagnitude = DummyBreath::BreatheMagnitude;

    /// Set in the scene: the arms, carrying a DummyArms.
    engine::Handle<engine::GameObject> ArmsGameObject;

    /// Notes the vertical scale, starts breathing and turns the arms.
    void OnEnable() override;
    /// Stops breathing and puts the scale back where it rests.
    void OnDisable() override;

    bool IsBreathing() const;
    float InitialScaleY() const { return initialScaleY; }

private:
    void Breathe(bool in);

    float initialScaleY = 1.0f;
    std::shared_ptr<engine::Tweener> breathingTween;
};

} // namespace game
