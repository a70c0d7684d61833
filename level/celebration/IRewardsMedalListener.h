#pragma once
// Told when a celebration medal has landed in its slot.

namespace game {

class IRewardsMedalListener {
public:
    virtual ~IRewardsMedalListener() = default;
    virtual void OnMedalReachedSlot() = 0;
};

} // namespace game
