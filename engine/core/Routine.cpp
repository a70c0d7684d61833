#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.entry != nullptr)
            p.entry->current = Routine::Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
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

void Routine::await_resume() const {
    if (handle_ && handle_.promise().error)
        std::rethrow_exception(handle_.promise().error);
}

void RoutineAwaiter::Suspend(Routine::Handle h, RoutineWait wait) {
    RoutineEntry* entry = h.promise().entry;
    if (entry == nullptr) {
        Log::Error("Routine", "a routine waited without being started through a component");
        return;
    }
    const Engine& e = Engine::Current();
    wait.sinceFrame = e.FrameCount();
    wait.sincePhysicsStep = e.PhysicsStepCount();
    entry->wait = std::move(wait);
    entry->current = h;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.until = Engine::Current().GameTime() + seconds;
    Suspend(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::SecondsRealtime;
    w.until = Engine::Current().UnscaledTime() + seconds;
    Suspend(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    Suspend(h, std::move(w));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::While;
    w.predicate = std::move(predicate);
    Suspend(h, std::move(w));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    Suspend(h, std::move(w));
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::PhysicsStep;
    Suspend(h, std::move(w));
}

} // namespace engine
