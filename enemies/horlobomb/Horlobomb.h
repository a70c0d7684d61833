#pragma once
// The walking time bomb: it flies its path to the scaffolding, follows it, and blows up when its
// body's countdown ends. The blast damages the site when it reaches the scaffolding and tells every
// IHorlobombTarget it reaches (enemies die, workers are stunned, other horlobombs go off). A swipe
// knocks it 4 units along the swipe and stuns it; it then flies back. Taps do nothing; an EMP
// halves its speeds and holds its countdown.
//
// Expects: a version template (HorlobombTemplates) with its body, collision simulator, stun, debris
// and trail objects set; a box collider on its object and the blast circle on ExplosionGameObject.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/base/EnemyDrawingDepth.h"
#include "enemies/horlobomb/IHorlobombBodyListener.h"
#include "enemies/records/horlobomb/HorlobombConfiguration.h"
#include "enemies/targets/IHorlobombTarget.h"

#include <memory>
#include <string>

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class Tweener;
} // namespace engine

namespace game {

class AbstractTargetToFollow;
class ConstructionDebrisFx;
class HorlobombBody;
class HorlobombCollisionSimulator;
class HorlobombStunFx;
class HorlobombTrail;
class IHorlobombListener;
class SplineMoveManager;

class Horlobomb : public AbstractEnemy, public IHorlobombBodyListener, public IHorlobombTarget {
public:
    static constexpr float DEFAULT_EXPLOSION_SCALE_MULTIPLIER = 4.0f;
    static constexpr float DEFAULT_STUN_STATE_DURATION = 2.0f;
    /// Units per second while following the scaffolding.
    static constexpr float FOLLOW_SCAFFOLDING_DURATION = 1.0f;
    static constexpr float HIT_MOVE_LENGTH = 2.0f;
    static constexpr const char* PATHS_FOLDER = "Paths/Horlobomb/";
    static constexpr const char* SCAFFOLDING_TAG = "Scaffolding";
    static constexpr const char* EXPLOSION_ON_SITE_SOUND = "FX/Scripted/HorlobombExplosionOnSite";
    static constexpr const char* EXPLOSION_OUT_OF_SITE_SOUND = "FX/Scripted/HorlobombExplosionOutOfSite";
    static constexpr const char* REJECTED_SOUND = "FX/Scripted/HorlobombRejected";

    enum class State {
        CREATED = 0,
        ARRIVING = 1,
        MOVING_AWAY = 2,
        STAYING_STILL = 3,
        FOLLOW_SCAFFOLDING = 4,
        DAMAGING = 5,
        AVOIDED = 6,
    };

    engine::Handle<engine::GameObject> CollisionSimulatorGameObject;
    engine::Handle<engine::GameObject> StunFxGameObject;
    engine::Handle<engine::GameObject> ConstructionDebrisFxGameObject;
    engine::Handle<engine::GameObject> BombBodyGameObject;
    engine::Handle<engine::GameObject> TrailGameObject;
    /// The child carrying the blast circle (disabled until the explosion).
    engine::Handle<engine::GameObject> ExplosionGameObject;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TAG() const override { return "Horlobomb"; }

    void Init(Position enemyOrigin, AbstractTargetToFollow* targetToFollow, const std::string& spawnPointName,
              std::shared_ptr<const HorlobombConfiguration> horlobombConfiguration,
              std::shared_ptr<const HorlobombMkConfiguration> mkConfiguration, int occurenceNumber,
              IHorlobombListener* horlobombListener);
    /// The scaffolding starts moving up: (x, y) is its new follower point, in world units.
    void UpdateMoving(engine::Vec2 position);
    /// A swipe across it, once per swipe.
    void OnPushedAway(engine::Vec2 direction);
    /// A collider entered the blast circle.
    void OnExplosionTriggerEnter(engine::Collider2D& collision);

    void OnFingerTap() override;
    void SetOrientation() override;
    void CheckUIOverlap(engine::Collider2D& collision) override;
    void OnTriggerExit(engine::Collider2D& collision) override;
    void OnWillBeDestroyed() override {}
    void OnEmpStarted() override;
    void OnEmpFinished() override;
    engine::Collider2D* GetCollider() override;
    engine::Vec2 GetSize() override;
    bool IsAlive() override;

    // IHorlobombBodyListener.
    void OnExploding() override;
    void OnExplosionHitFinished() override;
    void OnExplosionFinished() override;
    // IHorlobombTarget.
    void OnHorlobombExploded() override;

    State GetState() const { return state; }
    HorlobombBody* Body() const;
    HorlobombCollisionSimulator* CollisionSimulator() const;
    engine::Vec2 TargetPosition() const { return targetPosition; }
    engine::Vec2 PushedTargetPosition() const { return pushedTargetPosition; }
    float MovingAwaySpeed() const { return movingAwaySpeed; }
    float ExplosionScaleMultiplier() const { return explosionScaleMultiplier; }
    float StunStateDuration() const { return stunStateDuration; }
    bool IsExplosionColliderEnabled() const;
    float ExplosionRadius() const;
    int OccurenceNumber() const { return drawingDepth.Occurrence(); }
    bool IsStunned() const;

private:
    void OnTargetPointReached();
    void FollowScaffolding();
    void MoveAway();
    engine::Routine StunThenFollow();
    void StopStun();
    const HorlobombMkConfiguration& Mk() const { return *horlobombMk; }

    engine::Handle<HorlobombCollisionSimulator> collisionSimulator;
    engine::Handle<engine::CircleCollider2D> explosionCollider;
    engine::Handle<SplineMoveManager> splineMoveManager;
    engine::Handle<HorlobombTrail> trail;
    engine::Handle<HorlobombBody> bombBody;
    engine::Handle<HorlobombStunFx> stunFx;
    engine::Handle<ConstructionDebrisFx> constructionDebrisFx;
    std::shared_ptr<engine::Tweener> followScaffoldingTweener;
    std::shared_ptr<engine::Tweener> movingAwayTweener;
    engine::RoutineHandle movingAwayCoroutine{};
    bool stunRunning = false;
    engine::Vec2 movingAwayDirection{};
    engine::Vec2 pushedTargetPosition{};
    float movingAwaySpeed = 0.0f;
    float explosionScaleMultiplier = DEFAULT_EXPLOSION_SCALE_MULTIPLIER;
    float stunStateDuration = DEFAULT_STUN_STATE_DURATION;
    bool waitForCollisionExit = false;
    bool explosionRadiusGrown = false;
    State state = State::CREATED;
    std::shared_ptr<const HorlobombMkConfiguration> horlobombMk;
    IHorlobombListener* horlobombListener = nullptr;
    std::shared_ptr<SoundFxData> explosionOnSiteSoundFx;
    std::shared_ptr<SoundFxData> explosionOutOfSiteSoundFx;
    std::shared_ptr<SoundFxData> rejectedSoundFx;
    /// Sorting orders noted at creation: each life draws 10 x its occurrence number below them.
    EnemyDrawingDepth drawingDepth;
    int notedTextOrder = 0;
};

} // namespace game
