#pragma once
// The thieves' manager: it sends each thief from the pool of its version under the scaffolding's
// parent, fans the beats out to them and relays their thefts, kills and escapes to the hub.

#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/records/thief/ThiefConfiguration.h"
#include "enemies/thief/IThiefListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <memory>

namespace game {

class AbstractThief;
class IThiefManagerListener;

class ThiefManager : public AbstractMultiEnemyManager, public IThiefListener {
public:
    static constexpr const char* MK1_TEMPLATE = "Enemies/ThiefMk1.prefab";
    static constexpr const char* MK2_TEMPLATE = "Enemies/ThiefMk2.prefab";
    static constexpr const char* MK3_TEMPLATE = "Enemies/ThiefMk3.prefab";

    ThiefManager();

    std::string TAG() const override { return "ThiefManager"; }
    /// Loads "EnemiesConfig/Thief" (LoadException when missing or misfit).
    void Init(const ExpectedEnemiesInventory& inventory, int requiredPointsToBuildAFloor,
              engine::GameObject* targetGameObject);
    void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                           const EnemySpawnSettings& enemySpawnSettings,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, bool showAlert,
                           std::shared_ptr<EnemiesWave> enemiesWave) override;
    void CreateThief(Position origin, const EnemySpawnPointConfiguration& spawnPoint,
                     const EnemySpawnSettings& enemySpawnSettings,
                     std::shared_ptr<const ThiefMkConfiguration> mkConfiguration, bool showAlert);
    void UpdateMovingThief(engine::Vec2 toPosition);
    void AddStolenScorePoints(AbstractThief* thief, int points);
    void OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) override;

    std::string GetEnemyConfigurationFilename() const override { return "Thief"; }
    std::string GetAlertSpritePrefix() const override { return "GP_Thief_alert"; }
    std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const override;

    void OnThiefAttackingOnBeat(AbstractThief* thief, float lostConstructionPointsPercentage,
                                float lostSolidityPointsPercentage) override;
    void OnThiefWillBeDestroyedByPlayer(AbstractThief* thief) override;
    void OnThiefEscaped(AbstractThief* thief) override;

    // IEnemyListener, through the base.
    void OnAppeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnAppeared(enemy); }
    void OnStillExists(AbstractEnemy* enemy) override { AbstractEnemyManager::OnStillExists(enemy); }
    void OnDisappeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnDisappeared(enemy); }

    const std::shared_ptr<const ThiefConfiguration>& Configuration() const { return configuration; }

private:
    /// The listener as the thieves' hub: a listener of another kind is a programming error.
    IThiefManagerListener* ThiefListener() const;

    engine::Handle<engine::GameObject> targetGameObject;
    std::shared_ptr<const ThiefConfiguration> configuration;
    int requiredPointsToBuildAFloor = 0;
};

} // namespace game
