#pragma once
// The saboteur's manager: one saboteur at a time, from its version's template under the main
// camera, with no edge alert. It hands it the beats, the swipes, the tower's completion and the
// level's end, and relays its defeat, escape, calls and music effects to the hub.
//
// Expects: a component on the hub's object, disabled until the timeline sends a saboteur.

#include "enemies/managers/AbstractEnemyManager.h"
#include "enemies/records/saboteur/SaboteurConfiguration.h"
#include "enemies/saboteur/ISaboteurListener.h"
#include "engine/core/Handle.h"
#include "frame/records/Difficulty.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class AbstractSaboteur;
class ISaboteurManagerListener;

class SaboteurManager : public AbstractEnemyManager, public ISaboteurListener {
public:
    static constexpr const char* MK0_TEMPLATE = "Enemies/SaboteurMk0.prefab";
    static constexpr const char* MK1_TEMPLATE = "Enemies/SaboteurMk1.prefab";
    static constexpr const char* MK2_TEMPLATE = "Enemies/SaboteurMk2.prefab";
    static constexpr const char* MK3_TEMPLATE = "Enemies/SaboteurMk3.prefab";
    static constexpr const char* MK4_TEMPLATE = "Enemies/SaboteurMk4.prefab";
    static constexpr const char* MK5_TEMPLATE = "Enemies/SaboteurMk5.prefab";

    engine::AssetReference mk0AssetReference{MK0_TEMPLATE};
    engine::AssetReference mk4AssetReference{MK4_TEMPLATE};
    engine::AssetReference mk5AssetReference{MK5_TEMPLATE};

    SaboteurManager();

    std::string TAG() const override { return "SaboteurManager"; }
    static constexpr const char* CONFIGURATION_FILENAME = "Saboteur";
    std::string GetEnemyConfigurationFilename() const override { return CONFIGURATION_FILENAME; }
    /// The resource path of a difficulty's file ("EnemiesConfig/Medium/Saboteur"), as the loader
    /// finds it.
    static std::string ConfigurationResource(Difficulty difficulty);

    /// Loads the difficulty's file and checks each of its paths: LoadException naming the file and
    /// the entry when one is missing or unusable, since the level's end waits for the escape.
    void Init(const ExpectedEnemiesInventory& inventory, float beatsPerMinute, Difficulty difficulty);
    void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                           const EnemySpawnSettings& enemySpawnSettings,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, bool showAlert,
                           std::shared_ptr<EnemiesWave> enemiesWave) override;
    float ShowAlertAndAddEnemy(AbstractEnemy* enemy, const EnemySpawnPointConfiguration& spawnPoint,
                               bool showAlert) override;
    void RemoveEnemy(AbstractEnemy*) override {}
    bool HasLivingEnemy(int version) const override;
    void OnPause() override;
    void OnResume() override;
    void OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) override;

    std::shared_ptr<const AbstractMkConfiguration> GetMk0Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk4Configuration() const override;
    std::shared_ptr<const AbstractMkConfiguration> GetMk5Configuration() const override;
    /// Mk0, Mk4 and Mk5 from their own references, Mk2 and Mk3 from the base's, others from Mk1's.
    const engine::AssetReference& GetVersionAssetReference(int version) const;

    void OnBeat();
    void OnTowerBuilt();
    void OnSwipeStarted() { swipeHandled = false; }
    /// True once per swipe, when one of its points touches the saboteur.
    bool HandleSwipe(const std::vector<engine::Vec2>& extendedTouchedPositions,
                     engine::Vec2 normalizedDirection);
    void OnLevelWon();
    void OnLevelLost();

    // ISaboteurListener.
    void OnSaboteurDying(engine::Vec2 position) override;
    void OnSaboteurRanAway() override;
    void OnEnemyCalled(const CalledEnemy& calledEnemy) override;
    void OnSoundEffectRequested(SoundEffect soundEffect, float duration) override;
    // IEnemyListener, through the base.
    void OnAppeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnAppeared(enemy); }
    void OnStillExists(AbstractEnemy* enemy) override { AbstractEnemyManager::OnStillExists(enemy); }
    void OnDisappeared(AbstractEnemy*) override {}

    AbstractSaboteur* Saboteur() const;
    const std::shared_ptr<const SaboteurConfiguration>& Configuration() const { return configuration; }

private:
    ISaboteurManagerListener* SaboteurListener() const;
    void CheckPaths(const std::string& resource) const;

    std::shared_ptr<const SaboteurConfiguration> configuration;
    engine::Handle<AbstractSaboteur> saboteur;
    int bpm = 0;
    bool swipeHandled = false;
};

} // namespace game
