/*
 * Turns a path resource into waypoint objects and hands the base path one stretch of them at a
 * time. Build keeps the full list in wholePath; SetPath picks from it and records the chosen
 * indices in segment. SetNextPath steps a counter through AttackPoints, and SetEscapePath replaces
 * the segment with a short way out. SetPathReachedCallback comes last, once the follower holds the
 * new waypoints, because it listens on the follower's last one.
 */
#include "enemies/saboteur/SaboteurPathManager.h"

#include "enemies/saboteur/SaboteurPathResource.h"
#include "engine/path/SplineMove.h"

namespace game {

SaboteurPathManager* SaboteurPathManager::Build(const SaboteurPathResource& resource, const std::string& name,
                                                engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    std::vector<engine::GameObject*> points;
    for (size_t i = 0; i < resource.Waypoints.size(); ++i) {
        engine::GameObject* point =
            engine::GameObject::Create("Waypoint" + std::to_string(i), &object->transform());
        point->transform().SetLocalPosition({resource.Waypoints[i].x, resource.Waypoints[i].y, 0.0f});
        points.push_back(point);
    }
    auto* manager = object->AddComponent<SaboteurPathManager>();
    manager->SetWaypoints(points);
    for (engine::GameObject* point : points)
        manager->wholePath.emplace_back(point);
    manager->AttackPoints = resource.AttackPoints;
    // Escape points stay out of wholePath, so attack point indices can never lead to them.
    for (size_t i = 0; i < resource.EscapePath.size(); ++i) {
        engine::GameObject* point =
            engine::GameObject::Create("Escape" + std::to_string(i), &object->transform());
        point->transform().SetLocalPosition({resource.EscapePath[i].x, resource.EscapePath[i].y, 0.0f});
        manager->EscapePath.emplace_back(point);
    }
    return manager;
}

void SaboteurPathManager::SetPath(int current, int last) {
    const int length = static_cast<int>(wholePath.size());
    // An end not above the start means the walk wraps. With 10 waypoints and attack points 2, 5
    // and 8, SetPath(8, 2) runs i from 8 to 10 and yields 8, 9, 2.
    if (current >= last)
        last = length;
    segment.clear();
    std::vector<engine::GameObject*> points;
    for (int i = current; i <= last; ++i) {
        int index = i;
        if (index >= length) {
            // Past the end the loop closes at the first attack point.
            if (AttackPoints.empty())
                break;
            index = AttackPoints.front();
        }
        if (index < 0 || index >= length)
            continue;
        segment.push_back(index);
        points.push_back(wholePath[static_cast<size_t>(index)].Get());
    }
    SetWaypoints(points);
}

void SaboteurPathManager::SetIntroPath() {
    // Once the counter has left 0 the end is 0, and SetPath then takes the whole path.
    const int n = currentAttackPointIndex == 0 && !AttackPoints.empty() ? AttackPoints.front() : 0;
    SetPath(0, n);
}

void SaboteurPathManager::SetNextPath() {
    const int count = static_cast<int>(AttackPoints.size());
    if (count == 0)
        return;
    // The counter is 1-based, 0 meaning the intro. With attack points 2, 5 and 8 the calls give 2
    // to 5, 5 to 8, 8 round to 2, then 2 to 5 again.
    ++currentAttackPointIndex;
    if (currentAttackPointIndex > count)
        currentAttackPointIndex = 1;
    const int from = AttackPoints[static_cast<size_t>(currentAttackPointIndex - 1)];
    const int to = currentAttackPointIndex == count
                       ? AttackPoints.front()
                       : AttackPoints[static_cast<size_t>(currentAttackPointIndex)];
    SetPath(from, to);
}

void SaboteurPathManager::SetEscapePath(float x, float y) {
    engine::GameObject* departure = waypoints.empty() ? nullptr : waypoints.back().Get();
    // A world position, unlike the local ones set in Build.
    if (departure != nullptr && !(x == 0.0f && y == 0.0f))
        departure->transform().SetPosition({x, y, 0.0f});
    std::vector<engine::GameObject*> points;
    if (departure != nullptr)
        points.push_back(departure);
    if (!EscapePath.empty())
        points.push_back(EscapePath.back().Get());
    // The escape has no indices in the whole path; the empty segment makes the callback report the
    // follower's own last index.
    segment.clear();
    SetWaypoints(points);
}

void SaboteurPathManager::SetPathReachedCallback(engine::SplineMove& follower,
                                                 std::function<void(int)> callback) const {
    follower.ClearAllEvents();
    if (waypoints.empty() || follower.WaypointCount() == 0)
        return;
    const size_t last = follower.WaypointCount() - 1;
    // For segment 2, 3, 4, 5 the listener sits on the follower's waypoint 3, but the callback
    // receives 5.
    const int index = segment.empty() ? static_cast<int>(last) : segment.back();
    follower.AddWaypointListener(last, [callback, index] { callback(index); });
}

} // namespace game
