/*
 * Owns an entry for each started routine and drives it from wait to wait. Start runs a routine up
 * to its first wait; the frame and physics passes then resume those whose wait is over. Stopping
 * only marks an entry and ends its coroutine once it is not executing, while the entry itself is
 * erased later by Compact. Since routines may start or stop others while they run, depth_ counts
 * the passes and resumes in progress, and Compact is called only when it is back at zero.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    // An empty or already finished routine gets the "none" handle and no entry.
    if (routine.done())
        return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->current = routine.handle();
    entry->root = std::move(routine);
    entry->root.handle().promise().entry = entry.get();
    RoutineEntry* raw = entry.get();
    raw->nextOfOwner = owner.routines_;
    if (owner.routines_ != nullptr)
        owner.routines_->prevOfOwner = raw;
    owner.routines_ = raw;
    entries_.push_back(std::move(entry));
    // The id is copied before the routine runs: it may finish at once, and Compact then deletes
    // the entry behind raw.
    RoutineHandle handle{raw->id};
    Resume(*raw);
    if (depth_ == 0)
        Compact();
    return handle;
}

void RoutineRunner::Unlink(RoutineEntry& entry) {
    // Without a predecessor the entry is its owner's list head, unless it was already unlinked or
    // its owner forgotten; the head check makes a second call harmless to the list.
    if (entry.prevOfOwner != nullptr)
        entry.prevOfOwner->nextOfOwner = entry.nextOfOwner;
    else if (entry.owner != nullptr && entry.owner->routines_ == &entry)
        entry.owner->routines_ = entry.nextOfOwner;
    if (entry.nextOfOwner != nullptr)
        entry.nextOfOwner->prevOfOwner = entry.prevOfOwner;
    entry.prevOfOwner = nullptr;
    entry.nextOfOwner = nullptr;
}

// Only cuts the links, so that no entry keeps a pointer to the deleted component; it does not stop
// the routines.
void RoutineRunner::ForgetOwner(Component& owner) {
    RoutineEntry* e = owner.routines_;
    owner.routines_ = nullptr;
    while (e != nullptr) {
        RoutineEntry* next = e->nextOfOwner;
        e->owner = nullptr;
        e->prevOfOwner = nullptr;
        e->nextOfOwner = nullptr;
        e = next;
    }
}

// Acts only on a change of the flag, so repeated calls cannot count an entry twice.
void RoutineRunner::CountPhysicsWait(RoutineEntry& entry, bool waits) {
    if (entry.waitsForPhysics == waits)
        return;
    entry.waitsForPhysics = waits;
    if (waits)
        ++physicsWaiters_;
    else
        --physicsWaiters_;
}

void RoutineRunner::MarkStopped(RoutineEntry& entry) {
    CountPhysicsWait(entry, false);
    entry.stopped = true;
    anyStopped_ = true;
    Unlink(entry);
    // Destroying a coroutine that is executing is undefined behaviour, so a busy one is left for
    // Resume to end once control has come back. The entry is marked and unlinked first, because
    // destructors of the coroutine's locals may call into the runner.
    if (!IsBusy(entry))
        entry.root = Routine{};
}

void RoutineRunner::Resume(RoutineEntry& entry) {
    ++depth_;
    stack_.push_back(&entry);
    CountPhysicsWait(entry, false);
    RoutineWait& wait = entry.wait;
    if (wait.HasPredicate())
        wait.predicate = nullptr;
    // The old wait is wiped before resuming because the coroutine writes its next one into the
    // same entry during the call.
    wait.kind = RoutineWait::Kind::None;
    wait.sinceFrame = 0;
    wait.sincePhysicsStep = 0;
    wait.until = 0.0;
    // Resumes the innermost routine, not the root. If it finishes, its parent carries on within
    // this same call.
    entry.current.resume();
    stack_.pop_back();
    --depth_;
    // Counted only now, when it is known whether the routine stopped again at a physics wait.
    CountPhysicsWait(entry, !entry.stopped && entry.wait.kind == RoutineWait::Kind::PhysicsStep);
    if (entry.root.done()) {
        // The promise has caught whatever the root threw, so the failure is logged here and the
        // other routines carry on.
        if (auto error = entry.root.handle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("Routine", std::string("a routine ended with an exception: ") + e.what());
            } catch (...) {
                Log::Error("Routine", "a routine ended with an unknown exception");
            }
        }
        MarkStopped(entry);
    } else if (entry.stopped && !IsBusy(entry)) {
        entry.root = Routine{}; // stopped while it ran
    }
}

bool RoutineRunner::IsBusy(const RoutineEntry& entry) const {
    return std::find(stack_.begin(), stack_.end(), &entry) != stack_.end();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle)
        return;
    for (auto& e : entries_) {
        if (e->id == handle.id) {
            // A stopped entry can linger until the next Compact, so a repeated Stop finds it and
            // does nothing.
            if (!e->stopped)
                MarkStopped(*e);
            return;
        }
    }
}

void RoutineRunner::StopAll(const Component& owner) {
    // MarkStopped unlinks the head, so the loop ends when the list is empty. Reading the head
    // afresh also copes with a coroutine's destructors stopping its siblings.
    while (RoutineEntry* e = owner.routines_)
        MarkStopped(*e);
}

void RoutineRunner::Clear() {
    for (auto& e : entries_)
        if (!e->stopped)
            MarkStopped(*e);
    if (depth_ == 0)
        Compact();
}

void RoutineRunner::ResumeFrameWaits(uint64_t frame, double gameTime, double unscaledTime) {
    // Each entry is fetched a few places ahead, and the coroutine frame of one that waits for the
    // next frame: with many routines neither is in any cache.
    constexpr size_t AHEAD = 8;
    // Holds off Compact, so that nothing resumed below can erase entries and shift the indices.
    ++depth_;
    // Routines started during the pass are appended beyond n and have already run to their first
    // wait. The vector may reallocate, but entries are held by pointer, so references to them stay
    // valid.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // At i = 0 this fetches entry 16, while the block below reads entry 8, which was itself
        // fetched eight steps earlier once the loop is under way.
        if (i + 2 * AHEAD < n) {
            // All the scan reads lie in the entry's first 56 bytes, which may straddle two lines.
            const char* far = reinterpret_cast<const char*>(entries_[i + 2 * AHEAD].get());
            __builtin_prefetch(far);
            __builtin_prefetch(far + 55);
        }
        if (i + AHEAD < n) {
            // The frame of one that will resume, and its owner's own fields, which a routine's
            // body mostly works on.
            const RoutineEntry& ahead = *entries_[i + AHEAD];
            if (!ahead.stopped && ahead.wait.kind == RoutineWait::Kind::Frame) {
                __builtin_prefetch(ahead.current.address());
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.owner) + sizeof(Component));
            }
        }
        RoutineEntry& e = *entries_[i];
        if (e.stopped)
            continue;
        const RoutineWait& w = e.wait;
        if (frame <= w.sinceFrame)
            continue;
        bool ready = false;
        switch (w.kind) {
        case RoutineWait::Kind::Frame:
            ready = true;
            break;
        case RoutineWait::Kind::Seconds:
            ready = gameTime >= w.until;
            break;
        case RoutineWait::Kind::SecondsRealtime:
            ready = unscaledTime >= w.until;
            break;
        case RoutineWait::Kind::Until:
            // An empty predicate never ends an Until wait, but ends a While wait at its first
            // check.
            ready = w.predicate && w.predicate();
            break;
        case RoutineWait::Kind::While:
            ready = !w.predicate || !w.predicate();
            break;
        // Physics waits are not handled here; ResumePhysicsWaits has its own pass for them.
        default:
            break;
        }
        // A predicate may have stopped this routine.
        if (ready && !e.stopped)
            Resume(e);
    }
    --depth_;
    if (depth_ == 0)
        Compact();
}

void RoutineRunner::ResumePhysicsWaits(uint64_t physicsStep) {
    if (physicsWaiters_ == 0)
        return;
    ++depth_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        // A wait stamped at step 5 needs step 6 or later, so one that begins after a step has been
        // counted does not end on that same step.
        if (!e.stopped && e.wait.kind == RoutineWait::Kind::PhysicsStep &&
            physicsStep > e.wait.sincePhysicsStep)
            Resume(e);
    }
    --depth_;
    if (depth_ == 0)
        Compact();
}

size_t RoutineRunner::Count() const {
    // Stopped entries may still be in the list, so its size would be too high.
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::Compact() {
    // Starting routines one by one must stay linear: nothing to remove, nothing scanned.
    if (!anyStopped_)
        return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->stopped && e->root.done(); }),
                   entries_.end());
    // A stopped entry whose coroutine has not ended is kept, so the flag is worked out again and a
    // later call can remove it.
    anyStopped_ = std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped; });
}

} // namespace engine
