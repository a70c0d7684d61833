/*
 * Builds the intern's skeleton and drives its clips and its walks across the screen. Everything
 * acts through a handle that stays empty when the build fails; the moves then run their callback
 * at once and the clips show nothing. Clips start through one helper that remembers the last
 * configuration, which lets a stopped clip be resumed. Timed stops share a single routine handle,
 * so starting the rhythm or a new held instrument cancels the one pending, while the walks are
 * tweens that report their end through callbacks.
 */
#include "rhythm/intern/InternAssistantAnimation.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/LogManager.h"

namespace game {

InternAssistantAnimation::InternAssistantAnimation() : logManager(LogManager::Instance()) {}

void InternAssistantAnimation::OnCreate() {
    auto& factory = engine::ArmatureFactory::Instance();
    engine::Armature* built = factory.LoadAndBuildArmature(SKELETON_DATA, SKELETON_SCALE, TEXTURE_ATLAS,
                                                           ARMATURE_NAME, &transform(), TAG);
    if (built == nullptr)
        return; // the intern stays invisible
    armature = built;
    built->transform().SetLocalScale({ScaleFactor, ScaleFactor, 1.0f});
    built->SetSortingLayerName(SORTING_LAYER);
    built->SetSortingOrder(SortingOrder);
}

void InternAssistantAnimation::OnStart() {
    engine::Armature* body = armature.Get();
    if (body == nullptr)
        return;
    // TargetViewportYPosition is read once, here: the walks change only x, so a later change of
    // the field does not move the intern. The x of -1.2 lies off the left edge.
    const engine::Vec2 start =
        ViewportUtils::GetViewportToWorldPoint({START_VIEWPORT_X, TargetViewportYPosition});
    body->transform().SetPosition({start.x, start.y, ARMATURE_Z});
}

float InternAssistantAnimation::ScreenWidthInWorldUnits() {
    // The helper's x counts as half the visible width, from the centre to an edge, hence the
    // doubling.
    return 2.0f * ViewportUtils::GetScreenSizeWorldDimensions().x;
}

std::shared_ptr<engine::Tweener> InternAssistantAnimation::MoveHorizontally(float targetXPosition,
                                                                            float duration, engine::Ease ease,
                                                                            Callback callback) {
    engine::Armature* body = armature.Get();
    if (body == nullptr) {
        // Nothing to move: the flow still goes on.
        if (callback)
            callback();
        // The callback has already run by now, before the caller receives this null, so a caller
        // that keeps the tween must test it.
        return nullptr;
    }
    return engine::Tweens::MoveX(body->transform(), targetXPosition, duration)
        ->SetEase(ease)
        ->OnComplete([callback = std::move(callback)] {
            if (callback)
                callback();
        });
}

std::shared_ptr<engine::Tweener> InternAssistantAnimation::MoveIn(Callback callback) {
    return MoveHorizontally(0.0f, MoveInDuration, MoveInEase, std::move(callback));
}

std::shared_ptr<engine::Tweener> InternAssistantAnimation::MoveOutToRight(Callback callback) {
    return MoveHorizontally(MOVE_OUT_SCREEN_WIDTHS * ScreenWidthInWorldUnits(), MoveOutDuration, MoveOutEase,
                            std::move(callback));
}

std::shared_ptr<engine::Tweener> InternAssistantAnimation::MoveOutToLeft(Callback callback) {
    return MoveHorizontally(-MOVE_OUT_SCREEN_WIDTHS * ScreenWidthInWorldUnits(), MoveOutDuration, MoveOutEase,
                            std::move(callback));
}

float InternAssistantAnimation::GetTimeFromPreparedPositionToCompletion(float bpm) {
    // The clip lasts one second, so 0.3 of it is left after the prepared position: at 120 bpm a
    // beat takes 0.5 s and the result is 0.15 s.
    return 60.0f / bpm * (1.0f - TAMBOURIN_STICK_UP_PROGRESS);
}

float InternAssistantAnimation::GetDelayToTambourinTap(float /*bpm*/) {
    return TAMBOURIN_TAP_DELAY;
}

std::shared_ptr<engine::Sequence> InternAssistantAnimation::ShowPanicMoves(Callback callback) {
    engine::Armature* body = armature.Get();
    if (body == nullptr) {
        if (callback)
            callback();
        return nullptr;
    }
    const float w = PANIC_SCREEN_WIDTHS * ScreenWidthInWorldUnits();
    engine::Transform& t = body->transform();
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::MoveX(t, w, PanicMoveOutDuration)->SetEase(PanicMoveOutEase));
    sequence->AppendInterval(PanicOutIntervalDuration);
    // This run covers 2w, from the right turn to the left one, in the time set for the first run,
    // which from x 0 covers only w. With the default settings the whole sequence lasts 0.6 + 1 +
    // 0.6 + 1 + 1 = 4.2 seconds.
    sequence->Append(engine::Tweens::MoveX(t, -w, PanicMoveOutDuration)->SetEase(PanicMoveOutEase));
    sequence->AppendInterval(PanicOutIntervalDuration);
    sequence->Append(engine::Tweens::MoveX(t, 0.0f, MoveInDuration)->SetEase(MoveInEase));
    sequence->SetTarget(body);
    sequence->OnComplete([callback = std::move(callback)] {
        if (callback)
            callback();
    });
    return sequence;
}

engine::AnimationConfig InternAssistantAnimation::BuildPlayConfig(const std::string& animName) const {
    engine::AnimationConfig config;
    config.animation = animName;
    return config;
}

engine::AnimationConfig InternAssistantAnimation::BuildPlayRhythmConfig(const std::string& animName,
                                                                        float bpm) const {
    engine::AnimationConfig config = BuildPlayConfig(animName);
    // At 90 bpm the scale is 1.5, so the one-second clip takes 0.67 s, which is one beat.
    config.timeScale = bpm / 60.0f;
    return config;
}

void InternAssistantAnimation::PlayConfig(const engine::AnimationConfig& config) {
    lastPlayConfig = config;
    if (engine::Armature* body = armature.Get())
        body->Play(config);
}

void InternAssistantAnimation::StopPendingShowInstrument() {
    if (showInstrumentRoutine) {
        StopRoutine(showInstrumentRoutine);
        showInstrumentRoutine = {};
    }
}

void InternAssistantAnimation::PlayIdleAnimation() {
    PlayConfig(BuildPlayConfig(ANIM_IDLE));
}

void InternAssistantAnimation::PlayIdleBoredAnimation() {
    PlayConfig(BuildPlayConfig(ANIM_IDLE_BORED));
}

void InternAssistantAnimation::ShowInstrument(bool stayHandUp, Callback callback) {
    PlayConfig(BuildPlayConfig(ANIM_START));
    if (!stayHandUp)
        return;
    // A second held call replaces the first one's wait, whose callback then never runs.
    StopPendingShowInstrument();
    showInstrumentRoutine = StartRoutine(KeepInstrumentUp(std::move(callback)));
}

engine::Routine InternAssistantAnimation::KeepInstrumentUp(Callback callback) {
    co_await engine::WaitForSeconds(SHOW_INSTRUMENT_DURATION);
    // Cleared before the callback: one that starts the rhythm goes through
    // StopPendingShowInstrument, which would otherwise stop the very routine that is running it.
    showInstrumentRoutine = {};
    Stop();
    if (callback)
        callback();
}

void InternAssistantAnimation::GetReadyToTap(float bpm) {
    // Must come before the routine starts, because PlayRhythm cancels whatever the handle holds.
    // At 120 bpm the wait is 0.35 s, in which the clip, at double speed, advances 0.7 s.
    PlayRhythm(bpm);
    // Tracked like a show-instrument wait, so that a stroke played meanwhile is not stopped by it.
    showInstrumentRoutine = StartRoutine(StopInPreparedPosition(TAMBOURIN_STICK_UP_PROGRESS * 60.0f / bpm));
}

engine::Routine InternAssistantAnimation::StopInPreparedPosition(float delay) {
    co_await engine::WaitForSeconds(delay);
    showInstrumentRoutine = {};
    Stop();
}

void InternAssistantAnimation::PlayRhythm(float bpm) {
    PlayRhythmFromProgress(bpm, 0.0f);
}

void InternAssistantAnimation::PlayRhythmFromProgress(float bpm, float progress) {
    StopPendingShowInstrument();
    engine::AnimationConfig config = BuildPlayRhythmConfig(ANIM_RHYTHM, bpm);
    // In seconds of animation time, not real time, so the same 0.7 finds the raised stick at every
    // tempo.
    config.position = progress;
    PlayConfig(config);
}

void InternAssistantAnimation::PlayRhythmFromPreparedPosition(float bpm) {
    PlayRhythmFromProgress(bpm, TAMBOURIN_STICK_UP_PROGRESS);
}

void InternAssistantAnimation::HideInstrument() {
    engine::AnimationConfig config = BuildPlayConfig(ANIM_END);
    // Playing once is what lets WaitForInstrumentHidden see the clip end; a loop would keep it
    // waiting.
    config.playTimes = 1;
    PlayConfig(config);
    StartRoutine(WaitForInstrumentHidden());
}

engine::Routine InternAssistantAnimation::WaitForInstrumentHidden() {
    auto hiding = [this] {
        // Looked up again on each frame, as the armature may be gone after a wait; the loop then
        // ends and idle is not started.
        engine::Armature* body = armature.Get();
        return body != nullptr && body->IsPlaying() && body->lastAnimationName() == ANIM_END;
    };
    while (hiding())
        co_await engine::NextFrame{};
    // Another animation may have taken over meanwhile; it keeps the stage.
    engine::Armature* body = armature.Get();
    if (body != nullptr && body->lastAnimationName() == ANIM_END)
        PlayIdleAnimation();
}

void InternAssistantAnimation::Stop() {
    if (engine::Armature* body = armature.Get())
        body->Stop();
}

void InternAssistantAnimation::Play() {
    engine::Armature* body = armature.Get();
    if (body == nullptr || lastPlayConfig.animation.empty())
        return;
    // A copy, so that lastPlayConfig keeps the position first asked for; the time scale and play
    // count carry over to the resumed clip.
    engine::AnimationConfig config = lastPlayConfig;
    config.position = body->currentTime();
    body->Play(config);
}

} // namespace game
