/*
 * Takes bombs from the prefab pool, sets them up and stays their listener until they explode.
 * PrepareEnemyAsync asks for an instance of the version's template, and the callback places the
 * bomb, initialises it and starts the routine that brings it in. Moves and swipes then go down to
 * the bombs, while an explosion comes back up, is passed to the hub and takes the bomb off the
 * manager. Init must run first, as it loads the configuration the bombs share.
 */
#include "enemies/horlobomb/HorlobombManager.h"

#include "enemies/horlobomb/Horlobomb.h"
#include "enemies/horlobomb/IHorlobombManagerListener.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/AbstractTargetToFollow.h"
#include "frame/records/JsonResourceLoader.h"

namespace game {

HorlobombManager::HorlobombManager() {
    mk1AssetReference = engine::AssetReference(MK1_TEMPLATE);
    mk2AssetReference = engine::AssetReference(MK2_TEMPLATE);
    mk3AssetReference = engine::AssetReference(MK3_TEMPLATE);
}

void HorlobombManager::Init(const ExpectedEnemiesInventory& inventory) {
    AbstractEnemyManager::Init(inventory);
    configuration = std::make_shared<const HorlobombConfiguration>(
        JsonResourceLoader::Instance().GetHorlobombConfiguration<HorlobombConfiguration>(*this));
}

// Null until Init has loaded the configuration; the same holds for the two getters below.
std::shared_ptr<const AbstractMkConfiguration> HorlobombManager::GetMk1Configuration() const {
    return configuration ? configuration->Mk1 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> HorlobombManager::GetMk2Configuration() const {
    return configuration ? configuration->Mk2 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> HorlobombManager::GetMk3Configuration() const {
    return configuration ? configuration->Mk3 : nullptr;
}

IHorlobombManagerListener* HorlobombManager::HorlobombListener() const {
    return ListenerAs<IHorlobombManagerListener>();
}

void HorlobombManager::PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                         const EnemySpawnSettings& enemySpawnSettings,
                                         std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                         bool showAlert, std::shared_ptr<EnemiesWave> /*enemiesWave*/) {
    logManager.LogInfo(TAG(), "Create Horlobomb");
    // A configuration of another enemy's type fails the cast and spawns nothing.
    auto mk = std::dynamic_pointer_cast<const HorlobombMkConfiguration>(mkConfiguration);
    if (!mk)
        return;
    const engine::AssetReference* reference = GetAssetReference(*mk);
    if (reference == nullptr) {
        logManager.LogWarning(TAG(), "No horlobomb template for version " + std::to_string(mk->Version));
        return;
    }
    // The instance may arrive after this call has returned, so the callback holds a handle, which
    // turns null if the manager is destroyed meanwhile, and its own copies of the spawn data
    // instead of references to the caller's.
    engine::Handle<HorlobombManager> self(this);
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        *reference, &transform(),
        [self, spawnPoint, enemySpawnSettings, mk, showAlert](engine::GameObject* instance) {
            HorlobombManager* manager = self.Get();
            if (instance == nullptr || manager == nullptr)
                return;
            auto* bomb = instance->GetComponent<Horlobomb>();
            if (bomb == nullptr) {
                manager->logManager.LogError(manager->TAG(), "The horlobomb template has no horlobomb");
                return;
            }
            // The bomb stays inactive while it is placed and initialised, so that it is not
            // enabled with the position or configuration of an earlier use.
            instance->SetActive(false);
            const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
            instance->transform().SetPosition({spawn.x, spawn.y, 0.0f});
            engine::GameObject* scaffolding = manager->ScaffoldingGameObject.Get();
            auto* target =
                scaffolding != nullptr ? scaffolding->GetComponent<AbstractTargetToFollow>() : nullptr;
            // The target is null when there is no scaffolding. The count goes up after its value
            // is passed: the first bomb gets 0, the third gets 2.
            bomb->Init(GetOrigin(spawn), target, spawnPoint.Name, manager->configuration, mk,
                       manager->spawnedCount++, manager);
            manager->StartRoutine(manager->OnEnemyPrepared(bomb, spawnPoint, showAlert));
        });
}

void HorlobombManager::UpdateMovingHorlobomb(engine::Vec2 toPosition) {
    for (AbstractEnemy* enemy : Enemies())
        if (IsListed(enemy))
            if (auto* bomb = dynamic_cast<Horlobomb*>(enemy))
                bomb->UpdateMoving(toPosition);
}

void HorlobombManager::OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) {
    if (auto* bomb = dynamic_cast<Horlobomb*>(enemy))
        bomb->OnPushedAway(orientedVector);
}

void HorlobombManager::OnHorlobombExploded(Horlobomb* horlobomb, engine::Vec2 position, bool causesDamages,
                                           float constructionPointsPercentage,
                                           float solidityPointsPercentage) {
    // The hub hears of the blast before the bomb is removed, and the removal below takes place
    // even with no hub. The position and the percentages go only with a blast that causes damage.
    if (IHorlobombManagerListener* hub = HorlobombListener()) {
        if (causesDamages)
            hub->OnHorlobombExplodedWithDamage(position, constructionPointsPercentage,
                                               solidityPointsPercentage);
        else
            hub->OnHorlobombExplodedWithNoDamage();
    }
    RemoveEnemy(horlobomb);
}

} // namespace game
