#pragma once
// The dummies' manager: it sends dummies in waves beside the workers on their side of the screen,
// passes beats and the scaffolding's moves on to them, relays their annoyance and deaths to the hub
// and keeps the looping attack sound playing while the dummies beside their workers tickle.

#include "enemies/dummy/IDummyListener.h"
#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/records/dummy/DummyConfiguration.h"
#include "enemies/targets/AbstractDummyTarget.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace game {

class AbstractDummy;
class IDummyManagerListener;
class SoundFxIntroLoopData;

class DummyManager : public AbstractMultiEnemyManager, public IDummyListener {
public:
    static constexpr const char* MK1_TEMPLATE = "Enemies/DummyMk1.prefab";
    static constexpr const char* MK2_TEMPLATE = "Enemies/DummyMk2.prefab";
    static constexpr const char* MK3_TEMPLATE = "Enemies/DummyMk3.prefab";
    /// The tickling loop, an intro followed by a loop.
    static constexpr const char* ATTACK_SOUND = "FX/Scripted/DummyAttack";

    DummyManager();

    std::string TAG() const override { return "DummyManager"; }
    std::string GetEnemyConfigurationFilename() const override { return "Dummy"; }
    std::string GetAlertSpritePrefix() const override { return "GP_Dummy_alert"; }

    /// What the dummies annoy: the two workers, in the order given (handles: a worker may go first).
    std::vector<engine::Handle<AbstractDummyTarget>> Targets;

    /// The attack sound, not playing.
    void OnCreate() override;
    void OnDisable() override;
    /// Keeps the tempo, then loads "EnemiesConfig/Dummy" (LoadException when missing or misfit).
    void Init(const ExpectedEnemiesInventory& inventory, float beatsPerMinute);
    void Init(const ExpectedEnemiesInventory& inventory) override;
    /// A wave of dummies from the spawn point: only its first gets an alert.
    void SendEnemiesInWave(const EnemySpawnPointConfiguration& spawnPoint, EnemyVersion enemyVersion);
    void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                           const EnemySpawnSettings& enemySpawnSettings,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, bool showAlert,
                           std::shared_ptr<EnemiesWave> enemiesWave) override;
    void UpdateTargetPosition();
    void MoveUpIfNeeded();
    /// An enabled dummy exists.
    bool HasDummy() const;
    bool HasPathFor(const std::string& spawnPointName) const override;
    void OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) override;

    std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const override;

    // IDummyListener.
    void IsDummyAnnoyingOnBeat(float lostSolidityPointsPercentage) override;
    void OnDummyRemoved(AbstractDummy* dummy) override;
    void OnDummyReachedTarget(AbstractDummy* dummy) override;
    void OnAppeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnAppeared(enemy); }
    void OnStillExists(AbstractEnemy* enemy) override { AbstractEnemyManager::OnStillExists(enemy); }
    void OnDisappeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnDisappeared(enemy); }

    const std::shared_ptr<const DummyConfiguration>& Configuration() const { return configuration; }
    bool IsAttackSoundPlaying() const;
    float BeatsPerMinute() const { return bpm; }

private:
    engine::Routine SendWave(EnemySpawnPointConfiguration spawnPoint, EnemyVersion enemyVersion,
                             std::shared_ptr<EnemiesWave> wave);
    /// The listener as the dummies' hub: a listener of another kind is a programming error.
    IDummyManagerListener* DummyListener() const;
    void StopAttackSound();

    std::shared_ptr<SoundFxIntroLoopData> attackSoundFx;
    std::shared_ptr<const DummyConfiguration> configuration;
    float bpm = 0.0f;
};

} // namespace game
