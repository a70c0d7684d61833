#pragma once
// The saboteur's path: the whole authored path, walked one segment at a time from attack point to
// attack point (looping back to the first after the last), and the escape that replaces it.
//
// Expects: built by Build from a SaboteurPathResource, under the main camera.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/path/PathManager.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SplineMove;
}

namespace game {

class SaboteurPathResource;

class SaboteurPathManager : public engine::PathManager {
public:
    /// Waypoint indices where the saboteur stops, in walking order.
    std::vector<int> AttackPoints;
    /// Its last entry is where the saboteur leaves.
    std::vector<engine::Handle<engine::GameObject>> EscapePath;
    std::vector<engine::Handle<engine::GameObject>> ArrivalPoint;

    /// A path object named `name` under `parent` built from the resource.
    static SaboteurPathManager* Build(const SaboteurPathResource& resource, const std::string& name,
                                      engine::Transform* parent);

    /// The waypoints become wholePath[current .. last] (last is the whole length when not above
    /// current); an index at the length stands for the first attack point.
    void SetPath(int currentPathPointIndex, int lastPathPointIndex);
    void SetIntroPath();
    void SetNextPath();
    /// The last waypoint of the segment moves to (x, y) unless both are 0; then the segment is it and
    /// the escape's end.
    void SetEscapePath(float departureX, float departureY);
    /// Only the current segment's last waypoint tells `callback` (with that waypoint's index).
    void SetPathReachedCallback(engine::SplineMove& follower, std::function<void(int)> callback) const;

    int CurrentAttackPointIndex() const { return currentAttackPointIndex; }
    /// Indices into the whole path of the current segment's waypoints.
    const std::vector<int>& SegmentIndices() const { return segment; }
    size_t WholePathLength() const { return wholePath.size(); }

private:
    std::vector<engine::Handle<engine::GameObject>> wholePath;
    std::vector<int> segment;
    int currentAttackPointIndex = 0;
};

} // namespace game
