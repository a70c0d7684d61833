/*
 * Fills an EnemyLearningScript with the zapper's messages, actions and progress mark, and hands it
 * to the base class, which receives the whole scenario through its constructor.
 */
#include "frontend/tutorial/ZapperLearningManager.h"

namespace game {

namespace {

using Tutorial = AbstractNarrativeTutorialManager;

EnemyLearningScript ZapperScript() {
    EnemyLearningScript script;
    script.enemyType = EnemyType::Zapper;
    script.progressToPass = GamePlayProgress::ZAPPER_MK1;
    script.introMessages = NumberedKeys("NarrativeTutorialZapperIntro", 1, 4);
    script.introMessages.push_back("NarrativeTutorialZapperKillInstruction");
    script.introActions = {&Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage,
                           &Tutorial::ShowTambourinPlayAndShowNextMessage};
    // Read from the end of the list, so the kill instruction has to stay the last intro message
    // pushed.
    script.killInstruction = script.introMessages.back();
    script.killedMessage = "NarrativeTutorialZapperKilled";
    script.finishSpeechMessages = NumberedKeys("NarrativeTutorialZapperEnd", 1, 2);
    return script;
}

} // namespace

ZapperLearningManager::ZapperLearningManager() : AbstractEnemyLearningManager(ZapperScript()) {}

} // namespace game
