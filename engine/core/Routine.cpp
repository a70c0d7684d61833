/*
 * Connects coroutines to the runner's entry for them. Each wait writes its kind, its deadline or
 * predicate and the current frame and physics counts into that entry, then leaves the coroutine
 * suspended for the runner to resume. A nested routine borrows its parent's entry, and control
 * passes straight from parent to child and back, with the entry's current handle following the one
 * that runs.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A nested routine hands control back to its parent, and the entry must follow, or the next
    // resume would hit the finished child. A root has no continuation, so control returns to
    // whoever resumed it.
    if (p.continuation) {
        if (p.entry != nullptr)
            p.entry->current = Routine::Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // Destroying a suspended coroutine also destroys the locals in its frame, including any
        // nested Routine it is awaiting.
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry != nullptr)
        child.entry->current = handle_;
    return handle_;
}

// The child's exception continues in the parent at its co_await, so an uncaught one climbs level
// by level to the root.
void Routine::await_resume() const {
    if (handle_ && handle_.promise().error)
        std::rethrow_exception(handle_.promise().error);
}

namespace {
RoutineEntry* EntryOf(Routine::Handle h) {
    RoutineEntry* entry = h.promise().entry;
    if (entry == nullptr)
        Log::Error("Routine", "a routine waited without being started through a component");
    return entry;
}

// The counts mark when the wait began: one stamped in frame 10 is first checked in frame 11, even
// if its condition already holds.
void Stamp(RoutineEntry& entry, Routine::Handle h, RoutineWait::Kind kind) {
    const Engine& e = Engine::Current();
    entry.wait.kind = kind;
    entry.wait.sinceFrame = e.FrameCount();
    entry.wait.sincePhysicsStep = e.PhysicsStepCount();
    entry.current = h;
}
} // namespace

void RoutineAwaiter::Suspend(Routine::Handle h, RoutineWait::Kind kind, double until) {
    RoutineEntry* entry = EntryOf(h);
    if (entry == nullptr)
        return;
    // The runner cleared the last wait before resuming; a predicate left from one is let go.
    if (entry->wait.HasPredicate())
        entry->wait.predicate = nullptr;
    entry->wait.until = until;
    Stamp(*entry, h, kind);
}

void RoutineAwaiter::Suspend(Routine::Handle h, RoutineWait::Kind kind, std::function<bool()>&& predicate) {
    RoutineEntry* entry = EntryOf(h);
    if (entry == nullptr)
        return;
    entry->wait.predicate = std::move(predicate);
    entry->wait.until = 0.0;
    Stamp(*entry, h, kind);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // At game time 10.0 a wait of 0.5 ends in the first checked frame whose time is at least 10.5.
    // Zero or less still costs one frame.
    Suspend(h, RoutineWait::Kind::Seconds, Engine::Current().GameTime() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::SecondsRealtime, Engine::Current().UnscaledTime() + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Kind::Until, std::move(predicate));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Kind::While, std::move(predicate));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Frame);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::PhysicsStep);
}

} // namespace engine
