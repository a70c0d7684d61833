#pragma once
// A tween that drives one value (float, 2D or 3D vector, colour) through a getter and a setter:
// from the value read at its start to an end value, along an ease; or a punch around the start
// value; or along a Catmull-Rom path that begins at the start value. Made through Tweens.

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Tweener final : public TweenBuilder<Tweener> {
public:
    /// The tweened value as up to four floats (x, y, z or r, g, b, a); `size` of them are used.
    struct Value {
        std::array<float, 4> v{};
    };
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    enum class Kind { Lerp, Punch, Path };

    /// From the getter's value at the start to `end` in `duration` seconds.
    static std::shared_ptr<Tweener> MakeLerp(int size, Getter getter, Setter setter, Value end,
                                             float duration);
    /// Out to start + `punch` and back, `vibrato` swings in all, each further one `elasticity`
    /// (0 to 1) as far on the other side; ends on the start value.
    static std::shared_ptr<Tweener> MakePunch(int size, Getter getter, Setter setter, Value punch,
                                              float duration, int vibrato, float elasticity);
    /// Along a path from the getter's value at the start through `path`'s points.
    static std::shared_ptr<Tweener> MakePath(Getter getter, Setter setter, TweenPath path, float duration);

    /// Default DEFAULT_EASE (punches default to Linear).
    std::shared_ptr<Tweener> SetEase(Ease ease);
    /// The duration given is read as units (or degrees) per second; the duration becomes the
    /// distance at the start divided by that speed. A 3D move's distance is measured on the
    /// screen's plane (x and y): the depth it crosses costs no time.
    std::shared_ptr<Tweener> SetSpeedBased(bool speedBased = true);
    /// The end value (or every path point) is an offset from the start value.
    std::shared_ptr<Tweener> SetRelative(bool relative = true);
    /// Angles in degrees: an absolute end is reached the short way round (a relative one turns
    /// by exactly its amount). Set by the rotation builders.
    std::shared_ptr<Tweener> SetAngle(bool angle = true);

    Ease GetEase() const { return ease_; }
    Kind GetKind() const { return kind_; }
    bool IsSpeedBased() const { return speedBased_; }
    /// Start and end values, known once the tween has started.
    Value StartValue() const { return start_; }
    Value EndValue() const { return end_; }

    Tweener(Kind kind, int size, Getter getter, Setter setter, float duration);

protected:
    void Startup() override;
    double LoopDuration() const override { return duration_; }
    void Render(double position, bool fire) override;
    void RenderBefore() override;
    void PrepareForSequence() override;
    void ReleaseResources() override;

private:
    void ResolveEnd(const Value& start);
    float Distance() const;
    void Apply(float eased, int loopIndex);
    float PunchShape(float t) const;

    // What only the start reads, and what few kinds move by, lives apart: a frame's walk over
    // thousands of tweens then reads fewer bytes of each.
    struct Setup {
        Getter getter;
        Value param{}; // end value, offset or punch as given
        int vibrato = 1;
        float elasticity = 0.0f;
        std::optional<TweenPath> path;
    };

    // The fields a frame's move reads, right after the base's.
    Kind kind_;
    int size_;
    float duration_; // seconds of one loop (the speed until a speed-based tween resolves it)
    Ease ease_ = DEFAULT_EASE;
    Value start_{};
    Value change_{};
    Value end_{};
    Setter setter_;
    bool speedBased_ = false;
    bool speedResolved_ = false;
    bool relative_ = false;
    bool angle_ = false;
    std::unique_ptr<Setup> setup_;
};

} // namespace engine
