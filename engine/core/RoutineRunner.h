#pragma once
// Runs the routines of every component: resumes them when their wait is over, stops them with
// their owner. One per Engine.

#include "engine/core/BlockPool.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Component;

// What the frame's scan and resume read comes first, in the entry's first 56 bytes: the innermost
// routine, the root's state, the flags and the wait's clock values. (Aligning entries to a cache
// line measured slower: the aligned allocations spread them further apart.)
struct RoutineEntry {
    static void* operator new(std::size_t size) {
        return BlockPool::Shared(BlockPool::Kind::Routines).Allocate(size);
    }
    static void operator delete(void* entry, std::size_t size) noexcept {
        BlockPool::Shared(BlockPool::Kind::Routines).Free(entry, size);
    }

    Routine::Handle current; // innermost routine, the one that waits
    Routine root;
    bool stopped = false;
    bool waitsForPhysics = false; // counted in the runner's physicsWaiters_
    RoutineWait wait;
    uint64_t id = 0;
    Component* owner = nullptr;
    // The owner's other running routines: stopping a component's routines never scans the rest.
    RoutineEntry* prevOfOwner = nullptr;
    RoutineEntry* nextOfOwner = nullptr;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    /// Stops everything (scene teardown).
    void Clear();

    /// Resumes the routines whose frame wait (frames, seconds, predicates) is over.
    void ResumeFrameWaits(uint64_t frame, double gameTime, double unscaledTime);
    /// Resumes the routines waiting for the physics step that has just ended.
    void ResumePhysicsWaits(uint64_t physicsStep);

    size_t Count() const;

    /// Forgets the owner of every routine of this component (the component is being deleted).
    static void ForgetOwner(Component& owner);

private:
    void Resume(RoutineEntry& entry);
    /// Marks the entry stopped, takes it off its owner's list and ends its coroutine unless it runs.
    void MarkStopped(RoutineEntry& entry);
    static void Unlink(RoutineEntry& entry);
    void CountPhysicsWait(RoutineEntry& entry, bool waits);
    void Compact();
    /// True while the entry's coroutine is executing (it may be several levels down the stack).
    bool IsBusy(const RoutineEntry& entry) const;

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::vector<RoutineEntry*> stack_; // routines executing now, innermost last
    uint64_t nextId_ = 1;
    int depth_ = 0;
    bool anyStopped_ = false;   // something for Compact to remove
    size_t physicsWaiters_ = 0; // live routines waiting for a physics step; none skips the scan
};

} // namespace engine
