/*
 * Tracks one kind's enemies from the moment their pooled instance is ready until they are removed.
 * PrepareFromPool requests an instance, and its callback hides it, has it set up and starts the
 * base's routine; ShowAlertAndAddEnemy then moves the enemy from the expected count to the list
 * and announces it. Beats, pauses and swipes reach enemies through that list. Pool requests answer
 * through callbacks, so these hold handles and check them again on arrival.
 */
#include "enemies/managers/AbstractMultiEnemyManager.h"

#include "enemies/base/AbstractEnemy.h"
#include "enemies/managers/EnemyAlertManager.h"
#include "engine/render/Camera.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/MainCameraHolder.h"

#include <algorithm>

namespace game {

// Builds a fresh vector of raw pointers, leaving out handles whose enemy no longer exists, so a
// caller can loop over it while callees erase from the member list.
std::vector<AbstractEnemy*> AbstractMultiEnemyManager::Enemies() const {
    std::vector<AbstractEnemy*> living;
    for (const auto& handle : enemies)
        if (AbstractEnemy* enemy = handle.Get())
            living.push_back(enemy);
    return living;
}

// Compares addresses without touching the enemy, so a loop can ask about a pointer whose enemy a
// previous callee has already destroyed.
bool AbstractMultiEnemyManager::IsListed(const AbstractEnemy* enemy) const {
    return std::any_of(enemies.begin(), enemies.end(), [enemy](const auto& h) { return h.Get() == enemy; });
}

// The enemies go back before the base call, because that call releases the template references
// their pools depend on. The clear drops the handles that DestroyEnemy left listed.
void AbstractMultiEnemyManager::OnDisable() {
    for (AbstractEnemy* enemy : Enemies())
        if (IsListed(enemy))
            DestroyEnemy(enemy);
    enemies.clear();
    if (engine::GameObject* alert = alertGameObject.Get())
        engine::Destroy(alert);
    alertGameObject = nullptr;
    AbstractEnemyManager::OnDisable();
}

// Returns the same 2 second wait with or without an alert, so an unannounced enemy is enabled no
// earlier than an announced one.
float AbstractMultiEnemyManager::ShowAlertAndAddEnemy(AbstractEnemy* enemy,
                                                      const EnemySpawnPointConfiguration& spawnPoint,
                                                      bool showAlert) {
    // The expected count drops in the same call that lists the enemy. Until then the count stands
    // for it, afterwards HasLivingEnemy does, so its version counts as needed throughout.
    if (enemy->MkConfiguration())
        UpdateInventory(enemy->MkConfiguration()->Version);
    enemies.emplace_back(enemy);
    if (showAlert)
        ShowAlert(spawnPoint, enemy);
    return static_cast<float>(ENEMY_ALERT_DELAY);
}

// Erases the first matching handle and ignores an enemy that is not listed, so a second removal
// does no harm.
void AbstractMultiEnemyManager::RemoveEnemy(AbstractEnemy* enemy) {
    auto it =
        std::find_if(enemies.begin(), enemies.end(), [enemy](const auto& h) { return h.Get() == enemy; });
    if (it != enemies.end())
        enemies.erase(it);
}

// An enemy still hidden behind its alert counts as living here, since it is listed before it is
// enabled.
bool AbstractMultiEnemyManager::HasLivingEnemy(int version) const {
    for (AbstractEnemy* enemy : Enemies())
        if (enemy->MkConfiguration() && enemy->MkConfiguration()->Version == version)
            return true;
    return false;
}

// Unlike OnBeat, this also reaches listed enemies that are not active yet.
void AbstractMultiEnemyManager::OnPause() {
    for (AbstractEnemy* enemy : Enemies())
        if (IsListed(enemy))
            enemy->OnPause();
}

void AbstractMultiEnemyManager::OnResume() {
    for (AbstractEnemy* enemy : Enemies())
        if (IsListed(enemy))
            enemy->OnResume();
}

// Versions other than 1 to 3 have no expected count and change nothing. The counts are not held at
// zero.
void AbstractMultiEnemyManager::UpdateInventory(int enemyVersion) {
    if (enemyVersion == 1)
        --expectedEnemiesInventory.ExpectedMk1;
    else if (enemyVersion == 2)
        --expectedEnemiesInventory.ExpectedMk2;
    else if (enemyVersion == 3)
        --expectedEnemiesInventory.ExpectedMk3;
}

// Newcomers are listed while still inactive, so the active check keeps beats from them until they
// are enabled.
void AbstractMultiEnemyManager::OnBeat() {
    for (AbstractEnemy* enemy : Enemies())
        if (IsListed(enemy) && enemy->isActiveAndEnabled())
            enemy->OnBeat();
}

// Must run at the start of each swipe: enemies recorded during the last one would otherwise be
// ignored by HandleSwipe.
void AbstractMultiEnemyManager::OnSwipeStarted() {
    swipedEnemies.clear();
}

// May be called repeatedly as a swipe grows. If the first call touches A and B, both are swiped
// and it returns true; a later call touching only A returns false.
bool AbstractMultiEnemyManager::HandleSwipe(const std::vector<engine::Vec2>& extendedTouchedPositions,
                                            engine::Vec2 normalizedDirection) {
    bool handled = false;
    for (AbstractEnemy* enemy : Enemies()) {
        if (!IsListed(enemy) || !IsEnemyTouched(*enemy, extendedTouchedPositions))
            continue;
        if (std::find(swipedEnemies.begin(), swipedEnemies.end(), enemy) != swipedEnemies.end())
            continue;
        // Recorded before the call, which may remove the enemy. The stored pointer is only ever
        // compared, not dereferenced.
        swipedEnemies.push_back(enemy);
        OnEnemySwiped(enemy, normalizedDirection);
        handled = true;
    }
    return handled;
}

void AbstractMultiEnemyManager::PrepareFromPool(
    const AbstractMkConfiguration& mkConfiguration, engine::Transform* parent,
    const EnemySpawnPointConfiguration& spawnPoint, engine::Vec2 spawnPosition, bool showAlert,
    std::function<AbstractEnemy*(engine::GameObject& instance)> init) {
    const engine::AssetReference* reference = GetAssetReference(mkConfiguration);
    if (reference == nullptr) {
        logManager.LogWarning(TAG(), "No template for version " + std::to_string(mkConfiguration.Version));
        return;
    }
    // The callback may run after this manager is gone, so it captures a handle instead of this.
    engine::Handle<AbstractMultiEnemyManager> self(this);
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        *reference, parent,
        [self, spawnPoint, spawnPosition, showAlert, init = std::move(init)](engine::GameObject* instance) {
            AbstractMultiEnemyManager* manager = self.Get();
            if (instance == nullptr || manager == nullptr)
                return;
            // A new instance comes active; it must wait, hidden, for its alert.
            instance->SetActive(false);
            instance->transform().SetPosition({spawnPosition.x, spawnPosition.y, 0.0f});
            AbstractEnemy* enemy = init(*instance);
            if (enemy == nullptr) {
                manager->logManager.LogError(manager->TAG(), "The template has no " +
                                                                 manager->GetEnemyConfigurationFilename());
                return;
            }
            // The wait runs as a routine of the manager, because the instance itself is inactive
            // at this point.
            manager->StartRoutine(manager->OnEnemyPrepared(enemy, spawnPoint, showAlert));
        });
}

void AbstractMultiEnemyManager::ShowAlert(const EnemySpawnPointConfiguration& spawnPoint,
                                          AbstractEnemy* enemy) {
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    engine::Transform* parent = camera != nullptr ? &camera->transform() : nullptr;
    engine::Handle<AbstractMultiEnemyManager> self(this);
    engine::Handle<AbstractEnemy> announced(enemy);
    // Read now and captured by value, so the callback does not need the manager to name the
    // sprites.
    const std::string prefix = GetAlertSpritePrefix();
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        alertAssetReference, parent, [self, announced, spawnPoint, prefix](engine::GameObject* instance) {
            AbstractMultiEnemyManager* manager = self.Get();
            if (instance == nullptr)
                return;
            // A manager disabled in the meantime has already run its clean-up and would not remove
            // this alert, so the instance is destroyed at once.
            if (manager == nullptr || !manager->isActiveAndEnabled()) {
                engine::Destroy(instance);
                return;
            }
            manager->alertGameObject = instance;
            instance->SetActive(true);
            if (auto* alert = instance->GetComponent<EnemyAlertManager>()) {
                alert->Init(spawnPoint, prefix, announced.Get());
                // The alert lives 3 seconds against a 2 second enabling delay, so it normally goes
                // on pointing at the enemy for about a second after it becomes active.
                alert->StartRoutine(alert->DestroyAlertAfterDelay(ALERT_LIFETIME));
            }
        });
}

} // namespace game
