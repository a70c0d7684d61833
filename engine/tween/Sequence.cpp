/*
 * Plays tweens and callbacks along one timeline that can loop or yoyo. The building calls place
 * elements and stretch the duration; Startup then sorts them by start time, which Forward relies
 * on. Render turns a position counted over all loops into a loop number and a position inside that
 * loop, and MoveInner brings the elements there. User callbacks can interrupt a move at almost any
 * point, so the moving code checks for that before it touches its elements again.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Passes one frame may run before whole loops are skipped (a tiny loop after a long stall).
constexpr int MAX_PASSES_PER_MOVE = 64;
} // namespace

// Elements are sorted only once, and a parent sequence has already stored this one's length, so a
// late addition would break the order or outgrow its slot.
bool Sequence::CanAdd(const char* what) const {
    if (killed_ || started_ || nested_) {
        Log::Error("Tween", std::string(what) + " ignored: the sequence is " +
                                (killed_    ? "killed"
                                 : started_ ? "already playing"
                                            : "inside another sequence"));
        return false;
    }
    return true;
}

void Sequence::AddTween(double at, std::shared_ptr<Tween> tween) {
    if (!CanAdd("adding a tween"))
        return;
    const char* problem = nullptr;
    if (!tween)
        problem = "no tween";
    else if (tween.get() == this)
        problem = "the sequence itself";
    else if (tween->killed_)
        problem = "a killed tween";
    else if (tween->nested_)
        problem = "a tween already in a sequence";
    else if (tween->started_ || tween->startFired_ || tween->position_ > 0.0)
        problem = "a tween that has already started";
    if (problem != nullptr) {
        Log::Error("Tween", std::string("a sequence cannot take ") + problem);
        return;
    }
    // Comes before the loop count, delay and length are read, so those are taken from the prepared
    // tween.
    tween->PrepareForSequence();
    // Settled before FullDuration is read, so the stored length covers a single pass.
    if (tween->loops_ < 0) {
        Log::Warning("Tween", "a tween looping for ever plays once inside a sequence");
        tween->loops_ = 1;
    }
    // Keeps the tween out of a second sequence and, if it is a sequence itself, closes it to
    // additions.
    tween->nested_ = true;
    TweenRunner::NoteRemoval();
    if (at < 0.0)
        at = 0.0;
    Element e;
    // The delay becomes part of the start: inserted at 1 with delay 0.5 and length 2, the tween
    // runs from 1.5 to 3.5.
    e.at = at + tween->delay_;
    e.length = tween->FullDuration();
    e.tween = std::move(tween);
    duration_ = std::max(duration_, e.at + e.length);
    // Without the delay, so a joined tween counts its own delay from the same moment.
    lastInsert_ = at;
    elements_.push_back(std::move(e));
}

void Sequence::AddCallback(double at, TweenCallback callback) {
    if (!CanAdd("adding a callback"))
        return;
    if (at < 0.0)
        at = 0.0;
    Element e;
    e.at = at;
    e.callback = std::move(callback);
    duration_ = std::max(duration_, at);
    lastInsert_ = at;
    elements_.push_back(std::move(e));
}

// Like the other building calls, returns the sequence even when the element was refused, so a
// chain carries on without it.
std::shared_ptr<Sequence> Sequence::Append(std::shared_ptr<Tween> tween) {
    AddTween(duration_, std::move(tween));
    return Me();
}

std::shared_ptr<Sequence> Sequence::Join(std::shared_ptr<Tween> tween) {
    AddTween(lastInsert_, std::move(tween));
    return Me();
}

std::shared_ptr<Sequence> Sequence::Insert(float atTime, std::shared_ptr<Tween> tween) {
    AddTween(atTime, std::move(tween));
    return Me();
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    if (CanAdd("an interval")) {
        // A Join after the interval starts with it, not after it: after a 2 s tween and a 1 s
        // interval it lands at 2, while Append lands at 3.
        lastInsert_ = duration_;
        duration_ += seconds > 0.0f ? seconds : 0.0f;
    }
    return Me();
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
    if (CanAdd("an interval")) {
        const double d = seconds > 0.0f ? seconds : 0.0f;
        for (Element& e : elements_)
            e.at += d;
        duration_ += d;
        lastInsert_ = 0.0;
    }
    return Me();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(TweenCallback callback) {
    AddCallback(duration_, std::move(callback));
    return Me();
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float atTime, TweenCallback callback) {
    AddCallback(atTime, std::move(callback));
    return Me();
}

void Sequence::Startup() {
    if (sorted_)
        return;
    // By start time; what was added first goes first among equals.
    std::stable_sort(elements_.begin(), elements_.end(),
                     [](const Element& a, const Element& b) { return a.at < b.at; });
    sorted_ = true;
}

// With a duration of 2, position 2.5 in loop 1 is 0.5, or 1.5 under yoyo, where odd loops run from
// the end to the start.
double Sequence::InnerAt(int loop, double position) const {
    double local = position - loop * duration_;
    if (local < 0.0)
        local = 0.0;
    if (local > duration_)
        local = duration_;
    return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - local : local;
}

bool Sequence::MoveInner(double inner, bool fire) {
    // An equal position counts as forward, so elements that start exactly there are still run.
    if (inner >= inner_)
        return Forward(inner, fire);
    Backward(inner);
    return !killed_;
}

// Returns false when interrupted, leaving inner_ as it was.
bool Sequence::Forward(double inner, bool fire) {
    const uint32_t generation = generation_;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& e = elements_[i];
        if (inner < e.at)
            break; // sorted: nothing further has begun
        if (e.tween) {
            // Held at the length once the tween is over, so it is sought to its end once and then
            // skipped as unchanged.
            const double local = std::min(inner - e.at, e.length);
            if (e.applied != local) {
                // Recorded before the seek, as is fired before its callback: user code may run in
                // between, and ReleaseResources empties elements_, so e must not be used after an
                // interruption.
                e.applied = local;
                e.tween->SeekInSequence(local, fire);
                if (Interrupted(generation))
                    return false;
            }
        } else if (!e.fired) {
            e.fired = true;
            if (fire) {
                Fire(e.callback);
                if (Interrupted(generation))
                    return false;
            }
        }
    }
    inner_ = inner;
    return true;
}

void Sequence::Backward(double inner) {
    // Last to first, so where two tweens set the same value the earlier one has the final say.
    for (size_t i = elements_.size(); i-- > 0;) {
        Element& e = elements_[i];
        if (e.tween) {
            if (e.applied == NOT_APPLIED)
                continue;
            const double local = inner < e.at ? BEFORE_START : std::min(inner - e.at, e.length);
            if (e.applied != local) {
                e.applied = local;
                e.tween->SeekInSequence(local, false);
            }
        } else if (inner <= e.at) {
            // Rearms the callback without running it. Equality counts so that a callback at 0 is
            // ready again after a yoyo pass ends at 0.
            e.fired = false;
        }
    }
    inner_ = inner;
}

void Sequence::Rewind() {
    Backward(BEFORE_START);
}

void Sequence::Render(double position, bool fire) {
    const double loop = duration_;
    // Without a length the loop below would never get past a loop end, and the division would be
    // by zero. The elements run once, whatever the loop count.
    if (!(loop > 0.0)) {
        // An instant timeline: everything happens on the first move.
        if (position >= playhead_)
            Forward(0.0, fire);
        playhead_ = position;
        return;
    }
    const uint32_t generation = generation_;
    if (position >= playhead_) {
        int passes = 0;
        while (true) {
            // With a duration of 2, a move from 0 to 5 finishes the passes ending at 2 and 4, then
            // goes to 1 in the third.
            const double loopEnd = (loop_ + 1) * loop;
            // The last loop stays at its end instead of wrapping; a loop count of zero or less has
            // no last loop.
            const bool last = loops_ > 0 && loop_ >= loops_ - 1;
            if (position < loopEnd || last) {
                if (!MoveInner(InnerAt(loop_, std::min(position, loopEnd)), fire))
                    return;
                break;
            }
            if (!MoveInner(InnerAt(loop_, loopEnd), fire))
                return;
            ++loop_;
            // A yoyo pass begins where the previous one ended, so only a restarting loop is
            // rewound.
            if (loopType_ != LoopType::Yoyo)
                Rewind();
            if (++passes >= MAX_PASSES_PER_MOVE) {
                // With a duration of 0.5 and position 100, loop_ jumps from 64 to 200; the
                // callbacks of the passes between do not fire.
                int target = static_cast<int>(std::floor(position / loop));
                if (loops_ > 0 && target > loops_ - 1)
                    target = loops_ - 1;
                if (target > loop_) {
                    loop_ = target;
                    // A yoyo play head enters that loop at its beginning, which depends on its parity.
                    if (loopType_ == LoopType::Yoyo)
                        MoveInner(InnerAt(loop_, loop_ * loop), false);
                }
            }
            if (Interrupted(generation))
                return;
        }
    } else {
        // Backward in time: only under a yoyo parent, silently.
        while (true) {
            const double loopStart = loop_ * loop;
            if (position >= loopStart || loop_ == 0) {
                MoveInner(InnerAt(loop_, std::max(position, loopStart)), false);
                break;
            }
            // Finishes this loop at its beginning before stepping into the one before it; a
            // restarting loop must then jump to its end, where that earlier pass stopped.
            MoveInner(InnerAt(loop_, loopStart), false);
            --loop_;
            if (loopType_ != LoopType::Yoyo)
                MoveInner(loop, false);
        }
    }
    playhead_ = position;
}

void Sequence::RenderBefore() {
    // Comes with both counters reset, so the next Render plays forward from the first loop.
    Rewind();
    loop_ = 0;
    playhead_ = 0.0;
}

void Sequence::ReleaseResources() {
    Tween::ReleaseResources();
    for (Element& e : elements_) {
        if (e.tween) {
            // The nested tweens end with the sequence; clearing the list afterwards also lets go
            // of them and of the callbacks.
            e.tween->MarkKilled();
            e.tween->ReleaseResources();
        }
    }
    elements_.clear();
}

} // namespace engine
