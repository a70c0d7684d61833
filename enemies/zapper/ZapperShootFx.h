#pragma once
// The flash of the zapper's gun: its animation's "OnShootReady" event lets the waiting ball go.
// Hidden when it ends.

#include "engine/core/Handle.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class IZapperShootListener;
class ZapperBall;

class ZapperShootFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_zapper_shoot";
    static constexpr const char* SHOOT_READY_EVENT = "OnShootReady";

    IZapperShootListener* ShootListener = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }

    /// Shows the flash for this ball.
    void Show(ZapperBall* ball);
    void OnShootReady();

private:
    engine::Handle<ZapperBall> zapperBall;
    engine::Animator::ListenerId shootListener = 0;
};

} // namespace game
