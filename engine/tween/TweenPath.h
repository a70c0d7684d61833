#pragma once
// A Catmull-Rom path for path tweens: it passes through a start point and then every given point,
// and is walked at constant speed (an arc-length table with `resolution` samples per segment).

#include "engine/core/Vec3.h"

#include <vector>

namespace engine {

class TweenPath {
public:
    /// The points after the start; `resolution` samples per segment for the length, usually 10.
    explicit TweenPath(std::vector<Vec3> points, int resolution = 10);

    /// Lays the path out from `start`; with `relative` the points are offsets from it.
    /// Allocates the tables once; PointAt then never allocates.
    void Build(Vec3 start, bool relative);
    /// Length in world units (once built).
    float Length() const { return length_; }
    /// The point at a fraction of the length, 0 the start and 1 the last point.
    Vec3 PointAt(float fraction) const;
    const std::vector<Vec3>& points() const { return points_; }
    int resolution() const { return resolution_; }

private:
    Vec3 SegmentPoint(size_t segment, float u) const;

    std::vector<Vec3> points_;   // as given
    std::vector<Vec3> nodes_;    // start, then the laid-out points
    std::vector<float> lengths_; // cumulative length at each sample
    int resolution_;
    float length_ = 0.0f;
};

} // namespace engine
