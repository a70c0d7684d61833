#pragma once
// What the level session asks of the level controls and their heads-up display (time, score,
// combo, the step-score pop-in, fever display, pause menu). The controls component implements it;
// the session finds it on its controls object.

#include "engine/core/Vec2.h"
#include "frame/records/LevelMode.h"
#include "frame/records/PlayableConfig.h"
#include "level/LevelScore.h"
#include "rhythm/scoring/PerformanceGrade.h"

#include <functional>

namespace game {

class AudioManager;
class IControlsListener;

class IControlsManager {
public:
    virtual ~IControlsManager() = default;

    virtual void Init(const PlayableConfig& playableConfig, int levelDurationInSeconds,
                      AudioManager* audioManager, IControlsListener* listener) = 0;
    virtual void InitGameCanvas() = 0;
    virtual void InitGameComponents() = 0;
    /// The canvas first, then the components that play on it.
    void InitGameControls() {
        InitGameCanvas();
        InitGameComponents();
    }
    virtual void EnableGameControls() = 0;
    virtual void DisableGameControls() = 0;
    virtual void HideGameFeedbacks() = 0;
    /// Pauses the game (time scale 0) and then calls the listener's OnPausedLevel.
    virtual void PauseGame() = 0;
    /// Resumes the game (time scale 1) and then calls the listener's OnResumedLevel.
    virtual void ResumeGame() = 0;
    /// The step's pop-in; the callback runs when it has moved up, or at once without a pop-in.
    virtual void ShowPeriodPerformance(PerformanceGrade grade, int score, int newComboMultiplier,
                                       engine::Vec2 scaffoldingPosition,
                                       std::function<void()> onScoreMovedUp) = 0;
    virtual void SetScore(const LevelScore& currentScore, bool smoothUpdate) = 0;
    virtual void ChangeLevelMode(LevelMode levelMode) = 0;
    /// The countdown's seconds (the time view's Timer).
    virtual int GetGameTime() = 0;
    /// The time view's DecreaseTime: once per music second.
    virtual void DecreaseTimer() = 0;
    virtual void ShowSaboteurDiedBonus(engine::Vec2 position, int bonus) = 0;
};

} // namespace game
