#pragma once
// The Dummy manager: it takes the hub's orders; its enemies are not built yet, so it sends none.

#include "enemies/managers/UnbuiltEnemyManager.h"
#include "enemies/targets/AbstractDummyTarget.h"
#include "engine/core/Handle.h"

#include <vector>

namespace game {

class DummyManager : public UnbuiltEnemyManager {
public:
    std::string TAG() const override { return "DummyManager"; }
    std::string GetEnemyConfigurationFilename() const override { return "Dummy"; }

    /// What the dummies annoy: the two workers, in the order given (handles: a worker may go first).
    std::vector<engine::Handle<AbstractDummyTarget>> Targets;

    void Init(const ExpectedEnemiesInventory& inventory, float beatsPerMinute);
    /// A wave of dummies from the spawn point.
    void SendEnemiesInWave(const EnemySpawnPointConfiguration& spawnPoint, EnemyVersion enemyVersion);
    void UpdateTargetPosition() {}
    void MoveUpIfNeeded() {}
    /// An enabled dummy exists.
    bool HasDummy() const { return isActiveAndEnabled() && !Enemies().empty(); }

private:
    float beatsPerMinute = 0.0f;
};

} // namespace game
