#pragma once
// Told when a zapper's energy ball reaches what it was fired at.

namespace game {

class IZapperBallListener {
public:
    virtual ~IZapperBallListener() = default;
    virtual void OnZapperBallTargetReached() = 0;
};

} // namespace game
