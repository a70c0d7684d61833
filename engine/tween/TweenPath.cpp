/*
 * Lays a smooth curve through a list of nodes and turns a fraction of its length into a point on
 * it. Build has to run first: it samples every segment through SegmentPoint into a table of
 * running lengths, which PointAt searches to find the segment and curve parameter to evaluate.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

// At least one sample per segment, because Build and PointAt divide by the resolution.
TweenPath::TweenPath(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(resolution < 1 ? 1 : resolution) {}

void TweenPath::Build(Vec3 start, bool relative) {
    nodes_.clear();
    nodes_.reserve(points_.size() + 1);
    nodes_.push_back(start);
    for (const Vec3& p : points_)
        nodes_.push_back(relative ? start + p : p);
    lengths_.clear();
    // The start is always a node, so this cannot wrap below zero; with no points there are no
    // segments.
    const size_t segments = nodes_.size() - 1;
    lengths_.reserve(segments * static_cast<size_t>(resolution_) + 1);
    lengths_.push_back(0.0f);
    float total = 0.0f;
    for (size_t s = 0; s < segments; ++s) {
        Vec3 previous = nodes_[s];
        for (int i = 1; i <= resolution_; ++i) {
            Vec3 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(resolution_));
            // Lengths on the screen's plane: the depth crossed is not travel.
            total += Vec2::Distance(previous.xy(), p.xy());
            lengths_.push_back(total);
            previous = p;
        }
    }
    length_ = total;
}

Vec3 TweenPath::SegmentPoint(size_t segment, float u) const {
    // Uniform Catmull-Rom; the missing neighbours at the ends are mirrored.
    const Vec3& p1 = nodes_[segment];
    const Vec3& p2 = nodes_[segment + 1];
    Vec3 p0 = segment > 0 ? nodes_[segment - 1] : p1 * 2.0f - p2;
    Vec3 p3 = segment + 2 < nodes_.size() ? nodes_[segment + 2] : p2 * 2.0f - p1;
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vec3 TweenPath::PointAt(float fraction) const {
    if (nodes_.empty())
        return {};
    // With no length to divide up, the result stays at the first node and jumps to the last at
    // fraction 1.
    if (nodes_.size() == 1 || !(length_ > 0.0f))
        return fraction >= 1.0f ? nodes_.back() : nodes_.front();
    if (fraction <= 0.0f)
        return nodes_.front();
    if (fraction >= 1.0f)
        return nodes_.back();
    float distance = fraction * length_;
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    size_t sample = static_cast<size_t>(it - lengths_.begin()); // first sample beyond the distance
    if (sample >= lengths_.size())
        return nodes_.back();
    // The table starts at 0 and the distance is not negative, so sample is at least 1 here.
    size_t before = sample - 1;
    float span = lengths_[sample] - lengths_[before];
    float within = span > 0.0f ? (distance - lengths_[before]) / span : 0.0f;
    // With resolution 10, before 23 and within 0.5, this is segment 2 and u is (3 + 0.5) / 10 =
    // 0.35.
    size_t segment = before / static_cast<size_t>(resolution_);
    float u = (static_cast<float>(before % static_cast<size_t>(resolution_)) + within) /
              static_cast<float>(resolution_);
    return SegmentPoint(segment, u);
}

} // namespace engine
