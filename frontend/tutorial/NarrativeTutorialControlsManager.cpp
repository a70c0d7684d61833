/*
 * Adapts the level controls to a tutorial. On start it lights the halos, stops the timer, brings
 * in the skip button and disables the overlay. A score pop-in is frozen after the base class has
 * handled the period, for as long as the flag is set, and UnfreezeScoreFeedback releases it. A tap
 * on skip is passed on once, and widgets that are absent are passed over.
 */
#include "frontend/tutorial/NarrativeTutorialControlsManager.h"

#include "engine/core/GameObject.h"
#include "frame/widgets/AbstractVerticalAnimatedButton.h"
#include "frame/widgets/OverlayManager.h"
#include "frontend/tutorial/INarrativeTutorialControlsListener.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/controls/MachineTimeView.h"
#include "level/controls/ScoreGainFeedbackView.h"
#include "level/interfaces/IControlsListener.h"

namespace game {

namespace {

// Null stands for a missing object as well as a missing component, so callers need a single check.
ScoreGainFeedbackView* PopInOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* popIn = object.Get();
    return popIn != nullptr ? popIn->GetComponent<ScoreGainFeedbackView>() : nullptr;
}

} // namespace

void NarrativeTutorialControlsManager::OnStart() {
    AbstractControlsManager::OnStart();
    if (MachineInterfaceViewManager* frame = machineInterfaceViewManager())
        frame->ShowHalos();
    // A tutorial has no duration: the timer reads 0:00 and stands still.
    if (MachineTimeView* time = machineTimeView()) {
        time->InitTimer();
        time->StopTimer();
    }
    if (AbstractVerticalAnimatedButton* skip = SkipButton.Get()) {
        // The object is switched on before Show, since the button may still be inactive in the
        // scene.
        skip->gameObject().SetActive(true);
        skip->Show();
    }
    if (OverlayManager* overlay = overlayManager())
        overlay->SetEnabled(false);
}

void NarrativeTutorialControlsManager::ShowPeriodPerformance(PerformanceGrade grade, int score,
                                                             int newComboMultiplier,
                                                             engine::Vec2 scaffoldingPosition,
                                                             std::function<void()> onScoreMovedUp) {
    // The base class goes first because the freeze applies to the pop-in of this period. The
    // callback is moved into that call and must not be used after it.
    AbstractControlsManager::ShowPeriodPerformance(grade, score, newComboMultiplier, scaffoldingPosition,
                                                   std::move(onScoreMovedUp));
    if (!FreezeScoreFeedback)
        return;
    if (ScoreGainFeedbackView* popIn = PopInOf(ScoreGainFeedbackViewGameObject))
        popIn->FreezeWhenBig();
}

void NarrativeTutorialControlsManager::UnfreezeScoreFeedback() {
    // Clearing the flag lets later pop-ins run through; the call below frees the one already held.
    FreezeScoreFeedback = false;
    if (ScoreGainFeedbackView* popIn = PopInOf(ScoreGainFeedbackViewGameObject))
        popIn->Unfreeze();
}

void NarrativeTutorialControlsManager::OnSkipButtonClicked() {
    // A second tap while the button swings away must not leave twice.
    if (hasSkipped)
        return;
    // Set before the listener is called, so a call coming back from inside it returns early as
    // well.
    hasSkipped = true;
    if (AbstractVerticalAnimatedButton* skip = SkipButton.Get())
        skip->Hide();
    // The cast gives null when there is no listener or it lacks the tutorial interface; the button
    // then hides and nothing else happens.
    if (auto* tutorial = dynamic_cast<INarrativeTutorialControlsListener*>(listener()))
        tutorial->OnSkipButtonClicked();
}

} // namespace game
