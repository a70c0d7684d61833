#pragma once
// Told when the metronome training has counted out: the level's controls take over from there.

namespace game {

class ITrainingManagerListener {
public:
    virtual ~ITrainingManagerListener() = default;
    virtual void OnTrainingFinished() = 0;
};

} // namespace game
