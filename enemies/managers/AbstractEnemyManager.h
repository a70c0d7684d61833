#pragma once
// Base of the seven kind managers: turns a spawn order into a pooled enemy, counts the enemies still
// expected from the timeline, releases the kind's templates when no more are needed and relays
// the enemies' presence upward.
//
// Expects: a component on the hub's object, disabled until the hub sends it its first enemy; the
// scene sets the three version references.

#include "enemies/managers/IEnemyListener.h"
#include "enemies/managers/IEnemyManagerListener.h"
#include "enemies/records/common/AbstractMkConfiguration.h"
#include "enemies/records/common/EnemyVersion.h"
#include "enemies/records/spawns/EnemiesWave.h"
#include "enemies/records/spawns/EnemySpawnPointConfiguration.h"
#include "enemies/records/spawns/EnemySpawnSettings.h"
#include "enemies/records/spawns/ExpectedEnemiesInventory.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "frame/core/LogManager.h"
#include "rhythm/intern/Position.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace game {

class AbstractEnemy;

class AbstractEnemyManager : public engine::Component, public IEnemyListener {
public:
    /// The object templates of versions Mk1 to Mk3; set by the scene.
    engine::AssetReference mk1AssetReference;
    engine::AssetReference mk2AssetReference;
    engine::AssetReference mk3AssetReference;

    virtual std::string TAG() const = 0;
    IEnemyManagerListener* GetListener() const { return listener; }
    void SetListener(IEnemyManagerListener* managerListener) { listener = managerListener; }

    /// Keeps the inventory; kinds extend it to load their file.
    virtual void Init(const ExpectedEnemiesInventory& inventory);
    /// Stops the routines and releases the three version references.
    void OnDisable() override;

    /// The version's block, then the full form. A version the kind's file lacks is refused with a
    /// warning: nothing is requested, nothing counted.
    virtual void SendEnemy(const EnemySpawnPointConfiguration& spawnPoint, EnemyVersion enemyVersion,
                           std::shared_ptr<EnemiesWave> enemiesWave, bool showAlert);
    virtual void SendEnemy(const EnemySpawnPointConfiguration& spawnPoint,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, float delay,
                           std::shared_ptr<EnemiesWave> enemiesWave, bool showAlert);

    void OnAppeared(AbstractEnemy* enemy) override;
    void OnStillExists(AbstractEnemy* enemy) override;
    void OnDisappeared(AbstractEnemy* enemy) override;

    virtual void NeutralizeEnemy(AbstractEnemy* enemy);
    /// Drops the enemy into its version's pool, then frees what is no longer needed.
    virtual void DestroyEnemy(AbstractEnemy* enemy);
    virtual void OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector);
    virtual std::shared_ptr<const AbstractMkConfiguration> GetMk0Configuration() const { return nullptr; }
    virtual std::shared_ptr<const AbstractMkConfiguration> GetMk4Configuration() const { return nullptr; }
    virtual std::shared_ptr<const AbstractMkConfiguration> GetMk5Configuration() const { return nullptr; }
    /// Whether the kind file has what an enemy sent from the spawn point needs (a path entry, for
    /// the kinds that fly authored paths); checked when the level loads.
    virtual bool HasPathFor(const std::string& /*spawnPointName*/) const { return true; }

    virtual void PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                   const EnemySpawnSettings& enemySpawnSettings,
                                   std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                   bool showAlert, std::shared_ptr<EnemiesWave> enemiesWave) = 0;
    /// Seconds to wait before the enemy is enabled (negative: none).
    virtual float ShowAlertAndAddEnemy(AbstractEnemy* enemy, const EnemySpawnPointConfiguration& spawnPoint,
                                       bool showAlert) = 0;
    virtual void RemoveEnemy(AbstractEnemy* enemy) = 0;
    virtual std::string GetEnemyConfigurationFilename() const = 0;
    virtual std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const = 0;
    virtual std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const = 0;
    virtual std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const = 0;
    virtual bool HasLivingEnemy(int version) const = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;

    std::shared_ptr<const AbstractMkConfiguration> GetMkConfiguration(EnemyVersion version) const;
    /// The reference of version 1 to 3, null for the others.
    const engine::AssetReference* GetAssetReference(const AbstractMkConfiguration& mkConfiguration) const;
    /// RIGHT when the world x is 0 or more (the camera is centred on x = 0).
    static Position GetOrigin(engine::Vec2 position);
    /// True when one of the screen positions lies inside the enemy's collider.
    static bool IsEnemyTouched(AbstractEnemy& enemy,
                               const std::vector<engine::Vec2>& extendedTouchedPositions);
    void EnableAddedEnemy(AbstractEnemy* enemy);
    /// Releases each version's pool that is no longer needed (all three when forced).
    void ReleaseInventoryReferenceIfPossible(bool force);

    const ExpectedEnemiesInventory& GetExpectedEnemiesInventory() const { return expectedEnemiesInventory; }

protected:
    /// The listener as the hub of this manager's kind (null without one): a listener of another
    /// kind is a programming error.
    template <class HubListener> HubListener* ListenerAs() const {
        if (listener == nullptr)
            return nullptr;
        auto* hub = dynamic_cast<HubListener*>(listener);
        if (hub == nullptr)
            throw std::bad_cast();
        return hub;
    }
    /// The set-up routine: the alert and the list first, then the enabling after the wait.
    engine::Routine OnEnemyPrepared(engine::Handle<AbstractEnemy> enemy,
                                    EnemySpawnPointConfiguration spawnPoint, bool showAlert);

    IEnemyManagerListener* listener = nullptr;
    ExpectedEnemiesInventory expectedEnemiesInventory;
    LogManager& logManager = LogManager::Instance();
    bool hasRequestedEnemies = false;
};

} // namespace game
