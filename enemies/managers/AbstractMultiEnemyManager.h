#pragma once
// Base of the kinds that send several enemies at once (all but the saboteur): the list of living
// enemies, the edge alert for each newcomer, and the beat, swipe and pause fan-out. Every walk of
// the list runs over a copy and skips an enemy no longer listed, since a callee may remove one.

#include "enemies/managers/AbstractEnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <functional>
#include <vector>

namespace game {

class AbstractMultiEnemyManager : public AbstractEnemyManager {
public:
    /// Seconds between the alert and the enemy's activation.
    static constexpr int ENEMY_ALERT_DELAY = 2;
    /// Seconds an alert lives.
    static constexpr int ALERT_LIFETIME = 3;
    static constexpr const char* ALERT_TEMPLATE = "Enemies/EnemyAlert.prefab";

    /// The alert's object template; set by the scene.
    engine::AssetReference alertAssetReference{ALERT_TEMPLATE};
    /// Scene-editable numbers that no behaviour reads.
    int InitialSimultaneousNumberAllowedEditor = 1;
    int MaxSimultaneousNumberEditor = 3;

    /// Every listed enemy back into its pool, the alert gone, the references released.
    void OnDisable() override;
    float ShowAlertAndAddEnemy(AbstractEnemy* enemy, const EnemySpawnPointConfiguration& spawnPoint,
                               bool showAlert) override;
    void RemoveEnemy(AbstractEnemy* enemy) override;
    bool HasLivingEnemy(int version) const override;
    void OnPause() override;
    void OnResume() override;

    virtual void ShowAlert(const EnemySpawnPointConfiguration& spawnPoint, AbstractEnemy* enemy);
    virtual std::string GetAlertSpritePrefix() const = 0;

    void UpdateInventory(int enemyVersion);
    void OnBeat();
    void OnSwipeStarted();
    /// True when it handled at least one enemy touched by the path (each at most once per swipe).
    bool HandleSwipe(const std::vector<engine::Vec2>& extendedTouchedPositions,
                     engine::Vec2 normalizedDirection);

    /// The living enemies, in the order they were added.
    std::vector<AbstractEnemy*> Enemies() const;
    engine::GameObject* AlertGameObject() const { return alertGameObject.Get(); }

protected:
    bool IsListed(const AbstractEnemy* enemy) const;
    /// Takes an instance of the version's template from its pool under `parent` and, when it comes,
    /// hides it at the spawn position, lets `init` find and set up its enemy (null: none) and runs
    /// the alert and enabling routine. A version without a template is refused with a warning.
    void PrepareFromPool(const AbstractMkConfiguration& mkConfiguration, engine::Transform* parent,
                         const EnemySpawnPointConfiguration& spawnPoint, engine::Vec2 spawnPosition,
                         bool showAlert, std::function<AbstractEnemy*(engine::GameObject& instance)> init);

    std::vector<engine::Handle<AbstractEnemy>> enemies;
    std::vector<const AbstractEnemy*> swipedEnemies;
    engine::Handle<engine::GameObject> alertGameObject;
};

} // namespace game
