/*
 * Runs the gameplay tutorial as a small state machine driven by callbacks. The opened door starts
 * the welcome, the first period above MISS starts the explanation of the grade, and the second and
 * third floors start those of the score and the fever. Each explanation is a list of message keys
 * with a list of actions that lead from one message to the next and may also move the hand or
 * release the gauge. The last fever action stops the tutorial and reports a won level.
 */
#include "frontend/tutorial/GameplayLearningManager.h"

#include "frame/core/EnumNames.h"
#include "frame/core/StringUtils.h"
#include "frontend/tutorial/NarrativeTutorialControlsManager.h"
#include "level/controls/MachineInterfaceViewManager.h"

namespace game {

namespace {

// Both ends count: 1 to 4 gives four keys, ending in 1, 2, 3 and 4. A first above last gives an
// empty list.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

// An unset or vanished object gives the origin, so the hand is then placed relative to (0, 0).
// Depth is dropped because the hand moves in the plane.
engine::Vec2 PositionOf(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* target = object.Get();
    if (target == nullptr)
        return {};
    const engine::Vec3 position = target->transform().position();
    return {position.x, position.y};
}

} // namespace

std::vector<std::string> GameplayLearningManager::WelcomeMessages() {
    return Numbered("NarrativeTutorialGameplayIntro", 1, 6);
}

std::vector<std::string> GameplayLearningManager::PerformanceMessages(PerformanceGrade grade) {
    // The result has seven keys: numbers 1 to 5, the grade's own key, then number 6.
    // HandlePerformanceResult pairs them with six actions, so a key added here needs an action
    // there.
    std::vector<std::string> keys = Numbered("NarrativeTutorialGameplayPerformance", 1, 5);
    keys.push_back(GRADE_MESSAGE_PREFIX + StringUtils::ToCamelCase(std::string(EnumName(grade))));
    keys.push_back("NarrativeTutorialGameplayPerformance6");
    return keys;
}

std::vector<std::string> GameplayLearningManager::ScoreMessages() {
    return Numbered("NarrativeTutorialGameplayScore", 1, 4);
}

std::vector<std::string> GameplayLearningManager::FeverMessages() {
    return Numbered("NarrativeTutorialGameplayFever", 1, 4);
}

std::vector<std::string> GameplayLearningManager::GetFinishSpeechMessages() {
    return Numbered("NarrativeTutorialGameplayEnd", 1, 2);
}

std::vector<AbstractNarrativeTutorialManager::Action> GameplayLearningManager::GetFinishSpeechActions() {
    using M = GameplayLearningManager;
    // Two messages and two actions: unlike in the welcome, the last message has an action too, and
    // it is the one that leaves.
    return {ActionOf(&M::ShowNextMessage), ActionOf(&M::WaitAndLeave)};
}

void GameplayLearningManager::OnEnable() {
    AbstractNarrativeTutorialManager::OnEnable();
    // The first good period fills the gauge and holds it there until the explanation lets it go.
    if (game::ScaffoldingGaugeManager* gauge = ScaffoldingGaugeManager.Get())
        gauge->FreezeWhenFull = true;
}

void GameplayLearningManager::OnDoorOpened() {
    using M = GameplayLearningManager;
    // The callback runs once the intern has moved in, and by then the tutorial may be gone or
    // leaving. The handle lets it notice that, where a plain this pointer could not.
    engine::Handle<GameplayLearningManager> self(this);
    ShowInternAssistantMoveIn([self] {
        GameplayLearningManager* tutorial = self.Get();
        if (tutorial == nullptr || tutorial->IsLeaving())
            return;
        // Six messages and five actions. The third action brings up the scaffolding and the
        // workers together with the fourth message.
        tutorial->ShowMessagesSequence(
            WelcomeMessages(), {tutorial->ActionOf(&M::ShowBoredInternAndNextMessage),
                                tutorial->ActionOf(&M::ShowIdleInternAndNextMessage),
                                tutorial->ActionOf(&M::ShowConstructionSiteShowTambourinAndNextMessage),
                                tutorial->ActionOf(&M::ShowNextMessage),
                                tutorial->ActionOf(&M::ShowTambourinPlayAndShowNextMessage)});
    });
}

void GameplayLearningManager::StartScenario() {
    if (IsLost())
        return;
    AbstractNarrativeTutorialManager::StartScenario();
    if (learningSite != nullptr)
        learningSite->TurnScaffoldingHaloOnOff(true);
}

void GameplayLearningManager::HandlePerformanceResult(int period, const PerformanceThreshold& threshold) {
    using M = GameplayLearningManager;
    const bool aboveMiss = threshold.Grade != PerformanceGrade::MISS;
    // Past the first good period the base class handles the result as usual, and only a grade
    // above MISS pauses for explanations afterwards.
    if (state != State::CREATED) {
        AbstractNarrativeTutorialManager::HandlePerformanceResult(period, threshold);
        if (aboveMiss)
            PauseForExplanations();
        return;
    }
    // Returning here also keeps the result from the base class, so misses before the first good
    // period leave the state at CREATED.
    if (!aboveMiss)
        return;
    state = State::FIRST_FLOOR_BUILT;
    // ShowPeriodPerformance reads this flag when it is called, so it is set before the result goes
    // to the base class below.
    if (NarrativeTutorialControlsManager* controls = GetNarrativeTutorialControlsManager())
        controls->FreezeScoreFeedback = true;
    if (learningSite != nullptr)
        learningSite->TurnScaffoldingHaloOnOff(false);
    // Action n leads to message n + 1: the third points at the timer with message 4, the fourth at
    // the score pop-in with message 5, the fifth shows the grade message and the sixth hides the
    // hand for the closing one.
    ShowMessagesSequence(PerformanceMessages(threshold.Grade),
                         {ActionOf(&M::ShowHandTowardsScaffoldingAndNextMessage),
                          ActionOf(&M::ShowNextMessage), ActionOf(&M::MoveHandTowardsTimerAndShowNextMessage),
                          ActionOf(&M::MoveHandTowardsScoreFeedbackAndShowNextMessage),
                          ActionOf(&M::ShowNextMessage),
                          ActionOf(&M::HideHandPlayTambourinAndShowNextMessage)});
    PauseForExplanations();
    AbstractNarrativeTutorialManager::HandlePerformanceResult(period, threshold);
    // Repeated after the base class call, so that the method ends with a pause whatever that call
    // does to it.
    PauseForExplanations();
}

void GameplayLearningManager::OnNewFloorBuilt(int floorNumber) {
    using M = GameplayLearningManager;
    // A floor finished after a loss tells no more of the story.
    if (IsLost()) {
        AbstractNarrativeTutorialManager::OnNewFloorBuilt(floorNumber);
        return;
    }
    // Floor 1 matches neither branch, as its explanation belongs to HandlePerformanceResult; only
    // the base class hears of it. Fever is enabled before the routine starts because the routine's
    // wait ends at once when no banner is shown.
    if (floorNumber == 3) {
        state = State::TOWER_BUILT;
        EnableFeverMode();
        StartRoutine(ExplainFeverOnceTheBannerHasGone());
    } else if (floorNumber == 2) {
        state = State::SECOND_FLOOR_BUILT;
        MoveHandTowardsCombo();
        ShowMessagesSequence(ScoreMessages(), {ActionOf(&M::ShowNextMessage), ActionOf(&M::ShowNextMessage),
                                               ActionOf(&M::HideHandPlayTambourinAndShowNextMessage),
                                               ActionOf(&M::ShowNextMessage)});
    }
    AbstractNarrativeTutorialManager::OnNewFloorBuilt(floorNumber);
}

engine::Routine GameplayLearningManager::ExplainFeverOnceTheBannerHasGone() {
    using M = GameplayLearningManager;
    // The fever banner comes down over the bubble's band: the bubble steps aside until it has gone,
    // so the explanation is never read under it.
    if (engine::GameObject* bubble = InternAssistantMessageViewGameObject.Get())
        bubble->SetActive(false);
    // Missing controls, machine or view count as no banner, so the explanation goes ahead instead
    // of waiting for ever.
    co_await engine::WaitWhile{[this] {
        NarrativeTutorialControlsManager* controls = GetNarrativeTutorialControlsManager();
        engine::GameObject* machine =
            controls != nullptr ? controls->MachineInterfaceViewGameObject.Get() : nullptr;
        auto* view = machine != nullptr ? machine->GetComponent<MachineInterfaceViewManager>() : nullptr;
        return view != nullptr && view->IsFeverBannerShown();
    }};
    // Four messages and four actions: the action of the last message is ShowFinishSpeech, which
    // ends the tutorial.
    ShowMessagesSequence(FeverMessages(), {ActionOf(&M::ShowNextMessage), ActionOf(&M::ShowNextMessage),
                                           ActionOf(&M::ShowNextMessage), ActionOf(&M::ShowFinishSpeech)});
}

void GameplayLearningManager::ShowConstructionSiteShowTambourinAndNextMessage() {
    if (learningSite != nullptr)
        learningSite->ShowScaffoldingAndWorkers();
    ShowNextMessage();
}

void GameplayLearningManager::MoveHandTowardsTimerAndShowNextMessage() {
    // Counterpart of FreezeWhenFull in OnEnable: the gauge held since it filled is let go as the
    // timer is explained.
    if (game::ScaffoldingGaugeManager* gauge = ScaffoldingGaugeManager.Get())
        gauge->Unfreeze();
    ShowNextMessage();
    const engine::Vec2 timer = PositionOf(TimerGameObject);
    // With the timer at (1, 8) the hand goes to (3.5, 7.5), right of it and slightly below.
    MoveHand({timer.x + HAND_RIGHT_OF_TIMER, timer.y - HAND_BELOW_TIMER},
             HandAssistantManager::HandOrientation::HORIZONTAL, HAND_TOWARDS_TIMER_ROTATION, true);
}

void GameplayLearningManager::MoveHandTowardsScoreFeedbackAndShowNextMessage() {
    ShowNextMessage();
    const engine::Vec2 popIn = PositionOf(ScoreGainFeedbackViewGameObject);
    // With the pop-in at (3, 5) the hand goes to (-1, 5), level with it on the left.
    MoveHand({popIn.x - HAND_LEFT_OF_SCORE_FEEDBACK, popIn.y},
             HandAssistantManager::HandOrientation::HORIZONTAL, HAND_TOWARDS_SCORE_FEEDBACK_ROTATION, true);
}

void GameplayLearningManager::ShowFinishSpeech() {
    // Already set when the fever sequence leads here; setting it again covers a direct call, as
    // the method is public.
    state = State::TOWER_BUILT;
    StopTutorial();
    OnLevelWon(false);
}

} // namespace game
