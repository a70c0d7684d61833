#pragma once
// The recap's two buttons, as the in-game controls receive them.

namespace game {

class IEndOfLevelViewListener {
public:
    virtual ~IEndOfLevelViewListener() = default;
    virtual void OnLeaveLevel() = 0;
    virtual void OnRestartLevel() = 0;
};

} // namespace game
