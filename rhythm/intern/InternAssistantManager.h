#pragma once
// What scenes talk to about the intern: its moves and animations (InternAssistantAnimation on the
// same object) coupled to a rhythm clock, and the tambourine clicks it plays on the music player's
// click source, each scheduled on the clock's next generated beat delay. The clicks and strokes
// are routines on the game clock, so they stand still while the time scale is 0.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>

namespace game {

class AbstractRhythmHandler;
class AudioManager;
class InternAssistantAnimation;
class LogManager;

class InternAssistantManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* TAG = "InternAssistantManager";
    /// The stick starts falling this long before the beat.
    static constexpr float TAMBOURIN_MOVEMENT_ANTICIPATION = 0.2f;
    /// A stroke this little late still starts at once; later ones wait for the next beat.
    static constexpr float TAMBOURIN_MOVEMENT_TOLERANCE = 0.015f;

    InternAssistantManager();

    /// Keeps the clock, the player and the tempo. The clock must outlive the intern's taps.
    void Init(AbstractRhythmHandler* rhythmHandler, AudioManager* audioManager, int bpm);
    /// Restarts the clock at the tempo and taps every beat from one beat on; the callback runs with
    /// the first tap. With `enableMovement` the arm strokes in time as well.
    void StartPlayingTambourin(bool enableMovement, Callback callback);
    /// The arm's strokes in time with the clock, with the tambourine clip; the taps are untouched.
    void EnableTambourinMovement();
    /// The next scheduled tap plays no sound and stops the animation, ending the chain.
    void StopTappingBeat();
    /// The clock pauses: a click handed to the mixer and not sounded yet is taken back, as the audio
    /// clock runs on through the pause.
    void PauseTappingBeat();
    /// The clock resumes: the click taken back goes on its beat again, which moved with the pause.
    void ResumeTappingBeat();
    /// The clock's delay to its next beat minus 0.2 s.
    float GetTambourinMovementDownDelay();
    /// The tambourine comes up and stays up; the callback runs 1.6 s later.
    void ShowInstrument(Callback callback);
    void HideInstrument();
    /// Stops the current animation where it is.
    void StopMoving();
    void PlayRhythmFromPreparedPosition(int bpm);
    void PlayIdleAnimation();
    void PlayIdleBoredAnimation();
    void MoveIn(Callback callback);
    void MoveOutToRight(Callback callback);
    void MoveOutToLeft(Callback callback);
    void ShowPanicMoves(Callback callback);
    /// The idle animation and the walk in.
    void ShowArrival(Callback callback);

    bool IsTapping() const { return isTapping; }
    int Bpm() const { return bpm; }
    InternAssistantAnimation* GetAnimation() { return Animation(); }

    void OnCreate() override;

private:
    /// The stroke delay m (Algorithms of the tambourine): whether the first tap moves one beat later.
    struct StrokeDelay {
        float delay = 0.0f;
        bool nextBeat = false;
    };
    StrokeDelay ComputeStrokeDelay();
    engine::Routine StrokeAfter(float delay);
    engine::Routine CallbackAfter(float delay, Callback callback);
    engine::Routine TapChain(float firstDelay, uint64_t chainId);
    /// The animation component, taken when created (or at first use, before that).
    InternAssistantAnimation* Animation();
    /// One of the animation's moves; without an animation the flow still goes on at once.
    template <class Move> void PlayMove(Move move, Callback callback);

    engine::Handle<InternAssistantAnimation> internAssistantAnimation;
    AbstractRhythmHandler* rhythmHandler = nullptr;
    engine::Handle<AudioManager> audioManager;
    int bpm = 0;
    bool isTapping = false;
    uint64_t tapChainId = 0;
    // The DSP time of the click handed to the mixer and not yet sounded, or below 0, and the game
    // time of its beat.
    double scheduledClick = -1.0;
    double scheduledBeat = 0.0;
    bool clickHeld = false;
    LogManager& logManager;
};

} // namespace game
