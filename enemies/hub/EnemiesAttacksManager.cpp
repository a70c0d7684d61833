#include "enemies/hub/EnemiesAttacksManager.h"

#include "enemies/hub/IEnemiesAttacksManagerListener.h"
#include "enemies/records/AbstractEnemySpawn.h"
#include "enemies/records/EnemiesConfiguration.h"
#include "frame/core/EnumNames.h"

#include <string>

namespace game {

void EnemiesAttacksManager::Init(const PlayableConfig& playableConfig, Difficulty difficulty,
                                 IEnemiesAttacksManagerListener* hubListener) {
    listener = hubListener;
    hasEnemiesConfiguration =
        playableConfig.GamePlayConfig != nullptr && playableConfig.GamePlayConfig->EnemiesBlock != nullptr;
    if (!hasEnemiesConfiguration)
        return;
    // The block is read here, when the level loads, so a timeline that does not fit stops the load.
    const std::string codeName =
        playableConfig.PlayableDescription != nullptr ? playableConfig.PlayableDescription->CodeName : "";
    EnemiesConfiguration::FromGamePlay(*playableConfig.GamePlayConfig, "the gameplay of " + codeName +
                                                                           " at " +
                                                                           std::string(EnumName(difficulty)));
    // No enemy kind exists in this build: the level plays without enemies, visibly so in the log.
    logManager.LogWarning(TAG, "The level has an enemy timeline but no enemy kind is available: it plays "
                               "without enemies");
}

void EnemiesAttacksManager::InitiateAttacksWithDummiesTargets(
    const std::vector<AbstractDummyTarget*>& targets) {
    for (AbstractDummyTarget* target : targets)
        dummyTargets.emplace_back(target);
    // Only a level whose Init went past the "enemies" check would start the timeline here; a level
    // without enemies has no timeline to start.
    isListeningToEnemies = true;
}

std::vector<AbstractDummyTarget*> EnemiesAttacksManager::GetDummyTargets() const {
    std::vector<AbstractDummyTarget*> alive;
    for (const auto& target : dummyTargets)
        if (AbstractDummyTarget* t = target.Get())
            alive.push_back(t);
    return alive;
}

void EnemiesAttacksManager::OnDisable() {
    // Level-end sequence: no timeline and no kind manager to disable, then the flag and the
    // listeners as for any level.
    ComputeAreAllEnemiesDisabled();
    isListeningToEnemies = false;
}

void EnemiesAttacksManager::ComputeAreAllEnemiesDisabled() {
    // True exactly when none of the kind managers is enabled; none exists.
    areAllEnemiesDisabled = true;
}

void EnemiesAttacksManager::OnBeat() {
    // The sniffers, dummies, thieves, desolderers and the saboteur would get the beat.
}

void EnemiesAttacksManager::HandleSwipeStarted() {
    swipeSoundfxPlayed = false;
}

void EnemiesAttacksManager::HandlePreciseSwipeInProgress(const std::vector<engine::Vec2>& /*positions*/,
                                                         engine::Vec2 /*direction*/) {
    // Neither pass has an enemy to reach, so no wrong-interaction sound is ever marked played.
}

void EnemiesAttacksManager::AddStolenPoints(AbstractThief* thief, int stolenConstructionPoints) {
    // Only a thief reports stealing, and no thief exists here.
    logManager.LogWarning(TAG, std::string("AddStolenPoints without a thief kind: ") +
                                   std::to_string(stolenConstructionPoints) + " points " +
                                   (thief == nullptr ? "for no thief" : "ignored"));
}

void EnemiesAttacksManager::HandleStolenScorePoints(AbstractThief* thief, int lostPoints) {
    logManager.LogWarning(TAG, std::string("HandleStolenScorePoints without a thief kind: ") +
                                   std::to_string(lostPoints) + " points " +
                                   (thief == nullptr ? "for no thief" : "ignored"));
}

void EnemiesAttacksManager::UpdateEnemiesPositionsWhenScaffoldingMovesUp(engine::Vec2 /*toPosition*/) {
    // Only enabled horlobomb, thief, zapper and dummy managers follow the lift; none is enabled.
}

void EnemiesAttacksManager::UpdateEnemiesPositionsWhenScaffoldingMovedUp() {
    // Only an enabled dummy manager moves its dummies up; none is enabled.
}

void EnemiesAttacksManager::OnTowerBuilt() {
    // The saboteur would react; a level without enemies has none.
}

void EnemiesAttacksManager::SpawnEnemy(const AbstractEnemySpawn& enemy) {
    // Without a timeline there are no spawn points to send the enemy from.
    logManager.LogWarning(TAG, std::string("SpawnEnemy in a level without enemies ignored: ") +
                                   std::string(EnumName(enemy.Type)) + " " +
                                   std::string(EnumName(enemy.Version)) + " at \"" + enemy.SpawnPointName +
                                   "\"");
}

bool EnemiesAttacksManager::HasOffBeatEneny() const {
    // An enabled dummy: there is no dummy manager.
    return false;
}

void EnemiesAttacksManager::OnPause() {
    // The enemies' presence clocks would stop.
}

void EnemiesAttacksManager::OnResume() {
    // The enemies' presence clocks would restart.
}

void EnemiesAttacksManager::OnLevelWon() {
    // Passed to the saboteur manager when it exists; it does not.
}

void EnemiesAttacksManager::OnLevelLost() {
    // Passed to the saboteur manager when it exists; it does not.
}

} // namespace game
