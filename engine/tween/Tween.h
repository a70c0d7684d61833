#pragma once
// Base of every tween: a Tweener drives one value, a Sequence lays tweens and callbacks out on a
// timeline. Both share the timing (delay, loops, time scale, game or real time), the callbacks and
// the controls. Tweens are made through Tweens (Tweens.h) and live in the TweenRunner; callers
// keep shared pointers, and every call on a tween that has been killed does nothing.
//
// Timing. A tween made during frame N first moves in frame N + 1, like a routine's wait (also
// when it is made inside another tween's callback); Restart holds it the same way. It then waits
// its delay, starts (OnStart; a value tween reads its start value now), and plays its loops; each
// frame it moves it calls OnUpdate, and OnComplete once after the last loop. Completed tweens are
// killed unless SetAutoKill(false). A tween linked to a target object (SetTarget; the transform
// builders link it to the transform's object) is killed without callbacks once that object is
// destroyed.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace engine {

class Sequence;
class TweenRunner;

/// How a tween with several loops plays each loop after the first.
enum class LoopType {
    /// Every loop from the start to the end.
    Restart,
    /// Odd loops from the end back to the start (the ease played in reverse).
    Yoyo,
    /// Every loop carries on from where the previous one ended (value tweens; sequences restart).
    Incremental,
};

using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Controls. On a tween inside a sequence only Kill acts (the tween then stops taking part);
    // the sequence controls the rest.

    /// Kills the tween; with `complete`, it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end (the end of the current loop for infinite loops) and calls OnComplete
    /// (and OnStart first if it had not started). A sequence runs every callback left on the way.
    void Complete();
    /// Back to the start values, then plays again from the start, with the delay when asked.
    /// OnStart and OnComplete fire again. Does nothing once killed.
    void Restart(bool includeDelay = true);
    void Pause();
    void Play();

    /// Not killed.
    bool IsActive() const { return !killed_; }
    /// Active, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsInSequence() const { return nested_; }
    /// OnStart has run since the last start or restart.
    bool HasStarted() const { return startFired_; }

    /// Seconds before the start.
    float Delay() const { return delay_; }
    /// Seconds of one loop; a speed-based tween knows it once started.
    float Duration() const { return static_cast<float>(LoopDuration()); }
    /// Loop count, -1 for ever.
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    int CompletedLoops() const;
    /// Seconds played since the start, without the delay.
    double Elapsed() const { return position_; }
    float TimeScale() const { return timeScale_; }
    bool IsRealTime() const { return realTime_; }
    bool AutoKill() const { return autoKill_; }
    /// The linked object, null when there is none or it has been destroyed.
    Object* Target() const { return target_.Get(); }

    // Settings. Tweener and Sequence offer the same setters returning their own type.

    /// Seconds to wait before the start (counted in the tween's own time).
    std::shared_ptr<Tween> SetDelay(float seconds);
    /// `loops` 1 plays once, -1 plays for ever (a tween in a sequence plays its loops once each).
    std::shared_ptr<Tween> SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Multiplies the frame time this tween receives; 0 holds it. A sequence's scale applies to
    /// everything in it.
    std::shared_ptr<Tween> SetTimeScale(float scale);
    /// Real (unscaled) time instead of game time, so it runs on while Time::timeScale() is 0.
    std::shared_ptr<Tween> SetRealTime(bool realTime = true);
    std::shared_ptr<Tween> SetAutoKill(bool autoKill);
    /// Links the tween to an object (game object or component): it dies silently with it.
    std::shared_ptr<Tween> SetTarget(Object* target);
    std::shared_ptr<Tween> OnStart(TweenCallback callback);
    std::shared_ptr<Tween> OnUpdate(TweenCallback callback);
    std::shared_ptr<Tween> OnComplete(TweenCallback callback);

protected:
    Tween() = default;

    /// Called once, when the tween first starts (value tweens read their start value).
    virtual void Startup() = 0;
    /// Seconds of one loop.
    virtual double LoopDuration() const = 0;
    /// Shows the state at `position` (seconds since the start, within the full duration).
    /// `fire` is false when the callbacks of a sequence must stay silent.
    virtual void Render(double position, bool fire) = 0;
    /// Shows the state before the start (the start values), once started at least once.
    virtual void RenderBefore() = 0;
    /// Called when the tween is put in a sequence: its length must be known from now on.
    virtual void PrepareForSequence() {}
    /// Drops callbacks, accessors and children once the tween is dead (breaks capture cycles).
    virtual void ReleaseResources();

    double FullDuration() const;
    /// True when the tween must stop: killed, or restarted or completed by a callback.
    bool Interrupted(uint32_t generation) const { return killed_ || generation_ != generation; }
    /// Runs a callback; an exception is logged, never let through the frame loop.
    static void Fire(TweenCallback& slot);
    /// Kills without callbacks when the linked object is gone; returns whether it did.
    bool CheckTargetLost();
    void MarkKilled();

    /// Moves a top-level tween by `delta` seconds of its clock (before its time scale).
    void Advance(double delta);
    /// Goes to `position` with the callbacks: OnStart on the first move, OnUpdate, OnComplete at the end.
    void GotoPosition(double position, bool forceComplete = false);
    /// Moves a tween inside a sequence to a local position; negative means before its start.
    void SeekInSequence(double local, bool fire);

    // What every frame's move reads comes first, beside the subclass's own moving parts; the
    // callbacks, set on few tweens and read only when present, live apart.
    bool killed_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool nested_ = false;
    bool hasTarget_ = false;
    bool delayDone_ = false;
    bool realTime_ = false;
    bool started_ = false;    // Startup ran
    bool startFired_ = false; // OnStart ran for the current play-through
    bool autoKill_ = true;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;
    float timeScale_ = 1.0f;
    float delay_ = 0.0f;
    uint32_t generation_ = 0; // bumped by Restart, Complete and Kill: stops a move under way
    double position_ = 0.0;
    double delayElapsed_ = 0.0;
    uint64_t holdFrame_ = std::numeric_limits<uint64_t>::max(); // frame in which it must not move
    Handle<Object> target_;
    struct Callbacks {
        TweenCallback onStart;
        TweenCallback onUpdate;
        TweenCallback onComplete;
    };
    std::unique_ptr<Callbacks> callbacks_; // made by the first callback set
    Callbacks& callbacks();

private:
    friend class Sequence;
    friend class TweenRunner;
};

/// The settings of Tween, returning the concrete type so that calls chain:
/// `Tweens::MoveLocal(t, {0, 1, 0}, 0.5f)->SetEase(Ease::OutBack)->SetDelay(0.2f)->OnComplete(...)`.
template <class Self> class TweenBuilder : public Tween {
public:
    std::shared_ptr<Self> SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return Me();
    }
    std::shared_ptr<Self> SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return Me();
    }
    std::shared_ptr<Self> SetTimeScale(float scale) {
        Tween::SetTimeScale(scale);
        return Me();
    }
    std::shared_ptr<Self> SetRealTime(bool realTime = true) {
        Tween::SetRealTime(realTime);
        return Me();
    }
    std::shared_ptr<Self> SetAutoKill(bool autoKill) {
        Tween::SetAutoKill(autoKill);
        return Me();
    }
    std::shared_ptr<Self> SetTarget(Object* target) {
        Tween::SetTarget(target);
        return Me();
    }
    std::shared_ptr<Self> OnStart(TweenCallback callback) {
        Tween::OnStart(std::move(callback));
        return Me();
    }
    std::shared_ptr<Self> OnUpdate(TweenCallback callback) {
        Tween::OnUpdate(std::move(callback));
        return Me();
    }
    std::shared_ptr<Self> OnComplete(TweenCallback callback) {
        Tween::OnComplete(std::move(callback));
        return Me();
    }

protected:
    std::shared_ptr<Self> Me() { return std::static_pointer_cast<Self>(shared_from_this()); }
};

} // namespace engine
