/*
 * Runs a dummy's life: it follows a spline path, flies straight to a place beside its worker,
 * stays there tickling and draining solidity on beats, and dies by EMP or blast. The state goes
 * from CREATED to MOVE_TOWARDS_TARGET, through POSITION_UPDATE and back whenever the place has
 * shifted, then to TARGET_REACHED and at last KILLED. Instances are reused, so Init clears what
 * the last life left and has to come before OnEnable, which starts the movement and the breathing.
 * Delayed callbacks hold handles, since the dummy may be gone when they run.
 */
#include "enemies/dummy/AbstractDummy.h"

#include "enemies/dummy/DummyArms.h"
#include "enemies/dummy/DummyBreath.h"
#include "enemies/dummy/DummyTickleFx.h"
#include "enemies/dummy/IDummyListener.h"
#include "enemies/effects/EnemyDeathFx.h"
#include "enemies/managers/SplineMoveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/GameObjectUtils.h"
#include "frame/core/LogManager.h"
#include "frame/fx/TweenHelper.h"
#include "rhythm/sfx/SoundFxData.h"

#include <cmath>

namespace game {

void AbstractDummy::OnCreate() {
    AbstractEnemy::OnCreate();
    splineMoveManager = GetComponent<SplineMoveManager>();
}

void AbstractDummy::Init(Position enemyOrigin, AbstractDummyTarget* target, const std::string& spawnPointName,
                         std::shared_ptr<const DummyConfiguration> dummyConfiguration,
                         std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, int placeInWave,
                         int enemiesInWave, IDummyListener* listenerOfDummy) {
    dummyListener = listenerOfDummy;
    // A configuration of another kind gives null here; OnEnable then starts neither movement nor
    // breathing, and OnBeat reports nothing.
    dummyMk = std::dynamic_pointer_cast<const DummyMkConfiguration>(mkConfiguration);
    AbstractEnemy::Init(enemyOrigin, dummyConfiguration, mkConfiguration, listenerOfDummy);
    killSoundFx = SoundFxData::LoadCopy(KILL_SOUND);
    Target = target;
    if (target != nullptr)
        target->AddDummy(this);
    HideTickleFxs();
    if (engine::GameObject* arms = ArmsGameObject.Get())
        if (auto* turning = arms->GetComponent<DummyArms>())
            turning->StartTurning();
    // Cleared first, since a reused dummy may still hold true from its last life. Without a path
    // entry it stays false, and OnEnable starts no travel.
    hasPath = false;
    const EnemyPathConfiguration* entry =
        dummyConfiguration ? dummyConfiguration->FindPath(spawnPointName) : nullptr;
    if (entry == nullptr) {
        LogManager::Instance().LogError(TAG(),
                                        "No \"paths\" entry for spawn point \"" + spawnPointName + "\"");
    } else if (SplineMoveManager* move = splineMoveManager.Get()) {
        engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
        move->Init(camera != nullptr ? &camera->transform() : nullptr, PATHS_FOLDER + entry->Path);
        hasPath = true;
    }
    // Measured before the offsets and the target position below, which are both multiples of this
    // size.
    dummySize = GetSize();
    // A wave's dummies stand above, level with and below their worker.
    const float h = dummySize.y;
    // With a height of 1.5, two dummies stand at +1 and -1, three at +1.5, 0 and -1.5. For other
    // wave sizes each dummy is level with the worker.
    positionVerticalOffset = 0.0f;
    if (enemiesInWave == 2)
        positionVerticalOffset = placeInWave == 0 ? h / 1.5f : -h / 1.5f;
    else if (enemiesInWave == 3)
        positionVerticalOffset = placeInWave == 0 ? h : (placeInWave == 1 ? 0.0f : -h);
    state = State::CREATED;
    shouldResetRotation = false;
    // A flight left from the last life would pull the reused dummy towards its old target.
    TweenHelper::KillTweenIfPlaying(moveTowardsTweener);
    moveTowardsTweener.reset();
    ComputeTargetPosition();
}

void AbstractDummy::OnEnable() {
    AbstractEnemy::OnEnable();
    // Enabled before Init has supplied an Mk configuration, the dummy stays idle and does not
    // announce itself.
    if (!dummyMk)
        return;
    if (SplineMoveManager* move = splineMoveManager.Get(); move != nullptr && hasPath)
        move->StartMoving(dummyMk->Speed, true, [this] { OnFirstTravelingComplete(); });
    // The resting scale that the breathing works from and that OnFxEnded restores after a death.
    initialScaleY = std::fabs(transform().localScale().y);
    keepBreathing = true;
    StartBreathing();
    NotifyAppearance();
}

// Height and depth take the width's magnitude too: a width of -0.8 gives (-0.8, 0.8, 0.8) from the
// right and (0.8, 0.8, 0.8) otherwise.
void AbstractDummy::SetOrientation() {
    // The magnitude of the scale, so that a reused dummy from the right is mirrored once.
    const float x = std::fabs(transform().localScale().x);
    const float k = origin == Position::RIGHT ? -1.0f : 1.0f;
    transform().SetLocalScale({x * k, x, x});
}

// Keeps two body widths away on the side the dummy came from: with a worker at x = 3 and a width
// of 0.5, it stands at 4 from the right and at 2 otherwise.
engine::Vec2 AbstractDummy::GetAdjustedTargetPosition(engine::Vec2 position) const {
    const float w = dummySize.x;
    const float side = origin == Position::RIGHT ? 2.0f * w : -2.0f * w;
    return {position.x + side, position.y + positionVerticalOffset};
}

// When the worker is gone the last target position stays in force.
void AbstractDummy::ComputeTargetPosition() {
    if (AbstractDummyTarget* worker = Target.Get())
        targetPosition = GetAdjustedTargetPosition(worker->transform().position().xy());
}

void AbstractDummy::OnUpdate() {
    if (!IsAlive())
        return;
    if (shouldResetRotation) {
        const float z = transform().localEulerAngles().z;
        // Wraps the angle into -180 to 180 so that the dummy turns back the short way: 350 becomes
        // -10. The share removed per frame is capped at 1, so a long frame ends at zero instead of
        // swinging past it.
        const float wrapped = std::remainder(z, 360.0f);
        transform().SetLocalEulerAngles(
            {0.0f, 0.0f,
             wrapped - wrapped * std::min(1.0f, engine::Time::deltaTime() * ROTATION_RESET_RATE)});
    }
    ComputeTargetPosition();
    // Once arrived, the dummy is pinned to its place each frame and so moves along with the
    // worker.
    if (state == State::TARGET_REACHED)
        transform().SetPosition({targetPosition.x, targetPosition.y, 0.0f});
}

void AbstractDummy::OnFirstTravelingComplete() {
    shouldResetRotation = true;
    MoveTowardsTarget();
}

// The tween's destination is fixed when it starts, from the latest ComputeTargetPosition. A worker
// that moves afterwards needs UpdateTargetPosition and then MoveUpIfNeeded to start a new flight.
void AbstractDummy::MoveTowardsTarget() {
    state = State::MOVE_TOWARDS_TARGET;
    TweenHelper::KillTweenIfPlaying(moveTowardsTweener);
    moveTowardsTweener = engine::Tweens::Move(transform(), {targetPosition.x, targetPosition.y, 0.0f},
                                              dummyMk ? dummyMk->Speed : 1.0f);
    moveTowardsTweener->SetSpeedBased()->SetEase(engine::Ease::Linear);
    engine::Handle<AbstractDummy> self(this);
    moveTowardsTweener->OnComplete([self] {
        if (AbstractDummy* dummy = self.Get())
            dummy->OnMoveTowardsTargetComplete();
    });
}

void AbstractDummy::OnMoveTowardsTargetComplete() {
    // A flight that completes during POSITION_UPDATE headed for an outdated place and does not
    // count as an arrival; MoveUpIfNeeded sends the dummy on.
    if (!IsAlive() || state != State::MOVE_TOWARDS_TARGET)
        return;
    state = State::TARGET_REACHED;
    if (dummyListener != nullptr)
        dummyListener->OnDummyReachedTarget(this);
    StartTickling();
}

// Only marks a flight as outdated. A dummy still on its path or already at the worker is left as
// it is, and the running tween goes on until MoveUpIfNeeded replaces it.
void AbstractDummy::UpdateTargetPosition() {
    if (state == State::MOVE_TOWARDS_TARGET)
        state = State::POSITION_UPDATE;
}

void AbstractDummy::MoveUpIfNeeded() {
    if (state == State::POSITION_UPDATE)
        MoveTowardsTarget();
}

void AbstractDummy::OnBeat() {
    if (IsAlive() && state == State::TARGET_REACHED && dummyListener != nullptr && dummyMk)
        dummyListener->IsDummyAnnoyingOnBeat(dummyMk->Damages.SolidityPointsPercentage);
}

// Shared end of both kinds of kill; a dummy no longer alive ignores it, so the worker and the
// listener are not told twice. The worker drops the dummy before it hears that one has gone, and
// only a kill by the player is reported as a success.
void AbstractDummy::Remove(bool byPlayer) {
    if (!IsAlive())
        return;
    if (AbstractDummyTarget* worker = Target.Get()) {
        worker->RemoveDummy(this);
        worker->OnAnnoyingDummyGone();
    }
    ShowDeath(deathFx.Get());
    if (dummyListener != nullptr)
        dummyListener->OnDummyRemoved(this);
    if (byPlayer)
        NotifyPlayerSuccess(EnemyType::Dummy);
}

void AbstractDummy::OnEmpStarted() {
    Remove(true);
}

void AbstractDummy::OnHorlobombExploded() {
    // A blast kill lets go of the worker and the manager like an EMP kill, without a session report.
    Remove(false);
}

void AbstractDummy::ShowDeath(EnemyDeathFx* fx) {
    state = State::KILLED;
    if (killSoundFx && killSoundFx->Clip)
        killSoundFx->Play();
    // Lowered before the tween is killed, so that a completion still arriving cannot start another
    // half breath.
    keepBreathing = false;
    TweenHelper::KillTweenIfPlaying(breathingTween);
    breathingTween.reset();
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    HideTickleFxs();
    // The path's events are cleared along with its movement; otherwise its end could still call
    // OnFirstTravelingComplete and start a flight for a dead dummy.
    if (SplineMoveManager* move = splineMoveManager.Get())
        move->StopAndClearEvents();
    TweenHelper::KillTweenIfPlaying(moveTowardsTweener);
    moveTowardsTweener.reset();
    ChangeAnimatorsState(false);
    AbstractEnemy::ShowDeath(fx);
}

void AbstractDummy::OnFxEnded(AbstractFx* fx) {
    AbstractEnemy::OnFxEnded(fx);
    // ShowDeath set the scale to 1 for the burst. The resting scale has to return before the next
    // OnEnable, which reads it as the new base.
    if (fx != nullptr && fx == deathFx.Get())
        transform().SetLocalScale({initialScaleY, initialScaleY, initialScaleY});
}

// A tap does no harm to a dummy; it only plays the sound of a wrong move.
void AbstractDummy::OnFingerTap() {
    PlayWrongInteractionSoundFx();
}

engine::Collider2D* AbstractDummy::GetCollider() {
    return GetComponent<engine::CapsuleCollider2D>();
}

engine::Vec2 AbstractDummy::GetSize() {
    return GameObjectUtils::GetRendererSize(BodyFxGameObject.Get());
}

void AbstractDummy::NotifyTicklingStarted() {
    if (AbstractDummyTarget* worker = Target.Get(); worker != nullptr && !worker->Dummies.empty())
        worker->OnAnnoyingDummyArrived();
}

engine::Vec2 AbstractDummy::Midpoint() const {
    const engine::Vec2 here = transform().position().xy();
    const AbstractDummyTarget* worker = Target.Get();
    const engine::Vec2 there = worker != nullptr ? worker->transform().position().xy() : here;
    return {(here.x + there.x) / 2.0f, (here.y + there.y) / 2.0f};
}

float AbstractDummy::RandomTickleAngle() {
    return static_cast<float>(engine::Random::Instance().Range(20, 40));
}

// Shows two sparks between dummy and worker, the second 0.2 seconds later. The first is shifted by
// half of e: with the dummy at (0, 1) and the worker at (2, 3) it appears at (1, 2.25), the second
// at (1, 2). For a worker level or lower the shift is -0.5. Both places are worked out now, so the
// second does not follow a move during the delay.
void AbstractDummy::TickleTwice() {
    const engine::Vec2 here = transform().position().xy();
    const AbstractDummyTarget* worker = Target.Get();
    const engine::Vec2 there = worker != nullptr ? worker->transform().position().xy() : here;
    const float e = there.y > here.y ? 0.5f : -1.0f;
    StartRoutine(
        ShowTickleFx(0.0f, {(here.x + there.x) / 2.0f, (here.y + e + there.y) / 2.0f}, RandomTickleAngle()));
    StartRoutine(ShowTickleFx(0.2f, Midpoint(), RandomTickleAngle()));
}

engine::Routine AbstractDummy::ShowTickleFx(float delay, engine::Vec2 position, float zRotation) {
    if (delay > 0.0f)
        co_await engine::WaitForSeconds{delay};
    // Checked again after the wait, as the dummy may have died in the meantime.
    if (!IsAlive())
        co_return;
    engine::Handle<AbstractDummy> self(this);
    // The callback carries its own copy of the asset reference, so a late spark can go back to its
    // pool even when the dummy no longer exists.
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        tickleAssetReference, &transform(),
        [self, reference = tickleAssetReference, position, zRotation](engine::GameObject* instance) {
            AbstractDummy* dummy = self.Get();
            if (instance == nullptr)
                return;
            if (dummy == nullptr || !dummy->IsAlive()) {
                // A new spark arrives frames after it was asked for: one whose dummy died meanwhile
                // goes straight back to its pool.
                PrefabsPoolsManager::Instance().DropInstance(reference, instance);
                return;
            }
            instance->SetActive(true);
            instance->transform().SetPosition({position.x, position.y, 0.0f});
            instance->transform().SetEulerAngles({0.0f, 0.0f, zRotation});
            if (auto* fx = instance->GetComponent<DummyTickleFx>()) {
                fx->Show();
                // Remembered so that HideTickleFxs can return it at death or at the next Init.
                dummy->tickleFxList.emplace_back(fx);
            }
        });
}

void AbstractDummy::HideTickleFxs() {
    // Back to their pool, where the next tickle, of this dummy or another, finds them.
    for (const auto& handle : tickleFxList)
        if (DummyTickleFx* fx = handle.Get()) {
            fx->Hide();
            PrefabsPoolsManager::Instance().DropInstance(tickleAssetReference, &fx->gameObject());
        }
    // Emptied so that a later call cannot return the same spark twice, when another dummy may
    // already be using it.
    tickleFxList.clear();
}

std::vector<DummyTickleFx*> AbstractDummy::TickleFxList() const {
    std::vector<DummyTickleFx*> alive;
    for (const auto& handle : tickleFxList)
        if (DummyTickleFx* fx = handle.Get())
            alive.push_back(fx);
    return alive;
}

void AbstractDummy::StartBreathing() {
    TweenHelper::KillTweenIfPlaying(breathingTween);
    Breathe(true);
}

// Each half breath starts the opposite one when it completes, so the cycle runs until
// keepBreathing is false or the tween is killed.
void AbstractDummy::Breathe(bool in) {
    if (!keepBreathing)
        return;
    breathingTween = DummyBreath::Half(transform(), initialScaleY, in);
    engine::Handle<AbstractDummy> self(this);
    breathingTween->OnComplete([self, in] {
        if (AbstractDummy* dummy = self.Get())
            dummy->Breathe(!in);
    });
}

bool AbstractDummy::IsBreathing() const {
    return breathingTween && breathingTween->IsPlaying();
}

} // namespace game
