/*
 * Moves a desolderer along its path and turns detector touches into strikes, through the states
 * CREATED, ON_TRAIL, WEAPON_READY and KILLED. Init resets the state and stores the settings, and
 * the following OnEnable starts the movement from them. Path callbacks and touches then advance
 * the state until ShowDeath ends it. Damage, contacts, taps and blasts go out through the
 * listener, which decides what they mean for the whole enemy.
 */
#include "enemies/desolderer/DesoldererBody.h"

#include "enemies/desolderer/DesoldererAnimation.h"
#include "enemies/desolderer/DesoldererAttack.h"
#include "enemies/desolderer/IDesoldererBodyListener.h"
#include "enemies/managers/SplineMoveManager.h"
#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/LogManager.h"
#include "rhythm/sfx/SoundFxData.h"

namespace game {

void DesoldererBody::OnCreate() {
    AbstractDamageableTarget::OnCreate();
    splineMoveManager = GetComponent<SplineMoveManager>();
    desoldererAnimation = GetComponent<DesoldererAnimation>();
    if (engine::GameObject* attack = AttackGameObject.Get())
        desoldererAttack = attack->GetComponent<DesoldererAttack>();
}

void DesoldererBody::Init(const std::string& spawnPointName,
                          std::shared_ptr<const DesoldererConfiguration> desoldererConfiguration,
                          std::shared_ptr<const DesoldererMkConfiguration> desoldererMkConfiguration,
                          IDesoldererBodyListener* bodyListener) {
    // A reused body is still KILLED from its last life; without this reset it would ignore
    // contacts and blasts and count as dead.
    state = State::CREATED;
    configuration = std::move(desoldererConfiguration);
    mkConfiguration = std::move(desoldererMkConfiguration);
    listener = bodyListener;
    // The lookup uses the member because the parameter was emptied by the move above. The body
    // also keeps the configuration for as long as it uses the entry found in it.
    enemyPathConfiguration = configuration ? configuration->FindPath(spawnPointName) : nullptr;
    if (enemyPathConfiguration == nullptr) {
        LogManager::Instance().LogError("DesoldererBody",
                                        "No \"paths\" entry for spawn point \"" + spawnPointName + "\"");
    } else if (SplineMoveManager* move = splineMoveManager.Get()) {
        engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
        move->Init(camera != nullptr ? &camera->transform() : nullptr,
                   PATHS_FOLDER + enemyPathConfiguration->Path);
    }
    if (DesoldererAnimation* animation = desoldererAnimation.Get()) {
        // The version is set before PlayIdle because the clip's name is built from it; the idle
        // started at creation used whatever Mk held then.
        animation->Mk = mkConfiguration ? mkConfiguration->Version : 1;
        animation->PlayIdle();
    }
    if (DesoldererAttack* attack = desoldererAttack.Get())
        attack->AttackDetectorListener = this;
    // The sound is a plain resource here, loaded at once.
    if (!attackSoundFx)
        attackSoundFx = SoundFxData::LoadCopy(ATTACK_SOUND);
}

void DesoldererBody::OnEnable() {
    AbstractDamageableTarget::OnEnable();
    // Before the first Init there is neither speed nor path, so an early enabling starts nothing.
    if (!mkConfiguration)
        return;
    // The last life ended somewhere along the path, so the body is put back on its root before it
    // moves again.
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (DesoldererAttack* attack = desoldererAttack.Get()) {
        // A strike cut short by the pool would otherwise leave the detector off the body.
        if (attack->IsShownAway())
            attack->ReturnToBody();
        attack->SetEnabled(false);
    }
    if (DesoldererAnimation* animation = desoldererAnimation.Get())
        animation->SetEnabled(true);
    SplineMoveManager* move = splineMoveManager.Get();
    if (move == nullptr || enemyPathConfiguration == nullptr)
        return;
    const int start = enemyPathConfiguration->StartPointIndex;
    move->StartMoving(mkConfiguration->Speed, start, enemyPathConfiguration->Reverse, start, true,
                      [this] { OnFirstPointReached(); });
    move->ListenToLastPointReached([this] { OnLastPointReached(); });
}

// Acts once in a life: a later call finds the state past CREATED and returns, so it cannot restart
// the path or unready the weapon.
void DesoldererBody::OnFirstPointReached() {
    if (state != State::CREATED)
        return;
    state = State::ON_TRAIL;
    if (SplineMoveManager* move = splineMoveManager.Get();
        move != nullptr && enemyPathConfiguration != nullptr)
        move->ChangePath(enemyPathConfiguration->StartPointIndex);
}

// Laps restart at 0, not at StartPointIndex: with a start index of 2, the first leg is given 2 and
// each later lap 0. The KILLED test keeps a late callback from setting a dead body moving.
void DesoldererBody::OnLastPointReached() {
    if (state == State::KILLED)
        return;
    if (SplineMoveManager* move = splineMoveManager.Get())
        move->ChangePath(0);
}

// A touch in CREATED is ignored, the first one on the trail only readies the weapon, and each one
// after that starts a strike. The state stays WEAPON_READY after a strike, so the weapon is
// readied once per life.
void DesoldererBody::OnAttackTargetTouched() {
    if (state == State::WEAPON_READY)
        StartRoutine(StartAttack());
    else if (state == State::ON_TRAIL)
        state = State::WEAPON_READY;
}

// Runs as a routine so the wind-up animation can play for ATTACK_DELAY, 0.2 seconds, before the
// blow. The state is read again after the wait because the body may have died meanwhile.
engine::Routine DesoldererBody::StartAttack() {
    if (DesoldererAnimation* animation = desoldererAnimation.Get())
        animation->ShowAttack();
    co_await engine::WaitForSeconds{ATTACK_DELAY};
    // Killed or blasted during the wind-up: the strike never lands.
    if (state == State::KILLED)
        co_return;
    if (DesoldererAttack* attack = desoldererAttack.Get()) {
        attack->gameObject().SetActive(true);
        attack->Show();
    }
    if (attackSoundFx && attackSoundFx->Clip)
        attackSoundFx->Play();
    // The blow is reported whether or not a strike object or sound exists, so the damage does not
    // depend on the effects.
    if (listener != nullptr && mkConfiguration)
        listener->OnDesoldererAttack(mkConfiguration->Damages.ConstructionPointsPercentage,
                                     mkConfiguration->Damages.SolidityPointsPercentage);
}

// The state changes first, so anything triggered by the steps below already finds the body dead.
// Stopping the routines drops a strike still in its wind-up, and clearing the move's events keeps
// the path callbacks from firing for a dead body.
void DesoldererBody::ShowDeath() {
    state = State::KILLED;
    StopAllRoutines();
    if (SplineMoveManager* move = splineMoveManager.Get())
        move->StopAndClearEvents();
    if (DesoldererAttack* attack = desoldererAttack.Get())
        attack->SetEnabled(false);
    if (DesoldererAnimation* animation = desoldererAnimation.Get())
        animation->SetEnabled(false);
}

// Only the current movement changes; the configured speed is untouched, and the next OnEnable
// starts from it again.
void DesoldererBody::ChangeSpeed(float speed) {
    if (SplineMoveManager* move = splineMoveManager.Get())
        move->ChangeSpeed(speed);
}

void DesoldererBody::OnHorlobombExploded() {
    if (state != State::KILLED && listener != nullptr)
        listener->OnHorlobombExploded();
}

// Contacts after death are dropped here, so the desolderer's base class sees only those of a
// living body.
void DesoldererBody::OnTriggerEnter(engine::Collider2D& other) {
    if (state != State::KILLED && listener != nullptr)
        listener->OnBodyCollision(other);
}

void DesoldererBody::OnTriggerExit(engine::Collider2D& other) {
    if (state != State::KILLED && listener != nullptr)
        listener->OnBodyCollisionExit(other);
}

// Taps are passed on in any state, unlike contacts and blasts; the desolderer itself checks that
// it is alive before dying of one.
void DesoldererBody::OnFingerTap() {
    if (listener != nullptr)
        listener->OnFingerTap();
}

// Without a listener nothing could act on the tap, so the answer is no.
bool DesoldererBody::IsDamagedByTap() {
    return listener != nullptr && listener->IsDamagedByTap();
}

SplineMoveManager* DesoldererBody::MoveManager() const {
    return splineMoveManager.Get();
}

DesoldererAnimation* DesoldererBody::Animation() const {
    return desoldererAnimation.Get();
}

DesoldererAttack* DesoldererBody::Attack() const {
    return desoldererAttack.Get();
}

} // namespace game
