/*
 * Describes the thief's scenario as data and hands it to the shared enemy-learning base class
 * through the constructor; no method is overridden here.
 */
#include "frontend/tutorial/ThiefLearningManager.h"

namespace game {

namespace {

using Tutorial = AbstractNarrativeTutorialManager;

EnemyLearningScript ThiefScript() {
    EnemyLearningScript script;
    script.enemyType = EnemyType::Thief;
    script.progressToPass = GamePlayProgress::THIEF_MK1;
    script.introMessages = NumberedKeys("NarrativeTutorialThiefIntro", 1, 11);
    // Matched to the messages by position: the fourth action brings up the hand at the
    // scaffolding, the fifth moves it to the combo and the sixth hides it. A message inserted
    // earlier needs its own action here, or the hand points during the wrong text.
    script.introActions = {&Tutorial::ShowNextMessage,
                           &Tutorial::ShowNextMessage,
                           &Tutorial::ShowNextMessage,
                           &Tutorial::ShowHandTowardsScaffoldingAndNextMessage,
                           &Tutorial::ShowHandTowardsComboAndNextMessage,
                           &Tutorial::HideHandAndShowNextMessage,
                           &Tutorial::ShowNextMessage,
                           &Tutorial::ShowNextMessage,
                           &Tutorial::ShowNextMessage,
                           &Tutorial::ShowTambourinPlayAndShowNextMessage};
    // The same key as the intro's last message, number 11.
    script.killInstruction = "NarrativeTutorialThiefIntro11";
    script.killedMessage = "NarrativeTutorialThiefKilled";
    script.failureMessage = "NarrativeTutorialThiefEscaped";
    script.finishSpeechMessages = NumberedKeys("NarrativeTutorialThiefEnd", 1, 2);
    script.alertMessage = "NarrativeTutorialThiefAlert";
    return script;
}

} // namespace

ThiefLearningManager::ThiefLearningManager() : AbstractEnemyLearningManager(ThiefScript()) {}

} // namespace game
