#pragma once
// The horlobombs' manager: it sends each bomb from its version's pool under the manager, counts
// their occurrences so that later bombs draw behind earlier ones, hands the scaffolding's moves and
// the swipes to them, and tells the hub whether each blast reached the site.
//
// Expects: a component on the hub's object; ScaffoldingGameObject set by the hub (it carries the
// ScaffoldingManager the bombs follow).

#include "enemies/horlobomb/IHorlobombListener.h"
#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/records/horlobomb/HorlobombConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

#include <memory>

namespace game {

class IHorlobombManagerListener;

class HorlobombManager : public AbstractMultiEnemyManager, public IHorlobombListener {
public:
    static constexpr const char* MK1_TEMPLATE = "Enemies/HorlobombMk1.prefab";
    static constexpr const char* MK2_TEMPLATE = "Enemies/HorlobombMk2.prefab";
    static constexpr const char* MK3_TEMPLATE = "Enemies/HorlobombMk3.prefab";

    /// The scaffolding the bombs fly to.
    engine::Handle<engine::GameObject> ScaffoldingGameObject;

    HorlobombManager();

    std::string TAG() const override { return "HorlobombManager"; }
    /// Loads "EnemiesConfig/Horlobomb" (LoadException when missing or misfit).
    void Init(const ExpectedEnemiesInventory& inventory) override;
    void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                           const EnemySpawnSettings& enemySpawnSettings,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, bool showAlert,
                           std::shared_ptr<EnemiesWave> enemiesWave) override;
    void UpdateMovingHorlobomb(engine::Vec2 toPosition);
    void OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) override;

    std::string GetEnemyConfigurationFilename() const override { return "Horlobomb"; }
    std::string GetAlertSpritePrefix() const override { return "GP_Horlobomb_alert"; }
    std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const override;

    void OnHorlobombExploded(Horlobomb* horlobomb, engine::Vec2 position, bool causesDamages,
                             float constructionPointsPercentage, float solidityPointsPercentage) override;

    // IEnemyListener, through the base.
    void OnAppeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnAppeared(enemy); }
    void OnStillExists(AbstractEnemy* enemy) override { AbstractEnemyManager::OnStillExists(enemy); }
    void OnDisappeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnDisappeared(enemy); }

    const std::shared_ptr<const HorlobombConfiguration>& Configuration() const { return configuration; }
    int SpawnedCount() const { return spawnedCount; }

private:
    /// The listener as the horlobombs' hub: a listener of another kind is a programming error.
    IHorlobombManagerListener* HorlobombListener() const;

    std::shared_ptr<const HorlobombConfiguration> configuration;
    int spawnedCount = 0;
};

} // namespace game
