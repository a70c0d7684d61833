/*
 * Coordinates a construction site by passing calls and reports between the tower, the scaffolding,
 * the workers, the enemy hub, the points holder and one outside listener. Earned points go to the
 * holder at once and to the scaffolding's gauge; when the gauge is done, the tower may build a
 * floor, and its report either moves the scaffolding up or starts fever mode. Enemy reports run
 * the other way, taking points from gauge and holder and informing the listener. OnCreate has to
 * find the parts before Init sets them up, and StartConstruction follows Init. The parts are
 * looked up through handles at each use, so a missing one merely skips its step.
 */
#include "level/site/ConstructionSiteManager.h"

#include "enemies/hub/EnemiesAttacksManager.h"
#include "engine/assets/Addressables.h"
#include "frame/core/MathsUtils.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "level/ConstructionPointsHolder.h"
#include "level/interfaces/IConstructionSiteManagerListener.h"
#include "level/scaffolding/ScaffoldingManager.h"
#include "level/tower/Floor.h"
#include "level/tower/HouseManager.h"
#include "level/tower/TowerManager.h"
#include "level/workers/Worker.h"
#include "level/workers/WorkerManager.h"

namespace game {

namespace {
/// Seconds the scaffolding and the workers take to leave a won site.
constexpr float LEAVE_DURATION = 0.5f;
/// The fence stands this far above the ground.
constexpr float FENCE_HEIGHT_ABOVE_GROUND = 0.2f;
} // namespace

// The holder is a shared instance that outlives the site, so its counts are not fresh until Init
// has set them.
ConstructionSiteManager::ConstructionSiteManager()
    : constructionPointsHolder(&ConstructionPointsHolder::Instance()) {}

ConstructionSiteManager::~ConstructionSiteManager() = default;

// The scaffolding manager lives on another object, so ScaffoldingGameObject must be assigned
// before this runs; the other two are looked up on the site's own object. A missing part is logged
// but does not stop the site.
void ConstructionSiteManager::OnCreate() {
    if (engine::GameObject* scaffolding = ScaffoldingGameObject.Get())
        scaffoldingManager = scaffolding->GetComponent<ScaffoldingManager>();
    workerManager = GetComponent<WorkerManager>();
    enemiesAttacksManager = GetComponent<EnemiesAttacksManager>();
    sessionManager = &SessionManagerProvider::Instance().GetSessionManager();
    if (!scaffoldingManager)
        logManager.LogError(TAG, "The site has no scaffolding with a ScaffoldingManager");
    if (!workerManager)
        logManager.LogError(TAG, "The site's object has no WorkerManager");
    if (!enemiesAttacksManager)
        logManager.LogError(TAG, "The site's object has no EnemiesAttacksManager");
}

// False also disables the tower and removes its listener, so that a tower that is still alive does
// not report to a disabled site.
void ConstructionSiteManager::OnDisable() {
    StopAllRoutines();
    StopConstruction(false);
}

// ---- initialisation ---------------------------------------------------------------------------

void ConstructionSiteManager::Init(const PlayableConfig& config, bool workerEmpAvailable,
                                   int shieldMaxProtectionPoints, Difficulty difficulty,
                                   IConstructionSiteManagerListener* siteListener) {
    // Reading the catalogue now spares the first addressable load of the level that cost.
    if (engine::Addressables* addressables = engine::Addressables::Find())
        addressables->catalog();
    // Stored before the check below, so the listener is known even when Init gives up early.
    listener = siteListener;
    playableConfig = config;
    isWorkerEmpAvailable = workerEmpAvailable;
    // Both parts of the configuration are optional. Everything further down reads them without
    // another test, so nothing may use them above this return.
    if (!config.PlayableDescription || !config.GamePlayConfig) {
        logManager.LogError(TAG, "Init without a level description or gameplay: the site stays empty");
        return;
    }
    // The tower, the fence and the scaffolding are all placed from this height, so it is read
    // before any of them is initialised.
    groundPosition = config.PlayableDescription->TowerDescription.GroundPosition.Y;
    requiredPointsToBuildAFloor =
        config.GamePlayConfig->ConstructionConfiguration.RequiredPointsToBuildAFloor;
    // Must be set before InitTowerManager, which chooses the kind of tower by it.
    isEndlessMode = config.PlayableDescription->PlayIndefinitely;
    // Mind the negation: the holder is told whether floors are forbidden, while the scaffolding
    // receives canBuildFloors as it is.
    constructionPointsHolder->Init(requiredPointsToBuildAFloor, shieldMaxProtectionPoints, !canBuildFloors,
                                   this);
    InitTowerManager(shieldMaxProtectionPoints);
    InitConstructionSite();
    // The hub comes last, once the tower, the scaffolding and the workers have been set up.
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->Init(playableConfig, difficulty, this);
}

// Finds or adds the tower component. A HouseManager already on the object is used in either mode;
// without one, endless levels use a plain TowerManager and the others get a new HouseManager.
void ConstructionSiteManager::InitTowerManager(int shieldMaxProtectionPoints) {
    engine::GameObject* towerObject = TowerGameObject.Get();
    if (towerObject == nullptr) {
        logManager.LogError(TAG, "The site has no tower object");
        return;
    }
    // HouseManager is a kind of TowerManager, so from here on both are handled through the base
    // pointer.
    TowerManager* tower = towerObject->GetComponent<HouseManager>();
    if (tower == nullptr) {
        if (isEndlessMode) {
            tower = towerObject->GetComponent<TowerManager>();
            if (tower == nullptr)
                tower = towerObject->AddComponent<TowerManager>();
        } else {
            tower = towerObject->AddComponent<HouseManager>();
        }
    }
    SetupTowerManager(tower, shieldMaxProtectionPoints);
}

// A null tower clears the handle, and the rest of the site then works without one.
void ConstructionSiteManager::SetupTowerManager(TowerManager* tower, int shieldMaxProtectionPoints) {
    towerManager = tower;
    if (tower == nullptr)
        return;
    tower->Init(playableConfig, groundPosition, shieldMaxProtectionPoints);
    // The listener is attached after Init, so on a first set-up nothing the tower does while
    // initialising is reported to the site.
    tower->SetListener(this);
}

void ConstructionSiteManager::InitConstructionSite() {
    // With the ground at -3 the fence stands at y -2.8.
    if (engine::GameObject* fence = FenceGameObject.Get())
        fence->transform().SetPosition({0.0f, groundPosition + FENCE_HEIGHT_ABOVE_GROUND, 0.0f});
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->Init(groundPosition, canBuildFloors, this);
    // Hidden only after its manager was initialised; ShowScaffolding brings it back.
    if (engine::GameObject* scaffolding = ScaffoldingGameObject.Get())
        scaffolding->SetActive(false);
    if (WorkerManager* workers = workerManager.Get()) {
        // The description is used without a test because Init has already returned if there is
        // none.
        workers->Init(playableConfig.PlayableDescription->RhythmConfig, isWorkerEmpAvailable, this);
        workers->CreateWorkers();
    }
}

// ---- construction -----------------------------------------------------------------------------

void ConstructionSiteManager::ShowScaffoldingAndWorkers() {
    ShowScaffolding();
    if (WorkerManager* workers = workerManager.Get())
        workers->ShowWorkers();
}

void ConstructionSiteManager::ShowScaffolding() {
    if (engine::GameObject* scaffolding = ScaffoldingGameObject.Get())
        scaffolding->SetActive(true);
}

// Enables the components first and starts them afterwards, ending with the hub, which needs the
// workers as targets. The workers must exist by then, so Init has to come first.
void ConstructionSiteManager::StartConstruction() {
    WorkerManager* workers = workerManager.Get();
    if (workers != nullptr)
        workers->SetEnabled(true);
    if (TowerManager* tower = towerManager.Get())
        tower->SetEnabled(true);
    EnemiesAttacksManager* hub = enemiesAttacksManager.Get();
    if (hub != nullptr)
        hub->SetEnabled(true);
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->StartConstruction();
    // The list holds plain pointers to workers that WorkerManager keeps. Without a worker manager
    // it stays empty, and the hub is started all the same.
    std::vector<AbstractDummyTarget*> targets;
    if (workers != nullptr) {
        workers->StartWorking();
        for (Worker* worker : workers->Workers())
            targets.push_back(worker);
    }
    if (hub != nullptr)
        hub->InitiateAttacksWithDummiesTargets(targets);
}

// Halts the scaffolding and the workers only. The tower and the enemy hub stay enabled, unlike
// after StopConstruction.
void ConstructionSiteManager::StopWork() {
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->StopConstruction();
    if (WorkerManager* workers = workerManager.Get())
        workers->StopWorking();
}

// Ends the work and the attacks. With keepTowerManager true the tower stays enabled and goes on
// reporting to the site; with false it is disabled and loses its listener.
void ConstructionSiteManager::StopConstruction(bool keepTowerManager) {
    if (WorkerManager* workers = workerManager.Get())
        workers->StopWorking();
    TowerManager* tower = towerManager.Get();
    // OnDisable comes through here as well, possibly when the tower is already off, so only an
    // active tower is asked to drop its shield.
    if (tower != nullptr && tower->isActiveAndEnabled())
        tower->DisableShield();
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->SetEnabled(false);
    if (!keepTowerManager && tower != nullptr) {
        tower->SetEnabled(false);
        tower->RemoveListener();
    }
}

// Sends the scaffolding and the workers away over the same half second. The callback tells the
// caller that the site is empty; it may be an empty function.
void ConstructionSiteManager::CleanAndLeaveConstruction(std::function<void()> callback) {
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->LeaveConstruction(LEAVE_DURATION);
    WorkerManager* workers = workerManager.Get();
    // There is nobody to wait for, so the callback runs at once, before this method returns.
    if (workers == nullptr || !workers->isActiveAndEnabled()) {
        if (callback)
            callback();
        return;
    }
    // The workers finish later, when the site may be gone. The lambda therefore keeps a handle,
    // not the raw pointer, and looks the site up again.
    engine::Handle<ConstructionSiteManager> self(this);
    workers->LeaveConstruction(LEAVE_DURATION, [self, callback = std::move(callback)] {
        if (ConstructionSiteManager* site = self.Get()) {
            if (WorkerManager* leaving = site->workerManager.Get())
                leaving->SetEnabled(false);
            if (engine::GameObject* scaffolding = site->ScaffoldingGameObject.Get())
                scaffolding->SetActive(false);
        }
        // Outside the check on purpose: the caller gets its callback even if the site no longer
        // exists.
        if (callback)
            callback();
    });
}

void ConstructionSiteManager::RemoveFence() {
    if (engine::GameObject* fence = FenceGameObject.Get())
        fence->SetActive(false);
}

// Disabling the component leads to OnDisable, which stops the routines and the construction.
void ConstructionSiteManager::DisableSite() {
    SetEnabled(false);
}

// ---- steps and measures -----------------------------------------------------------------------

void ConstructionSiteManager::OnMusicalMeasureEnd(PerformanceGrade grade) {
    // Only the scaffolding needs the grade; the workers just learn that the measure is over.
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->SetShortPeriodPerformanceGrade(grade);
    if (WorkerManager* workers = workerManager.Get())
        workers->OnMusicalMeasureEnd();
}

void ConstructionSiteManager::ShowPerformanceFeedbacks(PerformanceGrade grade) {
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->UpdateFaceAccordingToPerformance(grade);
}

void ConstructionSiteManager::HidePerformanceFeedbacks() {
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->ResetFaceFeedback();
}

// Turns a step's points into construction points after the workers' penalty. The penalty is read
// and then reset, so it weighs on one step only.
void ConstructionSiteManager::AddWorkersConstructionPoints(int points) {
    float penalty = 0.0f;
    if (WorkerManager* workers = workerManager.Get()) {
        penalty = workers->GetCurrentConstructionPenaltyPercentage();
        workers->ResetConstructionPenalty();
    }
    // The penalty is a fraction. With 10 points, 0.25 leaves 7.5, which is cut to 7; 1.5 gives -5,
    // which becomes 0 below.
    const float remaining = static_cast<float>(points) - penalty * static_cast<float>(points);
    // A penalty of the whole step or more leaves nothing, never a removal.
    AddPoints(remaining > 0.0f ? static_cast<int>(remaining) : 0);
}

// The holder counts the points at once, while the gauge catches up through its animation. Without
// a scaffolding the method stops after counting, and no floor check follows.
void ConstructionSiteManager::AddPoints(int points) {
    constructionPointsHolder->AddPoints(points);
    ScaffoldingManager* scaffolding = scaffoldingManager.Get();
    if (scaffolding == nullptr)
        return;
    // The gauge may finish its animation after the site is gone (scene change).
    engine::Handle<ConstructionSiteManager> self(this);
    // The floor waits for the gauge, so the player sees it fill before the tower grows.
    scaffolding->AddPoints(points, [self] {
        if (ConstructionSiteManager* site = self.Get())
            site->BuildNewFloorIfPossible();
    });
}

// Asks the holder again when the gauge is done, because points may have been lost during the
// animation. One call requests one floor at most, and the holder is adjusted only when the tower
// reports back to OnNewFloorBuilt.
void ConstructionSiteManager::BuildNewFloorIfPossible() {
    if (!constructionPointsHolder->CanBuildFloor())
        return;
    if (TowerManager* tower = towerManager.Get())
        tower->BuildNewFloor(false);
}

// The tower's answer to BuildNewFloor. The holder is told first, so that the fever switch or the
// adjustment below starts from a state that includes the new floor.
void ConstructionSiteManager::OnNewFloorBuilt(int floorCount, engine::Vec3 lastFloorPosition,
                                              float /*newFloorHeight*/, bool /*newFloorForbidden*/) {
    constructionPointsHolder->OnNewFloorBuilt();
    if (WorkerManager* workers = workerManager.Get())
        workers->ShowHappyAnimation();
    TowerManager* tower = towerManager.Get();
    // The last floor starts fever mode and leaves the scaffolding where it is. After any other
    // floor the holder's excess is adjusted and the scaffolding climbs to the new floor's
    // position.
    if (tower != nullptr && tower->IsLastFloor(floorCount)) {
        EnableFeverMode();
    } else {
        constructionPointsHolder->AdjustExcessiveConstructionPoints();
        if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
            scaffolding->MoveUp(lastFloorPosition);
    }
    // Told last, when the site has already moved on or entered fever mode.
    if (listener != nullptr)
        listener->OnNewFloorBuilt(floorCount);
}

// The holder changes mode first because it is the one asked for the mode, as in
// OnEnemyCausesDamage. The tower, scaffolding, workers and hub follow; OnAllProtectionPointsLost
// is the way back.
void ConstructionSiteManager::EnableFeverMode() {
    constructionPointsHolder->EnableFeverMode();
    if (TowerManager* tower = towerManager.Get())
        tower->EnableFeverMode();
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->EnableFeverMode();
    if (WorkerManager* workers = workerManager.Get())
        workers->StartDancing();
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->OnTowerBuilt();
}

// Leaves fever mode: the tower gives up its shield and its last floor, the scaffolding returns to
// normal, and the workers go from dancing back to work.
void ConstructionSiteManager::OnAllProtectionPointsLost() {
    if (TowerManager* tower = towerManager.Get())
        tower->RemoveShieldAndLastBuiltFloor();
    if (listener != nullptr)
        listener->OnConstructionFeverModeEnd();
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get()) {
        // Has to precede the removal, so that the loss the shield could not absorb is taken from
        // the floor gauge.
        scaffolding->DisableFeverMode();
        // The holder is back in NORMAL mode: this removal lands on the floor gauge.
        scaffolding->RemovePoints(constructionPointsHolder->ExceededLostProtectionPoints());
    }
    if (WorkerManager* workers = workerManager.Get())
        workers->StartWorking();
}

// ---- enemy effects ----------------------------------------------------------------------------

void ConstructionSiteManager::OnEnemyCausesDamage(int lostConstructionPoints,
                                                  float lostSolidityPointsPercentage) {
    // Explosions, thefts and patroller attacks that cost points all pass through here. The order
    // matters: gauge first, then holder, then the shield, which depends on the mode the holder is
    // left in.
    ScaffoldingManager* scaffolding = scaffoldingManager.Get();
    // Queued before the holder changes mode, so a removal in fever is meant for the shield gauge.
    if (lostConstructionPoints > 0 && scaffolding != nullptr)
        scaffolding->RemovePoints(lostConstructionPoints);
    // Shown even when no points were lost.
    if (scaffolding != nullptr)
        scaffolding->ShowDamagesFeedback();
    // This can use up the last protection points and end fever mode, so the mode is asked
    // afterwards: a shield that has just gone is not shown as damaged.
    constructionPointsHolder->RemovePoints(lostConstructionPoints);
    if (constructionPointsHolder->IsFeverMode())
        if (TowerManager* tower = towerManager.Get())
            tower->ShowDamagesOnShield();
    OnSolidityHarmed(lostSolidityPointsPercentage);
    // Losses are recorded as positive numbers; OnRetrievingStolenPoints takes them back with a
    // negative one.
    if (sessionManager != nullptr)
        sessionManager->KeepLostConstructionPointsStats(lostConstructionPoints);
}

// Overheat is passed on in endless mode only; in other levels this report and the increase below
// are dropped.
void ConstructionSiteManager::OnOverheatShouldDecrease(int continuousOverheatPenalty) {
    if (isEndlessMode && listener != nullptr)
        listener->OnOverheatShouldDecrease(continuousOverheatPenalty);
}

void ConstructionSiteManager::OnOverheatShouldIncrease(int continuousOverheatPenalty) {
    if (isEndlessMode && listener != nullptr)
        listener->OnOverheatShouldIncrease(continuousOverheatPenalty);
}

void ConstructionSiteManager::OnEnemyExplodedWithDamage(engine::Vec2 position,
                                                        float lostConstructionPointsPercentage,
                                                        float lostSolidityPointsPercentage) {
    // A share of the holder's maximum, not capped at the points held.
    const int lost = MathsUtils::GetPointsFromPercentage(lostConstructionPointsPercentage,
                                                         constructionPointsHolder->GetMaxPoints());
    // The construction loss is applied before the listener hears of it, and the same number is
    // then reported as the score loss.
    OnEnemyCausesDamage(lost, lostSolidityPointsPercentage);
    if (listener != nullptr)
        listener->OnEnemyShouldRemoveScorePoints(lost, position);
}

// The site keeps no solidity of its own and hands the percentage on.
void ConstructionSiteManager::OnSolidityHarmed(float lostSolidityPointsPercentage) {
    if (listener != nullptr)
        listener->OnSolidityHarmed(lostSolidityPointsPercentage);
}

// Unlike an explosion, a theft does not take a plain share of the maximum: the holder itself works
// out how many points can be lost.
void ConstructionSiteManager::OnEnemyStealing(AbstractThief* thief, float lostConstructionPointsPercentage,
                                              float lostSolidityPointsPercentage, bool /*playDamageSound*/) {
    const int lost =
        constructionPointsHolder->GetLoosableConstructionPoints(lostConstructionPointsPercentage);
    OnEnemyCausesDamage(lost, lostSolidityPointsPercentage);
    // Comes after the damage, so a thief who finds nothing still harms solidity and triggers the
    // damage face, but no loot is recorded.
    if (lost <= 0)
        return;
    // The loot is booked under the thief before the listener is told. The score part reaches the
    // hub separately, through HandleStolenScorePoints.
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->AddStolenPoints(thief, lost);
    if (listener != nullptr)
        listener->OnEnemyShouldStealScorePoints(thief, lost);
}

// Recovered points skip the workers' penalty and go straight to AddPoints, so they can complete a
// floor like earned ones.
void ConstructionSiteManager::OnRetrievingStolenPoints(int stolenConstructionPoints, int stolenScorePoints) {
    AddPoints(stolenConstructionPoints);
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->ResetFaceFeedback();
    if (listener != nullptr)
        listener->OnScoreShouldBeIncreased(stolenScorePoints);
    // Cancels the loss recorded at the theft: 12 points stolen and then recovered add 12 and -12,
    // which leaves 0.
    if (sessionManager != nullptr)
        sessionManager->KeepLostConstructionPointsStats(-stolenConstructionPoints);
}

void ConstructionSiteManager::OnPatrolerEnemyAttack(float lostConstructionPointsPercentage,
                                                    float lostSolidityPointsPercentage) {
    const int lost = MathsUtils::GetPointsFromPercentage(lostConstructionPointsPercentage,
                                                         constructionPointsHolder->GetMaxPoints());
    // An attack that costs no points only harms solidity: no damage face, no statistics and no
    // score report. An explosion with no loss still goes through all of these.
    if (lost == 0) {
        OnSolidityHarmed(lostSolidityPointsPercentage);
        return;
    }
    OnEnemyCausesDamage(lost, lostSolidityPointsPercentage);
    // This report carries no position of its own, so the listener gets the origin.
    if (listener != nullptr)
        listener->OnEnemyShouldRemoveScorePoints(lost, {0.0f, 0.0f});
}

// The site does not react to this report, nor to the two after it.
void ConstructionSiteManager::OnEnemyAttackSuccess() {}

void ConstructionSiteManager::OnEnemyAttackFailure() {}

void ConstructionSiteManager::OnEnemyAnnoyingOnBeat() {}

void ConstructionSiteManager::OnSoundEffectRequested(SoundEffect soundEffect, float duration) {
    if (listener != nullptr)
        listener->OnSoundEffectRequested(soundEffect, duration);
}

void ConstructionSiteManager::OnSaboteurRanAway() {
    if (listener != nullptr)
        listener->OnSaboteurRanAway();
}

void ConstructionSiteManager::OnSaboteurDying(engine::Vec2 position) {
    if (listener != nullptr)
        listener->OnSaboteurDying(position);
}

// ---- scaffolding and worker reports -----------------------------------------------------------

void ConstructionSiteManager::OnScaffoldingMoveUp(engine::Vec2 toPosition) {
    // The hub gets the destination with this first report; the one for the finished move, below,
    // carries no position.
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->UpdateEnemiesPositionsWhenScaffoldingMovesUp(toPosition);
}

void ConstructionSiteManager::OnScaffoldingMovedUp(engine::Vec2 /*toPosition*/) {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->UpdateEnemiesPositionsWhenScaffoldingMovedUp();
}

void ConstructionSiteManager::OnWorkerTap(Worker* worker) {
    if (listener != nullptr)
        listener->OnWorkerTap(worker);
}

// Shows a failed tap only, whatever the name suggests. Taps themselves go out through OnWorkerTap,
// and the listener decides what they mean.
void ConstructionSiteManager::ShowWorkerTap(Worker* worker) {
    if (WorkerManager* workers = workerManager.Get())
        workers->ShowTapFailure(worker);
}

// The worker is ignored, because the EMP is started on the manager and not on a single worker.
void ConstructionSiteManager::StartWorkerEMP(Worker* /*worker*/) {
    if (WorkerManager* workers = workerManager.Get())
        workers->StartEMP();
}

// ---- queries and hub pass-throughs ------------------------------------------------------------

engine::Vec2 ConstructionSiteManager::GetScaffoldingPosition() {
    ScaffoldingManager* scaffolding = scaffoldingManager.Get();
    // Without a scaffolding the result is the zero vector, which a caller cannot tell from a real
    // position at the origin.
    return scaffolding != nullptr ? scaffolding->GetPosition() : engine::Vec2{};
}

void ConstructionSiteManager::TurnScaffoldingHaloOnOff(bool enabled) {
    if (ScaffoldingManager* scaffolding = scaffoldingManager.Get())
        scaffolding->TurnHaloFlashingOnOff(enabled);
}

// Null without a tower, so callers have to test the result.
Floor* ConstructionSiteManager::GetLastFloorBuilt() const {
    TowerManager* tower = towerManager.Get();
    return tower != nullptr ? tower->GetLastFloorBuilt() : nullptr;
}

// The same floor seen as a target to follow; a null floor stays null.
AbstractTargetToFollow* ConstructionSiteManager::GetLastBuiltFloorTarget() {
    return GetLastFloorBuilt();
}

// Like the three getters after it, this returns null once the part is missing or destroyed. Ask
// again at each use and do not store the pointer.
TowerManager* ConstructionSiteManager::GetTowerManager() const {
    return towerManager.Get();
}

ScaffoldingManager* ConstructionSiteManager::GetScaffoldingManager() const {
    return scaffoldingManager.Get();
}

WorkerManager* ConstructionSiteManager::GetWorkerManager() const {
    return workerManager.Get();
}

EnemiesAttacksManager* ConstructionSiteManager::GetEnemiesAttacksManager() const {
    return enemiesAttacksManager.Get();
}

bool ConstructionSiteManager::AreAllEnemiesDisabled() {
    EnemiesAttacksManager* hub = enemiesAttacksManager.Get();
    // No hub counts as no active enemies, so a caller waiting for the field to clear is not held
    // up.
    return hub == nullptr || hub->AreAllEnemiesDisabled();
}

// Only the hub is driven by this call; the workers and the scaffolding get nothing from it.
void ConstructionSiteManager::OnBeat() {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->OnBeat();
}

void ConstructionSiteManager::HandleSwipeStarted() {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->HandleSwipeStarted();
}

void ConstructionSiteManager::HandlePreciseSwipeInProgress(const std::vector<engine::Vec2>& points,
                                                           engine::Vec2 direction) {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->HandlePreciseSwipeInProgress(points, direction);
}

void ConstructionSiteManager::HandleStolenScorePoints(AbstractThief* thief, int stolenScorePoints) {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->HandleStolenScorePoints(thief, stolenScorePoints);
}

void ConstructionSiteManager::SpawnEnemy(const AbstractEnemySpawn& enemy) {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->SpawnEnemy(enemy);
}

bool ConstructionSiteManager::HasOffBeatEneny() const {
    EnemiesAttacksManager* hub = enemiesAttacksManager.Get();
    // Without a hub there is no such enemy, so the default here is false, the reverse of
    // AreAllEnemiesDisabled.
    return hub != nullptr && hub->HasOffBeatEneny();
}

// Pausing here reaches the enemies only, and OnResume mirrors it.
void ConstructionSiteManager::OnPause() {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->OnPause();
}

void ConstructionSiteManager::OnResume() {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->OnResume();
}

// Informs the enemies and nothing else; clearing the site is a separate step,
// CleanAndLeaveConstruction.
void ConstructionSiteManager::OnLevelWon() {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->OnLevelWon();
}

void ConstructionSiteManager::OnLevelLost() {
    if (EnemiesAttacksManager* hub = enemiesAttacksManager.Get())
        hub->OnLevelLost();
}

} // namespace game
