/*
 * Carries the timing state shared by single-value tweens and sequences. At the top level the
 * runner calls Advance, which turns clock time into play time, spends the delay and passes the
 * rest to GotoPosition; that clamps the position, has the subclass render it and fires the
 * callbacks. A tween inside a sequence ignores Advance and is moved through SeekInSequence
 * instead. A callback may kill, restart or complete the tween that is running it, so GotoPosition
 * compares generation_ after each one and stops when it has changed.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

#include <cmath>
#include <exception>
#include <string>

namespace engine {

Tween::~Tween() = default;

double Tween::FullDuration() const {
    // An infinite length keeps the clamp and the end test in GotoPosition from stopping an endless
    // tween.
    if (loops_ < 0)
        return std::numeric_limits<double>::infinity();
    return LoopDuration() * loops_;
}

int Tween::CompletedLoops() const {
    // Taken from the flag because a zero-length loop leaves nothing to divide by and would report
    // 0 below.
    if (complete_ && loops_ > 0)
        return loops_;
    double loop = LoopDuration();
    if (!(loop > 0.0))
        return 0;
    // With loops of 0.5 s and a position of 1.25 s, floor(2.5) gives 2 finished loops.
    int done = static_cast<int>(std::floor(position_ / loop));
    return loops_ > 0 && done > loops_ ? loops_ : done;
}

void Tween::Fire(TweenCallback& slot) {
    if (!slot)
        return;
    // Moved out while it runs, so that a callback may replace itself without destroying the
    // function being executed; moving never allocates.
    TweenCallback callback = std::move(slot);
    // A moved-from std::function has an unspecified state; clearing it makes the test after the
    // call reliable.
    slot = nullptr;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("Tween", std::string("a tween callback threw: ") + e.what());
    } catch (...) {
        Log::Error("Tween", "a tween callback threw an unknown exception");
    }
    if (!slot)
        slot = std::move(callback);
}

bool Tween::CheckTargetLost() {
    // hasTarget_ tells a tween that never had a target from one whose target has gone, as both
    // have an empty handle.
    if (hasTarget_ && !target_) {
        MarkKilled();
        return true;
    }
    return false;
}

// Only marks the tween: the raised removal count makes the runner's next Compact drop it from the
// list and release its resources.
void Tween::MarkKilled() {
    killed_ = true;
    TweenRunner::NoteRemoval();
    ++generation_;
}

void Tween::ReleaseResources() {
    // The slots stay: a callback under way still has its own to put back.
    if (callbacks_) {
        callbacks_->onStart = nullptr;
        callbacks_->onUpdate = nullptr;
        callbacks_->onComplete = nullptr;
    }
    target_.Reset();
}

Tween::Callbacks& Tween::callbacks() {
    if (!callbacks_)
        callbacks_ = std::make_unique<Callbacks>();
    return *callbacks_;
}

void Tween::Advance(double delta) {
    if (killed_ || paused_ || complete_ || nested_)
        return;
    if (CheckTargetLost())
        return;
    double dt = delta * timeScale_;
    // A stopped clock neither starts a tween nor calls its OnUpdate.
    if (!(dt > 0.0))
        return;
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_)
            return;
        // Time beyond the delay is played, not lost: with a 0.2 s delay, 0.19 s waited and a 0.03
        // s step, 0.02 s goes into the first move.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
        delayDone_ = true;
    }
    GotoPosition(position_ + dt);
}

void Tween::GotoPosition(double position, bool forceComplete) {
    const uint32_t generation = generation_;
    // started_ survives Restart while startFired_ is cleared by it, so a replay repeats OnStart
    // but not Startup.
    if (!started_) {
        started_ = true;
        Startup();
    }
    if (!startFired_) {
        startFired_ = true;
        if (callbacks_) {
            Fire(callbacks_->onStart);
            if (Interrupted(generation))
                return;
        }
    }
    // Read only now, since Startup may settle the loop length and OnStart may change the loop
    // count.
    const double full = FullDuration();
    if (position > full)
        position = full;
    if (position < 0.0)
        position = 0.0;
    position_ = position;
    Render(position, true);
    if (Interrupted(generation))
        return;
    if (callbacks_) {
        Fire(callbacks_->onUpdate);
        if (Interrupted(generation))
            return;
    }
    // forceComplete ends the tween even if OnStart has lengthened it since Complete chose the
    // position.
    if ((position >= full || forceComplete) && !complete_) {
        complete_ = true;
        if (callbacks_) {
            Fire(callbacks_->onComplete);
            // A Restart made in OnComplete ends the move here, before auto-kill could remove the
            // replaying tween.
            if (Interrupted(generation))
                return;
        }
        if (autoKill_ && !nested_)
            MarkKilled();
    }
}

void Tween::SeekInSequence(double local, bool fire) {
    if (killed_)
        return;
    if (CheckTargetLost())
        return;
    // Before its start the tween is reset for another pass; without Startup there are no start
    // values to show.
    if (local < 0.0) {
        if (started_)
            RenderBefore();
        position_ = 0.0;
        complete_ = false;
        startFired_ = false;
        return;
    }
    if (fire) {
        GotoPosition(local);
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
    }
    const double full = FullDuration();
    if (local > full)
        local = full;
    position_ = local;
    Render(local, false);
    // Set both ways, so that moving back below the end lets a later forward pass fire OnComplete
    // again.
    complete_ = local >= full;
    if (local <= 0.0)
        startFired_ = false;
}

void Tween::Kill(bool complete) {
    if (killed_)
        return;
    if (complete && !nested_ && !complete_)
        Complete();
    // Complete may already have killed the tween through auto-kill, so the flag is tested again.
    if (!killed_)
        MarkKilled();
}

void Tween::Complete() {
    if (killed_ || nested_ || complete_)
        return;
    if (CheckTargetLost())
        return;
    ++generation_;
    if (!started_) {
        started_ = true;
        Startup();
    }
    if (loops_ < 0) {
        // For ever ends with the loop under way.
        double loop = LoopDuration();
        // The count must become finite before FullDuration is used as a position: at 5 s with 2 s
        // loops, floor(2.5) + 1 gives 3 loops, ending at 6 s.
        loops_ = loop > 0.0 ? static_cast<int>(std::floor(position_ / loop)) + 1 : 1;
    }
    delayDone_ = true;
    delayElapsed_ = delay_;
    GotoPosition(FullDuration(), true);
}

void Tween::Restart(bool includeDelay) {
    if (killed_ || nested_)
        return;
    if (CheckTargetLost())
        return;
    ++generation_;
    if (started_)
        RenderBefore();
    position_ = 0.0;
    complete_ = false;
    startFired_ = false;
    paused_ = false;
    delayElapsed_ = 0.0;
    delayDone_ = !includeDelay;
    // The runner skips a tween whose holdFrame_ is the current frame, so one restarted by an
    // earlier tween's callback does not move later in the same pass.
    if (Engine::HasCurrent())
        holdFrame_ = Engine::Current().FrameCount();
}

void Tween::Pause() {
    if (!killed_ && !nested_)
        paused_ = true;
}

void Tween::Play() {
    if (!killed_ && !nested_)
        paused_ = false;
}

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
    if (nested_)
        Log::Warning("Tween", "SetDelay on a tween already in a sequence is ignored");
    else
        delay_ = seconds > 0.0f ? seconds : 0.0f;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLoops(int loops, LoopType type) {
    if (nested_) {
        Log::Warning("Tween", "SetLoops on a tween already in a sequence is ignored");
    } else {
        // Any negative count is stored as -1 and 0 as 1, so loops_ is never 0.
        loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        loopType_ = type;
    }
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetTimeScale(float scale) {
    // Negative and NaN scales also become 0, which Advance treats as a stopped clock.
    timeScale_ = scale > 0.0f ? scale : 0.0f;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetRealTime(bool realTime) {
    realTime_ = realTime;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetTarget(Object* target) {
    target_ = Handle<Object>(target);
    hasTarget_ = target != nullptr;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnStart(TweenCallback callback) {
    callbacks().onStart = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnUpdate(TweenCallback callback) {
    callbacks().onUpdate = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnComplete(TweenCallback callback) {
    callbacks().onComplete = std::move(callback);
    return shared_from_this();
}

} // namespace engine
