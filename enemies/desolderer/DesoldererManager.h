#pragma once
// The desolderers' manager: it sends each desolderer from the pool of its version under the main
// camera, drawn behind those it sent before, passes beats on to them and relays their attacks and
// deaths to the hub.

#include "enemies/desolderer/IDesoldererListener.h"
#include "enemies/managers/AbstractKindEnemyManager.h"
#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/records/desolderer/DesoldererConfiguration.h"

#include <memory>

namespace game {

class DesoldererManager : public AbstractKindEnemyManager<DesoldererConfiguration, IDesoldererListener> {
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

    std::string GetEnemyConfigurationFilename() const override { return "Desolderer"; }
    std::string GetAlertSpritePrefix() const override { return "GP_Desolderer_alert"; }

    // IDesoldererListener.
    void OnDesoldererAttack(float lostConstructionPointsPercentage,
                            float lostSolidityPointsPercentage) override;
    void OnDesoldererRemoved(AbstractDesolderer* desolderer) override;

private:
    /// Desolderers sent so far: the occurrence number of the next one.
    int sentCount = 0;
};

} // namespace game
