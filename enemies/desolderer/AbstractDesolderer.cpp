/*
 * Joins a body and a shield into one enemy and decides what each tap, EMP, beat and blast does to
 * them. OnCreate finds the two parts, Init hands them the version's settings, and OnEnable
 * switches them on for a life, which it does only once Init has supplied a version. Taps and EMPs
 * ask the shield first and reach the body only when the shield is not working. A killing tap and a
 * blast both end in ShowDeath, and whether the enemy lives is read from the body's state.
 */
#include "enemies/desolderer/AbstractDesolderer.h"

#include "enemies/desolderer/DesoldererBody.h"
#include "enemies/desolderer/DesoldererShield.h"
#include "enemies/desolderer/IDesoldererListener.h"
#include "enemies/effects/EnemyDeathFx.h"
#include "engine/assets/DataAssets.h"
#include "engine/physics/CircleCollider2D.h"
#include "frame/core/GameObjectUtils.h"
#include "rhythm/sfx/SoundFxData.h"
#include "rhythm/sfx/SoundFxRandomData.h"

namespace game {

void AbstractDesolderer::OnCreate() {
    AbstractEnemy::OnCreate();
    if (engine::GameObject* object = BodyGameObject.Get())
        body = object->GetComponent<DesoldererBody>();
    if (engine::GameObject* object = ShieldGameObject.Get())
        desoldererShield = object->GetComponent<DesoldererShield>();
    killSoundFx = SoundFxData::LoadCopy(KILL_SOUND);
    shieldHitSoundFx =
        std::make_shared<SoundFxRandomData>(engine::DataAssets::Load<SoundFxRandomData>(SHIELD_HIT_SOUND));
    // The orders are noted before OnEnable lowers them for a life, so every later Apply counts
    // from the template's own values.
    drawingDepth.Note(gameObject());
}

void AbstractDesolderer::Init(Position enemyOrigin, const std::string& spawnPointName,
                              std::shared_ptr<const DesoldererConfiguration> desoldererConfiguration,
                              std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                              IDesoldererListener* listenerOfDesolderer) {
    desoldererListener = listenerOfDesolderer;
    // The cast gives null when the configuration is of another type; the shield is then not
    // initialised, OnEnable leaves both parts alone and EMPs do not change the speed.
    desoldererMk = std::dynamic_pointer_cast<const DesoldererMkConfiguration>(mkConfiguration);
    AbstractEnemy::Init(enemyOrigin, desoldererConfiguration, mkConfiguration, listenerOfDesolderer);
    if (DesoldererBody* b = body.Get())
        b->Init(spawnPointName, desoldererConfiguration, desoldererMk, this);
    if (DesoldererShield* shield = desoldererShield.Get(); shield != nullptr && desoldererMk)
        shield->Init(desoldererMk->Version, desoldererMk->Shield);
}

void AbstractDesolderer::OnEnable() {
    AbstractEnemy::OnEnable();
    drawingDepth.Apply();
    // An object enabled before its Init has no version yet, so its body and shield are not
    // switched on.
    if (!desoldererMk)
        return;
    if (DesoldererBody* b = body.Get())
        b->SetEnabled(true);
    if (DesoldererShield* shield = desoldererShield.Get())
        shield->SetEnabled(true);
}

bool AbstractDesolderer::IsShieldWorking() const {
    const DesoldererShield* shield = desoldererShield.Get();
    return shield != nullptr && shield->IsWorking();
}

// A tap on a working shield only plays a sound and takes no layer off it. Otherwise the tap kills,
// but only a living desolderer, so a second tap during the death neither replays the sound nor
// reports the kill again.
void AbstractDesolderer::OnFingerTap() {
    if (IsShieldWorking()) {
        if (shieldHitSoundFx && !shieldHitSoundFx->Clips.empty())
            shieldHitSoundFx->Play();
    } else if (IsAlive()) {
        if (killSoundFx && killSoundFx->Clip)
            killSoundFx->Play();
        ShowDeath(deathFx.Get());
    }
}

bool AbstractDesolderer::IsDamagedByTap() {
    return IsAlive() && !IsShieldWorking();
}

// One EMP does one thing: it either breaks into the shield or slows the body, never both. The
// slowed speed is worked out from the configured speed rather than the current one, so repeated
// EMPs do not compound.
void AbstractDesolderer::OnEmpStarted() {
    if (IsShieldWorking()) {
        desoldererShield.Get()->BreakShield();
    } else if (DesoldererBody* b = body.Get(); b != nullptr && desoldererMk) {
        b->ChangeSpeed(desoldererMk->Speed * EMP_REDUCE_SPEED_PERCENTAGE);
    }
}

void AbstractDesolderer::OnEmpFinished() {
    if (DesoldererBody* b = body.Get(); b != nullptr && desoldererMk)
        b->ChangeSpeed(desoldererMk->Speed);
}

bool AbstractDesolderer::ShouldDisplayEmpEffect() const {
    return !IsShieldWorking() && !isEmpFxShownOrRequested;
}

// Repairs happen on the beat, once the shield says it can be fixed; the IsAlive test keeps a dead
// desolderer from getting its shield back.
void AbstractDesolderer::OnBeat() {
    if (DesoldererShield* shield = desoldererShield.Get();
        IsAlive() && shield != nullptr && shield->CanBeFixed())
        shield->Fix();
}

// The body goes first because its ShowDeath makes IsAlive false, so a tap or blast arriving while
// the listeners are being told cannot start a second death. The base class gets the effect last,
// after the removal and the player's success have been reported.
void AbstractDesolderer::ShowDeath(EnemyDeathFx* fx) {
    if (DesoldererBody* b = body.Get())
        b->ShowDeath();
    if (DesoldererShield* shield = desoldererShield.Get())
        shield->SetEnabled(false);
    ChangeAnimatorsState(false);
    if (desoldererListener != nullptr)
        desoldererListener->OnDesoldererRemoved(this);
    NotifyPlayerSuccess(EnemyType::Desolderer);
    AbstractEnemy::ShowDeath(fx);
}

// The shield is not consulted, so a blast kills through any layers still standing.
void AbstractDesolderer::OnHorlobombExploded() {
    if (IsAlive())
        ShowDeath(deathFx.Get());
}

void AbstractDesolderer::OnDesoldererAttack(float lostConstructionPointsPercentage,
                                            float lostSolidityPointsPercentage) {
    if (desoldererListener != nullptr)
        desoldererListener->OnDesoldererAttack(lostConstructionPointsPercentage,
                                               lostSolidityPointsPercentage);
}

// The collider sits on the body, so its contacts are fed by hand into the trigger handling the
// base class has for the root.
void AbstractDesolderer::OnBodyCollision(engine::Collider2D& collision) {
    AbstractEnemy::OnTriggerEnter(collision);
}

void AbstractDesolderer::OnBodyCollisionExit(engine::Collider2D& collision) {
    AbstractEnemy::OnTriggerExit(collision);
}

bool AbstractDesolderer::HasShield() const {
    const DesoldererShield* shield = desoldererShield.Get();
    return shield != nullptr && !shield->IsBroken();
}

// The search is by type, so a second circle collider added under this object could be returned
// instead of the body's.
engine::Collider2D* AbstractDesolderer::GetCollider() {
    return gameObject().GetComponentInChildren<engine::CircleCollider2D>(true);
}

// The effect hangs on the body so that it travels along the path with it; the root serves only
// when there is no body.
engine::Transform* AbstractDesolderer::GetEmpFxParent() {
    DesoldererBody* b = body.Get();
    return b != nullptr ? &b->transform() : &transform();
}

// The size is measured on the shield object even after the shield is broken, then scaled down: a
// shield drawn 2 by 2 gives 1.6 by 1.6 once broken.
engine::Vec2 AbstractDesolderer::GetSize() {
    engine::Vec2 size = GameObjectUtils::GetRendererSize(ShieldGameObject.Get());
    if (const DesoldererShield* shield = desoldererShield.Get(); shield != nullptr && shield->IsBroken())
        size = {size.x * BROKEN_SHIELD_SIZE, size.y * BROKEN_SHIELD_SIZE};
    return size;
}

// A missing body counts as dead, so taps and blasts then do nothing.
bool AbstractDesolderer::IsAlive() {
    DesoldererBody* b = body.Get();
    return b != nullptr && b->IsAlive();
}

DesoldererBody* AbstractDesolderer::Body() const {
    return body.Get();
}

DesoldererShield* AbstractDesolderer::Shield() const {
    return desoldererShield.Get();
}

} // namespace game
