#pragma once
// The waypoint path follower: moves its object at a constant speed (world units per second, on
// game time) along a Catmull-Rom curve through a PathManager's waypoints, and raises each
// waypoint's event as it passes it. The curve is sampled once per SetPath into a reused buffer.
// With an ease other than Linear the speed sets the path's duration (its length over the speed) and
// the ease shapes the progress along it, as a speed-based tween does.
//
//   follower->moveToPath = true;  // first fly from where the object is to the start point
//   follower->SetSpeed(3.0f);
//   follower->SetPath(path);
//   follower->AddWaypointListener(follower->WaypointCount() - 1, [] { /* arrived */ });

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "engine/path/PathManager.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <vector>

namespace engine {

class SplineMove : public Component {
public:
    /// Samples of the curve between two waypoints.
    static constexpr int RESOLUTION = 10;

    /// Travel from the current position to the start point first.
    bool moveToPath = false;
    /// Waypoint index to begin at.
    int startPoint = 0;
    /// Follow the waypoints backwards.
    bool reverse = false;

    void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
    float Speed() const { return speed; }
    /// The shape of the progress along the path; Linear keeps the speed constant. Takes effect on
    /// the path being followed (its progress so far is kept).
    void SetEase(Ease pathEase) { ease = pathEase; }
    Ease GetEase() const { return ease; }
    /// Starts following `path` from startPoint (none detaches and stops).
    void SetPath(PathManager* path);
    PathManager* Path() const { return path.Get(); }
    void Stop() { moving = false; }
    void Resume() { moving = path.Get() != nullptr && !finished; }
    bool IsMoving() const { return moving; }
    /// Index (in path order) of the waypoint last passed; -1 before the first.
    int currentPoint = -1;
    size_t WaypointCount() const { return events.size(); }

    void AddWaypointListener(size_t waypoint, std::function<void()> listener);
    void ClearWaypointListeners(size_t waypoint);
    void ClearAllEvents();

    void OnUpdate() override;

private:
    struct Sample {
        Vec3 position;
        /// The waypoint this sample stands on, or -1 between waypoints.
        int waypoint = -1;
    };
    void BuildSamples();
    /// The distance to cover this frame: the speed's share, or the ease's step along the path.
    float FrameBudget();

    Handle<PathManager> path;
    std::vector<std::vector<std::function<void()>>> events;
    std::vector<Sample> samples;
    size_t nextSample = 0;
    float speed = 1.0f;
    Ease ease = Ease::Linear;
    /// Length of the sampled curve, and the share of its duration passed (eased paths only).
    float pathLength = 0.0f;
    float progress = 0.0f;
    bool moving = false;
    bool finished = false;
};

} // namespace engine
