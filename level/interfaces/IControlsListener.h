#pragma once
// Hears the level controls: the scenario start, the pause menu's requests, the countdown's end,
// taps and swipes.

#include "engine/core/Vec2.h"

#include <vector>

namespace game {

class IControlsListener {
public:
    virtual ~IControlsListener() = default;
    virtual void OnReadyToStartScenario() = 0;
    virtual void OnQuitRequested() = 0;
    virtual void OnPausedLevel() = 0;
    virtual void OnResumedLevel() = 0;
    virtual void OnRestartLevel() = 0;
    virtual void OnTimeIsUp() = 0;
    virtual void OnTapRecorded() = 0;
    virtual void OnSwipeStarted(engine::Vec2 currentPosition) = 0;
    virtual void OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& extendedTouchedPositions,
                                          engine::Vec2 normalizedDirection) = 0;
};

} // namespace game
