#pragma once
// Told when the won-level ceremony is over (ribbon cut, skip button).

namespace game {

class ILevelCelebrationManagerListener {
public:
    virtual ~ILevelCelebrationManagerListener() = default;
    virtual void OnInaugurationDone() = 0;
};

} // namespace game
