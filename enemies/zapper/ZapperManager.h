#pragma once
// The zappers' manager: it sends each zapper from its version's pool under the main camera, drawn
// behind those it sent before, hands the swipes and the scaffolding's moves to them and tells the
// hub of their shots and deaths.

#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/records/zapper/ZapperConfiguration.h"
#include "enemies/zapper/IZapperListener.h"
#include "engine/core/Vec2.h"

#include <memory>

namespace game {

class IZapperManagerListener;

class ZapperManager : public AbstractMultiEnemyManager, public IZapperListener {
public:
    static constexpr const char* MK1_TEMPLATE = "Enemies/ZapperMk1.prefab";
    static constexpr const char* MK2_TEMPLATE = "Enemies/ZapperMk2.prefab";
    static constexpr const char* MK3_TEMPLATE = "Enemies/ZapperMk3.prefab";

    ZapperManager();

    std::string TAG() const override { return "ZapperManager"; }
    /// Loads "EnemiesConfig/Zapper" (LoadException when missing or misfit).
    void Init(const ExpectedEnemiesInventory& inventory) override;
    void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                           const EnemySpawnSettings& enemySpawnSettings,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, bool showAlert,
                           std::shared_ptr<EnemiesWave> enemiesWave) override;
    void UpdateMovingZapper(engine::Vec2 toPosition);
    void OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) override;

    std::string GetEnemyConfigurationFilename() const override { return "Zapper"; }
    std::string GetAlertSpritePrefix() const override { return "GP_Zapper_alert"; }
    std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const override;

    void OnZapperAttack(float lostConstructionPointsPercentage, float lostSolidityPointsPercentage) override;
    void OnZapperDead(Zapper* zapper) override;

    // IEnemyListener, through the base.
    void OnAppeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnAppeared(enemy); }
    void OnStillExists(AbstractEnemy* enemy) override { AbstractEnemyManager::OnStillExists(enemy); }
    void OnDisappeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnDisappeared(enemy); }

    const std::shared_ptr<const ZapperConfiguration>& Configuration() const { return configuration; }

private:
    /// The listener as the zappers' hub: a listener of another kind is a programming error.
    IZapperManagerListener* ZapperListener() const;

    std::shared_ptr<const ZapperConfiguration> configuration;
    /// Zappers sent so far: the occurrence number of the next one.
    int sentCount = 0;
};

} // namespace game
