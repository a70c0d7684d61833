/*
 * Hands pooled sniffers their configuration and turns what happens to them into calls on the hub.
 * Init must run first, because it loads the configuration that each prepared sniffer receives. A
 * crash or a death reported by a sniffer ends in RemoveEnemy, while a swipe goes to the sniffer
 * first and reaches the hub only if it killed.
 */
#include "enemies/sniffer/SnifferManager.h"

#include "enemies/sniffer/AbstractSniffer.h"
#include "enemies/sniffer/ISnifferManagerListener.h"
#include "frame/records/JsonResourceLoader.h"

namespace game {

SnifferManager::SnifferManager() : AbstractKindEnemyManager(MK1_TEMPLATE, MK2_TEMPLATE, MK3_TEMPLATE) {}

void SnifferManager::Init(const ExpectedEnemiesInventory& inventory) {
    AbstractEnemyManager::Init(inventory);
    configuration = std::make_shared<const SnifferConfiguration>(
        JsonResourceLoader::Instance().GetSnifferConfiguration<SnifferConfiguration>(*this));
}

void SnifferManager::PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                       const EnemySpawnSettings& enemySpawnSettings,
                                       std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                       bool showAlert, std::shared_ptr<EnemiesWave> /*enemiesWave*/) {
    // The version's configuration is dereferenced below, so without one no sniffer is prepared.
    if (!mkConfiguration)
        return;
    const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
    // The callback gets a handle instead of this, so it can tell whether the manager still exists
    // when the instance arrives; spawn and settings are copied for the same reason.
    engine::Handle<SnifferManager> self(this);
    PrepareFromPool(
        *mkConfiguration, &transform(), spawnPoint, spawn, showAlert,
        [self, spawn, enemySpawnSettings, mkConfiguration](engine::GameObject& instance) -> AbstractEnemy* {
            auto* sniffer = instance.GetComponentInChildren<AbstractSniffer>(true);
            if (sniffer != nullptr && self.Get() != nullptr)
                sniffer->Init(GetOrigin(spawn), self.Get(), enemySpawnSettings.PointName(),
                              self.Get()->configuration, mkConfiguration);
            return sniffer;
        });
}

void SnifferManager::OnSnifferCrashed(AbstractSniffer* sniffer, engine::Vec2 position,
                                      float lostConstructionPointsPercentage,
                                      float lostSolidityPointsPercentage) {
    if (ISnifferManagerListener* hub = ListenerAs<ISnifferManagerListener>())
        hub->OnSnifferCrashed(position, lostConstructionPointsPercentage, lostSolidityPointsPercentage);
    RemoveEnemy(sniffer);
}

void SnifferManager::OnSnifferDead(AbstractSniffer* sniffer) {
    RemoveEnemy(sniffer);
}

void SnifferManager::OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) {
    auto* sniffer = dynamic_cast<AbstractSniffer*>(enemy);
    // HandleSwipe decides: a Mk2 swiped at the wrong angle returns false, and no kill is reported.
    if (sniffer == nullptr || !sniffer->HandleSwipe(orientedVector))
        return;
    if (ISnifferManagerListener* hub = ListenerAs<ISnifferManagerListener>())
        hub->OnSnifferKilled();
}

} // namespace game
