#include "engine/tween/TweenRunner.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <stdexcept>

namespace engine {

TweenRunner::TweenRunner() {
    tweens_.reserve(128);
    dead_.reserve(32);
}

TweenRunner::~TweenRunner() {
    std::vector<std::shared_ptr<Tween>> all;
    all.swap(tweens_);
    for (auto& t : all) {
        t->MarkKilled();
        t->ReleaseResources();
    }
}

TweenRunner* TweenRunner::Find() {
    if (!Engine::HasCurrent())
        return nullptr;
    return Engine::Current().GetSystem<TweenRunner>();
}

TweenRunner& TweenRunner::Instance() {
    TweenRunner* runner = Find();
    if (runner == nullptr)
        throw std::logic_error(Engine::HasCurrent() ? "tweens need a TweenRunner: add one with "
                                                      "engine.AddSystem(std::make_unique<TweenRunner>())"
                                                    : "tweens need a running engine with a TweenRunner");
    return *runner;
}

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    if (!tween)
        return;
    tween->holdFrame_ = Engine::HasCurrent() ? Engine::Current().FrameCount() : 0;
    tweens_.push_back(std::move(tween));
}

void TweenRunner::AfterRoutines() {
    Engine& engine = Engine::Current();
    Advance(engine.DeltaTime(), engine.UnscaledDeltaTime(), engine.FrameCount());
}

void TweenRunner::Advance(float scaledDelta, float unscaledDelta, uint64_t frame) {
    // Tweens added by callbacks land after `n` and wait for the next frame.
    // With many tweens none is in a cache: each one, its target's life record and the target are
    // fetched in stages a few places ahead, so that their misses overlap.
    constexpr size_t AHEAD = 8;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 3 * AHEAD < n) {
            // A tweener's moving parts lie within its first 200 bytes (its setter ends there).
            const char* far = reinterpret_cast<const char*>(tweens_[i + 3 * AHEAD].get());
            __builtin_prefetch(far);
            __builtin_prefetch(far + 64);
            __builtin_prefetch(far + 128);
            __builtin_prefetch(far + 199);
        }
        if (i + 2 * AHEAD < n)
            __builtin_prefetch(tweens_[i + 2 * AHEAD]->target_.LifeAddress());
        if (i + AHEAD < n) {
            // Past a target's own header: a game object's transform, where most tweens write, lies
            // within its bytes 64 to 144, wherever the object starts in a line.
            if (Object* target = tweens_[i + AHEAD]->target_.Get()) {
                __builtin_prefetch(reinterpret_cast<const char*>(target) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(target) + 128);
            }
        }
        Tween* t = tweens_[i].get();
        if (t->holdFrame_ == frame)
            continue;
        t->Advance(t->realTime_ ? unscaledDelta : scaledDelta);
    }
    Compact();
}

std::atomic<uint64_t> TweenRunner::removals_{0};

void TweenRunner::NoteRemoval() {
    removals_.fetch_add(1, std::memory_order_relaxed);
}

void TweenRunner::Compact() {
    // Steady frames remove nothing: no second pass over every tween.
    const uint64_t removals = removals_.load(std::memory_order_relaxed);
    if (removals == seenRemovals_)
        return;
    seenRemovals_ = removals;
    size_t out = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween>& t = tweens_[i];
        if (t->killed_)
            dead_.push_back(std::move(t));
        else if (t->nested_)
            t.reset(); // its sequence holds it now
        else if (out != i)
            tweens_[out++] = std::move(t);
        else
            ++out;
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(out), tweens_.end());
    // Released after the list is whole again: a capture's destructor may make a tween.
    for (auto& t : dead_)
        t->ReleaseResources();
    dead_.clear();
}

int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (t->killed_ || t->nested_)
            continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::Kill(const Object* target, bool complete) {
    if (target == nullptr)
        return 0;
    int killed = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (t->killed_ || t->nested_ || t->target_.Get() != target)
            continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

size_t TweenRunner::ActiveCount() const {
    size_t count = 0;
    for (const auto& t : tweens_)
        if (!t->killed_ && !t->nested_)
            ++count;
    return count;
}

} // namespace engine
