/*
 * Creates thieves on request and passes messages between them and the hub. PrepareEnemyAsync leads
 * to CreateThief, which asks the pool for an instance and finishes the work in a callback: hide,
 * place, initialise, then start the OnEnemyPrepared routine. Init must come first, since it
 * supplies the target, the required points and the configuration handed to each thief. In the
 * other direction, a thief's attacks, kills and escapes arrive here as listener calls and go on to
 * the hub, if there is one.
 */
#include "enemies/thief/ThiefManager.h"

#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/IThiefManagerListener.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/records/JsonResourceLoader.h"

namespace game {

// The template references are ready from construction, as they don't depend on the configuration
// that Init loads.
ThiefManager::ThiefManager() {
    mk1AssetReference = engine::AssetReference(MK1_TEMPLATE);
    mk2AssetReference = engine::AssetReference(MK2_TEMPLATE);
    mk3AssetReference = engine::AssetReference(MK3_TEMPLATE);
}

void ThiefManager::Init(const ExpectedEnemiesInventory& inventory, int requiredPoints,
                        engine::GameObject* target) {
    AbstractEnemyManager::Init(inventory);
    requiredPointsToBuildAFloor = requiredPoints;
    targetGameObject = target;
    // The load stands last: if it throws, the assignment doesn't happen and the previous
    // configuration stays. Thieves share this one constant object instead of each loading their
    // own.
    configuration = std::make_shared<const ThiefConfiguration>(
        JsonResourceLoader::Instance().GetThiefConfiguration<ThiefConfiguration>(*this));
}

// Null until Init has loaded the configuration; the Mk2 and Mk3 getters follow the same rule.
std::shared_ptr<const AbstractMkConfiguration> ThiefManager::GetMk1Configuration() const {
    return configuration ? configuration->Mk1 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> ThiefManager::GetMk2Configuration() const {
    return configuration ? configuration->Mk2 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> ThiefManager::GetMk3Configuration() const {
    return configuration ? configuration->Mk3 : nullptr;
}

IThiefManagerListener* ThiefManager::ThiefListener() const {
    return ListenerAs<IThiefManagerListener>();
}

void ThiefManager::PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                     const EnemySpawnSettings& enemySpawnSettings,
                                     std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                     bool showAlert, std::shared_ptr<EnemiesWave> /*enemiesWave*/) {
    const Position origin = GetOrigin(enemySpawnSettings.GetSpawnPosition());
    // The cast yields null for a configuration of another enemy kind, and CreateThief then returns
    // without creating anything.
    CreateThief(origin, spawnPoint, enemySpawnSettings,
                std::dynamic_pointer_cast<const ThiefMkConfiguration>(mkConfiguration), showAlert);
}

void ThiefManager::CreateThief(Position origin, const EnemySpawnPointConfiguration& spawnPoint,
                               const EnemySpawnSettings& enemySpawnSettings,
                               std::shared_ptr<const ThiefMkConfiguration> mkConfiguration, bool showAlert) {
    logManager.LogInfo(TAG(), "Create thief ");
    if (!mkConfiguration)
        return;
    // A version without a template is logged and skipped, so that spawn produces no thief.
    const engine::AssetReference* reference = GetAssetReference(*mkConfiguration);
    if (reference == nullptr) {
        logManager.LogWarning(TAG(),
                              "No thief template for version " + std::to_string(mkConfiguration->Version));
        return;
    }
    // The thief becomes a sibling of the target, so their local positions share one space. If the
    // target is gone, the instance is requested without a parent.
    engine::GameObject* target = targetGameObject.Get();
    engine::Transform* parent = target != nullptr ? target->transform().parent() : nullptr;
    // The callback may run after this call has returned, so it holds a handle that turns null if
    // the manager disappears, and copies of the spawn data instead of references to the caller's
    // objects.
    engine::Handle<ThiefManager> self(this);
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        *reference, parent,
        [self, origin, spawnPoint, enemySpawnSettings, mkConfiguration,
         showAlert](engine::GameObject* instance) {
            ThiefManager* manager = self.Get();
            if (instance == nullptr || manager == nullptr)
                return;
            auto* thief = instance->GetComponent<AbstractThief>();
            if (thief == nullptr) {
                manager->logManager.LogError(manager->TAG(), "The thief template has no thief");
                return;
            }
            // A new instance comes active; it must wait, hidden, for its alert.
            instance->SetActive(false);
            // Position and Init are settled while the instance is still hidden, before the routine
            // receives the thief. The target is read from its handle again, because it may have
            // gone since the request.
            const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
            instance->transform().SetLocalPosition({spawn.x, spawn.y, 0.0f});
            thief->Init(origin, enemySpawnSettings, manager->targetGameObject.Get(), manager,
                        manager->configuration, mkConfiguration, manager->requiredPointsToBuildAFloor);
            // From here the routine, which gets showAlert, takes over the thief.
            manager->StartRoutine(manager->OnEnemyPrepared(thief, spawnPoint, showAlert));
        });
}

void ThiefManager::UpdateMovingThief(engine::Vec2 toPosition) {
    // IsListed is checked right before each enemy is used, so one that left the list during an
    // earlier thief's UpdateMoving is skipped, and the cast isn't tried on it.
    for (AbstractEnemy* enemy : Enemies())
        if (IsListed(enemy))
            if (auto* thief = dynamic_cast<AbstractThief*>(enemy))
                thief->UpdateMoving(toPosition);
}

void ThiefManager::AddStolenScorePoints(AbstractThief* thief, int points) {
    if (thief != nullptr)
        thief->AddStolenScorePoints(points);
}

// A swipe does a thief no harm here: it only plays the wrong-interaction sound.
void ThiefManager::OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 /*orientedVector*/) {
    if (enemy != nullptr)
        enemy->PlayWrongInteractionSoundFx();
}

void ThiefManager::OnThiefAttackingOnBeat(AbstractThief* thief, float lostConstructionPointsPercentage,
                                          float lostSolidityPointsPercentage) {
    if (IThiefManagerListener* hub = ThiefListener())
        hub->OnThiefAttackingOnBeat(thief, lostConstructionPointsPercentage, lostSolidityPointsPercentage);
}

// The hub hears of the kill before RemoveEnemy takes the thief off, so its handler runs while the
// thief is still managed.
void ThiefManager::OnThiefWillBeDestroyedByPlayer(AbstractThief* thief) {
    if (IThiefManagerListener* hub = ThiefListener())
        hub->OnThiefWillBeDestroyedByPlayer(thief);
    RemoveEnemy(thief);
}

// Same order as for a kill, the hub first and then the removal, but an escape also reports the
// disappearance here, which the kill path doesn't do.
void ThiefManager::OnThiefEscaped(AbstractThief* thief) {
    if (IThiefManagerListener* hub = ThiefListener())
        hub->OnThiefEscaped(thief);
    RemoveEnemy(thief);
    AbstractEnemyManager::OnDisappeared(thief);
}

} // namespace game
