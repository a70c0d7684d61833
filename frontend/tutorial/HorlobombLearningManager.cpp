/*
 * Fills in the script that sets the shared enemy learning flow to the horlobomb and hands it to
 * the base class constructor. Unlike the scripts of the desolderer and the dummy, it names a
 * failure message besides the killed one.
 */
#include "frontend/tutorial/HorlobombLearningManager.h"

namespace game {

namespace {

using Tutorial = AbstractNarrativeTutorialManager;

EnemyLearningScript HorlobombScript() {
    EnemyLearningScript script;
    script.enemyType = EnemyType::Horlobomb;
    script.progressToPass = GamePlayProgress::HORLOBOMB_MK1;
    script.introMessages = NumberedKeys("NarrativeTutorialHorlobombIntro", 1, 4);
    script.introMessages.push_back("NarrativeTutorialHorlobombKillInstruction");
    // Five messages take four actions, the last of which leads to the kill instruction.
    script.introActions = {&Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage,
                           &Tutorial::ShowTambourinPlayAndShowNextMessage};
    script.killInstruction = script.introMessages.back();
    script.killedMessage = "NarrativeTutorialHorlobombExplodedFarAway";
    script.failureMessage = "NarrativeTutorialHorlobombExplodedWithDamage";
    script.finishSpeechMessages = NumberedKeys("NarrativeTutorialHorlobombEnd", 1, 2);
    return script;
}

} // namespace

HorlobombLearningManager::HorlobombLearningManager() : AbstractEnemyLearningManager(HorlobombScript()) {}

} // namespace game
