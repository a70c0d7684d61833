#pragma once
// Told when the countdown of the heads-up display has run out.

namespace game {

class IMachineTimeViewListener {
public:
    virtual ~IMachineTimeViewListener() = default;
    virtual void OnTimeIsUp() = 0;
};

} // namespace game
