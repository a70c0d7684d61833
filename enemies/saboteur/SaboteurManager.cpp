/*
 * Loads a difficulty's saboteur configuration, brings one saboteur at a time out of the prefab
 * pool, and passes events both ways between it and the hub. Init has to come first, as it fills
 * the configuration and tempo that each saboteur is given. The saboteur handle is the shared
 * state: PrepareEnemyAsync sets it once the instance arrives, the forwarding methods do nothing
 * while it is empty, and OnSaboteurRanAway clears it.
 */
#include "enemies/saboteur/SaboteurManager.h"

#include "enemies/saboteur/AbstractSaboteur.h"
#include "enemies/saboteur/ISaboteurManagerListener.h"
#include "enemies/saboteur/SaboteurPathResource.h"
#include "engine/render/Camera.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/LoadException.h"
#include "frame/records/JsonResourceLoader.h"

#include <cmath>

namespace game {

SaboteurManager::SaboteurManager() {
    // These three references are inherited, so they are assigned in the body; the other three are
    // initialised where the class declares them.
    mk1AssetReference = engine::AssetReference(MK1_TEMPLATE);
    mk2AssetReference = engine::AssetReference(MK2_TEMPLATE);
    mk3AssetReference = engine::AssetReference(MK3_TEMPLATE);
}

std::string SaboteurManager::ConfigurationResource(Difficulty difficulty) {
    return JsonResourceLoader::GetEnemiesFolder(difficulty) + CONFIGURATION_FILENAME;
}

void SaboteurManager::Init(const ExpectedEnemiesInventory& inventory, float beatsPerMinute,
                           Difficulty difficulty) {
    AbstractEnemyManager::Init(inventory);
    // Rounded to the nearest whole beat count, not truncated: 127.6 becomes 128.
    bpm = static_cast<int>(std::lround(beatsPerMinute));
    configuration = std::make_shared<const SaboteurConfiguration>(
        JsonResourceLoader::Instance().GetSaboteurConfiguration<SaboteurConfiguration>(*this, difficulty));
    // Must follow the assignment above, because CheckPaths reads the configuration without a null
    // check.
    CheckPaths(ConfigurationResource(difficulty));
}

// Loads each path just to see that it can be, and discards the result. A LoadException is thrown
// again with the file, the entry's index and the path's name in front of the original reason, so a
// bad third entry is reported as paths[2].
void SaboteurManager::CheckPaths(const std::string& resource) const {
    for (size_t i = 0; i < configuration->Paths.size(); ++i) {
        const EnemyPathConfiguration& path = configuration->Paths[i];
        try {
            (void)JsonResourceLoader::Instance().GetConfig<SaboteurPathResource>(
                AbstractSaboteur::PATHS_FOLDER, path.Path);
        } catch (const LoadException& e) {
            throw LoadException(resource + ": \"paths[" + std::to_string(i) + "].path\" is \"" + path.Path +
                                "\", which the saboteur cannot walk: " + e.what());
        }
    }
}

std::shared_ptr<const AbstractMkConfiguration> SaboteurManager::GetMk0Configuration() const {
    // Null until Init has loaded the file, as with the other versions' getters below.
    return configuration ? configuration->Mk0 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> SaboteurManager::GetMk1Configuration() const {
    return configuration ? configuration->Mk1 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> SaboteurManager::GetMk2Configuration() const {
    return configuration ? configuration->Mk2 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> SaboteurManager::GetMk3Configuration() const {
    return configuration ? configuration->Mk3 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> SaboteurManager::GetMk4Configuration() const {
    return configuration ? configuration->Mk4 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> SaboteurManager::GetMk5Configuration() const {
    return configuration ? configuration->Mk5 : nullptr;
}

const engine::AssetReference& SaboteurManager::GetVersionAssetReference(int version) const {
    switch (version) {
    case 0:
        return mk0AssetReference;
    case 2:
        return mk2AssetReference;
    case 3:
        return mk3AssetReference;
    case 4:
        return mk4AssetReference;
    case 5:
        return mk5AssetReference;
    default:
        // Version 1 lands here along with any number outside 0 to 5, so an unknown version still
        // yields a template.
        return mk1AssetReference;
    }
}

ISaboteurManagerListener* SaboteurManager::SaboteurListener() const {
    return ListenerAs<ISaboteurManagerListener>();
}

void SaboteurManager::PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                        const EnemySpawnSettings& enemySpawnSettings,
                                        std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                        bool showAlert, std::shared_ptr<EnemiesWave> /*enemiesWave*/) {
    auto mk = std::dynamic_pointer_cast<const SaboteurMkConfiguration>(mkConfiguration);
    // A configuration of another enemy's type, or a null one, ends the request without a saboteur.
    if (!mk)
        return;
    if (saboteur.Get() != nullptr) {
        logManager.LogWarning(TAG(), "A saboteur is already on the site: the new one is not sent");
        return;
    }
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    engine::Handle<SaboteurManager> self(this);
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        GetVersionAssetReference(mk->Version), camera != nullptr ? &camera->transform() : nullptr,
        [self, spawnPoint, enemySpawnSettings, mk, showAlert](engine::GameObject* instance) {
            // The instance may arrive after this manager has been destroyed, hence the handle in
            // place of a captured this.
            SaboteurManager* manager = self.Get();
            if (instance == nullptr || manager == nullptr)
                return;
            auto* found = instance->GetComponent<AbstractSaboteur>();
            if (found == nullptr) {
                manager->logManager.LogError(manager->TAG(), "The saboteur template has no saboteur");
                return;
            }
            const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
            instance->transform().SetPosition({spawn.x, spawn.y, 0.0f});
            // From here HasLivingEnemy answers true and further requests are refused, even though
            // the saboteur is not yet enabled.
            manager->saboteur = found;
            found->Init(GetOrigin(spawn), spawnPoint.Name, manager->configuration, mk, manager->bpm, manager);
            // While it is disabled, OnBeat and OnTowerBuilt pass it by; pauses and the level's end
            // still reach it.
            found->SetEnabled(false);
            manager->StartRoutine(manager->OnEnemyPrepared(found, spawnPoint, showAlert));
        });
}

float SaboteurManager::ShowAlertAndAddEnemy(AbstractEnemy*, const EnemySpawnPointConfiguration&, bool) {
    // Shows and adds nothing: PrepareEnemyAsync has already stored the saboteur itself.
    return -1.0f;
}

bool SaboteurManager::HasLivingEnemy(int /*version*/) const {
    // The version is ignored, since the single slot holds whichever one is on the site.
    return saboteur.Get() != nullptr;
}

AbstractSaboteur* SaboteurManager::Saboteur() const {
    return saboteur.Get();
}

void SaboteurManager::OnPause() {
    if (AbstractSaboteur* s = saboteur.Get())
        s->OnPause();
}

void SaboteurManager::OnResume() {
    if (AbstractSaboteur* s = saboteur.Get())
        s->OnResume();
}

void SaboteurManager::OnBeat() {
    if (AbstractSaboteur* s = saboteur.Get(); s != nullptr && s->enabled())
        s->OnBeat();
}

void SaboteurManager::OnTowerBuilt() {
    if (AbstractSaboteur* s = saboteur.Get(); s != nullptr && s->enabled())
        s->OnTowerBuilt();
}

bool SaboteurManager::HandleSwipe(const std::vector<engine::Vec2>& extendedTouchedPositions,
                                  engine::Vec2 normalizedDirection) {
    AbstractSaboteur* s = saboteur.Get();
    // The latch closes on a touch, not on a miss, so a swipe that starts beside the saboteur can
    // still hit it with later points. Once it has hit, further calls return false until
    // OnSwipeStarted opens the latch again.
    if (swipeHandled || s == nullptr || !IsEnemyTouched(*s, extendedTouchedPositions))
        return false;
    swipeHandled = true;
    OnEnemySwiped(s, normalizedDirection);
    return true;
}

void SaboteurManager::OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 orientedVector) {
    if (auto* s = dynamic_cast<AbstractSaboteur*>(enemy))
        s->HandleSwipe(orientedVector);
}

void SaboteurManager::OnLevelWon() {
    if (AbstractSaboteur* s = saboteur.Get())
        s->StartGrumble();
}

void SaboteurManager::OnLevelLost() {
    if (AbstractSaboteur* s = saboteur.Get())
        s->StartMockery();
}

void SaboteurManager::OnSaboteurDying(engine::Vec2 position) {
    // The handle stays set here: a dying saboteur still counts as living until it has run away.
    if (ISaboteurManagerListener* hub = SaboteurListener())
        hub->OnSaboteurDying(position);
}

void SaboteurManager::OnSaboteurRanAway() {
    // Cleared before the hub is told, so a hub that asks HasLivingEnemy or sends another saboteur
    // from its callback finds the slot free.
    saboteur = nullptr;
    if (ISaboteurManagerListener* hub = SaboteurListener())
        hub->OnSaboteurRanAway();
}

void SaboteurManager::OnEnemyCalled(const CalledEnemy& calledEnemy) {
    if (ISaboteurManagerListener* hub = SaboteurListener())
        hub->OnEnemyInvoked(calledEnemy);
}

void SaboteurManager::OnSoundEffectRequested(SoundEffect soundEffect, float duration) {
    if (ISaboteurManagerListener* hub = SaboteurListener())
        hub->OnSoundEffectRequested(soundEffect, duration);
}

} // namespace game
