/*
 * Holds waypoints as handles and looks up the position when asked, so a moved waypoint shows in
 * the next Point call, while SplineMove sees it only at its next SetPath.
 */
#include "engine/path/PathManager.h"

#include "engine/core/Transform.h"

namespace engine {

void PathManager::OnCreate() {
    if (!waypoints.empty())
        return;
    for (Transform* child : transform().children())
        waypoints.emplace_back(&child->gameObject());
}

Vec3 PathManager::Point(size_t i) const {
    if (i >= waypoints.size())
        return {};
    GameObject* point = waypoints[i].Get();
    return point != nullptr ? point->transform().position() : Vec3{};
}

void PathManager::SetWaypoints(std::vector<GameObject*> points) {
    waypoints.clear();
    for (GameObject* point : points)
        waypoints.emplace_back(point);
}

// To list the new point, append it to waypoints; SetWaypoints would drop the earlier entries.
GameObject* PathManager::CreatePoint(const std::string& name, Vec3 worldPosition) {
    GameObject* point = GameObject::Create(name, &transform());
    point->transform().SetPosition(worldPosition);
    return point;
}

} // namespace engine
