#pragma once
// The patrolling zapper: it bounces across the screen on 45 degree diagonals, reflecting off the
// screen bounds, and from its second bounce on fires one energy ball per leg at the site when its
// attack detector touches it. Each swipe takes a life point and sends it off along the swipe's
// diagonal; a horlobomb blast kills it; taps do nothing; an EMP halves its speed and holds its fire.
//
// Expects: a version template (ZapperTemplates): box collider, body, eyes, rebound sensor, attack
// detector, ball spawn point, shoot and death effects; the ball template reference; the level's
// screen bounds named "LeftBound", "TopBound", "RightBound" and "BottomBound", tagged
// "ScreenBounds", and spawn points "spawn1" to "spawn8" against them.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/base/EnemyDrawingDepth.h"
#include "enemies/records/spawns/EnemySpawnSettings.h"
#include "enemies/records/zapper/ZapperConfiguration.h"
#include "enemies/targets/IHorlobombTarget.h"
#include "enemies/zapper/IZapperAttackDetectorListener.h"
#include "enemies/zapper/IZapperBallListener.h"
#include "enemies/zapper/IZapperReboundManagerListener.h"
#include "enemies/zapper/IZapperShootListener.h"
#include "engine/assets/AssetReference.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Tweener;
}

namespace game {

class IZapperListener;
class ZapperAttackDetector;
class ZapperBall;
class ZapperDeathFx;
class ZapperReboundManager;
class ZapperShootFx;

class Zapper : public AbstractEnemy,
               public IZapperReboundManagerListener,
               public IHorlobombTarget,
               public IZapperAttackDetectorListener,
               public IZapperBallListener,
               public IZapperShootListener {
public:
    static constexpr float ANGLE_DEGREES = 45.0f;
    static constexpr float DEFAULT_TIME_SCALE = 1.0f;
    static constexpr const char* BALL_TEMPLATE = "Enemies/ZapperBall.prefab";
    static constexpr const char* ATTACK_SOUND = "FX/Scripted/ZapperAttack";
    static constexpr const char* HIT_SOUND = "FX/Scripted/ZapperHit";
    static constexpr const char* DEATH_SOUND = "FX/Scripted/ZapperDeath";

    enum class State { CREATED = 0, WEAPON_READY = 1, KILLED = 2 };
    enum class Direction {
        NONE = 0,
        MOVING_BOTTOM_LEFT = 1,
        MOVING_BOTTOM_RIGHT = 2,
        MOVING_TOP_LEFT = 3,
        MOVING_TOP_RIGHT = 4
    };
    enum class Side { NONE = 0, LEFT = 1, TOP = 2, RIGHT = 3, BOTTOM = 4 };

    engine::Handle<engine::GameObject> ZapperAttackDetectorGameObject;
    engine::Handle<engine::GameObject> ZapperShootGameObject;
    engine::Handle<engine::GameObject> BallSpawnGameObject;
    engine::Handle<engine::GameObject> BodyGameObject;
    engine::Handle<engine::GameObject> ReboundManagerGameObject;
    engine::AssetReference attackBallAssetReference{BALL_TEMPLATE};

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TAG() const override { return "Zapper"; }

    void Init(Position enemyOrigin, const EnemySpawnSettings& spawnSettings,
              std::shared_ptr<const ZapperConfiguration> zapperConfiguration,
              std::shared_ptr<const ZapperMkConfiguration> mkConfiguration, IZapperListener* zapperListener);
    /// The scaffolding starts moving up to (x, y): a ball in flight follows it.
    void UpdateMoving(engine::Vec2 position);
    /// A swipe across it, once per swipe.
    void HandleSwipe(engine::Vec2 direction);

    void OnFingerTap() override;
    void ShowDeath(EnemyDeathFx* deathFx) override;
    void OnWillBeDestroyed() override {}
    void OnEmpStarted() override;
    void OnEmpFinished() override;
    engine::Collider2D* GetCollider() override;
    engine::Vec2 GetSize() override;
    bool IsAlive() override { return currentLifePoints > 0; }

    void OnScreenRebound(engine::GameObject& hitGameObject) override;
    void OnHorlobombExploded() override;
    void OnShouldAttack(engine::Vec2 targetPosition) override;
    void OnZapperBallTargetReached() override;
    void OnShootReady(ZapperBall* zapperBall) override;

    /// The reflection table: the direction after touching `side` while moving `moving`.
    static Direction Reflect(Side side, Direction moving);
    /// The side a screen bound stands for, from its name.
    static Side SideOfBound(const engine::GameObject& bound);
    /// The side a zapper sent from this spawn point starts on: "spawn1" to "spawn4" the right,
    /// "spawn5" to "spawn8" the left, none for any other point (it would never start moving).
    static Side SideOfSpawnPoint(const std::string& spawnPointName);
    /// The diagonal of a swipe vector (x, y), NONE outside the unit square.
    static Direction DirectionOfSwipe(engine::Vec2 swipe);
    /// The leg's heading in degrees.
    static float AngleOf(Direction direction);

    State GetState() const { return state; }
    Direction CurrentDirection() const { return currentDirection; }
    Side CurrentSide() const;
    int CurrentLifePoints() const { return currentLifePoints; }
    bool CanAttack() const { return canAttack; }
    float CurrentTimeScale() const { return currentTimeScale; }
    ZapperBall* BallInFlight() const;
    int BallsFired() const { return ballsFired; }
    /// Where the running leg ends, camera-local.
    engine::Vec2 LegEnd() const { return legEnd; }
    /// Set by the manager before each life, so each zapper is drawn whole over later ones.
    EnemyDrawingDepth& DrawingDepth() { return drawingDepth; }

private:
    void Rebound(engine::GameObject& bound);
    /// The end of a squash: every bound touched during it reflects, in the order touched.
    void ReboundOffPendingBounds();
    void Move(Side side, Direction direction);
    void BounceOffBoundsAlreadyTouched();
    Side SideOfSpawn() const;
    Direction FirstDirection() const;
    void KillMovement();
    const ZapperMkConfiguration& Mk() const { return *zapperMk; }

    std::optional<EnemySpawnSettings> enemySpawnSettings;
    std::shared_ptr<const ZapperMkConfiguration> zapperMk;
    IZapperListener* zapperListener = nullptr;
    engine::Handle<ZapperAttackDetector> attackDetector;
    engine::Handle<ZapperReboundManager> reboundManager;
    engine::Handle<ZapperBall> zapperBall;
    engine::Handle<ZapperShootFx> shootFx;
    engine::Handle<ZapperDeathFx> deathFx;
    engine::Handle<engine::GameObject> lastHitBoundGameObject;
    std::vector<engine::Handle<engine::GameObject>> pendingBounds;
    std::shared_ptr<engine::Tweener> moveTweener;
    std::shared_ptr<engine::Tweener> scaleTween;
    State state = State::CREATED;
    Direction currentDirection = Direction::NONE;
    int currentLifePoints = 0;
    engine::Vec2 movingDirection{};
    engine::Vec2 legEnd{};
    bool canAttack = false;
    float currentTimeScale = DEFAULT_TIME_SCALE;
    float initialBodyScale = 1.0f;
    int ballsFired = 0;
    std::shared_ptr<SoundFxData> attackSoundFx;
    std::shared_ptr<SoundFxData> zapperHitSoundFx;
    EnemyDrawingDepth drawingDepth;
};

} // namespace game
