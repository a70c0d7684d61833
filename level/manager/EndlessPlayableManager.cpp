/*
 * Adds a second way to lose: harm to the construction is taken off the solidity manager's points,
 * and when that manager reports them empty the level ends through the base's OnLevelLost.
 */
#include "level/manager/EndlessPlayableManager.h"

#include "level/SolidityManager.h"

namespace game {

void EndlessPlayableManager::OnCreate() {
    LevelManager::OnCreate();
    solidityManager = gameObject().GetComponent<SolidityManager>();
    if (solidityManager == nullptr)
        logManager.LogWarning(std::string(TAG),
                              "No solidity manager: the endless level can only be lost by overheat");
}

void EndlessPlayableManager::OnStart() {
    LevelManager::OnStart();
    // The base start can end with this object being discarded.
    if (gameObject().IsDestroyPending())
        return;
    if (solidityManager != nullptr)
        solidityManager->Init(levelsCommonConfiguration.SolidityPoints, this);
}

void EndlessPlayableManager::OnSolidityHarmed(float lostSolidityPointsPercentage) {
    // Harm that arrives during fever is dropped, not kept for later.
    if (levelMode != LevelMode::FEVER && solidityManager != nullptr)
        solidityManager->RemoveSolidityPointsFromPercentage(lostSolidityPointsPercentage);
}

void EndlessPlayableManager::OnSolidityPointsEmpty() {
    OnLevelLost();
}

} // namespace game
