/*
 * Sends waves of dummies towards the worker on their spawn point's side, and turns what the
 * dummies report into hub calls and one shared attack sound. Init has to load the configuration
 * before a wave is asked for, since the wave's spawn settings come from it. SendEnemiesInWave
 * starts a routine that sends the dummies one by one with gaps counted in beats. PrepareEnemyAsync
 * picks the worker and hands each dummy its data when the pool supplies the instance. After that
 * the dummies call back through the listener methods, which also decide when the sound starts and
 * stops.
 */
#include "enemies/dummy/DummyManager.h"

#include "enemies/dummy/AbstractDummy.h"
#include "enemies/dummy/IDummyManagerListener.h"
#include "engine/assets/DataAssets.h"
#include "frame/records/JsonResourceLoader.h"
#include "rhythm/sfx/SoundFxIntroLoopData.h"

namespace game {

DummyManager::DummyManager() {
    mk1AssetReference = engine::AssetReference(MK1_TEMPLATE);
    mk2AssetReference = engine::AssetReference(MK2_TEMPLATE);
    mk3AssetReference = engine::AssetReference(MK3_TEMPLATE);
}

void DummyManager::OnCreate() {
    attackSoundFx =
        std::make_shared<SoundFxIntroLoopData>(engine::DataAssets::Load<SoundFxIntroLoopData>(ATTACK_SOUND));
    // OnDummyReachedTarget starts the sound only while this flag is false.
    attackSoundFx->IsPlaying = false;
}

void DummyManager::OnDisable() {
    // The sound loops, so it would not end by itself once the manager is disabled.
    StopAttackSound();
    AbstractMultiEnemyManager::OnDisable();
}

void DummyManager::Init(const ExpectedEnemiesInventory& inventory, float beatsPerMinute) {
    // SendWave needs the tempo: while it is 0, a wave ends after its first dummy.
    bpm = beatsPerMinute;
    Init(inventory);
}

void DummyManager::Init(const ExpectedEnemiesInventory& inventory) {
    AbstractEnemyManager::Init(inventory);
    configuration = std::make_shared<const DummyConfiguration>(
        JsonResourceLoader::Instance().GetDummyConfiguration<DummyConfiguration>(*this));
}

// Null until Init has loaded the configuration, as for the other two versions.
std::shared_ptr<const AbstractMkConfiguration> DummyManager::GetMk1Configuration() const {
    return configuration ? configuration->Mk1 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> DummyManager::GetMk2Configuration() const {
    return configuration ? configuration->Mk2 : nullptr;
}
std::shared_ptr<const AbstractMkConfiguration> DummyManager::GetMk3Configuration() const {
    return configuration ? configuration->Mk3 : nullptr;
}

bool DummyManager::HasPathFor(const std::string& spawnPointName) const {
    return configuration && configuration->FindPath(spawnPointName) != nullptr;
}

IDummyManagerListener* DummyManager::DummyListener() const {
    return ListenerAs<IDummyManagerListener>();
}

void DummyManager::SendEnemiesInWave(const EnemySpawnPointConfiguration& spawnPoint,
                                     EnemyVersion enemyVersion) {
    auto mk = std::dynamic_pointer_cast<const DummyMkConfiguration>(GetMkConfiguration(enemyVersion));
    if (!mk) {
        // The base says in the log that the version is missing.
        SendEnemy(spawnPoint, enemyVersion, nullptr, true);
        return;
    }
    // Each wave gets its own EnemiesWave, so waves running at the same time keep separate counts.
    StartRoutine(SendWave(spawnPoint, enemyVersion, std::make_shared<EnemiesWave>(mk->Spawn)));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
engine::Routine DummyManager::SendWave(EnemySpawnPointConfiguration spawnPoint, EnemyVersion enemyVersion,
                                       std::shared_ptr<EnemiesWave> wave) {
    bool showAlert = true;
    while (true) {
        SendEnemy(spawnPoint, enemyVersion, wave, showAlert);
        // Counted after the send, because the count serves as the dummy's place: the first has
        // place 0.
        wave->AddEnemy();
        if (wave->IsFull())
            co_return;
        // A negative gap ends the wave early, and so does a tempo that is not above zero, which
        // could not be divided by below.
        const int beats = wave->GetBeatsCountBeforeNextEnemy();
        if (beats < 0 || bpm <= 0.0f)
            co_return;
        // 60 / bpm is one beat in seconds: at 120 bpm a gap of 4 beats waits 0.5 * 4 = 2 seconds.
        co_await engine::WaitForSeconds{60.0f / bpm * static_cast<float>(beats)};
        showAlert = false;
    }
}

void DummyManager::PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                     const EnemySpawnSettings& enemySpawnSettings,
                                     std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                     bool showAlert, std::shared_ptr<EnemiesWave> enemiesWave) {
    if (!mkConfiguration)
        return;
    const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
    const Position origin = GetOrigin(spawn);
    AbstractDummyTarget* target = nullptr;
    // The first live worker on the spawn point's side is taken; handles whose worker is gone are
    // skipped.
    for (const auto& handle : Targets)
        if (AbstractDummyTarget* t = handle.Get(); t != nullptr && t->Position == origin) {
            target = t;
            break;
        }
    if (target == nullptr) {
        logManager.LogError(TAG(), "No worker on the " +
                                       std::string(origin == Position::RIGHT ? "right" : "left") +
                                       " for a dummy from \"" + spawnPoint.Name + "\"");
        return;
    }
    logManager.LogInfo(TAG(), "Sending dummy towards " + target->gameObject().name());
    // The place is the wave's count when the dummy is sent, whenever its instance comes.
    const int place = enemiesWave ? enemiesWave->NumberOfEnemiesSentInWave : 0;
    // A dummy sent without a wave counts as place 0 in a wave of 1.
    const int size = enemiesWave ? enemiesWave->NumberOfEnemies() : 1;
    // The instance may come after this call has returned, so the callback holds the manager and
    // the worker by handle and copies the rest.
    engine::Handle<DummyManager> self(this);
    engine::Handle<AbstractDummyTarget> worker(target);
    const std::string name = spawnPoint.Name;
    PrepareFromPool(*mkConfiguration, &transform(), spawnPoint, spawn, showAlert,
                    [self, worker, name, origin, mkConfiguration, place,
                     size](engine::GameObject& instance) -> AbstractEnemy* {
                        auto* dummy = instance.GetComponent<AbstractDummy>();
                        if (dummy != nullptr && self.Get() != nullptr)
                            dummy->Init(origin, worker.Get(), name, self.Get()->configuration,
                                        mkConfiguration, place, size, self.Get());
                        return dummy;
                    });
}

void DummyManager::UpdateTargetPosition() {
    for (AbstractEnemy* enemy : Enemies())
        if (auto* dummy = dynamic_cast<AbstractDummy*>(enemy))
            dummy->UpdateTargetPosition();
}

void DummyManager::MoveUpIfNeeded() {
    for (AbstractEnemy* enemy : Enemies())
        if (auto* dummy = dynamic_cast<AbstractDummy*>(enemy))
            dummy->MoveUpIfNeeded();
}

bool DummyManager::HasDummy() const {
    for (AbstractEnemy* enemy : Enemies())
        if (enemy->enabled())
            return true;
    return false;
}

void DummyManager::OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 /*orientedVector*/) {
    if (enemy != nullptr)
        enemy->PlayWrongInteractionSoundFx();
}

void DummyManager::IsDummyAnnoyingOnBeat(float lostSolidityPointsPercentage) {
    if (IDummyManagerListener* hub = DummyListener())
        hub->OnDummyAnnoyingOnBeat(lostSolidityPointsPercentage);
}

bool DummyManager::IsAttackSoundPlaying() const {
    return attackSoundFx && attackSoundFx->IsPlaying;
}

void DummyManager::StopAttackSound() {
    if (attackSoundFx && attackSoundFx->IsPlaying)
        attackSoundFx->Stop(0.0f);
}

// One sound serves all the dummies: the first to arrive starts it, and later ones find it playing
// and leave it alone.
void DummyManager::OnDummyReachedTarget(AbstractDummy* /*dummy*/) {
    if (attackSoundFx && !attackSoundFx->IsPlaying && attackSoundFx->Clip)
        attackSoundFx->Play();
}

void DummyManager::OnDummyRemoved(AbstractDummy* dummy) {
    // Removed first, so that the list read next holds only the other dummies.
    RemoveEnemy(dummy);
    const std::vector<AbstractEnemy*> others = Enemies();
    if (others.empty()) {
        StopAttackSound();
    } else if (IsAttackSoundPlaying()) {
        // The loop keeps playing only while every other dummy stands beside its worker.
        for (AbstractEnemy* enemy : others)
            if (auto* other = dynamic_cast<AbstractDummy*>(enemy);
                other != nullptr && other->enabled() && !other->HasReachedTarget()) {
                // With one dummy tickling and another still on its way, the sound stops here; the
                // second can start it again when it reaches its worker.
                StopAttackSound();
                break;
            }
    }
    // The hub is told last, when the list and the sound are already settled.
    if (IDummyManagerListener* hub = DummyListener())
        hub->OnDummyKilled();
}

} // namespace game
