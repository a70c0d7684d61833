/*
 * Sets the shared enemy learning flow to the dummy through a script and adds a reminder of its
 * own. Reports that the enemy still lives are counted until one of them shows the help message,
 * and a training success starts the count again.
 */
#include "frontend/tutorial/DummyLearningManager.h"

namespace game {

namespace {

using Tutorial = AbstractNarrativeTutorialManager;

EnemyLearningScript DummyScript() {
    EnemyLearningScript script;
    script.enemyType = EnemyType::Dummy;
    script.progressToPass = GamePlayProgress::DUMMY_MK1;
    script.introMessages = NumberedKeys("NarrativeTutorialDummyIntro", 1, 10);
    script.introMessages.push_back("NarrativeTutorialDummyKillInstruction");
    // Nine equal actions and the one pushed below make ten steps between eleven messages.
    script.introActions = std::vector<EnemyLearningScript::MessageAction>(9, &Tutorial::ShowNextMessage);
    script.introActions.push_back(&Tutorial::ShowTambourinPlayAndShowNextMessage);
    script.killInstruction = "NarrativeTutorialDummyKillInstruction";
    script.killedMessage = "NarrativeTutorialDummyKilled";
    script.finishSpeechMessages = NumberedKeys("NarrativeTutorialDummyEnd", 1, 3);
    return script;
}

} // namespace

DummyLearningManager::DummyLearningManager() : AbstractEnemyLearningManager(DummyScript()) {}

void DummyLearningManager::OnEnemyStillNotKilled() {
    ++annoyedBeatCount;
    // Equality keeps the reminder single: counts 1 and 2 show nothing, 3 shows it, 4 and above
    // stay silent.
    if (annoyedBeatCount == NUMBER_OF_BEATS_BEFORE_HELP_INSTRUCTION)
        ShowMessage(HELP_MESSAGE);
}

void DummyLearningManager::OnEnemyTrainingSuccess() {
    annoyedBeatCount = 0;
    AbstractEnemyLearningManager::OnEnemyTrainingSuccess();
}

} // namespace game
