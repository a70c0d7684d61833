#pragma once
// An enemy's thruster: it shows its "On" state while enabled, may puff smoke every
// DelayBetweenTwoPuffs seconds (puffs live on after it), and leans 10 degrees into the direction of
// travel when AdjustToDirection is set.

#include "engine/core/Vec3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"
#include "frame/records/HorizontalDirection.h"

namespace engine {
class Template;
}

namespace game {

class EnemyEngine : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "On";
    static constexpr const char* PUFF_RESOURCE = "Enemies/Puff";
    static constexpr float LEAN_DEGREES = 10.0f;
    static constexpr float LEAN_DURATION = 0.1f;

    float DelayBetweenTwoPuffs = 0.4f;
    engine::Vec3 MoveDirection{};
    /// No behaviour reads it.
    float PuffSize = 1.0f;
    bool AdjustToDirection = false;
    bool HasPuff = true;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHitFxEnded() override {}
    std::string GetFx() const override { return FX_STATE; }

    void OnHorizontalDirectionChanged(HorizontalDirection newDirection);
    void AdjustToMovingDirection();
    void OnStoppedMoving();

private:
    engine::Routine PuffLoop();

    float initialAngle = 0.0f;
    HorizontalDirection direction = HorizontalDirection::NONE;
    const engine::Template* puffResource = nullptr;
};

} // namespace game
