/*
 * Turns spawn requests into pooled zappers and passes events both ways: swipes and scaffolding
 * moves go down to the zappers, attacks and deaths go up to the level's listener. Init has to run
 * before a zapper is requested, since it loads the configuration that the version getters and each
 * new zapper draw on. The instance arrives through a callback, so the zapper is set up there and
 * not in PrepareEnemyAsync's own body.
 */
#include "enemies/zapper/ZapperManager.h"

#include "enemies/zapper/IZapperManagerListener.h"
#include "enemies/zapper/Zapper.h"
#include "engine/render/Camera.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/records/JsonResourceLoader.h"

namespace game {

ZapperManager::ZapperManager() {
    mk1AssetReference = engine::AssetReference(MK1_TEMPLATE);
    mk2AssetReference = engine::AssetReference(MK2_TEMPLATE);
    mk3AssetReference = engine::AssetReference(MK3_TEMPLATE);
}

void ZapperManager::Init(const ExpectedEnemiesInventory& inventory) {
    AbstractEnemyManager::Init(inventory);
    configuration = std::make_shared<const ZapperConfiguration>(
        JsonResourceLoader::Instance().GetZapperConfiguration<ZapperConfiguration>(*this));
}

// Null until Init has loaded the configuration; the same goes for the two getters below.
std::shared_ptr<const AbstractMkConfiguration> ZapperManager::GetMk1Configuration() const {
    return configuration ? configuration->Mk1 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> ZapperManager::GetMk2Configuration() const {
    return configuration ? configuration->Mk2 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> ZapperManager::GetMk3Configuration() const {
    return configuration ? configuration->Mk3 : nullptr;
}

IZapperManagerListener* ZapperManager::ZapperListener() const {
    return ListenerAs<IZapperManagerListener>();
}

void ZapperManager::PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                      const EnemySpawnSettings& enemySpawnSettings,
                                      std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                      bool showAlert, std::shared_ptr<EnemiesWave> /*enemiesWave*/) {
    logManager.LogInfo(TAG(), "Sending zapper ");
    // A null configuration, or one of another enemy type, casts to null and the request is
    // dropped.
    auto mk = std::dynamic_pointer_cast<const ZapperMkConfiguration>(mkConfiguration);
    if (!mk)
        return;
    const engine::AssetReference* reference = GetAssetReference(*mk);
    if (reference == nullptr) {
        logManager.LogWarning(TAG(), "No zapper template for version " + std::to_string(mk->Version));
        return;
    }
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    // The callback holds a handle and not a raw this, because the manager may be gone when the
    // instance arrives. The spawn point and settings are captured by copy for the same reason: the
    // caller's references may no longer be valid by then.
    engine::Handle<ZapperManager> self(this);
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        *reference, camera != nullptr ? &camera->transform() : nullptr,
        [self, spawnPoint, enemySpawnSettings, mk, showAlert](engine::GameObject* instance) {
            ZapperManager* manager = self.Get();
            if (instance == nullptr || manager == nullptr)
                return;
            auto* zapper = instance->GetComponent<Zapper>();
            if (zapper == nullptr) {
                manager->logManager.LogError(manager->TAG(), "The zapper template has no zapper");
                return;
            }
            // Switched off before it is moved and given its data, so a reused instance isn't
            // active with its previous life's place and state.
            instance->SetActive(false);
            const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
            instance->transform().SetPosition({spawn.x, spawn.y, 0.0f});
            zapper->Init(GetOrigin(spawn), enemySpawnSettings, manager->configuration, mk, manager);
            // The number is taken on arrival, not on request: with sentCount at 4 this zapper gets
            // 4 and the next one 5, while a failed instance uses none up.
            zapper->DrawingDepth().SetOccurrence(manager->sentCount++);
            manager->StartRoutine(manager->OnEnemyPrepared(zapper, spawnPoint, showAlert));
        });
}

// IsListed is tested before the cast, since dynamic_cast has to read the object and an enemy no
// longer listed must not be touched.
void ZapperManager::UpdateMovingZapper(engine::Vec2 toPosition) {
    for (AbstractEnemy* enemy : Enemies())
        if (IsListed(enemy))
            if (auto* zapper = dynamic_cast<Zapper*>(enemy))
                zapper->UpdateMoving(toPosition);
}

// A null enemy or one of another type fails the cast and the swipe is ignored.
void ZapperManager::OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) {
    if (auto* zapper = dynamic_cast<Zapper*>(enemy))
        zapper->HandleSwipe(orientedVector);
}

void ZapperManager::OnZapperAttack(float lostConstructionPointsPercentage,
                                   float lostSolidityPointsPercentage) {
    if (IZapperManagerListener* hub = ZapperListener())
        hub->OnZapperAttack(lostConstructionPointsPercentage, lostSolidityPointsPercentage);
}

// The zapper is removed before the listener hears of the kill, and is removed even when there is
// no listener.
void ZapperManager::OnZapperDead(Zapper* zapper) {
    RemoveEnemy(zapper);
    if (IZapperManagerListener* hub = ZapperListener())
        hub->OnZapperKilled();
}

} // namespace game
