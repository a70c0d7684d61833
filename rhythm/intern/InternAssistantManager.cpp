/*
 * Keeps the intern's arm strokes and metronome clicks in step with a rhythm clock. Init hands over
 * the clock, the player and the tempo and must come before tapping; StartPlayingTambourin then
 * restarts the clock and launches separate routines for the stroke, the callback and the chain of
 * taps. The chain wakes shortly before a beat to give the player its click, then waits for the
 * beat itself. Stopping takes back the pending click and clears a flag that the chain reads on
 * waking; pausing holds the click and resuming places it again. Other methods pass requests on to
 * the animation component.
 */
#include "rhythm/intern/InternAssistantManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/core/LogManager.h"
#include "rhythm/clock/AbstractRhythmHandler.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/music/AudioManager.h"

#include <algorithm>

namespace game {

InternAssistantManager::InternAssistantManager() : logManager(LogManager::Instance()) {}

void InternAssistantManager::OnCreate() {
    internAssistantAnimation = GetComponent<InternAssistantAnimation>();
    if (!internAssistantAnimation)
        engine::Log::Error(TAG, "no InternAssistantAnimation on " + gameObject().name());
}

InternAssistantAnimation* InternAssistantManager::Animation() {
    if (!internAssistantAnimation)
        internAssistantAnimation = GetComponent<InternAssistantAnimation>();
    return internAssistantAnimation.Get();
}

void InternAssistantManager::Init(AbstractRhythmHandler* newRhythmHandler, AudioManager* newAudioManager,
                                  int newBpm) {
    rhythmHandler = newRhythmHandler;
    audioManager = newAudioManager;
    bpm = newBpm;
}

// Needs the clock from Init. A negative result means that the stick should already be falling for
// the coming beat.
float InternAssistantManager::GetTambourinMovementDownDelay() {
    return rhythmHandler->GetNextBeatDelay() - TAMBOURIN_MOVEMENT_ANTICIPATION;
}

// With a beat of 0.6 s: a next beat in 0.5 s gives m = 0.3 and a wait of 0.3 s; in 0.19 s it gives
// -0.01, within the tolerance, and a start at once; in 0.1 s it gives -0.1, so the stroke waits
// 0.5 s and falls for the beat at 0.7 s.
InternAssistantManager::StrokeDelay InternAssistantManager::ComputeStrokeDelay() {
    const float m = GetTambourinMovementDownDelay();
    if (m >= 0.0f)
        return {m, false};
    if (m > -TAMBOURIN_MOVEMENT_TOLERANCE)
        return {0.0f, false};
    // Too late for this beat: the stroke falls on the next one.
    return {m + rhythmHandler->BeatDuration, true};
}

void InternAssistantManager::StartPlayingTambourin(bool enableMovement, Callback callback) {
    if (rhythmHandler == nullptr) {
        engine::Log::Error(TAG, "StartPlayingTambourin before Init: no rhythm clock, no tambourine");
        return;
    }
    isTapping = true;
    rhythmHandler->Start(bpm, 0.0f);
    float firstTapDelay = rhythmHandler->GenerateNextBeatDelay();
    if (enableMovement) {
        const StrokeDelay stroke = ComputeStrokeDelay();
        // The callback and the first tap move along with a postponed stroke, so that the first
        // click does not sound while the arm still waits.
        if (stroke.nextBeat)
            firstTapDelay += rhythmHandler->BeatDuration;
        if (AudioManager* player = audioManager.Get())
            player->ConfigureForTambourineMetronome();
        StartRoutine(StrokeAfter(stroke.delay));
    }
    StartRoutine(CallbackAfter(firstTapDelay, std::move(callback)));
    // A chain started earlier and not yet ended by StopTappingBeat would click on top of this one.
    ++tapChainId;
    StartRoutine(TapChain(firstTapDelay, tapChainId));
}

void InternAssistantManager::EnableTambourinMovement() {
    if (rhythmHandler == nullptr) {
        engine::Log::Error(TAG, "EnableTambourinMovement before Init: no rhythm clock");
        return;
    }
    // Only the delay is used: the taps keep their own beats, so a stroke that skips one shifts
    // nothing else.
    const StrokeDelay stroke = ComputeStrokeDelay();
    if (AudioManager* player = audioManager.Get())
        player->ConfigureForTambourineMetronome();
    StartRoutine(StrokeAfter(stroke.delay));
}

void InternAssistantManager::StopTappingBeat() {
    isTapping = false;
    // The next tap plays nothing: a click already handed to the mixer for it is taken back.
    if (AudioManager* player = audioManager.Get(); player != nullptr && scheduledClick >= 0.0)
        player->CancelMetronomeBeat(scheduledClick);
    scheduledClick = -1.0;
}

void InternAssistantManager::PauseTappingBeat() {
    AudioManager* player = audioManager.Get();
    if (player == nullptr || scheduledClick < 0.0 || clickHeld)
        return;
    player->CancelMetronomeBeat(scheduledClick);
    clickHeld = true;
}

void InternAssistantManager::ResumeTappingBeat() {
    if (!clickHeld)
        return;
    clickHeld = false;
    AudioManager* player = audioManager.Get();
    if (player == nullptr || scheduledClick < 0.0 || rhythmHandler == nullptr)
        return;
    // The game clock stood still in the pause, so scheduledBeat still holds while the old DSP time
    // does not. With 0.05 s left to the beat at the pause, the click goes 0.05 s after the resume,
    // however long the pause was.
    scheduledClick =
        rhythmHandler->GetBeatDspTime(static_cast<float>(scheduledBeat - engine::Time::timeAsDouble()));
    player->PlayMetronomeBeatAt(scheduledClick);
}

engine::Routine InternAssistantManager::StrokeAfter(float delay) {
    if (delay > 0.0f)
        co_await engine::WaitForSeconds(delay);
    if (InternAssistantAnimation* animation = Animation())
        animation->PlayRhythmFromPreparedPosition(static_cast<float>(bpm));
}

engine::Routine InternAssistantManager::CallbackAfter(float delay, Callback callback) {
    if (delay > 0.0f)
        co_await engine::WaitForSeconds(delay);
    if (callback)
        callback();
}

engine::Routine InternAssistantManager::TapChain(float firstDelay, uint64_t chainId) {
    // The tap itself (the isTapping test, the animation's stop) happens on the frame of its beat, as
    // a routine on the game clock; its click goes to the mixer a little ahead, on the beat's exact
    // sample, so that the clicks do not wander with the frames.
    double beatAt = engine::Time::timeAsDouble() + std::max(0.0f, firstDelay);
    while (chainId == tapChainId) {
        // The cap of half a beat keeps the wake-up after the previous tap at fast tempos: with a
        // beat of 0.2 s the lead is at most 0.1 s.
        const float lead = std::min(AudioManager::CLICK_SCHEDULE_LEAD, rhythmHandler->BeatDuration / 2.0f);
        const auto untilLead = static_cast<float>(beatAt - lead - engine::Time::timeAsDouble());
        if (untilLead > 0.0f)
            co_await engine::WaitForSeconds(untilLead);
        // A replaced chain leaves without touching scheduledClick or clickHeld, which the newer
        // chain now uses.
        if (chainId != tapChainId)
            co_return;
        // When stopped, the click is skipped but the wait below still runs, so the animation stops
        // on the beat.
        if (isTapping) {
            if (AudioManager* player = audioManager.Get()) {
                // Measured again, since the routine wakes on a frame, which may come a little
                // after the requested moment.
                const auto delay = static_cast<float>(beatAt - engine::Time::timeAsDouble());
                scheduledClick = rhythmHandler->GetBeatDspTime(delay);
                scheduledBeat = beatAt;
                player->PlayMetronomeBeatAt(scheduledClick);
            }
        }
        // Awaited even when the beat is due, as a chain always waits once per tap.
        co_await engine::WaitForSeconds(static_cast<float>(beatAt - engine::Time::timeAsDouble()));
        if (chainId != tapChainId)
            co_return;
        // The beat is reached, so StopTappingBeat and PauseTappingBeat no longer have a click to
        // take back.
        scheduledClick = -1.0;
        clickHeld = false;
        if (!isTapping) {
            if (InternAssistantAnimation* animation = Animation())
                animation->Stop();
            co_return;
        }
        // The clock supplies each delay, so the chain follows it and holds no tempo of its own.
        beatAt = engine::Time::timeAsDouble() + rhythmHandler->GenerateNextBeatDelay();
    }
    // Replaced by a newer chain, which owns the clicks and the animation now.
}

void InternAssistantManager::ShowInstrument(Callback callback) {
    if (InternAssistantAnimation* animation = Animation())
        animation->ShowInstrument(true, std::move(callback));
}

void InternAssistantManager::HideInstrument() {
    if (InternAssistantAnimation* animation = Animation())
        animation->HideInstrument();
}

void InternAssistantManager::StopMoving() {
    if (InternAssistantAnimation* animation = Animation())
        animation->Stop();
}

void InternAssistantManager::PlayRhythmFromPreparedPosition(int tempo) {
    if (InternAssistantAnimation* animation = Animation())
        animation->PlayRhythmFromPreparedPosition(static_cast<float>(tempo));
}

void InternAssistantManager::PlayIdleAnimation() {
    if (InternAssistantAnimation* animation = Animation())
        animation->PlayIdleAnimation();
}

void InternAssistantManager::PlayIdleBoredAnimation() {
    if (InternAssistantAnimation* animation = Animation())
        animation->PlayIdleBoredAnimation();
}

// A template because the moves return different types, a tweener or a sequence; the result is
// dropped, which leaves the callback as the only sign of the end.
template <class Move> void InternAssistantManager::PlayMove(Move move, Callback callback) {
    if (InternAssistantAnimation* animation = Animation())
        (animation->*move)(std::move(callback));
    else if (callback)
        callback();
}

void InternAssistantManager::MoveIn(Callback callback) {
    PlayMove(&InternAssistantAnimation::MoveIn, std::move(callback));
}

void InternAssistantManager::MoveOutToRight(Callback callback) {
    PlayMove(&InternAssistantAnimation::MoveOutToRight, std::move(callback));
}

void InternAssistantManager::MoveOutToLeft(Callback callback) {
    PlayMove(&InternAssistantAnimation::MoveOutToLeft, std::move(callback));
}

void InternAssistantManager::ShowPanicMoves(Callback callback) {
    PlayMove(&InternAssistantAnimation::ShowPanicMoves, std::move(callback));
}

void InternAssistantManager::ShowArrival(Callback callback) {
    // Idle starts first so that it plays during the walk; the callback belongs to the walk's end.
    PlayIdleAnimation();
    MoveIn(std::move(callback));
}

} // namespace game
