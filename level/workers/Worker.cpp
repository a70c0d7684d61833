/*
 * Runs a worker's state from two sides: the standing activity kept in infiniteState_, and the
 * disruptions by dummies and blasts kept in state_. A disruption sets the state and its animation
 * at once. When it clears, RecoverFromAttack brings back the activity's animation, but the state
 * waits for the next measure end before it returns to work or dance. Taps go up to the listener,
 * and the EMP goes down to the machine on the child object. OnCreate must run before Init, which
 * uses the components looked up there.
 */
#include "level/workers/Worker.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/LogManager.h"
#include "frame/fx/FxStateManager.h"
#include "frame/fx/TapWave.h"
#include "frame/touch/TouchScreen.h"
#include "level/workers/EmpMachine.h"
#include "level/workers/IWorkerListener.h"
#include "level/workers/WorkerAnimation.h"
#include "rhythm/clock/RhythmUtils.h"
#include "rhythm/sfx/SoundFxData.h"

#include <string>

namespace game {

Worker::Worker() : logManager(LogManager::Instance()), fxStateManager(FxStateManager::Instance()) {}

void Worker::OnCreate() {
    workerAnimation_ = GetComponent<WorkerAnimation>();
    if (engine::GameObject* machine = EmpMachineGameObject.Get())
        empMachine_ = machine->GetComponent<EmpMachine>();
    tapWaveResource = engine::Templates::Instance().Find(TapWave::TEMPLATE);
}

void Worker::Init(int bpm, bool isEmpAvailable, IWorkerListener* workerListener) {
    listener = workerListener;
    if (engine::GameObject* machine = EmpMachineGameObject.Get()) {
        machine->SetActive(isEmpAvailable);
        if (EmpMachine* m = empMachine_.Get(); isEmpAvailable && m != nullptr)
            m->Init(RhythmUtils::GetBeatDuration(static_cast<float>(bpm)));
    }
    const std::string& objectName = gameObject().name();
    int number = 1;
    // Only the last digit is read: "Worker2" gives 2, and "Worker12" would give 2 as well. A name
    // without a final digit keeps 1.
    if (!objectName.empty() && objectName.back() >= '0' && objectName.back() <= '9')
        number = objectName.back() - '0';
    else
        logManager.LogWarning(TAG, "Worker object name without its number: " + objectName);
    if (WorkerAnimation* animation = workerAnimation_.Get()) {
        animation->Init(number);
        animation->ShowIdle();
    }
}

void Worker::ShowInfiniteAnimation() {
    WorkerAnimation* animation = workerAnimation_.Get();
    if (animation == nullptr)
        return;
    if (infiniteState_ == State::DANCING)
        animation->ShowDance();
    else
        animation->ShowWorking();
}

void Worker::StartWorking() {
    infiniteState_ = State::WORKING;
    if (WorkerAnimation* animation = workerAnimation_.Get())
        animation->ShowWorking();
}

void Worker::StartDancing() {
    infiniteState_ = State::DANCING;
    if (WorkerAnimation* animation = workerAnimation_.Get())
        animation->ShowDance();
}

void Worker::StopWorking() {
    if (WorkerAnimation* animation = workerAnimation_.Get())
        animation->ShowIdle();
}

void Worker::ShowHappyAnimation() {
    if (WorkerAnimation* animation = workerAnimation_.Get())
        animation->ShowHappiness();
}

// A recovery still costs the measure in which it ends. A worker dizzy at one measure end and
// recovered before the next adds 1 at each, 2 in all, and only then is back at work.
void Worker::OnMusicalMeasureEnd() {
    switch (state_) {
    case State::READY_TO_GO_BACK_TO_WORK:
        state_ = infiniteState_ == State::DANCING ? State::DANCING : State::WORKING;
        ++NumberOfMeasuresDisabled;
        break;
    case State::BOTHERED:
    case State::DIZZY:
        ++NumberOfMeasuresDisabled;
        break;
    case State::WORKING:
    case State::DANCING:
        break;
    }
}

void Worker::ShowTapWave() {
    StartRoutine(HandleTapWave());
}

// The ripple is created as a child of the worker but shown at the pointer's position, so it
// appears under the finger.
engine::Routine Worker::HandleTapWave() {
    // Self-clearing, so a worker destroyed within the block never leaves the ripple blocked.
    fxStateManager.BlockTapWaveFor(TAP_WAVE_BLOCK_DURATION);
    if (tapWaveResource != nullptr) {
        engine::GameObject* ripple = engine::Instantiate(*tapWaveResource, &transform());
        if (auto* wave = ripple != nullptr ? ripple->GetComponent<TapWave>() : nullptr) {
            wave->SetColor(tapWaveColor_);
            wave->Show(TouchScreen::PointerPosition());
        }
    } else {
        logManager.LogWarning(TAG, "No \"TapWave\" template for the worker's ripple");
    }
    co_await engine::WaitForSeconds{TAP_WAVE_BLOCK_DURATION};
}

bool Worker::IsEmpBlocked() const {
    return state_ == State::DIZZY && HorlobombExplosionBlocksEmp;
}

// An inactive machine object means the level has no EMP, so this returns before the sound. A
// blocked worker, or one with no load left, gets the sound instead of a pulse.
void Worker::StartEmpIfPossible() {
    engine::GameObject* machineObject = EmpMachineGameObject.Get();
    if (machineObject == nullptr || !machineObject->activeSelf())
        return;
    EmpMachine* machine = empMachine_.Get();
    if (!IsEmpBlocked() && machine != nullptr && machine->IsEmpAvailable()) {
        StartRoutine(ShowEMP());
    } else if (NoMoreEmpSoundFx) {
        NoMoreEmpSoundFx->Play();
    }
}

engine::Routine Worker::ShowEMP() {
    fxStateManager.BlockTapWaveFor(TAP_WAVE_BLOCK_DURATION);
    if (WorkerAnimation* animation = workerAnimation_.Get())
        animation->ShowEmpImpulse();
    if (EmpMachine* machine = empMachine_.Get())
        machine->ShowEMP();
    co_await engine::WaitForSeconds{TAP_WAVE_BLOCK_DURATION};
}

bool Worker::IsBothered() const {
    return AnyDummyHasReachedTarget();
}

// Only the animation resumes here. The state stays in recovery until OnMusicalMeasureEnd, so the
// current measure is still counted as disabled.
void Worker::RecoverFromAttack() {
    state_ = State::READY_TO_GO_BACK_TO_WORK;
    ShowInfiniteAnimation();
}

engine::Routine Worker::RecoverFromExplosion() {
    co_await engine::WaitForSeconds{HorlobombExplosionDisabilityDuration};
    // Cleared before the state is checked, so IsStunned turns false even when the routine leaves
    // early.
    recoverFromExplosionCoroutine = {};
    // A dummy that arrived or left during the wait may have changed the state already; that newer
    // state is kept.
    if (state_ != State::DIZZY)
        co_return;
    // Dummies still at the worker when the stun ends keep it bothered, so it does not go back to
    // work.
    if (IsBothered()) {
        state_ = State::BOTHERED;
        if (WorkerAnimation* animation = workerAnimation_.Get())
            animation->ShowBothered();
    } else {
        RecoverFromAttack();
    }
}

void Worker::OnAnnoyingDummyArrived() {
    state_ = State::BOTHERED;
    if (WorkerAnimation* animation = workerAnimation_.Get())
        animation->ShowBothered();
}

// Asked again because another dummy may still be at the worker; only when the last one has gone
// does the recovery start.
void Worker::OnAnnoyingDummyGone() {
    if (!IsBothered())
        RecoverFromAttack();
}

void Worker::OnHorlobombExploded() {
    // A new blast restarts the full wait. With the default 3 s, a second blast 2 s after the first
    // keeps the stun until 5 s; the old routine, left running, would end it at 3 s.
    if (recoverFromExplosionCoroutine) {
        StopRoutine(recoverFromExplosionCoroutine);
        recoverFromExplosionCoroutine = {};
    }
    state_ = State::DIZZY;
    if (WorkerAnimation* animation = workerAnimation_.Get())
        animation->ShowDizzy();
    recoverFromExplosionCoroutine = StartRoutine(RecoverFromExplosion());
}

void Worker::LeaveConstruction(float duration, std::function<void()> callback) {
    // Set before the move starts, because OnUpdate would otherwise put the worker back on the
    // scaffolding every frame and undo the tween's height.
    isLeaving = true;
    if (WorkerAnimation* animation = workerAnimation_.Get())
        animation->ShowIdle();
    // The y value is doubled to get the full height: with y at 5 the screen is 10 units high, and
    // the move is given 1.2 times that, 12.
    const float screenHeight = 2.0f * ViewportUtils::GetScreenSizeWorldDimensions().y;
    engine::Tweens::MoveY(transform(), LEAVE_SCREEN_HEIGHTS * screenHeight, duration)
        ->SetEase(engine::Ease::InBack)
        ->OnComplete([callback = std::move(callback)] {
            if (callback)
                callback();
        });
}

engine::Collider2D* Worker::GetFingerTapTargetCollider() {
    return Collider.Get();
}

void Worker::OnFingerTap() {
    if (listener != nullptr)
        listener->OnWorkerTap(this);
}

// Without a collider the size is zero, and FollowScaffolding then puts the worker's centre right
// at the scaffolding's top.
engine::Vec2 Worker::GetSize() {
    engine::CircleCollider2D* collider = Collider.Get();
    return collider != nullptr ? collider->bounds().size() : engine::Vec2{};
}

void Worker::FollowScaffolding() {
    engine::GameObject* scaffolding = ScaffoldingGameObject.Get();
    if (scaffolding == nullptr)
        return;
    // The collider is looked up only when the scaffolding object differs from the last one
    // followed, which spares a component search on every frame.
    if (followedScaffolding.Get() != scaffolding) {
        followedScaffolding = scaffolding;
        scaffoldingCollider = scaffolding->GetComponent<engine::Collider2D>();
    }
    engine::Collider2D* collider = scaffoldingCollider.Get();
    const float scaffoldingHeight = collider != nullptr ? collider->bounds().height : 0.0f;
    const float ownHeight = GetSize().y;
    engine::Vec3 position = transform().position();
    // Takes the scaffolding's y as its bottom edge and the worker's as its centre: a scaffolding
    // at 1 with height 2 and a worker 1 high give 1 + 2 + 0.5 = 3.5.
    position.y = scaffolding->transform().position().y + scaffoldingHeight + ownHeight * 0.5f;
    transform().SetPosition(position);
}

void Worker::OnUpdate() {
    // A leaving worker flies off on its own; the scaffolding leaves too.
    if (!isLeaving)
        FollowScaffolding();
}

} // namespace game
