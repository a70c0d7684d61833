#include "enemies/sniffer/SnifferManager.h"

#include "enemies/sniffer/AbstractSniffer.h"
#include "enemies/sniffer/ISnifferManagerListener.h"
#include "frame/records/JsonResourceLoader.h"

#include <typeinfo>

namespace game {

SnifferManager::SnifferManager() {
    mk1AssetReference = engine::AssetReference(MK1_TEMPLATE);
    mk2AssetReference = engine::AssetReference(MK2_TEMPLATE);
    mk3AssetReference = engine::AssetReference(MK3_TEMPLATE);
}

void SnifferManager::Init(const ExpectedEnemiesInventory& inventory) {
    AbstractEnemyManager::Init(inventory);
    configuration = std::make_shared<const SnifferConfiguration>(
        JsonResourceLoader::Instance().GetSnifferConfiguration<SnifferConfiguration>(*this));
}

std::shared_ptr<const AbstractMkConfiguration> SnifferManager::GetMk1Configuration() const {
    return configuration ? configuration->Mk1 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> SnifferManager::GetMk2Configuration() const {
    return configuration ? configuration->Mk2 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> SnifferManager::GetMk3Configuration() const {
    return configuration ? configuration->Mk3 : nullptr;
}

bool SnifferManager::HasPathFor(const std::string& spawnPointName) const {
    return configuration && configuration->FindPath(spawnPointName) != nullptr;
}

ISnifferManagerListener* SnifferManager::SnifferListener() const {
    if (listener == nullptr)
        return nullptr;
    auto* snifferListener = dynamic_cast<ISnifferManagerListener*>(listener);
    if (snifferListener == nullptr)
        throw std::bad_cast();
    return snifferListener;
}

void SnifferManager::PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                       const EnemySpawnSettings& enemySpawnSettings,
                                       std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                       bool showAlert, std::shared_ptr<EnemiesWave> /*enemiesWave*/) {
    if (!mkConfiguration)
        return;
    const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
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
    if (ISnifferManagerListener* hub = SnifferListener())
        hub->OnSnifferCrashed(position, lostConstructionPointsPercentage, lostSolidityPointsPercentage);
    RemoveEnemy(sniffer);
}

void SnifferManager::OnSnifferDead(AbstractSniffer* sniffer) {
    RemoveEnemy(sniffer);
}

void SnifferManager::OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) {
    auto* sniffer = dynamic_cast<AbstractSniffer*>(enemy);
    if (sniffer == nullptr || !sniffer->HandleSwipe(orientedVector))
        return;
    if (ISnifferManagerListener* hub = SnifferListener())
        hub->OnSnifferKilled();
}

} // namespace game
