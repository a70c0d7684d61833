#pragma once
// The engine system that owns and advances every tween, in the AfterRoutines stage: game-time
// tweens by the frame's scaled delta (Time::deltaTime(), which already carries Time::timeScale()),
// real-time ones by the unscaled delta. Add one to each engine that plays tweens:
//   engine.AddSystem(std::make_unique<TweenRunner>());
// Tweens killed during a frame (also from another tween's callback) are dropped after it; a tween
// made or restarted during frame N first moves in frame N + 1. Steady frames allocate nothing.

#include "engine/core/EngineSystem.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;
class Tween;

class TweenRunner final : public EngineSystem {
public:
    TweenRunner();
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// The current engine's runner; throws std::logic_error when the engine has none.
    static TweenRunner& Instance();
    /// The current engine's runner, or null (also with no engine).
    static TweenRunner* Find();

    /// Takes a new top-level tween.
    void Add(std::shared_ptr<Tween> tween);

    void AfterRoutines() override;
    /// Moves every tween; AfterRoutines passes the engine's clocks and frame count.
    void Advance(float scaledDelta, float unscaledDelta, uint64_t frame);

    /// Kills every tween (completing each first when asked); returns how many.
    int KillAll(bool complete = false);
    /// Kills every tween linked to the target; returns how many. Tweens inside sequences go
    /// with their sequence.
    int Kill(const Object* target, bool complete = false);
    /// Tweens and sequences alive at the top level (a sequence counts once with its contents).
    size_t ActiveCount() const;

    /// A tween was killed or taken into a sequence: the next compaction has work (none is skipped).
    static void NoteRemoval();

private:
    void Compact();

    std::vector<std::shared_ptr<Tween>> tweens_;
    uint64_t seenRemovals_ = 0;
    static std::atomic<uint64_t> removals_;    // over every engine: at worst a needless pass
    std::vector<std::shared_ptr<Tween>> dead_; // reused between frames
};

} // namespace engine
