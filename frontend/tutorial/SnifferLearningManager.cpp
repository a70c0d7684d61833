/*
 * Describes the sniffer's scenario as data and hands it to the shared enemy-learning base class,
 * which holds the behaviour. Script fields not set here, such as the alert message, keep their
 * defaults.
 */
#include "frontend/tutorial/SnifferLearningManager.h"

namespace game {

namespace {

using Tutorial = AbstractNarrativeTutorialManager;

EnemyLearningScript SnifferScript() {
    EnemyLearningScript script;
    script.enemyType = EnemyType::Sniffer;
    script.progressToPass = GamePlayProgress::SNIFFER_MK1;
    script.introMessages = NumberedKeys("NarrativeTutorialSnifferIntro", 1, 7);
    script.introActions = {&Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage,
                           &Tutorial::ShowNextMessage, &Tutorial::ShowNextMessage,
                           &Tutorial::ShowNextMessage, &Tutorial::ShowTambourinPlayAndShowNextMessage};
    // The same key as the seventh and last intro message; if the intro changes length, change
    // both.
    script.killInstruction = "NarrativeTutorialSnifferIntro7";
    script.killedMessage = "NarrativeTutorialSnifferKilled";
    script.failureMessage = "NarrativeTutorialSnifferExploded";
    script.finishSpeechMessages = NumberedKeys("NarrativeTutorialSnifferEnd", 1, 2);
    return script;
}

} // namespace

SnifferLearningManager::SnifferLearningManager() : AbstractEnemyLearningManager(SnifferScript()) {}

} // namespace game
