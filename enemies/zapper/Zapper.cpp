/*
 * Flies an enemy diagonally between the screen bounds and lets it fire at the site. The rebound
 * trigger reports a bound to OnScreenRebound, which squashes the body; when the squash ends,
 * Rebound chooses the new direction and Move starts a straight tween for that leg. Each leg allows
 * a shot, which OnShouldAttack fires once a first bounce has armed the zapper. A swipe costs a
 * life point and redirects the flight, and the last one leads to ShowDeath. Init must run before
 * the object is enabled for its life, as OnEnable announces nothing without a configuration.
 */
#include "enemies/zapper/Zapper.h"

#include "enemies/effects/EnemyEyes.h"
#include "enemies/zapper/IZapperListener.h"
#include "enemies/zapper/ZapperAttackDetector.h"
#include "enemies/zapper/ZapperBall.h"
#include "enemies/zapper/ZapperDeathFx.h"
#include "enemies/zapper/ZapperReboundManager.h"
#include "enemies/zapper/ZapperShootFx.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/fx/TweenHelper.h"
#include "rhythm/sfx/SoundFxData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

// NONE counts as heading neither left nor up, which is why Reflect tests for it separately at the
// right and bottom bounds.
bool HeadsLeft(Zapper::Direction d) {
    return d == Zapper::Direction::MOVING_BOTTOM_LEFT || d == Zapper::Direction::MOVING_TOP_LEFT;
}
bool HeadsUp(Zapper::Direction d) {
    return d == Zapper::Direction::MOVING_TOP_LEFT || d == Zapper::Direction::MOVING_TOP_RIGHT;
}
// The inverse of HeadsLeft and HeadsUp: it joins the two halves back into a diagonal, so Reflect
// can flip one and keep the other.
Zapper::Direction Make(bool left, bool up) {
    if (left)
        return up ? Zapper::Direction::MOVING_TOP_LEFT : Zapper::Direction::MOVING_BOTTOM_LEFT;
    return up ? Zapper::Direction::MOVING_TOP_RIGHT : Zapper::Direction::MOVING_BOTTOM_RIGHT;
}

/// The camera's transform, which zappers and their legs live under.
engine::Transform* CameraTransform() {
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    return camera != nullptr ? &camera->transform() : nullptr;
}

} // namespace

void Zapper::OnCreate() {
    AbstractEnemy::OnCreate();
    // A part that isn't set leaves its handle empty, and later uses test the handle before calling
    // it.
    if (engine::GameObject* o = ZapperAttackDetectorGameObject.Get())
        attackDetector = o->GetComponent<ZapperAttackDetector>();
    if (engine::GameObject* o = ReboundManagerGameObject.Get())
        reboundManager = o->GetComponent<ZapperReboundManager>();
    if (engine::GameObject* o = ZapperShootGameObject.Get())
        shootFx = o->GetComponent<ZapperShootFx>();
    deathFx = gameObject().GetComponentInChildren<ZapperDeathFx>(true);
    // Room for one entry per screen side.
    pendingBounds.reserve(4);
    drawingDepth.Note(gameObject());
}

// Resets what a previous life may have left: direction, time scale, life points, touched bounds,
// shot and ball. The zapper registers itself with its detector, rebound trigger and shoot effect,
// whose calls drive the rest of the class.
void Zapper::Init(Position enemyOrigin, const EnemySpawnSettings& spawnSettings,
                  std::shared_ptr<const ZapperConfiguration> zapperConfiguration,
                  std::shared_ptr<const ZapperMkConfiguration> mkConfiguration,
                  IZapperListener* listenerOfZapper) {
    // Copied before the next line moves mkConfiguration away; after that the parameter is empty,
    // so later lines read zapperMk.
    zapperMk = mkConfiguration;
    AbstractEnemy::Init(enemyOrigin, zapperConfiguration, std::move(mkConfiguration), listenerOfZapper);
    zapperListener = listenerOfZapper;
    enemySpawnSettings.emplace(spawnSettings);
    state = State::CREATED;
    // The resting width, to which each squash returns. ShowDeath restores it, so a later Init
    // doesn't read a stretched body.
    if (engine::GameObject* body = BodyGameObject.Get())
        initialBodyScale = body->transform().localScale().x;
    if (ZapperDeathFx* fx = deathFx.Get())
        fx->Init(zapperMk->Version);
    if (ZapperAttackDetector* detector = attackDetector.Get())
        detector->listener = this;
    if (ZapperReboundManager* rebound = reboundManager.Get())
        rebound->Listener = this;
    if (ZapperShootFx* shoot = shootFx.Get())
        shoot->ShootListener = this;
    currentDirection = Direction::NONE;
    // A new life waits upright for its first bounce.
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    currentTimeScale = DEFAULT_TIME_SCALE;
    currentLifePoints = zapperMk->LifePoints;
    lastHitBoundGameObject = nullptr;
    pendingBounds.clear();
    canAttack = false;
    ballsFired = 0;
    zapperBall = nullptr;
    attackSoundFx = SoundFxData::LoadCopy(ATTACK_SOUND);
    zapperHitSoundFx = SoundFxData::LoadCopy(HIT_SOUND);
    killSoundFx = SoundFxData::LoadCopy(DEATH_SOUND);
}

void Zapper::OnEnable() {
    AbstractEnemy::OnEnable();
    drawingDepth.Apply();
    // Enabled before any Init: there is no life to announce yet.
    if (!zapperMk)
        return;
    if (ZapperReboundManager* rebound = reboundManager.Get())
        rebound->gameObject().SetActive(true);
    // Undoes the disabling that a death applies to the trigger; without it the next life would
    // never bounce.
    if (ZapperReboundManager* rebound = reboundManager.Get())
        rebound->SetEnabled(true);
    NotifyAppearance();
}

// Both tweens act on this object's transforms, so they are stopped before the base handles the
// disabling.
void Zapper::OnDisable() {
    KillMovement();
    TweenHelper::KillTweenIfPlaying(scaleTween);
    AbstractEnemy::OnDisable();
}

void Zapper::KillMovement() {
    TweenHelper::KillTweenIfPlaying(moveTweener);
    // Emptied as well as killed, so the null tests in the EMP and death code don't reach a
    // finished tween.
    moveTweener.reset();
}

// Bounds are recognised by exact object name; renaming one in the scene makes it NONE, which
// reflects nothing.
Zapper::Side Zapper::SideOfBound(const engine::GameObject& bound) {
    const std::string& name = bound.name();
    if (name == "LeftBound")
        return Side::LEFT;
    if (name == "TopBound")
        return Side::TOP;
    if (name == "RightBound")
        return Side::RIGHT;
    if (name == "BottomBound")
        return Side::BOTTOM;
    return Side::NONE;
}

// Before the first bounce, or if the last bound no longer exists, the side comes from the spawn
// point.
Zapper::Side Zapper::CurrentSide() const {
    if (const engine::GameObject* bound = lastHitBoundGameObject.Get())
        return SideOfBound(*bound);
    return SideOfSpawn();
}

Zapper::Side Zapper::SideOfSpawn() const {
    return SideOfSpawnPoint(enemySpawnSettings ? enemySpawnSettings->PointName() : "");
}

Zapper::Side Zapper::SideOfSpawnPoint(const std::string& name) {
    if (name == "spawn1" || name == "spawn2" || name == "spawn3" || name == "spawn4")
        return Side::RIGHT;
    if (name == "spawn5" || name == "spawn6" || name == "spawn7" || name == "spawn8")
        return Side::LEFT;
    return Side::NONE;
}

// Points 1 to 4 lie on the right and send it left, 1 and 3 downwards, 2 and 4 upwards. Points 5 to
// 8 lie on the left and send it right, 5 and 7 upwards, 6 and 8 downwards.
Zapper::Direction Zapper::FirstDirection() const {
    const std::string name = enemySpawnSettings ? enemySpawnSettings->PointName() : "";
    if (name == "spawn1" || name == "spawn3")
        return Direction::MOVING_BOTTOM_LEFT;
    if (name == "spawn2" || name == "spawn4")
        return Direction::MOVING_TOP_LEFT;
    if (name == "spawn5" || name == "spawn7")
        return Direction::MOVING_TOP_RIGHT;
    if (name == "spawn6" || name == "spawn8")
        return Direction::MOVING_BOTTOM_RIGHT;
    return Direction::NONE;
}

// Flips the half of the direction that runs into the side and keeps the other: top left against
// LEFT becomes top right. A direction already leading away from the side gives NONE, so the same
// wall can't turn the zapper back into itself.
Zapper::Direction Zapper::Reflect(Side side, Direction moving) {
    switch (side) {
    case Side::LEFT:
        return HeadsLeft(moving) ? Make(false, HeadsUp(moving)) : Direction::NONE;
    case Side::RIGHT:
        return moving != Direction::NONE && !HeadsLeft(moving) ? Make(true, HeadsUp(moving))
                                                               : Direction::NONE;
    case Side::TOP:
        return HeadsUp(moving) ? Make(HeadsLeft(moving), false) : Direction::NONE;
    case Side::BOTTOM:
        return moving != Direction::NONE && !HeadsUp(moving) ? Make(HeadsLeft(moving), true)
                                                             : Direction::NONE;
    default:
        return Direction::NONE;
    }
}

// Each quadrant includes its axes, so the order of the tests settles shared edges: (1, 0) and (0,
// -1) go bottom right, (0, 1) top right and (-1, 0) top left. A component beyond 1 in size matches
// no quadrant and gives NONE.
Zapper::Direction Zapper::DirectionOfSwipe(engine::Vec2 v) {
    if (v.x >= 0.0f && v.x <= 1.0f && v.y >= -1.0f && v.y <= 0.0f)
        return Direction::MOVING_BOTTOM_RIGHT;
    if (v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f)
        return Direction::MOVING_TOP_RIGHT;
    if (v.x >= -1.0f && v.x <= 0.0f && v.y >= 0.0f && v.y <= 1.0f)
        return Direction::MOVING_TOP_LEFT;
    if (v.x >= -1.0f && v.x <= 0.0f && v.y >= -1.0f && v.y <= 0.0f)
        return Direction::MOVING_BOTTOM_LEFT;
    return Direction::NONE;
}

// Degrees counter-clockwise from the x axis, the form Move needs for cosine and sine.
float Zapper::AngleOf(Direction direction) {
    switch (direction) {
    case Direction::MOVING_BOTTOM_LEFT:
        return 225.0f;
    case Direction::MOVING_BOTTOM_RIGHT:
        return 315.0f;
    case Direction::MOVING_TOP_LEFT:
        return 135.0f;
    case Direction::MOVING_TOP_RIGHT:
        return 45.0f;
    default:
        return 0.0f;
    }
}

void Zapper::OnScreenRebound(engine::GameObject& hitGameObject) {
    if (!IsAlive())
        return;
    if (EnemyEyes* eyes = Eyes.Get())
        eyes->Close();
    engine::GameObject* body = BodyGameObject.Get();
    if (body == nullptr) {
        // Without a body there is no squash to wait for, so the bounce happens at once.
        Rebound(hitGameObject);
        return;
    }
    // A corner: the second bound comes within the first one's squash. Each bound touched during
    // the squash reflects at its end, in turn, so the zapper turns back into the screen.
    const bool queued = std::any_of(pendingBounds.begin(), pendingBounds.end(),
                                    [&](const auto& bound) { return bound.Get() == &hitGameObject; });
    if (!queued)
        pendingBounds.emplace_back(&hitGameObject);
    // A second contact restarts the squash, so the queued bounds wait for the end of the new one.
    TweenHelper::KillTweenIfPlaying(scaleTween);
    // Before the weapon is armed the target is the resting width: the body shows no stretch, but
    // the 0.15 s wait still applies.
    const float squash = state == State::CREATED ? initialBodyScale : 1.3f * initialBodyScale;
    scaleTween = engine::Tweens::ScaleX(body->transform(), squash, 0.15f);
    // The tween may outlive the zapper, so its callback goes through a handle.
    engine::Handle<Zapper> self(this);
    scaleTween->OnComplete([self] {
        if (Zapper* zapper = self.Get())
            zapper->ReboundOffPendingBounds();
    });
}

// Reflects in the order of contact. In the top left corner, a zapper heading top left that touched
// LEFT and then TOP turns top right, then bottom right. IsAlive is tested for each bound, as a
// swipe may have killed the zapper during the squash.
void Zapper::ReboundOffPendingBounds() {
    for (const auto& bound : pendingBounds)
        if (engine::GameObject* wall = bound.Get(); wall != nullptr && IsAlive())
            Rebound(*wall);
    pendingBounds.clear();
}

void Zapper::Rebound(engine::GameObject& bound) {
    // The first bounce only starts the flight, since the direction is still NONE; the next one,
    // with a direction set, arms the weapon.
    if (currentDirection != Direction::NONE && state == State::CREATED)
        state = State::WEAPON_READY;
    engine::GameObject* previous = lastHitBoundGameObject.Get();
    lastHitBoundGameObject = &bound;
    // Reads the bound stored just above, so the assignment has to come first.
    const Side side = CurrentSide();
    Direction next = Direction::NONE;
    if (currentDirection == Direction::NONE) {
        next = FirstDirection();
    } else {
        next = Reflect(side, currentDirection);
    }
    if (next == Direction::NONE) {
        // A bound it is already leaving (a corner's second wall): it keeps its leg.
        lastHitBoundGameObject = previous;
    } else {
        // The old leg must end before the new one starts, or two tweens would move the same
        // transform.
        KillMovement();
        Move(side, next);
    }
    // Runs for ignored bounds too, so the body always eases back from its squash.
    if (engine::GameObject* body = BodyGameObject.Get()) {
        TweenHelper::KillTweenIfPlaying(scaleTween);
        scaleTween = engine::Tweens::ScaleX(body->transform(), initialBodyScale, 0.2f);
        scaleTween->SetEase(engine::Ease::OutQuad);
    }
}

// Starts a leg away from the given side. It measures the distance d to the opposite edge, straight
// across, and flies the diagonal that covers that distance. From the left edge of a view 10 units
// wide, d is 10, the leg 14.14 long, and its end lies 10 across and 10 up or down. The top or
// bottom bound may interrupt it earlier.
void Zapper::Move(Side side, Direction direction) {
    currentDirection = direction;
    // A new leg gives the shot back, except while the EMP effect lasts.
    canAttack = !isEmpEffectActive;
    engine::Transform* camera = CameraTransform();
    const engine::Vec2 viewport = ViewportUtils::GetWorldToViewportPoint(transform().position());
    engine::Vec2 facing{};
    switch (side) {
    case Side::LEFT:
        facing = {1.0f, viewport.y};
        break;
    case Side::TOP:
        facing = {viewport.x, 0.0f};
        break;
    case Side::RIGHT:
        facing = {0.0f, viewport.y};
        break;
    case Side::BOTTOM:
        facing = {viewport.x, 1.0f};
        break;
    default:
        break;
    }
    const engine::Vec2 facingWorld = ViewportUtils::GetViewportToWorldPoint(facing);
    // The tween works on local positions, so the world point is brought into the camera's space;
    // without a camera it is used as it is.
    const engine::Vec3 facingLocal = camera != nullptr
                                         ? camera->InverseTransformPoint({facingWorld.x, facingWorld.y, 0.0f})
                                         : engine::Vec3{facingWorld.x, facingWorld.y, 0.0f};
    const engine::Vec2 here = transform().localPosition().xy();
    const float d = engine::Vec2::Distance(here, facingLocal.xy());
    const float radians = AngleOf(direction) * 3.14159265f / 180.0f;
    // Dividing by the cosine of 45 degrees turns the straight distance into the length of the
    // diagonal.
    legEnd = here + engine::Vec2{std::cos(radians), std::sin(radians)} * (d / 0.70710677f);
    // Points backwards, from the leg's end to its start. OnShouldAttack compares it with a vector
    // that is also reversed.
    movingDirection = here - legEnd;
    // It looks along its leg (its x axis ahead), so its gun and shot turn with it.
    if (movingDirection.SqrMagnitude() > 0.0f)
        transform().SetLocalEulerAngles({0.0f, 0.0f, engine::Vec2::SignedAngle({1.0f, 0.0f}, legEnd - here)});
    // Speed-based, so the last argument is units per second; the minimum of 1 keeps a zero or
    // negative setting from stalling the leg.
    moveTweener = engine::Tweens::MoveLocal(transform(), {legEnd.x, legEnd.y, 0.0f},
                                            static_cast<float>(std::max(Mk().Speed.Moving, 1)));
    moveTweener->SetSpeedBased()->SetEase(engine::Ease::Linear);
    moveTweener->SetTimeScale(currentTimeScale);
}

void Zapper::HandleSwipe(engine::Vec2 direction) {
    if (!IsAlive())
        return;
    // The point is lost before the direction is examined, so a swipe that matches no quadrant
    // costs one too.
    --currentLifePoints;
    if (zapperHitSoundFx && zapperHitSoundFx->Clip)
        zapperHitSoundFx->Play();
    ShowDamagingSwipe(transform().position().xy(), direction);
    KillMovement();
    const Direction next = DirectionOfSwipe(direction);
    if (next != Direction::NONE) {
        // The leg faces the bound it heads for, not the one it left, so it always reaches one.
        Move(HeadsLeft(next) ? Side::RIGHT : Side::LEFT, next);
        BounceOffBoundsAlreadyTouched();
    }
    if (currentLifePoints > 0) {
        NotifyHurt();
        return;
    }
    // The trigger goes off first so that no new contact starts a bounce during the death. The leg
    // just started by this swipe is paused in ShowDeath.
    if (ZapperReboundManager* rebound = reboundManager.Get())
        rebound->SetEnabled(false);
    ShowDeath(deathFx.Get());
}

void Zapper::BounceOffBoundsAlreadyTouched() {
    ZapperReboundManager* rebound = reboundManager.Get();
    if (rebound == nullptr)
        return;
    // A swipe back into a wall its trigger is still in: no new contact would come, so that wall
    // turns it back now, as a contact would.
    std::array<engine::GameObject*, 4> touched{};
    const int count = rebound->TouchedBounds(touched);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* bound = touched[static_cast<size_t>(i)];
        // Only a wall the new direction runs into counts: after a swipe to the top right, a
        // touched LeftBound is skipped and a touched RightBound makes it bounce.
        if (Reflect(SideOfBound(*bound), currentDirection) != Direction::NONE)
            OnScreenRebound(*bound);
    }
}

void Zapper::OnShouldAttack(engine::Vec2 targetPosition) {
    if (!canAttack || !IsAlive() || state != State::WEAPON_READY)
        return;
    // Cleared before the ball is requested, so another detection during the wait can't fire a
    // second one on this leg.
    canAttack = false;
    ++ballsFired;
    if (EnemyEyes* eyes = Eyes.Get())
        eyes->Close();
    engine::Handle<Zapper> self(this);
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        attackBallAssetReference, &transform(), [self, targetPosition](engine::GameObject* instance) {
            Zapper* zapper = self.Get();
            if (instance == nullptr)
                return;
            auto* ball = instance->GetComponent<ZapperBall>();
            // The zapper may have died or gone while the ball was being fetched; the ball then has
            // no shooter and is destroyed.
            if (zapper == nullptr || ball == nullptr || !zapper->IsAlive()) {
                engine::Destroy(instance);
                return;
            }
            instance->SetActive(true);
            engine::GameObject* spawn = zapper->BallSpawnGameObject.Get();
            const engine::Vec2 from =
                spawn != nullptr ? spawn->transform().position().xy() : zapper->transform().position().xy();
            // The start, speed and target are set before Show and before the shoot effect can
            // release the ball through OnShootReady.
            ball->Init(from, zapper, zapper->Mk().Speed);
            ball->TargetPosition = targetPosition;
            zapper->zapperBall = ball;
            ball->Show();
            if (ZapperShootFx* shoot = zapper->shootFx.Get()) {
                // Runs from the target to the gun, reversed like movingDirection, so the signed
                // angle equals that between the heading and the shot. As the zapper's x axis lies
                // along its leg, this angle can serve as the effect's local rotation.
                const engine::Vec2 toShoot = shoot->transform().position().xy() - targetPosition;
                shoot->transform().SetLocalEulerAngles(
                    {0.0f, 0.0f, engine::Vec2::SignedAngle(zapper->movingDirection, toShoot)});
                shoot->gameObject().SetActive(true);
                shoot->Show(ball);
            } else {
                // Without a shoot effect nothing would call back, so the ball leaves at once.
                zapper->OnShootReady(ball);
            }
        });
}

void Zapper::OnShootReady(ZapperBall* ball) {
    if (ball != nullptr)
        ball->MoveToTarget();
}

// Damage is reported on arrival, not on firing, so a ball still in flight has cost the site
// nothing.
void Zapper::OnZapperBallTargetReached() {
    if (ZapperShootFx* shoot = shootFx.Get())
        shoot->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (attackSoundFx && attackSoundFx->Clip)
        attackSoundFx->Play();
    if (zapperListener != nullptr && zapperMk)
        zapperListener->OnZapperAttack(Mk().Damages.ConstructionPointsPercentage,
                                       Mk().Damages.SolidityPointsPercentage);
    zapperBall = nullptr;
}

ZapperBall* Zapper::BallInFlight() const {
    // Null when no ball is out or when it has been destroyed.
    return zapperBall.Get();
}

void Zapper::UpdateMoving(engine::Vec2 position) {
    if (ZapperBall* ball = zapperBall.Get())
        ball->UpdateMoving(position);
}

// A tap does no damage; only swipes and the explosion below take life.
void Zapper::OnFingerTap() {
    PlayWrongInteractionSoundFx();
}

// Kills at once, however many life points are left.
void Zapper::OnHorlobombExploded() {
    if (!IsAlive())
        return;
    currentLifePoints = 0;
    if (ZapperReboundManager* rebound = reboundManager.Get())
        rebound->SetEnabled(false);
    ShowDeath(deathFx.Get());
}

// The common end for swipes and explosions. KILLED stops further shots, and the listener hears of
// the death before the base plays the effect.
void Zapper::ShowDeath(EnemyDeathFx* fx) {
    state = State::KILLED;
    currentLifePoints = 0;
    if (killSoundFx && killSoundFx->Clip)
        killSoundFx->Play();
    // Paused, not killed, so the zapper stays where it died; OnDisable ends the tween later.
    if (moveTweener)
        moveTweener->Pause();
    TweenHelper::KillTweenIfPlaying(scaleTween);
    // Stopping the squash may leave the body stretched, so its width is put back by hand.
    if (engine::GameObject* body = BodyGameObject.Get()) {
        engine::Vec3 s = body->transform().localScale();
        s.x = initialBodyScale;
        body->transform().SetLocalScale(s);
    }
    if (zapperListener != nullptr)
        zapperListener->OnZapperDead(this);
    NotifyPlayerSuccess(EnemyType::Zapper);
    AbstractEnemy::ShowDeath(fx);
}

void Zapper::OnEmpStarted() {
    canAttack = false;
    // Kept for the legs that start during the effect, while the running one is slowed directly
    // below.
    currentTimeScale = 0.5f;
    if (moveTweener)
        moveTweener->SetTimeScale(0.5f);
}

// Speed and shot return on the current leg, without waiting for the next bounce.
void Zapper::OnEmpFinished() {
    if (moveTweener)
        moveTweener->SetTimeScale(DEFAULT_TIME_SCALE);
    currentTimeScale = DEFAULT_TIME_SCALE;
    canAttack = true;
}

engine::Collider2D* Zapper::GetCollider() {
    return GetComponent<engine::BoxCollider2D>();
}

// The size as drawn, or a zero vector when the body or its renderer is absent.
engine::Vec2 Zapper::GetSize() {
    if (engine::GameObject* body = BodyGameObject.Get())
        if (auto* renderer = body->GetComponent<engine::SpriteRenderer>())
            return renderer->drawnSize();
    return {};
}

} // namespace game
