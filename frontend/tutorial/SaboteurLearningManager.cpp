/*
 * Supplies the script that the shared enemy-learning base class plays for the saboteur, and
 * filters the success reports on their way to that class. A success passes only after a run-away
 * has been noted, and passing it uses the note up.
 */
#include "frontend/tutorial/SaboteurLearningManager.h"

namespace game {

namespace {

using Tutorial = AbstractNarrativeTutorialManager;

EnemyLearningScript SaboteurScript() {
    EnemyLearningScript script;
    script.enemyType = EnemyType::Saboteur;
    script.progressToPass = GamePlayProgress::SABOTEUR_MK1;
    script.introMessages = NumberedKeys("NarrativeTutorialSaboteurIntro", 1, 5);
    // Closes the intro after keys 1 to 5, giving six messages against five actions; keep actions
    // one fewer when adding a message.
    script.introMessages.push_back("NarrativeTutorialSaboteurKillInstruction");
    script.introActions = {&Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage,
                           &Tutorial::ShowNextMessage, &Tutorial::ShowTambourinPlayAndShowNextMessage};
    script.killInstruction = "NarrativeTutorialSaboteurKillInstruction";
    script.killedMessage = "NarrativeTutorialSaboteurKilled";
    script.finishSpeechMessages = NumberedKeys("NarrativeTutorialSaboteurEnd", 1, 2);
    script.numberOfEnemiesToKill = 1;
    script.alertMessage = "NarrativeTutorialSaboteurAlert";
    return script;
}

} // namespace

SaboteurLearningManager::SaboteurLearningManager() : AbstractEnemyLearningManager(SaboteurScript()) {}

void SaboteurLearningManager::OnSaboteurRanAway() {
    AbstractEnemyLearningManager::OnSaboteurRanAway();
    // The hub reports the control right after this.
    saboteurRanAway = true;
}

void SaboteurLearningManager::OnEnemyTrainingSuccess() {
    if (!saboteurRanAway)
        return;
    // Cleared before forwarding, so one run-away lets one success through and a later kill of a
    // called enemy returns above.
    saboteurRanAway = false;
    AbstractEnemyLearningManager::OnEnemyTrainingSuccess();
}

} // namespace game
