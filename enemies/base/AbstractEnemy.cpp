/*
 * Runs the part of an enemy's life that its subclasses share, from caching components at creation
 * to telling the listener that the enemy is gone. Trigger contacts drive the EMP countdown and the
 * notices to covered UI parts, and a hit tints the sprites for a short time. A death passes from
 * ShowDeath through the death effect, OnEnemyExploded, the dust effect and OnFxEnded to
 * NotifyDisappearance, whose routine makes the final report. OnCreate has to come first, because
 * OnEnable and ChangeMaterial walk the sprite lists it fills.
 */
#include "enemies/base/AbstractEnemy.h"

#include "enemies/effects/EnemyDeathFx.h"
#include "enemies/effects/EnemyDustFx.h"
#include "enemies/effects/EnemyEngine.h"
#include "enemies/effects/EnemyEyes.h"
#include "enemies/managers/IEnemyListener.h"
#include "enemies/targets/IEmpTarget.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/EnumNames.h"
#include "frame/fx/RendererLifecycleHandler.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/widgets/FastMenuButton.h"
#include "level/interfaces/IOverlappedByEnemies.h"
#include "rhythm/sfx/SoundFxData.h"
#include "rhythm/sfx/SoundFxRandomData.h"

#include <cmath>

namespace game {

void AbstractEnemy::OnCreate() {
    AbstractDamageableTarget::OnCreate();
    if (engine::GameObject* e1 = Engine1GameObject.Get())
        engine1 = e1->GetComponent<EnemyEngine>();
    if (engine::GameObject* e2 = Engine2GameObject.Get())
        engine2 = e2->GetComponent<EnemyEngine>();
    hitByEmpSoundFx = SoundFxData::LoadCopy(HIT_BY_EMP_SOUND);
    wrongInteractionSoundFx = SoundFxData::LoadCopy(WRONG_INTERACTION_SOUND);
    hitSoundFx = std::make_shared<SoundFxRandomData>(engine::DataAssets::Load<SoundFxRandomData>(HIT_SOUND));
    // The three sprite lists grow together, so index i means the same sprite in each. The colours
    // are read before any tint is applied and serve as the base of every later one.
    for (engine::SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        spritesRenderers.emplace_back(renderer);
        spritesColors.push_back(renderer->color());
        spritesDrawn.push_back(renderer->enabled());
    }
    for (RendererLifecycleHandler* handler :
         gameObject().GetComponentsInChildren<RendererLifecycleHandler>(true))
        spriteLifecycleHandlers.emplace_back(handler);
    dustFx = gameObject().GetComponentInChildren<EnemyDustFx>(true);
    // GetCollider is answered by the subclass while this base method runs, so it can't rely on
    // work an override does after calling the base. A null result makes IsTouched answer false.
    enemyCollider = GetCollider();
}

void AbstractEnemy::OnEnable() {
    AbstractDamageableTarget::OnEnable();
    for (const auto& handler : spriteLifecycleHandlers)
        if (RendererLifecycleHandler* h = handler.Get())
            h->SetEnabled(true);
    // Every life starts unhurt and whole: a pooled object may have been dropped mid-blink or dying,
    // and its death hid every sprite, also those that no lifecycle handler shows again.
    for (size_t i = 0; i < spritesRenderers.size(); ++i)
        if (engine::SpriteRenderer* renderer = spritesRenderers[i].Get()) {
            // Restores the stored opacity too, which ChangeMaterial would leave as it is, so a
            // faded sprite comes back as it was at creation.
            renderer->SetColor(spritesColors[i]);
            if (spritesDrawn[i])
                renderer->SetEnabled(true);
        }
    isHurt = false;
    // Reopens the latch in NotifyDisappearance; a reused enemy with the flag still set could not
    // disappear again.
    isDisappearing = false;
    isEmpEffectActive = false;
    EnableEngines();
    spawnTime = engine::Time::time();
    pauseTime = 0.0f;
}

void AbstractEnemy::OnDisable() {
    for (const auto& handler : spriteLifecycleHandlers)
        if (RendererLifecycleHandler* h = handler.Get())
            h->SetEnabled(false);
    // Cancels a waiting hurt, EMP or disappearance routine. The flags those routines would have
    // cleared stay set until OnEnable resets them, and the EMP effect is hidden here because
    // EndEmpAfterDelay no longer will.
    StopAllRoutines();
    HideEmpFx();
}

// Detaches the effects so that they don't call back into a destroyed enemy. The comparison with
// this leaves alone an effect that has since been given another listener.
void AbstractEnemy::OnDestroy() {
    if (EnemyDeathFx* fx = childDeathFx.Get(); fx != nullptr && fx->Listener == this)
        fx->Listener = nullptr;
    if (EnemyDustFx* fx = dustFx.Get(); fx != nullptr && fx->Listener == this)
        fx->Listener = nullptr;
}

void AbstractEnemy::Init(Position enemyOrigin, std::shared_ptr<const EnemyConfiguration> enemyConfiguration,
                         std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                         IEnemyListener* enemyListener) {
    origin = enemyOrigin;
    configuration = std::move(enemyConfiguration);
    mkConfigurationPtr = std::move(mkConfiguration);
    listener = enemyListener;
    // Each life counts its own overheat, so a reused object takes back only what it added.
    cumulatedOverheatPenalty = OverheatPenalty();
    // Reads origin, so it has to follow the assignment above.
    SetOrientation();
}

// Mirrors the enemy vertically when it comes from the right. Taking the absolute value first makes
// the result independent of the previous life: a y scale of -1.2 becomes 1.2 for any other origin
// and stays -1.2 for RIGHT.
void AbstractEnemy::SetOrientation() {
    engine::Vec3 scale = transform().localScale();
    const float s = origin == Position::RIGHT ? -1.0f : 1.0f;
    scale.y = std::fabs(scale.y) * s;
    transform().SetLocalScale(scale);
}

void AbstractEnemy::Neutralize() {
    targetPosition = returnToPosition;
}

// Sends the enemy back, and twice as far if its return point lies above its target. With a target
// y of 2 and a return y of 5 the difference is 3, so both end at 8. A second call finds no
// difference and moves the goal no further, and the same holds after Neutralize.
void AbstractEnemy::GoAway() {
    const float difference = returnToPosition.y - targetPosition.y;
    if (difference > 0.01f)
        returnToPosition.y += difference;
    targetPosition = returnToPosition;
}

void AbstractEnemy::OnStillExists() {
    // Added before the listener is called, so a listener that reads the total sees this report
    // included. A start of 5 with 2 per report stands at 11 after three reports.
    cumulatedOverheatPenalty += ContinuousOverheatPenalty();
    if (listener != nullptr)
        listener->OnStillExists(this);
}

void AbstractEnemy::NotifyAppearance() {
    if (listener != nullptr)
        listener->OnAppeared(this);
}

void AbstractEnemy::NotifyDisappearance() {
    if (isDisappearing)
        return;
    // Set before the routine starts, so a call made from within OnWillBeDestroyed returns at once
    // and the listener gets one report per activation.
    isDisappearing = true;
    StartRoutine(Disappear());
}

// The subclass hook runs before the wait and the listener is told after it. Disabling the enemy in
// between stops the routine, and OnDisappeared is then not sent.
engine::Routine AbstractEnemy::Disappear() {
    OnWillBeDestroyed();
    co_await engine::WaitForSeconds{RECEIVED_DAMAGES_FREEZE_DURATION};
    if (listener != nullptr)
        listener->OnDisappeared(this);
}

void AbstractEnemy::ShowDeath(EnemyDeathFx* deathFx) {
    if (EnemyEyes* eyes = Eyes.Get())
        eyes->SetEnabled(false);
    HideEmpFx();
    HideSprites();
    DisableEngines();
    // With no death effect there will be no callback to continue from, so the dust is skipped and
    // the disappearance starts here.
    if (deathFx == nullptr) {
        NotifyDisappearance();
        return;
    }
    childDeathFx = deathFx;
    // The effect plays at scale 1 whatever its own scale is; OnFxEnded puts the saved x and y
    // back.
    const engine::Vec3 scale = deathFx->transform().localScale();
    deathFxInitialScale = {scale.x, scale.y};
    deathFx->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Attached before Show, so that no callback of the effect is missed.
    deathFx->Listener = this;
    deathFx->Show();
}

// Starts the dust on the death effect's explosion callback. When there is dust, its end and not
// the death effect's starts the disappearance, so this must have been called for the enemy to go
// away.
void AbstractEnemy::OnEnemyExploded(AbstractFx* /*fx*/) {
    EnemyDustFx* dust = dustFx.Get();
    if (dust == nullptr)
        return;
    const engine::Vec3 scale = dust->transform().localScale();
    dustFxInitialScale = {scale.x, scale.y};
    dust->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    dust->Listener = this;
    dust->Show();
}

void AbstractEnemy::OnFxEnded(AbstractFx* fx) {
    if (fx == nullptr)
        return;
    if (fx == childDeathFx.Get()) {
        fx->transform().SetLocalScale({deathFxInitialScale.x, deathFxInitialScale.y, 0.0f});
        fx->Listener = nullptr;
        // Forgetting the effect makes a repeated end callback from it match neither branch.
        childDeathFx = nullptr;
        // Without a dust effect the death effect's end starts the disappearance itself.
        if (dustFx.Get() == nullptr)
            NotifyDisappearance();
    } else if (fx == dustFx.Get()) {
        fx->transform().SetLocalScale({dustFxInitialScale.x, dustFxInitialScale.y, 0.0f});
        fx->Listener = nullptr;
        NotifyDisappearance();
    }
}

void AbstractEnemy::NotifyHurt() {
    ChangeMaterial(BlinkedMaterial);
    isHurt = true;
    StartRoutine(RestoreAfterHurt());
}

engine::Routine AbstractEnemy::RestoreAfterHurt() {
    co_await engine::WaitForSeconds{RECEIVED_DAMAGES_FREEZE_DURATION};
    OnWasHurt();
}

void AbstractEnemy::OnWasHurt() {
    isHurt = false;
    ChangeMaterial(DefaultMaterial);
}

// Tints from the stored colours and not the current ones, so repeated calls don't darken the
// sprite further. An own colour of (0.8, 0.6, 0.6) under BlinkedMaterial gives (0.8, 0.27, 0.27)
// however often it is applied, and white brings the own colour back. The tint's alpha is ignored.
void AbstractEnemy::ChangeMaterial(engine::Color material) {
    for (size_t i = 0; i < spritesRenderers.size(); ++i)
        if (engine::SpriteRenderer* renderer = spritesRenderers[i].Get()) {
            const engine::Color own = spritesColors[i];
            renderer->SetColor(
                {own.r * material.r, own.g * material.g, own.b * material.b, renderer->color().a});
        }
}

void AbstractEnemy::OnTriggerEnter(engine::Collider2D& collision) {
    if (!IsAlive())
        return;
    if (IsInEmp(collision)) {
        if (ShouldDisplayEmpEffect())
            ShowEmpFx();
        // Called on each EMP contact, while OnEmpFinished comes once after the last, so overrides
        // must cope with repeated starts. Contacts at 0 s and 2 s give two starts and one finish
        // at 5 s.
        OnEmpStarted();
        // The flag tells whether pendingEmpEnd refers to a running countdown. Stopping the old one
        // keeps it from ending the effect early.
        if (isEmpEffectActive)
            StopRoutine(pendingEmpEnd);
        else
            isEmpEffectActive = true;
        pendingEmpEnd = StartRoutine(EndEmpAfterDelay());
        if (hitByEmpSoundFx && hitByEmpSoundFx->Clip)
            hitByEmpSoundFx->Play();
    }
    CheckUIOverlap(collision);
}

engine::Routine AbstractEnemy::EndEmpAfterDelay() {
    co_await engine::WaitForSeconds{EMP_DURATION};
    // Cleared before the hook, so OnEmpFinished already sees IsEmpEffectActive as false.
    isEmpEffectActive = false;
    HideEmpFx();
    OnEmpFinished();
}

bool AbstractEnemy::IsInEmp(const engine::Collider2D& collision) const {
    return IEmpTarget::IsInEmp(collision);
}

void AbstractEnemy::CheckUIOverlap(engine::Collider2D& collision) {
    if (collision.gameObject().CompareTag(PAUSE_BUTTON_TAG)) {
        if (auto* button = collision.gameObject().GetComponent<FastMenuButton>())
            button->SetEnabled(false);
    } else if (IsCollidingWithUI(collision)) {
        if (auto* part = collision.gameObject().GetComponent<IOverlappedByEnemies>())
            part->AddOverlappingEnemy();
    }
}

// Undoes CheckUIOverlap. There is no IsAlive test as in OnTriggerEnter, so an enemy that dies over
// the button or a UI part still releases it.
void AbstractEnemy::OnTriggerExit(engine::Collider2D& collision) {
    if (collision.gameObject().CompareTag(PAUSE_BUTTON_TAG)) {
        if (auto* button = collision.gameObject().GetComponent<FastMenuButton>())
            button->SetEnabled(true);
    } else if (IsCollidingWithUI(collision)) {
        if (auto* part = collision.gameObject().GetComponent<IOverlappedByEnemies>())
            part->RemoveOverlappingEnemy();
    }
}

bool AbstractEnemy::IsCollidingWithUI(const engine::Collider2D& collision) const {
    return collision.gameObject().CompareTag(UI_TAG);
}

void AbstractEnemy::PlayWrongInteractionSoundFx() {
    if (!IsAlive())
        return;
    // OnCreate doesn't load the shield sound, so a shielded enemy without one falls through to the
    // general sound.
    if (HasShield() && shieldHitSoundFx && !shieldHitSoundFx->Clips.empty())
        shieldHitSoundFx->Play();
    else if (wrongInteractionSoundFx && wrongInteractionSoundFx->Clip)
        wrongInteractionSoundFx->Play();
}

void AbstractEnemy::NotifyPlayerSuccess(EnemyType type) {
    // Gives "Mk3" for Version 3 and "Mk0" when Init received no configuration. The time sent
    // excludes pauses, since OnResume shifts spawnTime.
    const std::string version = "Mk" + std::to_string(mkConfigurationPtr ? mkConfigurationPtr->Version : 0);
    SessionManagerProvider::Instance().GetSessionManager().OnEnemyControlledSuccessfully(
        std::string(EnumName(type)), version, engine::Time::time() - spawnTime);
}

void AbstractEnemy::NotifyPlayerFailure(EnemyType type) {
    const std::string version = "Mk" + std::to_string(mkConfigurationPtr ? mkConfigurationPtr->Version : 0);
    SessionManagerProvider::Instance().GetSessionManager().OnEnemyControlLost(
        std::string(EnumName(type)), version, engine::Time::time() - spawnTime);
}

bool AbstractEnemy::IsTouched(engine::Vec2 worldPosition) const {
    return enemyCollider != nullptr && enemyCollider->OverlapPoint(worldPosition);
}

void AbstractEnemy::HideSprites() {
    for (const auto& handle : spritesRenderers)
        if (engine::SpriteRenderer* renderer = handle.Get())
            renderer->SetEnabled(false);
}

void AbstractEnemy::EnableEngines() {
    if (EnemyEngine* e = engine1.Get())
        e->gameObject().SetActive(true);
    if (EnemyEngine* e = engine2.Get())
        e->gameObject().SetActive(true);
}

void AbstractEnemy::DisableEngines() {
    if (EnemyEngine* e = engine1.Get())
        e->gameObject().SetActive(false);
    if (EnemyEngine* e = engine2.Get())
        e->gameObject().SetActive(false);
}

// Looks the animators up on each call, so children added after creation are covered as well.
void AbstractEnemy::ChangeAnimatorsState(bool enabledState) {
    for (engine::Animator* animator : gameObject().GetComponentsInChildren<engine::Animator>(true))
        animator->SetEnabled(enabledState);
}

void AbstractEnemy::OnPause() {
    pauseTime = engine::Time::time();
}

// Moves the spawn time forward by the length of the pause. Spawned at 10, paused at 14 and resumed
// at 20, the enemy gets a spawn time of 16 and at 21 has been present for 5 seconds. It must
// follow an OnPause: with pauseTime at 0 the whole clock reading would be added.
void AbstractEnemy::OnResume() {
    spawnTime += engine::Time::time() - pauseTime;
    pauseTime = 0.0f;
}

} // namespace game
