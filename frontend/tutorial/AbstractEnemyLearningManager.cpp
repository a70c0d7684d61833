/*
 * Runs an enemy lesson as a loop of reports and delayed replies. The opening hands over to the
 * script's message actions, and the first scored period sends the first enemy. From then on a
 * report of success or failure either schedules the next enemy or, once the count is reached,
 * starts the farewell. The field state picks the spawn point and bars message taps during the
 * alarm, while isFinishing is a latch that makes later reports and pending enemies come to
 * nothing.
 */
#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include "enemies/records/spawns/EnemiesTimelineItem.h"
#include "enemies/records/spawns/EnemySpawnBuilder.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/GameObject.h"
#include "frame/core/LogManager.h"
#include "level/controls/AlertBackgroundView.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/sfx/SoundFxLoopData.h"

#include <string>
#include <utility>

namespace game {

// Both ends are included: "Key", 1, 3 gives Key1, Key2, Key3. A last below first gives an empty
// list.
std::vector<std::string> NumberedKeys(const std::string& prefix, int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

AbstractEnemyLearningManager::AbstractEnemyLearningManager(EnemyLearningScript kindScript)
    : script(std::move(kindScript)), enemySpawnBuilder(EnemySpawnBuilder::Instance()) {
    // Only a starting value: LoadLevelData sets it anew for a mandatory run and for a replay.
    isMandatory = true;
}

void AbstractEnemyLearningManager::OnCreate() {
    AbstractNarrativeTutorialManager::OnCreate();
    // Set before the door opens, so AllowMessageClick already refuses taps in a scene that will
    // open with the alarm.
    state = script.alertMessage ? State::ALERT : State::INTRO_TALK;
    // Without an alert message the pointer stays null, which the code using the alarm checks for.
    if (script.alertMessage)
        alertSoundFX =
            std::make_shared<SoundFxLoopData>(engine::DataAssets::Load<SoundFxLoopData>(ALARM_SOUND));
}

void AbstractEnemyLearningManager::HandlePerformanceResult(int periodRhythmicPerformanceScore,
                                                           const PerformanceThreshold& performanceThreshold) {
    // A result that arrives after scoring was switched off is dropped whole, before the base can
    // act on it.
    if (evaluationState == EvaluationState::NONE)
        return;
    AbstractNarrativeTutorialManager::HandlePerformanceResult(periodRhythmicPerformanceScore,
                                                              performanceThreshold);
    // True for the first scored period only: later ones find FIRST_ENEMY or SECOND_ENEMY, between
    // which ShowNextEnemy switches.
    if (state == State::ALERT || state == State::INTRO_TALK)
        ShowFirstEnemy();
}

void AbstractEnemyLearningManager::OnDoorOpened() {
    if (script.alertMessage)
        ShowAlarmOpening();
    else
        ShowIntroduction();
}

void AbstractEnemyLearningManager::ShowEnemyExplanationMessage() {
    std::vector<Action> actions;
    for (EnemyLearningScript::MessageAction action : script.introActions)
        actions.push_back(ActionOf(action));
    ShowMessagesSequence(script.introMessages, std::move(actions));
}

void AbstractEnemyLearningManager::ShowIntroduction() {
    engine::Handle<AbstractEnemyLearningManager> self(this);
    ShowInternAssistantMoveIn([self] {
        if (AbstractEnemyLearningManager* tutorial = self.Get())
            tutorial->ShowEnemyExplanationMessage();
    });
}

void AbstractEnemyLearningManager::ShowAlarmOpening() {
    state = State::ALERT;
    if (alertSoundFX != nullptr)
        alertSoundFX->FadeIn();
    engine::Handle<AlertBackgroundView> background;
    if (engine::GameObject* alertBackground = AlertBackgroundViewGameObject.Get()) {
        alertBackground->SetActive(true);
        background = alertBackground->GetComponent<AlertBackgroundView>();
    }
    ShowMessage(script.alertMessage.value_or(""));
    engine::Handle<AbstractEnemyLearningManager> self(this);
    // Runs when the panic ends, which may be after the scene is gone, so it holds handles and
    // looks both objects up again.
    auto afterPanic = [self, background] {
        AbstractEnemyLearningManager* tutorial = self.Get();
        if (tutorial == nullptr)
            return;
        if (tutorial->alertSoundFX != nullptr)
            tutorial->alertSoundFX->FadeOut();
        if (AlertBackgroundView* view = background.Get())
            view->Stop();
        tutorial->state = State::INTRO_TALK;
        // A skip during the alarm leaves without the intro.
        if (!tutorial->IsLeaving())
            tutorial->ShowEnemyExplanationMessage();
    };
    InternAssistantManager* intern = internAssistantManager.Get();
    // With no intern nobody would report the panic's end, so the lesson goes on as if it were
    // already over.
    if (intern == nullptr) {
        logManager.LogWarning(TAG, "No intern for the alarm's panic moves");
        afterPanic();
        return;
    }
    if (engine::GameObject* internObject = InternAssistantGameObject.Get())
        internObject->SetActive(true);
    intern->PlayIdleAnimation();
    intern->ShowPanicMoves(afterPanic);
}

bool AbstractEnemyLearningManager::IsAlarmPlaying() const {
    return alertSoundFX != nullptr && alertSoundFX->IsPlaying;
}

void AbstractEnemyLearningManager::OnEnemyTrainingSuccess() {
    // Enemies sent off by a loss report too, and must bring neither the next one nor the farewell.
    if (isFinishing || IsLeaving() || IsLost())
        return;
    // With two enemies to control, the first success makes 1 and brings a comment and another
    // enemy. The second makes 2 and brings the farewell without the usual comment.
    ++killedEnemies;
    if (killedEnemies >= GetNumberOfEnemiesToKill()) {
        // Latched before the one-second wait, so reports that come during it are already ignored.
        isFinishing = true;
        StartRoutine(FinishSpeechAfterDelay());
        return;
    }
    ShowMessage(GetEnemyKilledMessage());
    ShowNextEnemy();
}

// A failure leaves killedEnemies unchanged and still brings another enemy, so the lesson lasts
// until enough are controlled.
void AbstractEnemyLearningManager::OnEnemyTrainingFailure() {
    if (isFinishing || IsLeaving() || IsLost())
        return;
    if (std::optional<std::string> message = GetFailedToKillEnemyMessage())
        ShowMessage(*message);
    ShowNextEnemy();
}

std::vector<AbstractNarrativeTutorialManager::Action> AbstractEnemyLearningManager::GetFinishSpeechActions() {
    std::vector<Action> actions;
    // Starting at 1 gives one action fewer than there are messages: four messages yield three
    // ShowNextMessage actions, and WaitAndLeave makes the fourth.
    for (size_t i = 1; i < script.finishSpeechMessages.size(); ++i)
        actions.push_back(ActionOf(&AbstractNarrativeTutorialManager::ShowNextMessage));
    actions.push_back(ActionOf(&AbstractNarrativeTutorialManager::WaitAndLeave));
    return actions;
}

bool AbstractEnemyLearningManager::AllowMessageClick() {
    return state != State::ALERT && evaluationState == EvaluationState::NONE;
}

void AbstractEnemyLearningManager::ShowFirstEnemy() {
    state = State::FIRST_ENEMY;
    ShowEnemy(FIRST_SPAWN_POINT_NUMBER);
}

EnemyVersion AbstractEnemyLearningManager::GetEnemyVersion(EnemyType enemyType) {
    return enemyType == EnemyType::Saboteur ? EnemyVersion::Mk0 : EnemyVersion::Mk1;
}

void AbstractEnemyLearningManager::ShowEnemy(int spawnPointNumber) {
    const EnemyType type = GetEnemyType();
    SpawnEnemy(enemySpawnBuilder.BuildSpawn(type, spawnPointNumber, GetEnemyVersion(type)));
    spawnPointsSent.push_back(spawnPointNumber);
    ++sentEnemies;
}

// Switches the state now, though the enemy comes only after the delay. From FIRST_ENEMY it becomes
// SECOND_ENEMY with point 8, and the next call goes back to FIRST_ENEMY with point 1.
void AbstractEnemyLearningManager::ShowNextEnemy() {
    int spawnPointNumber = FIRST_SPAWN_POINT_NUMBER;
    if (state == State::FIRST_ENEMY) {
        state = State::SECOND_ENEMY;
        spawnPointNumber = SECOND_SPAWN_POINT_NUMBER;
    } else {
        state = State::FIRST_ENEMY;
    }
    StartRoutine(SendEnemyAfterDelay(spawnPointNumber));
}

engine::Routine AbstractEnemyLearningManager::SendEnemyAfterDelay(int spawnPointNumber) {
    co_await engine::WaitForSeconds{DELAY_BEFORE_NEXT_ENEMY};
    // The farewell or a skip may have come meanwhile.
    if (isFinishing || IsLeaving())
        co_return;
    ShowEnemy(spawnPointNumber);
    ShowMessage(GetEnemyKillInstruction());
}

engine::Routine AbstractEnemyLearningManager::FinishSpeechAfterDelay() {
    co_await engine::WaitForSeconds{DELAY_BEFORE_FINISH_SPEECH};
    // A skip during the wait has already started the leave; the farewell would bring the intern
    // back in and report a completion to the session.
    if (!IsLeaving())
        ShowInternForFinishSpeech();
}

} // namespace game
