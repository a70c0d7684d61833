#pragma once
// The common stand-in of the kind managers whose enemies are not built yet
// (the saboteur): they take their orders and send no enemy. The hub
// refuses their timeline orders when the level loads, so only orders from outside the timeline
// (the tutorials) reach SendEnemy, which says in the log that nothing comes.

#include "enemies/managers/AbstractMultiEnemyManager.h"

namespace game {

class UnbuiltEnemyManager : public AbstractMultiEnemyManager {
public:
    void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                           const EnemySpawnSettings& enemySpawnSettings,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, bool showAlert,
                           std::shared_ptr<EnemiesWave> enemiesWave) override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const override { return nullptr; }
    std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const override { return nullptr; }
    std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const override { return nullptr; }
    std::string GetAlertSpritePrefix() const override {
        return "GP_" + GetEnemyConfigurationFilename() + "_alert";
    }
};

} // namespace game
