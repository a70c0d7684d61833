#pragma once
// One of the two workers on the scaffolding: its state machine (working, bothered by dummies, dizzy
// after a horlobomb blast, recovering, dancing), its disabled-measure count for the construction
// penalty, its tap and EMP handling and its placement on the scaffolding, which it rides every frame.
//
// Expects on its object: a circle collider (its tap target, `Collider`), a WorkerAnimation, and a
// child object with an EmpMachine (`EmpMachineGameObject`), all set up by the "Worker" template.
// The manager gives it the scaffolding object (with a 2D collider) and calls Init.

#include "enemies/targets/AbstractDummyTarget.h"
#include "enemies/targets/IHorlobombTarget.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "level/workers/EmpMachine.h"
#include "level/workers/WorkerAnimation.h"

#include <functional>
#include <memory>

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
struct Template;
} // namespace engine

namespace game {

class FxStateManager;
class IWorkerListener;
class LogManager;
class SoundFxData;

class Worker : public AbstractDummyTarget, public IHorlobombTarget {
public:
    static constexpr const char* TAG = "Worker";
    /// Seconds a worker's ripple and EMP keep the general tap ripple away.
    static constexpr float TAP_WAVE_BLOCK_DURATION = 0.1f;
    /// How high a leaving worker goes, in screen heights (world units).
    static constexpr float LEAVE_SCREEN_HEIGHTS = 1.2f;

    enum class State { WORKING = 0, BOTHERED = 1, DIZZY = 2, READY_TO_GO_BACK_TO_WORK = 3, DANCING = 4 };

    // Set by the template or the manager.
    engine::Handle<engine::GameObject> ScaffoldingGameObject;
    engine::Handle<engine::GameObject> EmpMachineGameObject;
    /// Whether a stunned worker cannot fire its EMP.
    bool HorlobombExplosionBlocksEmp = true;
    /// Seconds of game time a blast stuns the worker.
    float HorlobombExplosionDisabilityDuration = 3.0f;
    /// Played when the EMP cannot fire; may be null.
    std::shared_ptr<SoundFxData> NoMoreEmpSoundFx;
    engine::Handle<engine::CircleCollider2D> Collider;

    /// Disabled measures since the last penalty reset.
    int NumberOfMeasuresDisabled = 0;

    Worker();

    /// Stores the listener, turns the EMP machine on only when the EMP is available (initialised
    /// with the tempo's beat), takes its number from the last character of its object's name and
    /// shows idle.
    void Init(int bpm, bool isEmpAvailable, IWorkerListener* listener);
    /// The standing activity becomes work (or dance); the state itself does not change.
    void StartWorking();
    void StartDancing();
    /// Idle animation; the state does not change.
    void StopWorking();
    void ShowHappyAnimation();
    /// At the last beat of every measure: counts a disabled measure and ends a recovery.
    void OnMusicalMeasureEnd();
    /// The worker's own yellow tap ripple.
    void ShowTapWave();
    engine::Routine HandleTapWave();
    /// Fires the EMP when the machine is on, the worker not blocked and a load left; plays the
    /// no-EMP sound when blocked or empty; nothing at all when the level has no EMP.
    void StartEmpIfPossible();
    bool IsEmpBlocked() const;
    engine::Routine ShowEMP();
    /// Some dummy beside it has reached it.
    bool IsBothered() const;
    void RecoverFromAttack();
    engine::Routine RecoverFromExplosion();
    /// Idle, then up off the screen over `duration`; the callback runs when the move completes.
    void LeaveConstruction(float duration, std::function<void()> callback);

    // AbstractFingerTapTarget / AbstractDummyTarget
    engine::Collider2D* GetFingerTapTargetCollider() override;
    void OnFingerTap() override;
    void OnAnnoyingDummyArrived() override;
    void OnAnnoyingDummyGone() override;
    engine::Vec2 GetSize() override;
    // IHorlobombTarget
    void OnHorlobombExploded() override;

    State state() const { return state_; }
    State infiniteState() const { return infiniteState_; }
    bool IsStunned() const { return static_cast<bool>(recoverFromExplosionCoroutine); }
    WorkerAnimation* workerAnimation() const { return workerAnimation_.Get(); }
    EmpMachine* empMachine() const { return empMachine_.Get(); }
    engine::Color tapWaveColor() const { return tapWaveColor_; }

    void OnCreate() override;
    /// Rides the scaffolding, until the worker leaves the site.
    void OnUpdate() override;

private:
    void ShowInfiniteAnimation();
    /// Places the worker on top of the scaffolding, keeping its x.
    void FollowScaffolding();

    engine::Handle<WorkerAnimation> workerAnimation_;
    /// The scaffolding's collider, looked up again when the scaffolding object changes.
    engine::Handle<engine::GameObject> followedScaffolding;
    engine::Handle<engine::Collider2D> scaffoldingCollider;
    engine::Handle<EmpMachine> empMachine_;
    engine::RoutineHandle recoverFromExplosionCoroutine;
    engine::Color tapWaveColor_{1.0f, 1.0f, 0.0f, 1.0f};
    State state_ = State::WORKING;
    State infiniteState_ = State::WORKING;
    bool isLeaving = false;
    IWorkerListener* listener = nullptr;
    const engine::Template* tapWaveResource = nullptr;
    LogManager& logManager;
    FxStateManager& fxStateManager;
};

} // namespace game
