#pragma once
// A timeline of tweens, intervals and callbacks, played as one tween with its own delay, loops,
// time scale and callbacks. Made through Tweens::NewSequence(); filled before it first moves.
//
// Inside a sequence a tween's own delay shifts it on the timeline, its loops play once each (for
// ever counts as once), and its time scale, clock and pause are the sequence's. Its callbacks fire
// as the sequence passes through it. A tween whose target is destroyed stops taking part; the rest
// of the sequence goes on. Callbacks fire while time runs forward through the sequence: in the
// backward half of a yoyo loop the tweens play back and no callback fires.

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class Sequence final : public TweenBuilder<Sequence> {
public:
    Sequence() = default;

    /// Adds the tween at the end of the timeline.
    std::shared_ptr<Sequence> Append(std::shared_ptr<Tween> tween);
    /// Adds the tween at the start time of the last thing added (tween, interval or callback).
    std::shared_ptr<Sequence> Join(std::shared_ptr<Tween> tween);
    /// Adds the tween at `atTime` seconds from the start.
    std::shared_ptr<Sequence> Insert(float atTime, std::shared_ptr<Tween> tween);
    /// Lengthens the timeline by an empty interval.
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    /// Shifts everything later by an empty interval at the start.
    std::shared_ptr<Sequence> PrependInterval(float seconds);
    /// A callback at the end of the timeline (as it is now).
    std::shared_ptr<Sequence> AppendCallback(TweenCallback callback);
    std::shared_ptr<Sequence> InsertCallback(float atTime, TweenCallback callback);

    /// Number of tweens and callbacks on the timeline.
    size_t ElementCount() const { return elements_.size(); }

protected:
    void Startup() override;
    double LoopDuration() const override { return duration_; }
    void Render(double position, bool fire) override;
    void RenderBefore() override;
    void ReleaseResources() override;

private:
    struct Element {
        double at = 0.0;
        double length = 0.0;
        std::shared_ptr<Tween> tween; // null for a callback
        TweenCallback callback;
        double applied = NOT_APPLIED; // tween: local position last shown, BEFORE_START, or NOT_APPLIED
        bool fired = false;           // callback: ran in the current pass
    };
    static constexpr double NOT_APPLIED = -2.0;
    static constexpr double BEFORE_START = -1.0;

    bool CanAdd(const char* what) const;
    void AddTween(double at, std::shared_ptr<Tween> tween);
    void AddCallback(double at, TweenCallback callback);
    /// In-loop time for an outer position in loop `loop` (yoyo loops run backwards).
    double InnerAt(int loop, double position) const;
    /// Moves the in-loop play head to `inner`, forward or back; returns false when interrupted.
    bool MoveInner(double inner, bool fire);
    bool Forward(double inner, bool fire);
    void Backward(double inner);
    /// Puts everything back before its start.
    void Rewind();

    std::vector<Element> elements_;
    double duration_ = 0.0;
    double lastInsert_ = 0.0;
    bool sorted_ = false;
    int loop_ = 0;          // loop the play head is in
    double playhead_ = 0.0; // outer position last shown
    double inner_ = -1.0;   // in-loop position last shown, negative before the first
};

} // namespace engine
