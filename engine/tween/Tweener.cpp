/*
 * Drives a value of up to four floats from a start to an end over one or more loops. Startup reads
 * the start through the getter and ResolveEnd derives end_ and change_ from it, which Distance,
 * Render and Apply then rely on. Render turns a position in seconds into a loop number and an
 * eased fraction, and Apply turns those into a value by kind and passes it to the setter. A
 * speed-based duration holds a speed until Startup or PrepareForSequence replaces it with seconds,
 * once.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/PoolAllocator.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float HALF_PI = 1.57079632679f;
constexpr float PI = 3.14159265359f;

// Shortest turn from `from` to `to` in degrees, in (-180, 180].
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of its first argument, so d lies in (-360, 360) and one correction of
    // 360 is enough. From 350 to 10 gives -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    // The equality sends an exact half turn to +180 whichever way it was asked for.
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

} // namespace

// The size is held to 1 to 4 because it bounds loops over Value's four floats. A negative or NaN
// duration fails the comparison and becomes 0, which Render shows as the finished state.
Tweener::Tweener(Kind kind, int size, Getter getter, Setter setter, float duration)
    : kind_(kind), size_(size < 1 ? 1 : (size > 4 ? 4 : size)), duration_(duration > 0.0f ? duration : 0.0f),
      setter_(std::move(setter)), setup_(std::make_unique<Setup>()) {
    setup_->getter = std::move(getter);
}

std::shared_ptr<Tweener> Tweener::MakeLerp(int size, Getter getter, Setter setter, Value end,
                                           float duration) {
    auto t = std::allocate_shared<Tweener>(PoolAllocator<Tweener>{}, Kind::Lerp, size, std::move(getter),
                                           std::move(setter), duration);
    t->setup_->param = end;
    return t;
}

std::shared_ptr<Tweener> Tweener::MakePunch(int size, Getter getter, Setter setter, Value punch,
                                            float duration, int vibrato, float elasticity) {
    auto t = std::allocate_shared<Tweener>(PoolAllocator<Tweener>{}, Kind::Punch, size, std::move(getter),
                                           std::move(setter), duration);
    t->setup_->param = punch;
    // PunchShape divides by the vibrato, so it must be at least 1.
    t->setup_->vibrato = vibrato < 1 ? 1 : vibrato;
    t->setup_->elasticity = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    // Linear passes the time fraction to PunchShape unbent, so the swings take equal time.
    t->ease_ = Ease::Linear;
    return t;
}

std::shared_ptr<Tweener> Tweener::MakePath(Getter getter, Setter setter, TweenPath path, float duration) {
    auto t = std::allocate_shared<Tweener>(PoolAllocator<Tweener>{}, Kind::Path, 3, std::move(getter),
                                           std::move(setter), duration);
    t->setup_->path.emplace(std::move(path));
    return t;
}

std::shared_ptr<Tweener> Tweener::SetEase(Ease ease) {
    ease_ = ease;
    return Me();
}

std::shared_ptr<Tweener> Tweener::SetSpeedBased(bool speedBased) {
    // Once the tween has started or sits in a sequence, its duration has already been used as
    // seconds and can't turn back into a speed.
    if (!started_ && !nested_)
        speedBased_ = speedBased;
    return Me();
}

std::shared_ptr<Tweener> Tweener::SetRelative(bool relative) {
    if (!started_)
        relative_ = relative;
    return Me();
}

std::shared_ptr<Tweener> Tweener::SetAngle(bool angle) {
    if (!started_)
        angle_ = angle;
    return Me();
}

void Tweener::ResolveEnd(const Value& start) {
    const Value& param = setup_->param;
    switch (kind_) {
    case Kind::Lerp:
        for (int i = 0; i < size_; ++i) {
            float end = relative_ ? start.v[i] + param.v[i] : param.v[i];
            // The end may leave the 0 to 360 range on purpose: from 350 to an absolute 10 it
            // becomes 370, with a change of 20, so the lerp never runs back through 180.
            if (angle_ && !relative_)
                end = start.v[i] + ShortestTurn(start.v[i], end);
            end_.v[i] = end;
            change_.v[i] = end - start.v[i];
        }
        break;
    case Kind::Punch:
        end_ = start;
        change_ = param;
        break;
    case Kind::Path: {
        Vec3 s{start.v[0], start.v[1], start.v[2]};
        // The path begins at the start value, so it can only be built here, and before its end
        // point is read.
        setup_->path->Build(s, relative_);
        Vec3 e = setup_->path->PointAt(1.0f);
        end_.v = {e.x, e.y, e.z, 0.0f};
        change_.v = {e.x - s.x, e.y - s.y, e.z - s.z, 0.0f};
        break;
    }
    }
}

// Needs ResolveEnd first: it reads change_, or the length of the path built there.
float Tweener::Distance() const {
    if (kind_ == Kind::Path)
        return setup_->path->Length();
    // Travel on the screen: a 3D move's depth is not distance covered; other values count whole.
    const int counted = size_ == 3 ? 2 : size_;
    float sum = 0.0f;
    for (int i = 0; i < counted; ++i)
        sum += change_.v[i] * change_.v[i];
    return std::sqrt(sum);
}

void Tweener::Startup() {
    start_ = setup_->getter ? setup_->getter() : Value{};
    // The end is resolved again even if PrepareForSequence did so, because the value may have
    // moved since insertion.
    ResolveEnd(start_);
    // Punches have no travel to measure; their duration stays as given.
    if (speedBased_ && !speedResolved_ && kind_ != Kind::Punch) {
        duration_ = duration_ > 0.0f ? Distance() / duration_ : 0.0f;
        // Without this flag a nested tween would be divided twice: distance 5 at speed 10 gives
        // 0.5 s, and a second pass would make that 10 s.
        speedResolved_ = true;
    }
}

void Tweener::PrepareForSequence() {
    // The sequence lays its children out now, so a speed-based duration comes from the distance
    // as it stands at insertion.
    if (speedBased_ && !speedResolved_ && kind_ != Kind::Punch) {
        ResolveEnd(setup_->getter ? setup_->getter() : Value{});
        duration_ = duration_ > 0.0f ? Distance() / duration_ : 0.0f;
        speedResolved_ = true;
    }
}

// With vibrato 2 and elasticity 0.5 the keys are 0, 1, -0.25, 0. At t = 0.5, x is 1.5, halfway
// through segment 1, and the result is 0.375.
float Tweener::PunchShape(float t) const {
    // Key offsets: start, +1, then swings decaying to 0 (the even ones scaled by -elasticity), start.
    const int n = setup_->vibrato;
    const float elasticity = setup_->elasticity;
    auto key = [&](int j) -> float {
        if (j <= 0 || j > n)
            return 0.0f;
        float amplitude = 1.0f - static_cast<float>(j - 1) / static_cast<float>(n);
        return j % 2 == 1 ? amplitude : -elasticity * amplitude;
    };
    float x = t * static_cast<float>(n + 1);
    int segment = static_cast<int>(x);
    // At t = 1 x equals n + 1; staying in the last segment with u = 1 lands on the closing key, 0.
    if (segment > n)
        segment = n;
    float u = x - static_cast<float>(segment);
    if (u > 1.0f)
        u = 1.0f;
    // The first swing leaves at full speed; the others turn smoothly.
    float shaped = segment == 0 ? std::sin(u * HALF_PI) : -(std::cos(PI * u) - 1.0f) / 2.0f;
    float a = key(segment);
    float b = key(segment + 1);
    return a + (b - a) * shaped;
}

void Tweener::Apply(float eased, int loopIndex) {
    Value out{};
    switch (kind_) {
    case Kind::Lerp:
        // The ends are copied, since start plus change can miss the exact end value by a rounding
        // error.
        if (loopIndex == 0 && eased == 0.0f) {
            out = start_;
        } else if (loopIndex == 0 && eased == 1.0f) {
            out = end_;
        } else {
            // Each finished incremental loop adds one whole change: from 0 to 10, halfway through
            // loop index 2, gives 25.
            const float k = static_cast<float>(loopIndex);
            for (int i = 0; i < size_; ++i)
                out.v[i] = start_.v[i] + change_.v[i] * (eased + k);
        }
        break;
    case Kind::Punch: {
        const float shape = PunchShape(eased);
        for (int i = 0; i < size_; ++i)
            out.v[i] = start_.v[i] + setup_->param.v[i] * shape;
        break;
    }
    case Kind::Path: {
        Vec3 p = setup_->path->PointAt(eased);
        // Later incremental loops repeat the path's shape, shifted by its start-to-end offset each
        // time.
        const float k = static_cast<float>(loopIndex);
        out.v = {p.x + change_.v[0] * k, p.y + change_.v[1] * k, p.z + change_.v[2] * k, 0.0f};
        break;
    }
    }
    if (setter_)
        setter_(out);
}

void Tweener::Render(double position, bool /*fire*/) {
    int loopIndex = 0;
    float t = 1.0f;
    const double loop = duration_;
    // FullDuration's own sum, without its virtual call.
    const double full = loops_ < 0 ? std::numeric_limits<double>::infinity() : loop * loops_;
    if (loop > 0.0 && position < full) {
        const double loops = position / loop;
        double k = std::floor(loops);
        // Converting a double beyond int's range is undefined, so the loop number is capped first.
        if (k > 1e9)
            k = 1e9;
        loopIndex = static_cast<int>(k);
        // In the first loop position - 0 * loop is position itself: the quotient is already there.
        t = static_cast<float>(k == 0.0 ? loops : (position - k * loop) / loop);
    } else {
        // Finished or zero-length tweens show the end of their last loop. A yoyo of 2 loops has
        // index 1 here, so it runs backward and ends on the start.
        loopIndex = loops_ > 0 ? loops_ - 1 : 0;
    }
    const bool backward = loopType_ == LoopType::Yoyo && loopIndex % 2 == 1;
    const float eased = EaseValue(ease_, backward ? 1.0f - t : t);
    Apply(eased, loopType_ == LoopType::Incremental ? loopIndex : 0);
}

void Tweener::RenderBefore() {
    Apply(0.0f, 0);
}

void Tweener::ReleaseResources() {
    Tween::ReleaseResources();
    // Dropping the functions also frees what they captured. The null checks in Startup and Apply
    // cover the emptied members.
    setup_->getter = nullptr;
    setter_ = nullptr;
}

} // namespace engine
