#pragma once
// Routines: C++20 coroutines that wait on the frame loop. A routine is started through its
// component (Component::StartRoutine) and may wait with
//   co_await WaitForSeconds{0.5f};          game time (stands still while the time scale is 0)
//   co_await WaitForSecondsRealtime{0.5f};  unscaled time
//   co_await WaitUntil{[&] { return ready; }};
//   co_await WaitWhile{[&] { return busy; }};
//   co_await NextFrame{};
//   co_await NextPhysicsStep{};             resumes right after the next physics step
//   co_await OtherRoutine();                runs a nested routine to its end
// Frame waits are checked once per frame after the update hooks, from the frame after the wait began.
// A coroutine lambda keeps its captures in the lambda object, not in the routine: keep the lambda
// alive as long as the routine (a named local or member), never start `[&]() -> Routine {...}()`.

#include "engine/core/BlockPool.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class RoutineRunner;
struct RoutineEntry;

/// Identifies a started routine; zero is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, SecondsRealtime, Until, While, PhysicsStep };
    Kind kind = Kind::None;
    uint64_t sinceFrame = 0; // frame count when the wait began
    uint64_t sincePhysicsStep = 0;
    double until = 0.0;              // Seconds: game time; SecondsRealtime: unscaled time
    std::function<bool()> predicate; // only Until and While hold one
    bool HasPredicate() const { return kind == Kind::Until || kind == Kind::While; }
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        // Coroutine frames come from the shared BlockPool: a frame resumes them by the thousand.
        static void* operator new(std::size_t size) {
            return BlockPool::Shared(BlockPool::Kind::RoutineFrames).Allocate(size);
        }
        static void operator delete(void* frame, std::size_t size) noexcept {
            BlockPool::Shared(BlockPool::Kind::RoutineFrames).Free(frame, size);
        }

        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it nested, inside the awaiting one.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    Handle handle_;
};

/// Common base of the waits: records the wait on the running routine.
struct RoutineAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}

protected:
    /// A wait on a clock alone: nothing but numbers is written into the routine's entry.
    static void Suspend(Routine::Handle h, RoutineWait::Kind kind, double until = 0.0);
    static void Suspend(Routine::Handle h, RoutineWait::Kind kind, std::function<bool()>&& predicate);
};

struct WaitForSeconds : RoutineAwaiter {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

struct WaitForSecondsRealtime : RoutineAwaiter {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

struct WaitUntil : RoutineAwaiter {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
};

struct WaitWhile : RoutineAwaiter {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h);
};

struct NextFrame : RoutineAwaiter {
    void await_suspend(Routine::Handle h) const;
};

struct NextPhysicsStep : RoutineAwaiter {
    void await_suspend(Routine::Handle h) const;
};

} // namespace engine
