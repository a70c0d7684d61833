#pragma once
// The dummy: it comes in a wave, flies its path from its spawn point, then moves beside the worker
// on its side of the screen and tickles it: from then on it harms the site's solidity on every beat
// and keeps the worker bothered. Taps and swipes do not hurt it; a worker's EMP or a horlobomb
// blast kills it.
//
// Expects: the version template's component (DummyMk1 to DummyMk3) on the root, with a capsule
// collider, a SplineMove and SplineMoveManager, and its arms, body and death effect objects set.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/dummy/DummyBreath.h"
#include "enemies/records/dummy/DummyConfiguration.h"
#include "enemies/targets/AbstractDummyTarget.h"
#include "enemies/targets/IAnnoyingDummy.h"
#include "enemies/targets/IHorlobombTarget.h"
#include "engine/assets/AssetReference.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Tweener;
}

namespace game {

class DummyTickleFx;
class IDummyListener;
class SplineMoveManager;

class AbstractDummy : public AbstractEnemy, public IHorlobombTarget, public IAnnoyingDummy {
public:
    static constexpr const char* PATHS_FOLDER = "Paths/Dummy/";
    static constexpr const char* KILL_SOUND = "FX/Scripted/DummyDeath";
    static constexpr const char* TICKLE_TEMPLATE = "Enemies/DummyTickleFx.prefab";
    /// Seconds of each half breath, and the vertical scale change of a breath.
    static constexpr int BreatheInDuration = DummyBreath::BreatheInDuration;
    static constexpr float BreatheMagnitude = DummyBreath::BreatheMagnitude;
    /// How fast a finished path's tilt goes away: this many times the frame time of what is left.
    static constexpr float ROTATION_RESET_RATE = 3.0f;

    enum class State {
        CREATED = 0,
        POSITION_UPDATE = 1,
        MOVE_TOWARDS_TARGET = 2,
        TARGET_REACHED = 3,
        KILLED = 4
    };

    engine::Handle<engine::GameObject> ArmsGameObject;
    engine::Handle<engine::GameObject> BodyFxGameObject;
    engine::Handle<engine::GameObject> DeathFxGameObject;
    engine::AssetReference tickleAssetReference{TICKLE_TEMPLATE};
    engine::Handle<AbstractDummyTarget> Target;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    std::string TAG() const override { return "Dummy"; }
    int OverheatPenalty() const override { return 5; }
    int ContinuousOverheatPenalty() const override { return 1; }
    int ContinuousPenaltyFrequency() const override { return 1; }

    /// `placeInWave` is the wave's sent count when this dummy was sent, `enemiesInWave` its size.
    void Init(Position enemyOrigin, AbstractDummyTarget* target, const std::string& spawnPointName,
              std::shared_ptr<const DummyConfiguration> dummyConfiguration,
              std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, int placeInWave,
              int enemiesInWave, IDummyListener* dummyListener);
    void SetOrientation() override;
    bool HasReachedTarget() const override { return state == State::TARGET_REACHED; }
    void UpdateTargetPosition();
    void MoveUpIfNeeded();
    void OnBeat() override;
    void OnEmpStarted() override;
    void OnEmpFinished() override {}
    void OnWillBeDestroyed() override {}
    bool ShouldDisplayEmpEffect() const override { return false; }
    void ShowDeath(EnemyDeathFx* deathFx) override;
    void OnFxEnded(AbstractFx* fx) override;
    void OnHorlobombExploded() override;
    void OnFingerTap() override;
    engine::Collider2D* GetCollider() override;
    engine::Vec2 GetSize() override;
    bool IsAlive() override { return state != State::KILLED; }
    void NotifyTicklingStarted();
    engine::Routine ShowTickleFx(float delay, engine::Vec2 position, float zRotation);
    /// The position moved as the target position is: beside the worker, on the dummy's side.
    engine::Vec2 GetAdjustedTargetPosition(engine::Vec2 position) const;

    State GetState() const { return state; }
    engine::Vec2 TargetPosition() const { return targetPosition; }
    float PositionVerticalOffset() const { return positionVerticalOffset; }
    engine::Vec2 DummySize() const { return dummySize; }
    const DummyMkConfiguration* Mk() const { return dummyMk.get(); }
    std::vector<DummyTickleFx*> TickleFxList() const;
    bool IsBreathing() const;

protected:
    /// One per version: the tickle effects between the dummy and its worker.
    virtual void StartTickling() = 0;
    /// Halfway between the dummy and its worker.
    engine::Vec2 Midpoint() const;
    /// A whole number of degrees drawn in [20, 40).
    static float RandomTickleAngle();
    /// The two tickles of Mk2.
    void TickleTwice();

    engine::Handle<EnemyDeathFx> deathFx;

private:
    void OnFirstTravelingComplete();
    void MoveTowardsTarget();
    void OnMoveTowardsTargetComplete();
    void ComputeTargetPosition();
    void StartBreathing();
    void Breathe(bool in);
    void HideTickleFxs();
    /// Every kill: the worker and the manager let go of this dummy; only the player's own is reported.
    void Remove(bool byPlayer);

    engine::Handle<SplineMoveManager> splineMoveManager;
    std::shared_ptr<const DummyMkConfiguration> dummyMk;
    IDummyListener* dummyListener = nullptr;
    std::vector<engine::Handle<DummyTickleFx>> tickleFxList;
    State state = State::CREATED;
    std::shared_ptr<engine::Tweener> moveTowardsTweener;
    std::shared_ptr<engine::Tweener> breathingTween;
    float positionVerticalOffset = 0.0f;
    engine::Vec2 dummySize{};
    bool shouldResetRotation = false;
    bool keepBreathing = true;
    float initialScaleY = 1.0f;
    bool hasPath = false;
};

} // namespace game
