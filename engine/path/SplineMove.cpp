#include "engine/path/SplineMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
/// Travel on the screen's plane: the depth crossed on the way costs no time.
float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
} // namespace

void SplineMove::SetPath(PathManager* newPath) {
    path = newPath;
    finished = false;
    currentPoint = -1;
    if (newPath == nullptr) {
        moving = false;
        samples.clear();
        return;
    }
    events.resize(newPath->Count());
    BuildSamples();
    nextSample = 0;
    progress = 0.0f;
    pathLength = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i)
        pathLength += Distance(samples[i - 1].position, samples[i].position);
    moving = !samples.empty();
}

void SplineMove::BuildSamples() {
    samples.clear();
    PathManager* p = path.Get();
    const int n = static_cast<int>(p->Count());
    if (n == 0)
        return;
    // Waypoint k of the route is the path's k-th (or, reversed, n-1-k-th) point, from startPoint on.
    std::vector<int> route;
    for (int k = std::max(0, startPoint); k < n; ++k)
        route.push_back(reverse ? n - 1 - k : k);
    if (route.empty())
        return;
    if (moveToPath)
        samples.push_back({transform().position(), -1});
    else
        transform().SetPosition(p->Point(static_cast<size_t>(route.front())));
    const int m = static_cast<int>(route.size());
    auto at = [&](int i) {
        return p->Point(static_cast<size_t>(route[static_cast<size_t>(std::clamp(i, 0, m - 1))]));
    };
    samples.push_back({at(0), route[0]});
    for (int i = 0; i + 1 < m; ++i) {
        for (int s = 1; s < RESOLUTION; ++s)
            samples.push_back({CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                          static_cast<float>(s) / static_cast<float>(RESOLUTION)),
                               -1});
        samples.push_back({at(i + 1), route[static_cast<size_t>(i + 1)]});
    }
}

void SplineMove::AddWaypointListener(size_t waypoint, std::function<void()> listener) {
    if (waypoint >= events.size())
        events.resize(waypoint + 1);
    events[waypoint].push_back(std::move(listener));
}

void SplineMove::ClearWaypointListeners(size_t waypoint) {
    if (waypoint < events.size())
        events[waypoint].clear();
}

void SplineMove::ClearAllEvents() {
    for (auto& listeners : events)
        listeners.clear();
}

float SplineMove::FrameBudget() {
    const float linear = speed * Time::deltaTime();
    if (ease == Ease::Linear || !(linear > 0.0f))
        return linear;
    if (!(pathLength > 0.0f))
        return std::numeric_limits<float>::infinity();
    const float from = progress;
    progress = std::min(1.0f, progress + linear / pathLength);
    // At the end the rest of the way, whatever float sums left over; eases that swing back (Back,
    // Elastic) hold the object where it is rather than run it backwards.
    if (progress >= 1.0f)
        return std::numeric_limits<float>::infinity();
    return pathLength * (EaseValue(ease, progress) - EaseValue(ease, from));
}

void SplineMove::OnUpdate() {
    if (!moving)
        return;
    float budget = FrameBudget();
    // A speed that is not above 0 (or not a number) moves nothing; and a path whose points coincide,
    // started again by a listener at its end, would otherwise go round it for ever in one frame.
    if (!(budget > 0.0f))
        return;
    size_t steps = 0;
    while (moving && nextSample < samples.size() && steps++ <= 2 * samples.size()) {
        const Vec3 here = transform().position();
        const Sample target = samples[nextSample];
        const float d = Distance(here, target.position);
        if (d > budget) {
            transform().SetPosition(here + (target.position - here) * (budget / d));
            return;
        }
        budget -= d;
        transform().SetPosition(target.position);
        ++nextSample;
        if (target.waypoint >= 0) {
            currentPoint = target.waypoint;
            // A copy: a listener may change the listeners or the path.
            const auto listeners = static_cast<size_t>(target.waypoint) < events.size()
                                       ? events[static_cast<size_t>(target.waypoint)]
                                       : std::vector<std::function<void()>>{};
            for (const auto& listener : listeners)
                listener();
        }
    }
    if (nextSample >= samples.size()) {
        moving = false;
        finished = true;
    }
}

} // namespace engine
