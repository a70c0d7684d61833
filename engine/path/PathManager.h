#pragma once
// An authored waypoint path: the ordered world points an object follows (SplineMove). The points
// are child objects, so a path moves with its parent and a waypoint can be moved on its own.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"

#include <string>
#include <vector>

namespace engine {

class PathManager : public Component {
public:
    /// The waypoints in order; taken from the children at creation when none are set.
    std::vector<Handle<GameObject>> waypoints;

    void OnCreate() override;

    size_t Count() const { return waypoints.size(); }
    /// World position of waypoint i (the origin for a waypoint that no longer exists).
    Vec3 Point(size_t i) const;
    /// Replaces the waypoints.
    void SetWaypoints(std::vector<GameObject*> points);
    /// A new waypoint child at a world position, not listed yet.
    GameObject* CreatePoint(const std::string& name, Vec3 worldPosition);
};

} // namespace engine
