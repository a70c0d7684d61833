#pragma once
// The level controls of a narrative tutorial: the level's heads-up display with the machine's halos
// lit and its timer stopped (a tutorial has no duration), a skip button, and a step-score pop-in that
// can be held at its largest while the intern explains it.
//
// Scene set-up: as AbstractControlsManager, plus SkipButton (a vertical animated button whose click
// calls OnSkipButtonClicked). The listener given to Init hears the skip when it also implements
// INarrativeTutorialControlsListener.

#include "engine/core/Handle.h"
#include "level/controls/AbstractControlsManager.h"

#include <functional>
#include <string_view>

namespace game {

class AbstractVerticalAnimatedButton;

class NarrativeTutorialControlsManager : public AbstractControlsManager {
public:
    static constexpr std::string_view TAG = "NarritiveTutorialControlsManager";

    /// Set in the scene.
    engine::Handle<AbstractVerticalAnimatedButton> SkipButton;
    /// While set, the next step pop-ins stop at their largest until UnfreezeScoreFeedback.
    bool FreezeScoreFeedback = false;

    void OnStart() override;
    void ShowPeriodPerformance(PerformanceGrade grade, int score, int newComboMultiplier,
                               engine::Vec2 scaffoldingPosition,
                               std::function<void()> onScoreMovedUp) override;
    /// Clears the flag and lets a held pop-in go on.
    void UnfreezeScoreFeedback();
    /// The skip button's action: the button swings away and the listener hears it, once.
    void OnSkipButtonClicked();

    bool HasSkipped() const { return hasSkipped; }

private:
    bool hasSkipped = false;
};

} // namespace game
