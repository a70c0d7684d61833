/*
 * Fills in the script that sets the shared enemy learning flow to the desolderer, then hands it to
 * the base class constructor; no step of the flow itself is written here.
 */
#include "frontend/tutorial/DesoldererLearningManager.h"

namespace game {

namespace {

using Tutorial = AbstractNarrativeTutorialManager;

EnemyLearningScript DesoldererScript() {
    EnemyLearningScript script;
    script.enemyType = EnemyType::Desolderer;
    script.progressToPass = GamePlayProgress::DESOLDERER_MK1;
    script.introMessages = NumberedKeys("NarrativeTutorialDesoldererIntro", 1, 5);
    script.introMessages.push_back("NarrativeTutorialDesoldererKillInstruction");
    // Six messages take five actions: each action leads from one message to the next, so the last
    // message has none.
    script.introActions = {&Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage,
                           &Tutorial::ShowNextMessage, &Tutorial::ShowTambourinPlayAndShowNextMessage};
    // Taken after the push_back, so it is the key just added.
    script.killInstruction = script.introMessages.back();
    script.killedMessage = "NarrativeTutorialDesoldererKilled";
    script.finishSpeechMessages = NumberedKeys("NarrativeTutorialDesoldererEnd", 1, 2);
    return script;
}

} // namespace

DesoldererLearningManager::DesoldererLearningManager() : AbstractEnemyLearningManager(DesoldererScript()) {}

} // namespace game
