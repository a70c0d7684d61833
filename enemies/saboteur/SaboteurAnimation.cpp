/*
 * Builds the boss's armature for its version and plays named clips on it, chaining them through
 * the armature's completion events and reporting the key moments to Listener. Two names steer the
 * flow: lastPlayedAnimation is the last memorized clip, and currentInfiniteAnimation is the base
 * loop to come back to. Three stored listener ids, for completion, loop completion and hit, tie
 * callbacks to the current armature, with 0 meaning none. Chained clips register their callback
 * before they start playing, and a rebuild drops all three ids.
 */
#include "enemies/saboteur/SaboteurAnimation.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/saboteur/ISaboteurAnimationListener.h"
#include "engine/anim/ArmatureEvent.h"
#include "engine/anim/ArmatureFactory.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/GameObject.h"
#include "rhythm/sfx/SoundFxRandomData.h"

#include <cmath>

namespace game {

namespace {

// Rounds to the nearest integer rather than truncating, so a version held as 3.9999 gives "4".
std::string Whole(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

} // namespace

void SaboteurAnimation::OnCreate() {
    invokeSoundFx =
        std::make_shared<SoundFxRandomData>(engine::DataAssets::Load<SoundFxRandomData>(INVOKE_SOUND));
    Init();
}

// Version 4 with extension 2 gives "Saboteur/Mk4/2/saboteur_MK4-02_", and with extension 0
// "Saboteur/Mk4/saboteur_MK4_". Init appends "ske" or "tex" to it.
std::string SaboteurAnimation::Stem() const {
    std::string stem = "Saboteur/Mk" + Whole(Version);
    if (Extension > 0)
        stem += "/" + std::to_string(Extension);
    stem += "/saboteur_MK" + Whole(Version);
    if (Extension > 0)
        stem += "-0" + std::to_string(Extension);
    return stem + "_";
}

// Must match the name inside the skeleton data. Unlike the file stem, the extension has no leading
// zero here: "SaboteurMk4Armature-2".
std::string SaboteurAnimation::ArmatureName() const {
    std::string name = "SaboteurMk" + Whole(Version) + "Armature";
    if (Extension > 0)
        name += "-" + std::to_string(Extension);
    return name;
}

// Can be called again to swap the armature, for instance once Version or Extension has changed.
// Callbacks waiting on the old armature are dropped, not carried over.
void SaboteurAnimation::Init() {
    engine::ArmatureFactory& factory = engine::ArmatureFactory::Instance();
    const std::string stem = Stem();
    if (engine::Armature* old = armature.Get()) {
        old->RemoveAllEventListeners();
        engine::Destroy(&old->gameObject());
    }
    // These ids belonged to the old armature; kept, they could later be used to remove listeners
    // from the new one.
    onCompletionCallback = onHitCompletionCallback = onLoopCompletionDelegate = 0;
    engine::Armature* built = factory.LoadAndBuildArmature(stem + "ske", 0.01f, stem + "tex", ArmatureName(),
                                                           &transform(), "SaboteurAnimation");
    armature = built;
    if (built == nullptr)
        return;
    built->transform().SetLocalScale({Scale, Scale, 1.0f});
    built->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    built->SetSortingLayerName(EnemiesTemplates::SORTING_LAYER);
    built->SetSortingOrder(SortingOrder);
    SetEnabled(true);
    // The new armature takes up the memorized clip, looped, so a swap does not leave it without an
    // animation.
    if (!lastPlayedAnimation.empty())
        PlayAnimation(lastPlayedAnimation, -1, false);
}

void SaboteurAnimation::OnEnable() {
    PlayMoveAnimation(true);
}

// Detaches the three kinds of callback, so a clip ending while this is disabled cannot drive the
// boss.
void SaboteurAnimation::OnDisable() {
    RemoveCompletion();
    RemoveLoopCompletion();
    if (engine::Armature* a = armature.Get(); a != nullptr && onHitCompletionCallback != 0)
        a->RemoveEventListener(onHitCompletionCallback);
    onHitCompletionCallback = 0;
}

// Asks the armature itself, so it can return the hit clip, which lastPlayedAnimation does not
// record. Empty when nothing plays.
std::string SaboteurAnimation::Playing() const {
    const engine::Armature* a = armature.Get();
    return a != nullptr && a->IsPlaying() ? a->lastAnimationName() : "";
}

// A playTimes of -1 means loop without end and is passed on as 0. With memorize false the clip is
// a passing one: lastPlayedAnimation keeps the clip to resume afterwards.
void SaboteurAnimation::PlayAnimation(const std::string& name, int playTimes, bool memorize) {
    if (memorize)
        lastPlayedAnimation = name;
    engine::Armature* a = armature.Get();
    if (a == nullptr)
        return;
    a->SetTimeScale(1.0f);
    a->Play(engine::AnimationConfig{.animation = name,
                                    .playTimes = playTimes == -1 ? 0 : playTimes,
                                    .fadeInTime = FADE_DURATION,
                                    .fadeOutTime = FADE_DURATION});
}

// Holds one callback at a time: a new one replaces the old. It fires at the next COMPLETE,
// whichever clip that comes from. Without an armature it is not registered and will not run.
void SaboteurAnimation::OnCompletion(std::function<void()> callback) {
    RemoveCompletion();
    engine::Armature* a = armature.Get();
    if (a == nullptr)
        return;
    engine::Handle<SaboteurAnimation> self(this);
    onCompletionCallback =
        a->AddEventListener(engine::ArmatureEvent::COMPLETE, [self, callback](const engine::ArmatureEvent&) {
            if (SaboteurAnimation* animation = self.Get()) {
                if (engine::Armature* armatureNow = animation->armature.Get(); armatureNow != nullptr)
                    armatureNow->RemoveEventListener(animation->onCompletionCallback);
                // Cleared before the callback runs, because the callback may call OnCompletion
                // again, as the cry after the naked hit does; clearing later would lose the new
                // id.
                animation->onCompletionCallback = 0;
                callback();
            }
        });
}

void SaboteurAnimation::RemoveCompletion() {
    if (engine::Armature* a = armature.Get(); a != nullptr && onCompletionCallback != 0)
        a->RemoveEventListener(onCompletionCallback);
    onCompletionCallback = 0;
}

void SaboteurAnimation::RemoveLoopCompletion() {
    if (engine::Armature* a = armature.Get(); a != nullptr && onLoopCompletionDelegate != 0)
        a->RemoveEventListener(onLoopCompletionDelegate);
    onLoopCompletionDelegate = 0;
}

void SaboteurAnimation::PlayMoveAnimation(bool toRight) {
    movingRight = toRight;
    currentInfiniteAnimation = toRight ? ANIM_MOVE_TO_RIGHT : ANIM_MOVE_TO_LEFT;
    PlayAnimation(currentInfiniteAnimation, -1, true);
}

void SaboteurAnimation::PlayMoveAnimation() {
    PlayMoveAnimation(movingRight);
}

void SaboteurAnimation::PlayIdleAnimation() {
    currentInfiniteAnimation = ANIM_IDLE;
    PlayAnimation(currentInfiniteAnimation, -1, true);
}

void SaboteurAnimation::PlayLaughAnimation() {
    PlayAnimation(ANIM_LAUGH, -1, true);
}

// Plays over the memorized clip without replacing it, so PlayLastInfiniteAnimation can resume it.
void SaboteurAnimation::PlayHitAnimation() {
    engine::Armature* a = armature.Get();
    if (a == nullptr)
        return;
    // A callback meant for the interrupted clip would otherwise take the end of the hit for that
    // clip's end.
    if (lastPlayedAnimation != currentInfiniteAnimation)
        RemoveCompletion();
    // A second hit during the first replaces its listener, so the two report one
    // OnHitAnimationDone, at the end of the later one.
    if (onHitCompletionCallback != 0)
        a->RemoveEventListener(onHitCompletionCallback);
    engine::Handle<SaboteurAnimation> self(this);
    onHitCompletionCallback =
        a->AddEventListenerOnce(engine::ArmatureEvent::COMPLETE, [self](const engine::ArmatureEvent&) {
            if (SaboteurAnimation* animation = self.Get()) {
                animation->onHitCompletionCallback = 0;
                if (animation->Listener != nullptr)
                    animation->Listener->OnHitAnimationDone();
            }
        });
    PlayAnimation(ANIM_HIT, 1, false);
}

void SaboteurAnimation::PlayElectrocutedAnimation() {
    RemoveCompletion();
    PlayAnimation(ANIM_ELECTROCUTED, 1, true);
}

// First step of the defeat chain: the naked hit once, then four cries, then OnReadyToEscape.
void SaboteurAnimation::PlayHitNakedAnimation() {
    engine::Handle<SaboteurAnimation> self(this);
    OnCompletion([self] {
        if (SaboteurAnimation* animation = self.Get())
            animation->OnHitNakedAnimationDone();
    });
    PlayAnimation(ANIM_HIT_NAKED, 1, true);
}

void SaboteurAnimation::OnHitNakedAnimationDone() {
    engine::Handle<SaboteurAnimation> self(this);
    OnCompletion([self] {
        if (SaboteurAnimation* animation = self.Get(); animation != nullptr && animation->Listener != nullptr)
            animation->Listener->OnReadyToEscape();
    });
    PlayAnimation(ANIM_CRY, 4, true);
}

// Restarts the memorized clip, which after a hit is still the one the hit interrupted.
void SaboteurAnimation::PlayLastInfiniteAnimation() {
    if (lastPlayedAnimation != currentInfiniteAnimation) {
        engine::Handle<SaboteurAnimation> self(this);
        OnCompletion([self] {
            if (SaboteurAnimation* animation = self.Get())
                animation->PlayAnimation(animation->currentInfiniteAnimation, -1, true);
        });
    }
    PlayAnimation(lastPlayedAnimation, -1, true);
}

// The invoke sound plays at the start and again at the end of each loop while this clip is the
// memorized one.
void SaboteurAnimation::PlayCallEnemyAnimation(bool toRight) {
    RemoveLoopCompletion();
    const std::string invoke = toRight ? ANIM_INVOKE_AT_RIGHT : ANIM_INVOKE_AT_LEFT;
    if (engine::Armature* a = armature.Get()) {
        engine::Handle<SaboteurAnimation> self(this);
        onLoopCompletionDelegate = a->AddEventListener(
            engine::ArmatureEvent::LOOP_COMPLETE, [self, invoke](const engine::ArmatureEvent&) {
                SaboteurAnimation* animation = self.Get();
                if (animation == nullptr)
                    return;
                if (animation->lastPlayedAnimation == invoke) {
                    if (animation->invokeSoundFx && !animation->invokeSoundFx->Clips.empty())
                        animation->invokeSoundFx->Play();
                } else if (animation->lastPlayedAnimation == animation->currentInfiniteAnimation) {
                    // Once the base loop is memorized again, the listener removes itself at the
                    // next loop end.
                    animation->RemoveLoopCompletion();
                }
            });
    }
    PlayAnimation(invoke, -1, true);
    if (invokeSoundFx && !invokeSoundFx->Clips.empty())
        invokeSoundFx->Play();
}

// Replacing the loop listener also stops the invoke sound of an earlier enemy call. The new one
// plays nothing and only removes itself once the base loop is back.
void SaboteurAnimation::PlayMusicChangeAnimation() {
    RemoveLoopCompletion();
    if (engine::Armature* a = armature.Get()) {
        engine::Handle<SaboteurAnimation> self(this);
        onLoopCompletionDelegate =
            a->AddEventListener(engine::ArmatureEvent::LOOP_COMPLETE, [self](const engine::ArmatureEvent&) {
                SaboteurAnimation* animation = self.Get();
                if (animation != nullptr &&
                    animation->lastPlayedAnimation == animation->currentInfiniteAnimation)
                    animation->RemoveLoopCompletion();
            });
    }
    PlayAnimation(ANIM_MUSIC, -1, true);
}

// Plays the first clip playTimes times, then reports that the escape may start and loops the clip
// for the given side. The side is fixed at the call, and currentInfiniteAnimation stays as it was.
void SaboteurAnimation::PlayEndOfLevelEscape(const char* first, int playTimes, const char* toTheRight,
                                             const char* toTheLeft, bool toRight) {
    RemoveCompletion();
    RemoveLoopCompletion();
    movingRight = toRight;
    const std::string then = toRight ? toTheRight : toTheLeft;
    engine::Handle<SaboteurAnimation> self(this);
    OnCompletion([self, then] {
        SaboteurAnimation* animation = self.Get();
        if (animation == nullptr)
            return;
        animation->RemoveLoopCompletion();
        if (animation->Listener != nullptr)
            animation->Listener->OnReadyToEscape();
        // Played after the listener is told, so it overrides any clip the listener starts in that
        // call.
        animation->PlayAnimation(then, -1, true);
    });
    PlayAnimation(first, playTimes, true);
}

void SaboteurAnimation::PlayEscapeWithLevelWon(bool toRight) {
    PlayEndOfLevelEscape(ANIM_ESCAPE_DEFEAT_WIN, 4, ANIM_ESCAPE_DEFEAT_WIN_TO_RIGHT,
                         ANIM_ESCAPE_DEFEAT_WIN_TO_LEFT, toRight);
}

void SaboteurAnimation::PlayEscapeVictoryAnimation(bool toRight) {
    PlayEndOfLevelEscape(ANIM_LAUGH, 12, ANIM_ESCAPE_VICTORY_TO_RIGHT, ANIM_ESCAPE_VICTORY_TO_LEFT, toRight);
}

// Has no opening clip and sends no OnReadyToEscape: the escape loop starts at once and becomes the
// base loop, so it is also what resumes after an interruption.
void SaboteurAnimation::PlayEscapeDefeatAnimation(bool toRight) {
    RemoveCompletion();
    currentInfiniteAnimation = toRight ? ANIM_ESCAPE_DEFEAT_TO_RIGHT : ANIM_ESCAPE_DEFEAT_TO_LEFT;
    PlayAnimation(currentInfiniteAnimation, -1, true);
}

} // namespace game
