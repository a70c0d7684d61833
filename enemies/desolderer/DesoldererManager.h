#pragma once
// The desolderers' manager: it sends each desolderer from the pool of its version under the main
// camera, passes beats on to them and relays their attacks and deaths to the hub.

#include "enemies/desolderer/IDesoldererListener.h"
#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/records/desolderer/DesoldererConfiguration.h"

#include <memory>

namespace game {

class IDesoldererManagerListener;

class DesoldererManager : public AbstractMultiEnemyManager, public IDesoldererListener {
public:
    static constexpr const char* MK1_TEMPLATE = "Enemies/DesoldererMk1.prefab";
    static constexpr const char* MK2_TEMPLATE = "Enemies/DesoldererMk2.prefab";
    static constexpr const char* MK3_TEMPLATE = "Enemies/DesoldererMk3.prefab";

    DesoldererManager();

    std::string TAG() const override { return "DesoldererManager"; }
    /// Loads "EnemiesConfig/Desolderer" (LoadException when missing or misfit).
    void Init(const ExpectedEnemiesInventory& inventory) override;
    void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                           const EnemySpawnSettings& enemySpawnSettings,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, bool showAlert,
                           std::shared_ptr<EnemiesWave> enemiesWave) override;
    void OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) override;
    bool HasPathFor(const std::string& spawnPointName) const override;

    std::string GetEnemyConfigurationFilename() const override { return "Desolderer"; }
    std::string GetAlertSpritePrefix() const override { return "GP_Desolderer_alert"; }
    std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const override;

    // IDesoldererListener.
    void OnDesoldererAttack(float lostConstructionPointsPercentage,
                            float lostSolidityPointsPercentage) override;
    void OnDesoldererRemoved(AbstractDesolderer* desolderer) override;
    void OnAppeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnAppeared(enemy); }
    void OnStillExists(AbstractEnemy* enemy) override { AbstractEnemyManager::OnStillExists(enemy); }
    void OnDisappeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnDisappeared(enemy); }

    const std::shared_ptr<const DesoldererConfiguration>& Configuration() const { return configuration; }

private:
    /// The listener as the desolderers' hub: a listener of another kind is a programming error.
    IDesoldererManagerListener* DesoldererListener() const;

    std::shared_ptr<const DesoldererConfiguration> configuration;
};

} // namespace game
