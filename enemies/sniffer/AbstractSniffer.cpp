/*
 * Joins a sniffer's flying body, its sounds, its death effect and its manager's listener. The body
 * reports the end of the path, the crash and the explosion, and these calls become raised sprites,
 * a reported loss and the effect. A swipe or a blast goes through ShowDeath instead, which stops
 * the body and tells the listener. Init must run before the object is enabled, because OnEnable
 * starts a life only once the version's configuration is there. The same object can live several
 * times, so sorting orders and the effect's listener are set again for each life.
 */
#include "enemies/sniffer/AbstractSniffer.h"

#include "enemies/sniffer/ISnifferListener.h"
#include "enemies/sniffer/SnifferBody.h"
#include "enemies/sniffer/SnifferCrashOrDeathFx.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/GameObjectUtils.h"
#include "rhythm/sfx/SoundFxData.h"
#include "rhythm/sfx/SoundFxRandomData.h"

#include <algorithm>
#include <limits>

namespace game {

void AbstractSniffer::OnCreate() {
    AbstractEnemy::OnCreate();
    if (engine::GameObject* object = DeathFxGameObject.Get())
        deathFx = object->GetComponent<SnifferCrashOrDeathFx>();
    if (SnifferCrashOrDeathFx* fx = deathFx.Get())
        fx->Listener = this;
    if (SnifferBody* body = Body.Get())
        body->TapReceiver = this;
    // A missing renderer still adds a 0, so each index here matches the same index in
    // spritesRenderers when the orders are given back.
    for (const auto& handle : spritesRenderers)
        templateOrders.push_back(handle.Get() != nullptr ? handle.Get()->sortingOrder() : 0);
    attackSoundFx = SoundFxData::LoadCopy(ATTACK_SOUND);
    explosionSoundFx = SoundFxData::LoadCopy(EXPLOSION_SOUND);
    killSoundFx = SoundFxData::LoadCopy(KILL_SOUND);
}

void AbstractSniffer::Init(Position enemyOrigin, ISnifferListener* listenerOfSniffer,
                           const std::string& spawnPointName,
                           std::shared_ptr<const SnifferConfiguration> snifferConfiguration,
                           std::shared_ptr<const AbstractMkConfiguration> mkConfiguration) {
    snifferListener = listenerOfSniffer;
    // The cast gives null for a configuration of another kind. The effect then falls back to
    // version 1, OnEnable stops after the base call, and EMP speed changes are skipped.
    snifferMk = std::dynamic_pointer_cast<const SnifferMkConfiguration>(mkConfiguration);
    AbstractEnemy::Init(enemyOrigin, snifferConfiguration, mkConfiguration, listenerOfSniffer);
    if (SnifferCrashOrDeathFx* fx = deathFx.Get()) {
        // A kill's death effect gave its listener up at its end.
        fx->Listener = this;
        fx->Init(snifferMk ? snifferMk->Version : 1);
    }
    if (SnifferBody* body = Body.Get())
        body->Init(spawnPointName, snifferConfiguration, snifferMk, enemyOrigin, this);
}

void AbstractSniffer::RestoreSortingOrders() {
    // The lowest int marks that no renderer was found; it is replaced by 0 below, so the
    // subtraction in OnReadyToFlip cannot start from that extreme.
    highestOrderInLayer = std::numeric_limits<int>::min();
    for (size_t i = 0; i < spritesRenderers.size() && i < templateOrders.size(); ++i)
        if (engine::SpriteRenderer* renderer = spritesRenderers[i].Get()) {
            renderer->SetSortingOrder(templateOrders[i]);
            highestOrderInLayer = std::max(highestOrderInLayer, templateOrders[i]);
        }
    if (highestOrderInLayer == std::numeric_limits<int>::min())
        highestOrderInLayer = 0;
}

void AbstractSniffer::OnEnable() {
    AbstractEnemy::OnEnable();
    if (!snifferMk)
        return;
    NotifyAppearance();
    // Every life draws like a new sniffer, whatever order the last fall gave its sprites.
    RestoreSortingOrders();
    if (SnifferBody* body = Body.Get())
        body->SetEnabled(true);
}

void AbstractSniffer::SetOrientation() {
    if (SnifferBody* body = Body.Get())
        body->SetOrientation();
}

// Shifts all sprites by the same amount, so they keep their order among themselves while the
// topmost lands on CRASH_ORDER_IN_LAYER. Template orders 3, 5 and 8 become 1245, 1247 and 1250.
// This relies on highestOrderInLayer from RestoreSortingOrders.
void AbstractSniffer::OnReadyToFlip() {
    for (const auto& handle : spritesRenderers)
        if (engine::SpriteRenderer* renderer = handle.Get())
            renderer->SetSortingOrder(renderer->sortingOrder() - highestOrderInLayer + CRASH_ORDER_IN_LAYER);
    if (attackSoundFx && attackSoundFx->Clip)
        attackSoundFx->Play();
}

// Called by the body while it still counts as crashing; OnExplosion follows in the same collision.
// The loss goes to the manager, the failure to the player's side.
void AbstractSniffer::OnCrashing(engine::Vec2 position) {
    if (explosionSoundFx && explosionSoundFx->Clip)
        explosionSoundFx->Play();
    if (snifferListener != nullptr && snifferMk)
        snifferListener->OnSnifferCrashed(this, position, snifferMk->Damages.ConstructionPointsPercentage,
                                          snifferMk->Damages.SolidityPointsPercentage);
    NotifyPlayerFailure(EnemyType::Sniffer);
}

void AbstractSniffer::OnExplosion() {
    HideEmpFx();
    HideSprites();
    DisableEngines();
    if (SnifferCrashOrDeathFx* fx = deathFx.Get())
        fx->ShowExplosion();
}

void AbstractSniffer::OnFxEnded(AbstractFx* fx) {
    AbstractEnemy::OnFxEnded(fx);
    SnifferBody* body = Body.Get();
    // Goes on only for this sniffer's own effect after a crash. The sniffer is reported gone here,
    // at the effect's end, and not at the impact, so the explosion can play out first.
    if (fx == nullptr || fx != deathFx.Get() || body == nullptr || !body->HasCrashed())
        return;
    if (auto* renderer = fx->GetComponent<engine::SpriteRenderer>())
        renderer->SetSortingOrder(CRASHED_FX_ORDER_IN_LAYER);
    NotifyDisappearance();
}

// Shared end for a swipe and a horlobomb blast, so nothing here counts as a player's success;
// HandleSwipe adds that itself. The body is stopped first, which keeps a pending end of path or a
// landing from starting a crash during the death.
void AbstractSniffer::ShowDeath(EnemyDeathFx* fx) {
    if (SnifferBody* body = Body.Get())
        body->ShowDeath();
    if (killSoundFx && killSoundFx->Clip)
        killSoundFx->Play();
    ChangeAnimatorsState(false);
    if (snifferListener != nullptr)
        snifferListener->OnSnifferDead(this);
    if (SnifferCrashOrDeathFx* death = deathFx.Get())
        death->PrepareToShowDeath();
    AbstractEnemy::ShowDeath(fx);
}

bool AbstractSniffer::HandleSwipe(engine::Vec2 swipeOrientedVector) {
    // A sniffer already killed refuses the swipe, so one sniffer cannot bring two successes.
    if (!IsAlive())
        return false;
    // The swipe is drawn at the body's position because the body flies the path, not the root.
    if (SnifferBody* body = Body.Get())
        ShowDamagingSwipe(body->transform().position().xy(), swipeOrientedVector);
    if (hitSoundFx && !hitSoundFx->Clips.empty())
        hitSoundFx->Play();
    ShowDeath(deathFx.Get());
    NotifyPlayerSuccess(EnemyType::Sniffer);
    return true;
}

void AbstractSniffer::OnHorlobombExploded() {
    // A blast is no success of the player's: nothing goes to the session.
    if (IsAlive())
        ShowDeath(deathFx.Get());
}

void AbstractSniffer::OnFingerTap() {
    PlayWrongInteractionSoundFx();
}

// The collider is on the body child, so its contacts arrive there; they are handed to the base
// class as if the root had been touched.
void AbstractSniffer::OnBodyCollision(engine::Collider2D& collision) {
    AbstractEnemy::OnTriggerEnter(collision);
}

void AbstractSniffer::OnBodyCollisionExit(engine::Collider2D& collision) {
    AbstractEnemy::OnTriggerExit(collision);
}

// The slowed speed is worked out from the configured one, not from the current one. Repeated
// pulses therefore do not add up, and OnEmpFinished restores the exact path speed.
void AbstractSniffer::OnEmpStarted() {
    if (SnifferBody* body = Body.Get(); body != nullptr && snifferMk)
        body->ChangeSpeed(static_cast<float>(snifferMk->Speed.Path) * EMP_REDUCE_SPEED_PERCENTAGE);
}

void AbstractSniffer::OnEmpFinished() {
    if (SnifferBody* body = Body.Get(); body != nullptr && snifferMk)
        body->ChangeSpeed(static_cast<float>(snifferMk->Speed.Path));
}

engine::Collider2D* AbstractSniffer::GetCollider() {
    return gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
}

// The effect hangs on the body so that it travels along the path with it; the root serves only
// when there is no body.
engine::Transform* AbstractSniffer::GetEmpFxParent() {
    SnifferBody* body = Body.Get();
    return body != nullptr ? &body->transform() : &transform();
}

engine::Vec2 AbstractSniffer::GetSize() {
    return GameObjectUtils::GetRendererSize(&gameObject());
}

SnifferCrashOrDeathFx* AbstractSniffer::DeathFx() const {
    return deathFx.Get();
}

// Without a body the sniffer counts as dead, so swipes and blasts leave it alone.
bool AbstractSniffer::IsAlive() {
    SnifferBody* body = Body.Get();
    return body != nullptr && body->IsAlive();
}

} // namespace game
