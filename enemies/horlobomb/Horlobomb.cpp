/*
 * Runs one life of the bomb as a state machine around a body that owns the countdown. Init stores
 * the configuration and the target, then OnEnable starts the path and hands the body its duration,
 * so Init must come first. Movement passes from the path to a follow tween, and a push replaces
 * either until its stun ends. The body reports back through OnExploding, OnExplosionHitFinished
 * and OnExplosionFinished, in that order; between the first two, colliders entering the blast
 * circle set the state that decides success or failure.
 */
#include "enemies/horlobomb/Horlobomb.h"

#include "enemies/effects/EnemyEyes.h"
#include "enemies/horlobomb/ConstructionDebrisFx.h"
#include "enemies/horlobomb/HorlobombBody.h"
#include "enemies/horlobomb/HorlobombCollisionSimulator.h"
#include "enemies/horlobomb/HorlobombCountdownText.h"
#include "enemies/horlobomb/HorlobombStunFx.h"
#include "enemies/horlobomb/HorlobombTrail.h"
#include "enemies/horlobomb/IHorlobombListener.h"
#include "enemies/managers/SplineMoveManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/AbstractTargetToFollow.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/fx/TweenHelper.h"
#include "rhythm/sfx/SoundFxData.h"

#include <cmath>

namespace game {

void Horlobomb::OnCreate() {
    AbstractEnemy::OnCreate();
    if (engine::GameObject* o = CollisionSimulatorGameObject.Get())
        collisionSimulator = o->GetComponent<HorlobombCollisionSimulator>();
    if (engine::GameObject* o = StunFxGameObject.Get())
        stunFx = o->GetComponent<HorlobombStunFx>();
    if (engine::GameObject* o = ConstructionDebrisFxGameObject.Get())
        constructionDebrisFx = o->GetComponent<ConstructionDebrisFx>();
    if (engine::GameObject* o = BombBodyGameObject.Get())
        bombBody = o->GetComponent<HorlobombBody>();
    if (engine::GameObject* o = TrailGameObject.Get())
        trail = o->GetComponent<HorlobombTrail>();
    if (engine::GameObject* o = ExplosionGameObject.Get())
        explosionCollider = o->GetComponent<engine::CircleCollider2D>();
    splineMoveManager = GetComponent<SplineMoveManager>();
    explosionOnSiteSoundFx = SoundFxData::LoadCopy(EXPLOSION_ON_SITE_SOUND);
    explosionOutOfSiteSoundFx = SoundFxData::LoadCopy(EXPLOSION_OUT_OF_SITE_SOUND);
    rejectedSoundFx = SoundFxData::LoadCopy(REJECTED_SOUND);
    drawingDepth.Note(gameObject());
    if (HorlobombBody* body = bombBody.Get())
        if (HorlobombCountdownText* text = body->Text())
            notedTextOrder = text->SortingOrder();
}

void Horlobomb::Init(Position enemyOrigin, AbstractTargetToFollow* targetToFollow,
                     const std::string& spawnPointName,
                     std::shared_ptr<const HorlobombConfiguration> horlobombConfiguration,
                     std::shared_ptr<const HorlobombMkConfiguration> mkConfiguration, int occurence,
                     IHorlobombListener* listenerOfHorlobomb) {
    // Copied before the move below, which empties mkConfiguration.
    horlobombMk = mkConfiguration;
    AbstractEnemy::Init(enemyOrigin, horlobombConfiguration, std::move(mkConfiguration), listenerOfHorlobomb);
    horlobombListener = listenerOfHorlobomb;
    drawingDepth.SetOccurrence(occurence);
    state = State::CREATED;
    if (targetToFollow != nullptr)
        targetPosition = targetToFollow->TargetPositionForFollower().xy();
    SplineMoveManager* mover = splineMoveManager.Get();
    const EnemyPathConfiguration* path =
        horlobombConfiguration ? horlobombConfiguration->FindPath(spawnPointName) : nullptr;
    if (mover != nullptr && path != nullptr) {
        engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
        mover->Init(camera != nullptr ? &camera->transform() : nullptr, PATHS_FOLDER + path->Path);
        mover->ChangePath(engine::Vec3{targetPosition.x, targetPosition.y, 0.0f});
    }
    movingAwayDirection = {};
    pushedTargetPosition = {};
}

void Horlobomb::SetOrientation() {
    // The bomb sprite alone turns: the digits and jokes beside it stay readable, and the body's
    // squash and stretch, which set the body's whole scale, never undo the facing.
    HorlobombBody* body = bombBody.Get();
    engine::GameObject* bomb = body != nullptr ? body->BombGameObject.Get() : nullptr;
    if (bomb == nullptr)
        return;
    engine::Vec3 scale = bomb->transform().localScale();
    // fabs makes the result independent of the current facing: a width of -0.8 becomes -0.8 for a
    // bomb from the right and 0.8 otherwise, however often this runs.
    scale.x = std::fabs(scale.x) * (origin == Position::RIGHT ? -1.0f : 1.0f);
    bomb->transform().SetLocalScale(scale);
}

void Horlobomb::OnEnable() {
    AbstractEnemy::OnEnable();
    if (!horlobombMk)
        return;
    stunStateDuration = Mk().StunStateDuration > 0.0f ? Mk().StunStateDuration : DEFAULT_STUN_STATE_DURATION;
    // A multiplier of 1 or less would not grow the blast, so 4 replaces it. The simulator gets the
    // same value that OnExploding applies.
    explosionScaleMultiplier = Mk().ExplosionScaleMultiplier > 1.0f ? Mk().ExplosionScaleMultiplier
                                                                    : DEFAULT_EXPLOSION_SCALE_MULTIPLIER;
    if (HorlobombCollisionSimulator* simulator = collisionSimulator.Get())
        simulator->Init(explosionScaleMultiplier);
    if (engine::CircleCollider2D* blast = explosionCollider.Get())
        blast->SetEnabled(false);
    movingAwaySpeed = Mk().PushedSpeed;
    waitForCollisionExit = false;
    if (SplineMoveManager* mover = splineMoveManager.Get(); mover != nullptr && mover->Path() != nullptr)
        mover->StartMoving(Mk().Speed, true, [this] { OnTargetPointReached(); });
    state = State::ARRIVING;
    // The eyes and the trail keep their order under their own handlers, which give it back as their
    // objects enable after this one: the depth gives them this life's order to give back.
    drawingDepth.Apply();
    if (HorlobombBody* body = bombBody.Get()) {
        // Counted from the noted order, not the current one, so lives do not add up: 50 at
        // occurrence 2 gives 30.
        if (HorlobombCountdownText* text = body->Text())
            text->SetSortingOrder(notedTextOrder - EnemyDrawingDepth::STEP * OccurenceNumber());
        body->Init(Mk().Duration, this);
    }
    NotifyAppearance();
}

void Horlobomb::OnDisable() {
    TweenHelper::KillTweenIfPlaying(followScaffoldingTweener);
    TweenHelper::KillTweenIfPlaying(movingAwayTweener);
    followScaffoldingTweener.reset();
    movingAwayTweener.reset();
    stunRunning = false;
    if (SplineMoveManager* mover = splineMoveManager.Get())
        mover->StopAndClearEvents();
    // A bomb disabled during its blast still has the grown circle. Dividing by the same multiplier
    // restores it, as in 2 / 4 = 0.5; without this the next life would grow it again from 2.
    if (engine::CircleCollider2D* blast = explosionCollider.Get(); blast != nullptr && explosionRadiusGrown) {
        blast->SetRadius(blast->radius() / explosionScaleMultiplier);
        explosionRadiusGrown = false;
    }
    AbstractEnemy::OnDisable();
}

void Horlobomb::OnTargetPointReached() {
    // Starts no motion: the follow tween begins at the next UpdateMoving, which finds this state.
    state = State::FOLLOW_SCAFFOLDING;
}

void Horlobomb::UpdateMoving(engine::Vec2 position) {
    if (!IsAlive())
        return;
    // Recorded even during a push or a stun, so FollowScaffolding heads for the latest point
    // afterwards.
    targetPosition = position;
    if (state == State::FOLLOW_SCAFFOLDING) {
        FollowScaffolding();
    } else if (state == State::ARRIVING) {
        if (SplineMoveManager* mover = splineMoveManager.Get()) {
            mover->UpdatePathWithTargetPosition({position.x, position.y, 0.0f});
            mover->ListenToLastPointReached([this] { OnTargetPointReached(); });
        }
    }
}

void Horlobomb::FollowScaffolding() {
    state = State::FOLLOW_SCAFFOLDING;
    // Killing the old tween keeps two from pulling at the same transform. With SetSpeedBased the
    // last argument below is a speed: 3 units at 1 unit per second take 3 s.
    TweenHelper::KillTweenIfPlaying(followScaffoldingTweener);
    followScaffoldingTweener = engine::Tweens::Move(transform(), {targetPosition.x, targetPosition.y, 0.0f},
                                                    FOLLOW_SCAFFOLDING_DURATION);
    followScaffoldingTweener->SetSpeedBased()->SetEase(engine::Ease::OutQuad);
}

void Horlobomb::OnPushedAway(engine::Vec2 direction) {
    if (!IsAlive())
        return;
    StopStun();
    // Clearing the events keeps a late arrival from putting the state back to FOLLOW_SCAFFOLDING
    // during the push.
    if (SplineMoveManager* mover = splineMoveManager.Get())
        mover->StopAndClearEvents();
    TweenHelper::KillTweenIfPlaying(followScaffoldingTweener);
    state = State::MOVING_AWAY;
    if (rejectedSoundFx && rejectedSoundFx->Clip)
        rejectedSoundFx->Play();
    // MoveAway clears the kept direction, so successive swipes do not build up. A swipe of (3, 4)
    // normalizes to (0.6, 0.8) and doubles to (1.2, 1.6); times HIT_MOVE_LENGTH it is (2.4, 3.2),
    // which is 4 units, so the swipe's own length does not matter.
    movingAwayDirection = movingAwayDirection * 0.5f + direction.Normalized() * 2.0f;
    pushedTargetPosition = transform().position().xy() + movingAwayDirection * HIT_MOVE_LENGTH;
    // The trail takes the direction now because MoveAway zeroes it.
    if (HorlobombTrail* t = trail.Get())
        t->SetDirection(movingAwayDirection);
    MoveAway();
}

void Horlobomb::MoveAway() {
    // Set at the start of the flight, so IsStunned is already true before the bomb lands.
    state = State::STAYING_STILL;
    movingAwayDirection = {};
    if (HorlobombStunFx* fx = stunFx.Get()) {
        fx->gameObject().SetActive(true);
        fx->Show();
    }
    if (EnemyEyes* eyes = Eyes.Get())
        eyes->KeepClosed();
    TweenHelper::KillTweenIfPlaying(movingAwayTweener);
    // The speed is read here, so an EMP changes the next push and not one in flight. The floor of
    // 0.01 keeps the speed-based tween from getting zero. At speed 8 the 4 units take 0.5 s.
    movingAwayTweener =
        engine::Tweens::Move(transform(), {pushedTargetPosition.x, pushedTargetPosition.y, 0.0f},
                             std::max(movingAwaySpeed, 0.01f));
    movingAwayTweener->SetSpeedBased()->SetEase(engine::Ease::OutCirc);
    // The callback holds a handle rather than `this`, so it does nothing if the bomb is gone by
    // then; a disabled bomb starts no stun either.
    engine::Handle<Horlobomb> self(this);
    movingAwayTweener->OnComplete([self] {
        Horlobomb* bomb = self.Get();
        if (bomb != nullptr && bomb->isActiveAndEnabled()) {
            bomb->stunRunning = true;
            bomb->movingAwayCoroutine = bomb->StartRoutine(bomb->StunThenFollow());
        }
    });
}

engine::Routine Horlobomb::StunThenFollow() {
    if (IsAlive())
        co_await engine::WaitForSeconds{stunStateDuration};
    stunRunning = false;
    if (HorlobombStunFx* fx = stunFx.Get())
        fx->Hide();
    if (EnemyEyes* eyes = Eyes.Get())
        eyes->Open();
    // Checked again after the wait: following now would overwrite DAMAGING or AVOIDED, which
    // OnExplosionFinished still has to read.
    if (IsAlive())
        FollowScaffolding();
}

void Horlobomb::StopStun() {
    // Stops the routine alone. The stun effect and the closed eyes stay as they are, which suits a
    // second push, since MoveAway shows and closes them again.
    if (stunRunning)
        StopRoutine(movingAwayCoroutine);
    stunRunning = false;
}

bool Horlobomb::IsStunned() const {
    return state == State::STAYING_STILL;
}

void Horlobomb::OnEmpStarted() {
    if (!horlobombMk)
        return;
    // Both speeds come from the configuration, not from their current values, so a repeated start
    // does not slow the bomb twice.
    if (SplineMoveManager* mover = splineMoveManager.Get())
        mover->ChangeSpeed(Mk().Speed * EMP_REDUCE_SPEED_PERCENTAGE);
    movingAwaySpeed = Mk().PushedSpeed * EMP_REDUCE_SPEED_PERCENTAGE;
    if (HorlobombBody* body = bombBody.Get())
        body->Pause();
}

void Horlobomb::OnEmpFinished() {
    if (!horlobombMk)
        return;
    if (SplineMoveManager* mover = splineMoveManager.Get())
        mover->ChangeSpeed(Mk().Speed);
    movingAwaySpeed = Mk().PushedSpeed;
    if (HorlobombBody* body = bombBody.Get())
        body->Resume();
}

void Horlobomb::OnFingerTap() {
    PlayWrongInteractionSoundFx();
}

void Horlobomb::OnExploding() {
    if (engine::CircleCollider2D* blast = explosionCollider.Get()) {
        // The flag records that the circle is grown, so it is multiplied once and divided back
        // once: 0.5 x 4 = 2. Enabling comes after the growth so that the blast starts at full
        // size.
        if (!explosionRadiusGrown)
            blast->SetRadius(blast->radius() * explosionScaleMultiplier);
        explosionRadiusGrown = true;
        blast->SetEnabled(true);
    }
    HideSprites();
    DisableEngines();
    if (engine::GameObject* body = BombBodyGameObject.Get()) {
        // The body's squash is dropped but its horizontal sign is kept: (-0.7, 0.9) becomes (-1,
        // 1).
        const engine::Vec3 s = body->transform().localScale();
        body->transform().SetLocalScale({s.x < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f});
    }
    if (SplineMoveManager* mover = splineMoveManager.Get())
        mover->StopAndClearEvents();
    HorlobombCollisionSimulator* simulator = collisionSimulator.Get();
    // This picks just the sound and the debris; whether the site takes damage is settled by
    // OnExplosionTriggerEnter. With no simulator the blast counts as off site.
    const bool onSite = simulator != nullptr && simulator->IsCollisionOnSite();
    if (onSite) {
        if (explosionOnSiteSoundFx && explosionOnSiteSoundFx->Clip)
            explosionOnSiteSoundFx->Play();
        if (ConstructionDebrisFx* debris = constructionDebrisFx.Get()) {
            debris->gameObject().SetActive(true);
            debris->Show();
        }
    } else if (explosionOutOfSiteSoundFx && explosionOutOfSiteSoundFx->Clip) {
        explosionOutOfSiteSoundFx->Play();
    }
}

void Horlobomb::OnExplosionTriggerEnter(engine::Collider2D& collision) {
    engine::CircleCollider2D* blast = explosionCollider.Get();
    // Entries count while the circle is enabled, from OnExploding to OnExplosionHitFinished.
    if (blast == nullptr || !blast->enabled())
        return;
    // Its own parts are not in its blast.
    for (engine::Transform* t = &collision.transform(); t != nullptr; t = t->parent())
        if (t == &transform())
            return;
    if (auto* target = collision.gameObject().GetComponent<IHorlobombTarget>())
        target->OnHorlobombExploded();
    // DAMAGING sticks: touching a worker, then the scaffolding, then an enemy gives AVOIDED,
    // DAMAGING, DAMAGING. The order of entries therefore cannot hide a hit on the site.
    if (state != State::DAMAGING)
        state = collision.gameObject().CompareTag(SCAFFOLDING_TAG) ? State::DAMAGING : State::AVOIDED;
}

void Horlobomb::OnExplosionHitFinished() {
    // Runs at the effect's first trigger, ahead of its end, so later arrivals are not hit.
    // Resetting the flag keeps OnDisable from shrinking the circle a second time.
    if (engine::CircleCollider2D* blast = explosionCollider.Get()) {
        blast->SetEnabled(false);
        if (explosionRadiusGrown)
            blast->SetRadius(blast->radius() / explosionScaleMultiplier);
        explosionRadiusGrown = false;
    }
}

void Horlobomb::OnExplosionFinished() {
    StopStun();
    TweenHelper::KillTweenIfPlaying(followScaffoldingTweener);
    TweenHelper::KillTweenIfPlaying(movingAwayTweener);
    // Copied before the callbacks so that the report and the final verdict agree even if the state
    // changes in between. A blast that touched nothing keeps its earlier state and counts as a
    // success.
    const bool damaging = state == State::DAMAGING;
    if (horlobombListener != nullptr)
        horlobombListener->OnHorlobombExploded(this, transform().position().xy(), damaging,
                                               Mk().Damages.ConstructionPointsPercentage,
                                               Mk().Damages.SolidityPointsPercentage);
    NotifyDisappearance();
    if (damaging)
        NotifyPlayerFailure(EnemyType::Horlobomb);
    else
        NotifyPlayerSuccess(EnemyType::Horlobomb);
}

void Horlobomb::OnHorlobombExploded() {
    // The alive check ends chains: when two bombs reach each other, the first is already exploding
    // and ignores the second's blast.
    if (HorlobombBody* body = bombBody.Get(); body != nullptr && IsAlive())
        body->OnHorlobombExploded();
}

void Horlobomb::CheckUIOverlap(engine::Collider2D& collision) {
    // Remembers the entry so that OnTriggerExit can pair it with its exit; OnEnable clears it for
    // a new life.
    if (IsCollidingWithUI(collision))
        waitForCollisionExit = true;
    AbstractEnemy::CheckUIOverlap(collision);
}

void Horlobomb::OnTriggerExit(engine::Collider2D& collision) {
    if (IsCollidingWithUI(collision)) {
        // Only the exit matching an overlap seen while alive counts.
        if (!waitForCollisionExit)
            return;
        waitForCollisionExit = false;
    }
    AbstractEnemy::OnTriggerExit(collision);
}

engine::Collider2D* Horlobomb::GetCollider() {
    return GetComponent<engine::BoxCollider2D>();
}

engine::Vec2 Horlobomb::GetSize() {
    const auto* box = GetComponent<engine::BoxCollider2D>();
    return box != nullptr ? box->size() : engine::Vec2{};
}

bool Horlobomb::IsAlive() {
    // Explode changes the body's state before it calls OnExploding, so this is already false
    // during the callbacks. A bomb without a body counts as not alive and ignores pushes and
    // target updates.
    const HorlobombBody* body = bombBody.Get();
    if (body == nullptr)
        return false;
    const HorlobombBody::ExplosionState s = body->GetExplosionState();
    return s == HorlobombBody::ExplosionState::NOT_READY ||
           s == HorlobombBody::ExplosionState::PREPARING_TO_EXPLOSE;
}

HorlobombBody* Horlobomb::Body() const {
    return bombBody.Get();
}

HorlobombCollisionSimulator* Horlobomb::CollisionSimulator() const {
    return collisionSimulator.Get();
}

bool Horlobomb::IsExplosionColliderEnabled() const {
    const engine::CircleCollider2D* blast = explosionCollider.Get();
    return blast != nullptr && blast->enabled();
}

float Horlobomb::ExplosionRadius() const {
    const engine::CircleCollider2D* blast = explosionCollider.Get();
    // During the blast this is the grown radius, for instance 2 instead of 0.5.
    return blast != nullptr ? blast->radius() : 0.0f;
}

} // namespace game
