#pragma once
// The sniffers' manager: it sends each sniffer from the pool of its version under its own object,
// passes swipes and beats on to them and relays their crashes and swipe kills to the hub.

#include "enemies/managers/AbstractKindEnemyManager.h"
#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/records/sniffer/SnifferConfiguration.h"
#include "enemies/sniffer/ISnifferListener.h"

#include <memory>

namespace game {

class SnifferManager : public AbstractKindEnemyManager<SnifferConfiguration, ISnifferListener> {
public:
    static constexpr const char* MK1_TEMPLATE = "Enemies/SnifferMk1.prefab";
    static constexpr const char* MK2_TEMPLATE = "Enemies/SnifferMk2.prefab";
    static constexpr const char* MK3_TEMPLATE = "Enemies/SnifferMk3.prefab";

    SnifferManager();

    std::string TAG() const override { return "SnifferManager"; }
    /// Loads "EnemiesConfig/Sniffer" (LoadException when missing or misfit).
    void Init(const ExpectedEnemiesInventory& inventory) override;
    void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                           const EnemySpawnSettings& enemySpawnSettings,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, bool showAlert,
                           std::shared_ptr<EnemiesWave> enemiesWave) override;
    void OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) override;

    std::string GetEnemyConfigurationFilename() const override { return "Sniffer"; }
    std::string GetAlertSpritePrefix() const override { return "GP_Sniffer_alert"; }

    // ISnifferListener.
    void OnSnifferCrashed(AbstractSniffer* sniffer, engine::Vec2 position,
                          float lostConstructionPointsPercentage,
                          float lostSolidityPointsPercentage) override;
    void OnSnifferDead(AbstractSniffer* sniffer) override;
};

} // namespace game
