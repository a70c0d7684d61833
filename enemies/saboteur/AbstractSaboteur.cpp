/*
 * Drives a saboteur from spawn to escape through coroutines and callbacks. Init prepares one life
 * and leaves the walk to the next update; reaching the end of a walk starts Attack, which laughs,
 * calls enemies or requests a sound effect in turn, shows a weak point, then walks on. Hits lower
 * the life points until ShowDeath starts the electrocution, explosion and escape. The end of a
 * level instead freezes it and plays a farewell. The state and the life points decide which late
 * callbacks still act.
 */
#include "enemies/saboteur/AbstractSaboteur.h"

#include "enemies/effects/EnemyEngine.h"
#include "enemies/effects/ExplosionDeathFx.h"
#include "enemies/saboteur/ISaboteurListener.h"
#include "enemies/saboteur/SaboteurAnimation.h"
#include "enemies/saboteur/SaboteurArmorExplosionFx.h"
#include "enemies/saboteur/SaboteurElectrocutionFx.h"
#include "enemies/saboteur/SaboteurFlashFx.h"
#include "enemies/saboteur/SaboteurPathManager.h"
#include "enemies/saboteur/SaboteurPathResource.h"
#include "enemies/saboteur/SaboteurSmokes.h"
#include "enemies/saboteur/SaboteurSoundSystemAnimation.h"
#include "enemies/saboteur/SaboteurWeakness.h"
#include "engine/anim/Armature.h"
#include "engine/assets/DataAssets.h"
#include "engine/path/SplineMove.h"
#include "engine/physics/CircleCollider2D.h"
#include "frame/core/LogManager.h"
#include "frame/records/JsonResourceLoader.h"
#include "frame/touch/DirectionChangeDetector.h"
#include "rhythm/sfx/SoundFxData.h"
#include "rhythm/sfx/SoundFxRandomData.h"

#include <cmath>

namespace game {

namespace {

// Copies the loaded asset into an object this saboteur owns, so it does not play the loaded one
// itself.
std::shared_ptr<SoundFxRandomData> RandomCopy(const char* name) {
    return std::make_shared<SoundFxRandomData>(engine::DataAssets::Load<SoundFxRandomData>(name));
}

} // namespace

void AbstractSaboteur::ElectrocutionListener::OnFxFirstTriggerReached(AbstractFx* /*fx*/) {
    if (owner != nullptr)
        owner->OnElectrocutionFirstTrigger();
}

// Finds the parts and loads the sounds once per instance, not once per life. An unassigned effect
// object leaves its handle empty, which is why later code tests a handle before using it.
void AbstractSaboteur::OnCreate() {
    AbstractEnemy::OnCreate();
    electrocutionListener.owner = this;
    if (engine::GameObject* o = WeaknessGameObject.Get())
        weakness = o->GetComponent<SaboteurWeakness>();
    if (engine::GameObject* o = ElectrocutionFxGameObject.Get())
        electrocutionFx = o->GetComponent<SaboteurElectrocutionFx>();
    if (engine::GameObject* o = FlashFxGameObject.Get())
        flashFx = o->GetComponent<SaboteurFlashFx>();
    if (engine::GameObject* o = ExplosionDeathFxGameObject.Get())
        explosionDeathFx = o->GetComponent<ExplosionDeathFx>();
    if (engine::GameObject* o = ArmorExplosionDeathFxGameObject.Get())
        armorExplosionFx = o->GetComponent<SaboteurArmorExplosionFx>();
    if (engine::GameObject* o = SmokesGameObject.Get())
        smokes = o->GetComponent<SaboteurSmokes>();
    saboteurAnimation = GetComponent<SaboteurAnimation>();
    follower = GetComponent<engine::SplineMove>();
    laughSoundFx = RandomCopy(LAUGH_SOUND);
    stillAliveWhenLoosingSoundFx = SoundFxData::LoadCopy(STILL_ALIVE_WHEN_LOOSING_SOUND);
    stillAliveWhenWinningSoundFx = RandomCopy(STILL_ALIVE_WHEN_WINNING_SOUND);
    runawaySoundFx = SoundFxData::LoadCopy(RUNAWAY_SOUND);
    explodeSoundFx = SoundFxData::LoadCopy(EXPLODE_SOUND);
    hitSoundFx = RandomCopy(SABOTEUR_HIT_SOUND);
}

// Resets what one life uses, since a pooled instance can be initialised again. mkConfiguration
// must not be null because its life points are read here. A spawn point without a path is logged
// and starts no walk, so no attack follows either.
void AbstractSaboteur::Init(Position enemyOrigin, const std::string& spawnPointName,
                            std::shared_ptr<const SaboteurConfiguration> configuration,
                            std::shared_ptr<const SaboteurMkConfiguration> mkConfiguration,
                            int beatsPerMinute, ISaboteurListener* listenerOfSaboteur) {
    // Both typed pointers are kept before the base Init, which takes mkConfiguration by move; the
    // code below must read saboteurMk instead of that parameter.
    saboteurMk = mkConfiguration;
    saboteurConfiguration = configuration;
    AbstractEnemy::Init(enemyOrigin, configuration, std::move(mkConfiguration), listenerOfSaboteur);
    saboteurListener = listenerOfSaboteur;
    bpm = beatsPerMinute;
    currentLifePoints = saboteurMk->LifePoints;
    // Call numbers start at 1, unlike the two list indices below, which start at 0.
    enemyCallIndex = 1;
    soundEffectIndex = 0;
    weakPointIndex = 0;
    // False makes the first attack of a life an enemy call.
    enemyCallAndMusicChangeAlternation = false;
    forceMoveAfterHit = false;
    state = State::MOVE;
    SetSmokesOn(false);
    // This raw pointer leads into the configuration's Paths; the shared pointer kept in
    // saboteurConfiguration keeps that list alive.
    pathConfiguration = configuration ? configuration->FindPath(spawnPointName) : nullptr;
    if (SaboteurWeakness* w = weakness.Get())
        w->Init(saboteurMk->Version, saboteurMk->LifePoints);
    if (pathConfiguration != nullptr) {
        const SaboteurPathResource resource = JsonResourceLoader::Instance().GetConfig<SaboteurPathResource>(
            PATHS_FOLDER, pathConfiguration->Path);
        // A reused saboteur still has the path object of its former life, which must go before the
        // handles take the new one.
        if (engine::GameObject* old = pathGameObject.Get())
            engine::Destroy(old);
        // The path hangs under the saboteur's parent, because a child object would be carried
        // along by the walker.
        SaboteurPathManager* manager =
            SaboteurPathManager::Build(resource, pathConfiguration->Path, transform().parent());
        pathManager = manager;
        pathGameObject = &manager->gameObject();
    } else {
        LogManager::Instance().LogError(TAG(),
                                        "No path for spawn point \"" + spawnPointName + "\": it stays put");
    }
    if (auto* detector = GetComponent<DirectionChangeDetector>())
        detector->Listener = this;
    if (SaboteurAnimation* animation = saboteurAnimation.Get())
        animation->Listener = this;
    // OnUpdate starts the walk and clears this flag, so it starts once per Init.
    walkPending = true;
}

// Without a version block, as before the first Init, there is no appearance to announce.
void AbstractSaboteur::OnEnable() {
    AbstractEnemy::OnEnable();
    if (!saboteurMk)
        return;
    NotifyAppearance();
}

void AbstractSaboteur::OnDisable() {
    // A pooled saboteur may leave mid-electrocution; its next life starts clear.
    SetSmokesOn(false);
    if (engine::SplineMove* move = follower.Get())
        move->Stop();
    AbstractEnemy::OnDisable();
}

void AbstractSaboteur::OnUpdate() {
    if (walkPending && saboteurMk) {
        walkPending = false;
        StartWalking();
    }
}

// Calls the handler when the follower reports its point on the path. The lambda holds a handle,
// not a raw this, and does nothing if the saboteur can no longer be found. StartWalking,
// MoveToNext and RunAway each arm it after SetPath.
void AbstractSaboteur::ArmPathReached(void (AbstractSaboteur::*handler)()) {
    SaboteurPathManager* path = pathManager.Get();
    engine::SplineMove* move = follower.Get();
    if (path == nullptr || move == nullptr)
        return;
    engine::Handle<AbstractSaboteur> self(this);
    path->SetPathReachedCallback(*move, [self, handler](int) {
        if (AbstractSaboteur* saboteur = self.Get())
            (saboteur->*handler)();
    });
}

// Starts the first leg. moveToPath is on so that the walk begins from the spawn position; the
// later legs turn it off.
void AbstractSaboteur::StartWalking() {
    SaboteurPathManager* path = pathManager.Get();
    engine::SplineMove* move = follower.Get();
    if (path == nullptr || move == nullptr)
        return;
    path->SetIntroPath();
    move->moveToPath = true;
    move->startPoint = 0;
    move->reverse = false;
    // MoveToNext sets neither speed nor ease, so these values also hold for the following legs
    // until FreezePosition replaces them.
    move->SetSpeed(static_cast<float>(Mk().Speed.Moving));
    move->SetEase(engine::Ease::Linear);
    move->SetPath(path);
    state = State::MOVE;
    ArmPathReached(&AbstractSaboteur::OnPathPointReached);
}

// The third slot is null here, and TellRunningEngines skips null slots.
std::array<EnemyEngine*, 3> AbstractSaboteur::Engines() const {
    return {engine1.Get(), engine2.Get(), nullptr};
}

// An engine whose object is switched off gets no message, so callers need not know which engines a
// version runs.
template <class Tell> void AbstractSaboteur::TellRunningEngines(Tell tell) {
    for (EnemyEngine* engineFx : Engines())
        if (engineFx != nullptr && engineFx->gameObject().activeInHierarchy())
            tell(*engineFx);
}

// Sends the saboteur along the next path, whose end leads to OnPathPointReached and so to the next
// attack.
void AbstractSaboteur::MoveToNext() {
    // The engines lean into the walk; which of them run is the version's business (a Mk4 whose
    // armour broke runs only its centre one).
    TellRunningEngines([](EnemyEngine& e) { e.AdjustToMovingDirection(); });
    if (SaboteurAnimation* animation = saboteurAnimation.Get())
        animation->PlayMoveAnimation();
    SaboteurPathManager* path = pathManager.Get();
    engine::SplineMove* move = follower.Get();
    if (path == nullptr || move == nullptr)
        return;
    path->SetNextPath();
    move->moveToPath = false;
    move->startPoint = 0;
    move->SetPath(path);
    state = State::MOVE;
    ArmPathReached(&AbstractSaboteur::OnPathPointReached);
}

// Closes the loop: arrival starts Attack, and Attack ends by moving on. The engines are told of
// the stop even when the state no longer allows an attack.
void AbstractSaboteur::OnPathPointReached() {
    TellRunningEngines([](EnemyEngine& e) { e.OnStoppedMoving(); });
    if (IsActiveState())
        StartRoutine(Attack());
}

void AbstractSaboteur::OnHorizontalDirectionChanged(HorizontalDirection direction) {
    // Outside the active states a turn must not replace the current animation with the walk.
    if (!IsActiveState())
        return;
    if (SaboteurAnimation* animation = saboteurAnimation.Get())
        animation->PlayMoveAnimation(direction == HorizontalDirection::RIGHT);
    TellRunningEngines([direction](EnemyEngine& e) { e.OnHorizontalDirectionChanged(direction); });
}

// Converts beats to seconds: at 120 bpm a beat lasts 0.5 s, so 8 beats would take 4 s. A tempo of
// 0 or less gives 0, which avoids dividing by zero.
float AbstractSaboteur::IdleDuration() const {
    return bpm > 0 ? static_cast<float>(IDLE_DURATION_IN_BEATS) * 60.0f / static_cast<float>(bpm) : 0.0f;
}

// Same conversion as IdleDuration. Attack waits this long, and ApplySoundEffect gives the same
// length to the listener and the speaker, so the three stay in step.
float AbstractSaboteur::SoundEffectDuration() const {
    return bpm > 0
               ? 60.0f / static_cast<float>(bpm) * static_cast<float>(APPLY_SOUND_EFFECT_DURATION_IN_BEATS)
               : 0.0f;
}

// Runs one stop of the loop. The state can change during a wait, so it is asked again after each
// one; when it is no longer active the remaining steps are skipped and the last call does not move
// the saboteur.
engine::Routine AbstractSaboteur::Attack() {
    forceMoveAfterHit = false;
    StartLaughing();
    co_await engine::WaitForSeconds{LAUGHS_ARRIVAL_DURATION};
    if (IsActiveState()) {
        const bool call = !enemyCallAndMusicChangeAlternation;
        // Flipped before the action runs: a life's first and third attacks call enemies, its
        // second and fourth request a sound effect.
        enemyCallAndMusicChangeAlternation = !enemyCallAndMusicChangeAlternation;
        if (call) {
            state = State::CALL_ENEMY;
            if (SaboteurAnimation* animation = saboteurAnimation.Get())
                animation->PlayCallEnemyAnimation(transform().localPosition().x <= 0.0f);
            CallEnemy();
            co_await engine::WaitForSeconds{ENEMY_CALL_DURATION};
        } else {
            if (SaboteurAnimation* animation = saboteurAnimation.Get())
                animation->PlayMusicChangeAnimation();
            ApplySoundEffect();
            co_await engine::WaitForSeconds{SoundEffectDuration()};
        }
        if (IsActiveState()) {
            if (SaboteurAnimation* animation = saboteurAnimation.Get())
                animation->PlayIdleAnimation();
            ShowWeakness();
            // Cleared before the timer starts: clearing it afterwards could wipe out a timer that
            // ended at once, and then only a hit would end the wait.
            idleTimesUp = false;
            StartRoutine(IdleTimer());
            // Ends on whichever comes first, the idle time or the end of a hit reported by
            // OnHitAnimationDone.
            co_await engine::WaitUntil{[this] { return idleTimesUp || forceMoveAfterHit; }};
        }
    }
    HideWeaknessAndMoveIfPossible();
}

engine::Routine AbstractSaboteur::IdleTimer() {
    co_await engine::WaitForSeconds{IdleDuration()};
    idleTimesUp = true;
}

void AbstractSaboteur::StartLaughing() {
    state = State::LAUGH;
    if (SaboteurAnimation* animation = saboteurAnimation.Get())
        animation->PlayLaughAnimation();
    if (laughSoundFx && !laughSoundFx->Clips.empty()) {
        laughSoundFx->Play();
        lastPlayedLaugh = LAUGH_SOUND;
    }
}

// Requests every enemy whose CallingOrder equals the current call number, so several can come
// together. Orders 1, 1, 2 give two enemies, then one, then two again. The orders must have no
// gap: with 1 and 3, the second call finds nobody and goes back to 1, so 3 is not reached.
void AbstractSaboteur::CallEnemy() {
    if (!Mk().CalledEnemies || saboteurListener == nullptr)
        return;
    const std::vector<CalledEnemy>& called = *Mk().CalledEnemies;
    auto callOrder = [&](int order) {
        bool any = false;
        for (const CalledEnemy& enemy : called)
            if (enemy.CallingOrder == order) {
                saboteurListener->OnEnemyCalled(enemy);
                any = true;
            }
        return any;
    };
    if (callOrder(enemyCallIndex)) {
        ++enemyCallIndex;
        return;
    }
    // After the last order the calls start again; with no first order nobody comes.
    enemyCallIndex = 1;
    // Order 1 has just been used, so the next call looks for 2; if it is absent too, the number
    // stays at 1.
    if (callOrder(1))
        enemyCallIndex = 2;
}

// Shows the speaker and requests the next effect for the same length of time. The speaker appears
// even when the version has no effects or there is no listener.
void AbstractSaboteur::ApplySoundEffect() {
    state = State::APPLY_SOUND_EFFECT;
    const float d = SoundEffectDuration();
    // The component is added at the first sound effect and reused for later ones.
    if (soundSystemAnimation.Get() == nullptr)
        soundSystemAnimation = gameObject().AddComponent<SaboteurSoundSystemAnimation>();
    if (SaboteurSoundSystemAnimation* speaker = soundSystemAnimation.Get()) {
        const SaboteurAnimation* animation = saboteurAnimation.Get();
        // One step below the body's sorting order: 5 gives 4, and a missing animation gives -1.
        speaker->Show((animation != nullptr ? animation->SortingOrder : 0) - 1);
        StartRoutine(HideSoundSystemAfter(d));
    }
    const auto& effects = Mk().SoundEffects;
    if (!effects || effects->empty() || saboteurListener == nullptr)
        return;
    if (soundEffectIndex >= static_cast<int>(effects->size()))
        soundEffectIndex = 0;
    saboteurListener->OnSoundEffectRequested((*effects)[static_cast<size_t>(soundEffectIndex)], d);
    // The effects follow the list and start over: three of them play as 0, 1, 2, 0. The empty list
    // has returned above, so the remainder never divides by zero.
    soundEffectIndex = (soundEffectIndex + 1) % static_cast<int>(effects->size());
}

engine::Routine AbstractSaboteur::HideSoundSystemAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    HideSoundSystem();
}

void AbstractSaboteur::HideSoundSystem() {
    if (SaboteurSoundSystemAnimation* speaker = soundSystemAnimation.Get())
        speaker->Hide();
}

bool AbstractSaboteur::IsSoundSystemShown() const {
    const SaboteurSoundSystemAnimation* speaker = soundSystemAnimation.Get();
    return speaker != nullptr && speaker->IsShown();
}

// Shows one weak point per stop, in list order: with two entries the third stop shows the first
// again. With no entries nothing is shown, and Attack simply waits out the idle time.
void AbstractSaboteur::ShowWeakness() {
    const auto& points = Mk().WeakPoints;
    SaboteurWeakness* w = weakness.Get();
    if (!points || points->empty() || w == nullptr)
        return;
    if (weakPointIndex >= static_cast<int>(points->size()))
        weakPointIndex = 0;
    w->Show((*points)[static_cast<size_t>(weakPointIndex)]);
    weakPointIndex = (weakPointIndex + 1) % static_cast<int>(points->size());
}

void AbstractSaboteur::HideWeakPoint() {
    if (SaboteurWeakness* w = weakness.Get())
        w->Hide();
}

// Last step of Attack. With no life left the saboteur must not walk on, since OnHitAnimationDone
// leads it to its death instead.
void AbstractSaboteur::HideWeaknessAndMoveIfPossible() {
    forceMoveAfterHit = false;
    if (currentLifePoints > 0 && IsActiveState()) {
        HideWeakPoint();
        MoveToNext();
    }
}

// Both taps and swipes pass this test before they do damage, so a hit needs life left and a weak
// point on show.
bool AbstractSaboteur::HasWeakness() {
    const SaboteurWeakness* w = weakness.Get();
    return currentLifePoints > 0 && w != nullptr && w->IsShown;
}

// HasWeakness must come first, because it also proves that the handle used next is not null.
bool AbstractSaboteur::IsTappable() {
    return HasWeakness() && weakness.Get()->IsTappable();
}

// A zero direction, as WeakPointDirection gives for TAP, is no line to swipe; the tiny threshold
// stands in for an exact comparison of floats with zero.
bool AbstractSaboteur::IsSwipable() {
    return HasWeakness() && weakness.Get()->Direction.SqrMagnitude() >= 1e-10f;
}

// Depends on the life points at the moment of the call: exactly 1 left gives Swipe, and other
// counts give Hit.
DamageVisualType AbstractSaboteur::GetDamageVisualType() {
    return currentLifePoints == 1 ? DamageVisualType::Swipe : DamageVisualType::Hit;
}

// A touch may be the start of a swipe, so nothing is hit yet: the flag is cleared and TapOrSwipe
// waits to see whether HandleSwipe sets it.
void AbstractSaboteur::OnFingerTap() {
    isSwiping = false;
    StartRoutine(TapOrSwipe());
}

engine::Routine AbstractSaboteur::TapOrSwipe() {
    co_await engine::WaitForSeconds{TAP_OR_SWIPE_DELAY};
    if (isSwiping)
        co_return;
    // A tap on a swipe line plays the wrong-interaction sound, while a tap with no weak point on
    // show has no effect.
    if (IsTappable())
        HandleDamage();
    else if (IsSwipable())
        PlayWrongInteractionSoundFx();
}

bool AbstractSaboteur::HandleSwipe(engine::Vec2 direction) {
    // Set before any return, so that even a refused swipe cancels the tap still waiting in
    // TapOrSwipe.
    isSwiping = true;
    if (!IsAlive())
        return false;
    if (IsSwipable()) {
        const engine::Vec2 line = weakness.Get()->Direction;
        // The line may be swiped either way. For HORIZONTAL, a swipe to the right makes 0 degrees
        // and one to the left 180, and both pass; one straight up makes 90 and passes neither test
        // while MAX_ANGLE is at most 90.
        const float angle = std::fabs(engine::Vec2::SignedAngle(line, direction));
        if (angle < MAX_ANGLE || angle > 180.0f - MAX_ANGLE) {
            HandleDamage();
            return true;
        }
    }
    PlayWrongInteractionSoundFx();
    return false;
}

// Takes one life point, never going below 0. The death is not started here but in
// OnHitAnimationDone, so that the hit animation can play first.
void AbstractSaboteur::HandleDamage() {
    if (currentLifePoints <= 0)
        return;
    --currentLifePoints;
    if (hitSoundFx && !hitSoundFx->Clips.empty())
        hitSoundFx->Play();
    if (SaboteurAnimation* animation = saboteurAnimation.Get())
        animation->PlayHitAnimation();
    NotifyHurt();
    if (SaboteurWeakness* w = weakness.Get()) {
        w->ShowWeakerColor();
        w->Hide();
    }
    // Without an armature no animation can report its end, so the next step is called directly;
    // otherwise the last hit would not lead to the death.
    if (saboteurAnimation.Get() == nullptr || saboteurAnimation.Get()->GetArmature() == nullptr)
        OnHitAnimationDone();
}

// Setting the flag frees Attack from its idle wait. With no life left the death begins, and the
// state test keeps a repeated report from starting it again.
void AbstractSaboteur::OnHitAnimationDone() {
    forceMoveAfterHit = true;
    HideWeakPoint();
    if (currentLifePoints <= 0 && state != State::RUNNING_AWAY && state != State::RAN_AWAY)
        ShowDeath();
}

// Starts two chains: the electrocution leads through smokes and explosion to the escape, and the
// flash leads to the listener's OnSaboteurDying.
void AbstractSaboteur::ShowDeath() {
    HideSoundSystem();
    if (explodeSoundFx && explodeSoundFx->Clip)
        explodeSoundFx->Play();
    if (SaboteurAnimation* animation = saboteurAnimation.Get())
        animation->PlayElectrocutedAnimation();
    if (engine::SplineMove* move = follower.Get())
        move->Stop();
    // Set before the effects start, because a missing effect makes its callback run at once from
    // this method.
    state = State::RUNNING_AWAY;
    // A missing effect would never trigger, so the else branch makes the call itself and the
    // escape still follows; the flash below is handled the same way.
    if (SaboteurElectrocutionFx* fx = electrocutionFx.Get()) {
        fx->Listener = &electrocutionListener;
        fx->gameObject().SetActive(true);
        fx->Show();
    } else {
        OnElectrocutionFirstTrigger();
    }
    if (SaboteurFlashFx* flash = flashFx.Get()) {
        flash->Listener = this;
        flash->Show();
    } else {
        OnMainFlashGone();
    }
    // The success is reported as the death begins, without waiting for the explosion or the
    // escape.
    NotifyPlayerSuccess(EnemyType::Saboteur);
}

void AbstractSaboteur::OnMainFlashGone() {
    if (saboteurListener != nullptr)
        saboteurListener->OnSaboteurDying(transform().position().xy());
}

// The smokes fill the delay before the explosion, and ShowExplosion turns them off.
void AbstractSaboteur::OnElectrocutionFirstTrigger() {
    SetSmokesOn(true);
    StartRoutine(ExplodeAfterDelay());
}

engine::Routine AbstractSaboteur::ExplodeAfterDelay() {
    co_await engine::WaitForSeconds{EXPLOSION_DELAY};
    ShowExplosion();
}

// Ends the smokes and the weak point, then plays the explosions together with the animation that
// comes before the escape.
void AbstractSaboteur::ShowExplosion() {
    SetSmokesOn(false);
    if (SaboteurWeakness* w = weakness.Get())
        w->Remove();
    SaboteurAnimation* animation = saboteurAnimation.Get();
    if (animation != nullptr && animation->GetArmature() != nullptr)
        animation->PlayHitNakedAnimation();
    if (ExplosionDeathFx* fx = explosionDeathFx.Get()) {
        fx->gameObject().SetActive(true);
        fx->Show();
    }
    ShowArmorExplosion();
    // With an armature the escape waits for the animation's callback; without one nothing would
    // call back, so it starts here.
    if (animation == nullptr || animation->GetArmature() == nullptr)
        OnReadyToEscape();
}

void AbstractSaboteur::SetSmokesOn(bool on) {
    if (SaboteurSmokes* s = smokes.Get())
        s->SetEnabled(on);
}

SaboteurSmokes* AbstractSaboteur::Smokes() const {
    return smokes.Get();
}

void AbstractSaboteur::ShowArmorExplosion() {
    if (SaboteurArmorExplosionFx* fx = armorExplosionFx.Get()) {
        fx->gameObject().SetActive(true);
        fx->Show();
    }
}

void AbstractSaboteur::OnReadyToEscape() {
    RunAway();
}

// Starts the escape for both a defeat and the end of a level. It sets no speed: after
// FreezePosition the follower has the RunningAway speed and the InQuad ease, otherwise it keeps
// what it had.
void AbstractSaboteur::RunAway() {
    // Only RAN_AWAY ends the call early; RUNNING_AWAY must pass, since ShowDeath has already set
    // it before the escape begins.
    if (state == State::RAN_AWAY)
        return;
    state = State::RUNNING_AWAY;
    if (runawaySoundFx && runawaySoundFx->Clip)
        runawaySoundFx->Play();
    if (SaboteurAnimation* animation = saboteurAnimation.Get())
        animation->PlayEscapeDefeatAnimation(origin == Position::RIGHT);
    SaboteurPathManager* path = pathManager.Get();
    engine::SplineMove* move = follower.Get();
    // Nothing could report an arrival here, so the saboteur counts as gone at once and the
    // listener is still told.
    if (path == nullptr || move == nullptr) {
        OnRanAway();
        return;
    }
    const engine::Vec3 here = transform().position();
    // The escape path is set from the present position, so the follower need not travel to it
    // first.
    path->SetEscapePath(here.x, here.y);
    move->moveToPath = false;
    move->startPoint = 0;
    move->SetPath(path);
    ArmPathReached(&AbstractSaboteur::OnRanAway);
}

void AbstractSaboteur::OnRanAway() {
    state = State::RAN_AWAY;
    if (saboteurListener != nullptr)
        saboteurListener->OnSaboteurRanAway();
}

// Stops the walk and prepares the follower for the escape; the escape itself starts later, in
// RunAway.
void AbstractSaboteur::FreezePosition() {
    state = State::FREEZING;
    HideWeakPoint();
    HideSoundSystem();
    if (engine::SplineMove* move = follower.Get()) {
        move->SetSpeed(static_cast<float>(Mk().Speed.RunningAway));
        // The escape that follows sets off slowly and speeds up.
        move->SetEase(engine::Ease::InQuad);
        move->Stop();
    }
}

// The life points are tested as well as the state, because between the last hit and the end of its
// animation the state is not yet RUNNING_AWAY.
bool AbstractSaboteur::IsLeaving() const {
    return currentLifePoints <= 0 || state == State::RUNNING_AWAY || state == State::RAN_AWAY;
}

// A saboteur already beaten or leaving is not reported as a failure. The saboteurMk test is needed
// because FreezePosition reads the version's speeds.
void AbstractSaboteur::FreezePositionAtEndOfLevel() {
    if (IsLeaving() || !saboteurMk)
        return;
    FreezePosition();
    NotifyPlayerFailure(EnemyType::Saboteur);
}

// Farewell that mocks the player: it freezes first, so the weak point is gone and the walk has
// stopped, then plays its sound and animation. The side it came from is passed to the animation.
void AbstractSaboteur::StartMockery() {
    if (IsLeaving() || !saboteurMk)
        return;
    FreezePositionAtEndOfLevel();
    if (stillAliveWhenLoosingSoundFx && stillAliveWhenLoosingSoundFx->Clip)
        stillAliveWhenLoosingSoundFx->Play();
    SaboteurAnimation* animation = saboteurAnimation.Get();
    // Without an armature there is no farewell to play, so the escape starts at once.
    if (animation != nullptr && animation->GetArmature() != nullptr)
        animation->PlayEscapeVictoryAnimation(origin == Position::RIGHT);
    else
        RunAway();
}

// Same order as StartMockery, with the sound and the animation for a won level.
void AbstractSaboteur::StartGrumble() {
    if (IsLeaving() || !saboteurMk)
        return;
    FreezePositionAtEndOfLevel();
    if (stillAliveWhenWinningSoundFx && !stillAliveWhenWinningSoundFx->Clips.empty())
        stillAliveWhenWinningSoundFx->Play();
    SaboteurAnimation* animation = saboteurAnimation.Get();
    if (animation != nullptr && animation->GetArmature() != nullptr)
        animation->PlayEscapeWithLevelWon(origin == Position::RIGHT);
    else
        RunAway();
}

engine::Collider2D* AbstractSaboteur::GetCollider() {
    return GetComponent<engine::CircleCollider2D>();
}

// The square around the circle collider: a radius of 1.5 gives (3, 3), and no collider gives (0,
// 0).
engine::Vec2 AbstractSaboteur::GetSize() {
    const auto* circle = GetComponent<engine::CircleCollider2D>();
    const float d = circle != nullptr ? 2.0f * circle->radius() : 0.0f;
    return {d, d};
}

SaboteurWeakness* AbstractSaboteur::Weakness() const {
    return weakness.Get();
}

SaboteurAnimation* AbstractSaboteur::Animation() const {
    return saboteurAnimation.Get();
}

SaboteurPathManager* AbstractSaboteur::PathManager() const {
    return pathManager.Get();
}

} // namespace game
