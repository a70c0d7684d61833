#pragma once
// Told by the zapper's shoot effect when the ball may leave.

namespace game {

class ZapperBall;

class IZapperShootListener {
public:
    virtual ~IZapperShootListener() = default;
    virtual void OnShootReady(ZapperBall* zapperBall) = 0;
};

} // namespace game
