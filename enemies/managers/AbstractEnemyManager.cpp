/*
 * Carries an enemy from its spawn order to its return to the prefab pool, for the managers of the
 * different kinds. SendEnemy picks the version's configuration and starts the preparation;
 * OnEnemyPrepared then shows the alert, waits and switches the enemy on. The enemy's later reports
 * are relayed to the listener, and its disappearance also gives the instance back. The expected
 * counts from Init, the living enemies and the pool's use together decide when a version's prefab
 * reference can be released.
 */
#include "enemies/managers/AbstractEnemyManager.h"

#include "enemies/base/AbstractEnemy.h"
#include "engine/core/GameObject.h"
#include "frame/assets/PrefabPool.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/EnumNames.h"

#include <fmt/format.h>

namespace game {

// These counts hold pools open: while a version's count is above zero, its reference is released
// only by the forced pass in OnDisable.
void AbstractEnemyManager::Init(const ExpectedEnemiesInventory& inventory) {
    expectedEnemiesInventory = inventory;
}

void AbstractEnemyManager::OnDisable() {
    StopAllRoutines();
    ReleaseInventoryReferenceIfPossible(true);
}

void AbstractEnemyManager::SendEnemy(const EnemySpawnPointConfiguration& spawnPoint,
                                     EnemyVersion enemyVersion, std::shared_ptr<EnemiesWave> enemiesWave,
                                     bool showAlert) {
    std::shared_ptr<const AbstractMkConfiguration> mkConfiguration = GetMkConfiguration(enemyVersion);
    // A version without a block costs a warning, not a failure. Returning here leaves
    // hasRequestedEnemies untouched, so no pool is looked up later on account of this order.
    if (!mkConfiguration) {
        logManager.LogWarning(TAG(), "No " + std::string(EnumName(enemyVersion)) +
                                         " block in \"EnemiesConfig/" + GetEnemyConfigurationFilename() +
                                         "\": no enemy sent");
        return;
    }
    SendEnemy(spawnPoint, std::move(mkConfiguration), 0.0f, std::move(enemiesWave), showAlert);
}

void AbstractEnemyManager::SendEnemy(const EnemySpawnPointConfiguration& spawnPoint,
                                     std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                     float delay, std::shared_ptr<EnemiesWave> enemiesWave, bool showAlert) {
    logManager.LogInfo(TAG(), "Sending enemy in " + fmt::format("{}", delay) + "s");
    const EnemySpawnSettings settings(spawnPoint);
    // Raised before the preparation starts, so that disabling the manager while an enemy is still
    // being prepared already goes through the pools.
    hasRequestedEnemies = true;
    PrepareEnemyAsync(spawnPoint, settings, std::move(mkConfiguration), showAlert, std::move(enemiesWave));
}

void AbstractEnemyManager::OnAppeared(AbstractEnemy* enemy) {
    if (listener != nullptr)
        listener->OnEnemyAppeared(enemy);
}

void AbstractEnemyManager::OnStillExists(AbstractEnemy* enemy) {
    if (listener != nullptr)
        listener->OnEnemyStillExists(enemy);
}

void AbstractEnemyManager::OnDisappeared(AbstractEnemy* enemy) {
    // The drop comes first: when the listener hears of the disappearance, the release check has
    // already run.
    DestroyEnemy(enemy);
    if (listener != nullptr)
        listener->OnEnemyDisappeared(enemy);
}

void AbstractEnemyManager::NeutralizeEnemy(AbstractEnemy* enemy) {
    if (enemy != nullptr)
        enemy->Neutralize();
}

void AbstractEnemyManager::DestroyEnemy(AbstractEnemy* enemy) {
    if (enemy == nullptr)
        return;
    // The reference is found through the enemy's own configuration. An enemy without one, or of a
    // version that has no reference, is not dropped into a pool; only the release check below runs
    // for it.
    if (enemy->MkConfiguration())
        if (const engine::AssetReference* reference = GetAssetReference(*enemy->MkConfiguration()))
            PrefabsPoolsManager::Instance().DropInstance(*reference, &enemy->gameObject());
    // Has to follow the drop: the check keeps a pool that has instances in use, and this enemy
    // would still count as one.
    ReleaseInventoryReferenceIfPossible(false);
    logManager.LogInfo(TAG(), "Enemy was destroyed");
}

void AbstractEnemyManager::OnEnemySwiped(AbstractEnemy* /*enemy*/, engine::Vec2 /*orientedVector*/) {}

std::shared_ptr<const AbstractMkConfiguration>
AbstractEnemyManager::GetMkConfiguration(EnemyVersion version) const {
    switch (version) {
    case EnemyVersion::Mk0:
        return GetMk0Configuration();
    case EnemyVersion::Mk2:
        return GetMk2Configuration();
    case EnemyVersion::Mk3:
        return GetMk3Configuration();
    case EnemyVersion::Mk4:
        return GetMk4Configuration();
    case EnemyVersion::Mk5:
        return GetMk5Configuration();
    // Takes Mk1 and also any value not listed above, so an unexpected version is played as Mk1
    // instead of being refused.
    default:
        return GetMk1Configuration();
    }
}

const engine::AssetReference*
AbstractEnemyManager::GetAssetReference(const AbstractMkConfiguration& mkConfiguration) const {
    switch (mkConfiguration.Version) {
    case 1:
        return &mk1AssetReference;
    case 2:
        return &mk2AssetReference;
    case 3:
        return &mk3AssetReference;
    // Only versions 1 to 3 have a prefab reference here; callers must check for null.
    default:
        return nullptr;
    }
}

Position AbstractEnemyManager::GetOrigin(engine::Vec2 position) {
    // The exact centre, x = 0, counts as right.
    return position.x >= 0.0f ? Position::RIGHT : Position::LEFT;
}

bool AbstractEnemyManager::IsEnemyTouched(AbstractEnemy& enemy,
                                          const std::vector<engine::Vec2>& extendedTouchedPositions) {
    // Tests the given points only, not the segments between them, so the path must be dense enough
    // not to jump over an enemy. The first hit ends the search, and an empty path touches nothing.
    for (engine::Vec2 screen : extendedTouchedPositions) {
        const engine::Vec3 world = ViewportUtils::GetScreenToWorldPoint({screen.x, screen.y, 0.0f});
        if (enemy.IsTouched({world.x, world.y}))
            return true;
    }
    return false;
}

// The spawn point is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the wait.
engine::Routine AbstractEnemyManager::OnEnemyPrepared(engine::Handle<AbstractEnemy> enemy,
                                                      EnemySpawnPointConfiguration spawnPoint,
                                                      bool showAlert) {
    AbstractEnemy* prepared = enemy.Get();
    if (prepared == nullptr)
        co_return;
    const float wait = ShowAlertAndAddEnemy(prepared, spawnPoint, showAlert);
    // A negative wait means no wait at all: the enemy is enabled in the same step. Zero still goes
    // through the await.
    if (wait >= 0.0f)
        co_await engine::WaitForSeconds{wait};
    // The handle is resolved again instead of reusing the pointer from before the wait, since the
    // enemy may have been destroyed meanwhile; EnableAddedEnemy ignores null.
    EnableAddedEnemy(enemy.Get());
}

void AbstractEnemyManager::EnableAddedEnemy(AbstractEnemy* enemy) {
    if (enemy == nullptr)
        return;
    // The component is enabled before its object is activated, so that activation finds it already
    // on.
    enemy->SetEnabled(true);
    enemy->gameObject().SetActive(true);
}

void AbstractEnemyManager::ReleaseInventoryReferenceIfPossible(bool force) {
    // A manager that never sent an enemy holds no pool (and a level without enemies needs no asset system).
    if (!hasRequestedEnemies)
        return;
    // Index k stands for version k + 1 in both arrays, which must keep the same order.
    const int expected[3] = {expectedEnemiesInventory.ExpectedMk1, expectedEnemiesInventory.ExpectedMk2,
                             expectedEnemiesInventory.ExpectedMk3};
    const engine::AssetReference* references[3] = {&mk1AssetReference, &mk2AssetReference,
                                                   &mk3AssetReference};
    PrefabsPoolsManager& pools = PrefabsPoolsManager::Instance();
    for (int k = 0; k < 3; ++k) {
        if (!references[k]->RuntimeKeyIsValid())
            continue;
        PrefabPool* pool = pools.GetPool(*references[k]);
        if (pool == nullptr)
            continue;
        // A dying enemy is off the list but still in use: its template stays until it is dropped.
        const bool inUse = pool->UsedCount() > 0;
        // Without force, all three conditions must hold. With no Mk2 expected and the last one
        // dying, HasLivingEnemy(2) can be false while UsedCount is 1, so the reference stays; the
        // check after that enemy's drop can then release it. Force, used on disable, ignores all
        // three.
        if (force || (expected[k] == 0 && !HasLivingEnemy(k + 1) && !inUse))
            pools.ReleaseReference(*references[k]);
    }
}

} // namespace game
