#pragma once
// A zapper's energy ball: it waits in the zapper's gun until the shoot effect lets it go, flies
// straight to its target on the site, shows its hit and is destroyed when the hit ends. A ball in
// flight outlives its zapper when the level's end destroys the zappers: it then lands telling no one.
//
// Expects: the "Enemies/ZapperBall.prefab" template: an animated sprite, a circle trigger and a
// child carrying the ZapperBallHitFx.

#include "enemies/records/zapper/ZapperSpeedConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/InterfaceHandle.h"
#include "engine/core/Vec2.h"
#include "frame/fx/AbstractFx.h"
#include "frame/fx/IFxListener.h"

#include <memory>

namespace engine {
class Tweener;
}

namespace game {

class IZapperBallListener;
class ZapperBallHitFx;

class ZapperBall : public AbstractFx, public IFxListener {
public:
    static constexpr const char* FX_STATE = "FX_zapper_ball";
    /// The ball ends on the site only.
    static constexpr const char* SITE_TAG = "Scaffolding";

    engine::Handle<engine::GameObject> HitFxGameObject;
    /// World point the ball flies to.
    engine::Vec2 TargetPosition{};

    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider2D& collision) override;
    void OnHitFxEnded() override {}
    std::string GetFx() const override { return FX_STATE; }
    void OnFxEnded(AbstractFx* fx) override;

    /// Placed at `worldPosition`, waiting.
    void Init(engine::Vec2 worldPosition, IZapperBallListener* ballListener, ZapperSpeedConfiguration speed);
    /// Leaves the gun for TargetPosition.
    void MoveToTarget();
    /// A new target while in flight: the flight starts again from where the ball is.
    void UpdateMoving(engine::Vec2 position);
    bool IsFlying() const { return isFlying; }

private:
    engine::InterfaceHandle<IZapperBallListener> listener;
    std::shared_ptr<engine::Tweener> moveTweener;
    ZapperSpeedConfiguration zapperSpeedConfiguration{};
    engine::Handle<ZapperBallHitFx> hitFx;
    bool isFlying = false;
    bool hasHit = false;
};

} // namespace game
