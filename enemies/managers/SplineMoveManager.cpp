/*
 * Builds a waypoint path from a resource file and drives the object's spline follower along it.
 * Init creates the path, but the follower receives it only through StartMoving or a ChangePath
 * call. HasStartedMoving separates a path laid out in advance from one being flown: changes made
 * before the start leave the follower stopped. Starting, stopping and retargeting all clear the
 * waypoint listeners, so callbacks must be registered after them.
 */
#include "enemies/managers/SplineMoveManager.h"

#include "enemies/records/common/EnemyPathResource.h"
#include "engine/core/Transform.h"
#include "frame/core/LogManager.h"
#include "frame/records/JsonResourceLoader.h"

#include <algorithm>

namespace game {

void SplineMoveManager::OnCreate() {
    follower = GetComponent<engine::SplineMove>();
}

// The path object hangs under the parent given to Init, so it does not necessarily go away with
// this object and is destroyed here.
void SplineMoveManager::OnDestroy() {
    if (engine::GameObject* object = pathGameObject.Get())
        engine::Destroy(object);
}

// Resets the started flag, so ChangePath treats a reused object as not yet moving.
void SplineMoveManager::Init(engine::Transform* parent, const std::string& resourcePath) {
    HasStartedMoving = false;
    // Splits at the last slash and keeps it in the folder: "a/b/c" gives "a/b/" and "c". Without a
    // slash the whole text is the name.
    const auto slash = resourcePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : resourcePath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    const EnemyPathResource resource =
        JsonResourceLoader::Instance().GetConfig<EnemyPathResource>(folder, name);
    if (engine::GameObject* old = pathGameObject.Get())
        engine::Destroy(old);
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    pathGameObject = object;
    auto* manager = object->AddComponent<engine::PathManager>();
    std::vector<engine::GameObject*> points;
    for (size_t i = 0; i < resource.Waypoints.size(); ++i) {
        engine::GameObject* point =
            engine::GameObject::Create("Waypoint" + std::to_string(i), &object->transform());
        // Waypoints are local to the path object, so the authored shape follows the parent's
        // placement.
        point->transform().SetLocalPosition({resource.Waypoints[i].x, resource.Waypoints[i].y, 0.0f});
        points.push_back(point);
    }
    manager->SetWaypoints(points);
    path = manager;
}

void SplineMoveManager::StartMoving(float speed, bool moveToPath, std::function<void()> callback) {
    StartMoving(speed, 0, false, -1, moveToPath, std::move(callback));
}

// A reached point index of -1 stands for the last waypoint.
void SplineMoveManager::StartMoving(float speed, int startPointIndex, bool reverse,
                                    int reachedPointIndexForCallback, bool moveToPath,
                                    std::function<void()> callback) {
    engine::SplineMove* move = follower.Get();
    if (move == nullptr)
        return;
    move->moveToPath = moveToPath;
    move->startPoint = startPointIndex;
    move->reverse = reverse;
    move->SetSpeed(speed);
    move->SetPath(path.Get());
    HasStartedMoving = true;
    move->ClearAllEvents();
    // Counted only after SetPath, so the index belongs to the new path. Five waypoints give 4; an
    // empty path gives -1 and registers no callback.
    const int last = static_cast<int>(move->WaypointCount()) - 1;
    const int index = reachedPointIndexForCallback == -1 ? last : reachedPointIndexForCallback;
    if (index >= 0 && callback)
        move->AddWaypointListener(static_cast<size_t>(index), std::move(callback));
}

// The path member and HasStartedMoving stay as they are, so StartMoving can use the same path
// again and UpdatePathWithTargetPosition can still tell that movement had begun.
void SplineMoveManager::StopAndClearEvents() {
    if (engine::SplineMove* move = follower.Get()) {
        move->Stop();
        move->ClearAllEvents();
        move->SetPath(nullptr);
    }
}

void SplineMoveManager::ChangeSpeed(float speed) {
    if (engine::SplineMove* move = follower.Get())
        move->SetSpeed(speed);
}

void SplineMoveManager::ChangePath(int startPointIndex) {
    ChangePath(path.Get(), startPointIndex);
}

// A path passed in is used but not owned: pathGameObject still refers to the one built by Init,
// and only that one is destroyed here.
void SplineMoveManager::ChangePath(engine::PathManager* newPath, int startPointIndex) {
    engine::SplineMove* move = follower.Get();
    if (move == nullptr)
        return;
    path = newPath;
    move->startPoint = startPointIndex;
    // Saved before SetPath, which may move the object onto the path.
    const engine::Vec3 at = transform().position();
    move->SetPath(newPath);
    if (!HasStartedMoving) {
        move->Stop();
        // Laid out before this life's start, the path leaves the object where it appeared, whatever
        // the follower kept from a last life: the start brings it onto the path, as on every life.
        transform().SetPosition(at);
    }
}

// Stretches the path vertically so that its last point lands on the target's height while the
// first stays put. Only the target's y is used, and the follower starts again from point 0.
void SplineMoveManager::ChangePath(engine::Vec3 targetPosition) {
    engine::PathManager* p = path.Get();
    if (p == nullptr || p->Count() == 0)
        return;
    const float y0 = p->Point(0).y;
    const float yn = p->Point(p->Count() - 1).y;
    if (y0 == yn) {
        // A flat path cannot be stretched to a height: it stays as it is.
        LogManager::Instance().LogWarning(TAG,
                                          "ChangePath on a path whose ends have the same height: unchanged");
    } else {
        // With y0 = 10, yn = 0 and a target height of 4, r is 0.6: the last point moves to 0 + 0.4
        // * 10 = 4, a point at 5 moves to 7, and the first stays at 10.
        const float r = (y0 - targetPosition.y) / (y0 - yn);
        for (const auto& handle : p->waypoints)
            if (engine::GameObject* point = handle.Get()) {
                const engine::Vec3 w = point->transform().position();
                point->transform().SetPosition({w.x, w.y + (1.0f - r) * (y0 - w.y), 0.0f});
            }
    }
    ChangePath(p, 0);
}

// Redirects the rest of the path to end at the target, modifying the path object itself. Waypoints
// are renumbered from 0, so earlier indices no longer apply.
void SplineMoveManager::UpdatePathWithTargetPosition(engine::Vec3 targetPosition) {
    engine::SplineMove* move = follower.Get();
    engine::PathManager* p = path.Get();
    if (move == nullptr || p == nullptr)
        return;
    const int c = move->currentPoint;
    const int n = static_cast<int>(p->Count());
    // No waypoint lies ahead, so there is nothing to redirect.
    if (c + 1 >= n)
        return;
    StopAndClearEvents();
    std::vector<engine::GameObject*> points;
    // Keeps the points ahead except the one before last, so the path bends straight to the moved
    // end. With n = 6 and c = 1, points 2 and 3 stay, 4 is dropped and 5 moves to the target.
    for (int i = c + 1; i <= n - 3; ++i)
        points.push_back(p->waypoints[static_cast<size_t>(i)].Get());
    engine::GameObject* last = p->waypoints[static_cast<size_t>(n - 1)].Get();
    if (last != nullptr)
        last->transform().SetPosition(targetPosition);
    // Here the loop above kept nothing (n = 6, c = 3 gives 1), so the current position is added to
    // give the path a second point.
    if (n - c - 2 <= 1)
        points.insert(points.begin(), p->CreatePoint("extraPoint", transform().position()));
    points.push_back(last);
    p->SetWaypoints(points);
    move->moveToPath = true;
    move->startPoint = 0;
    move->SetPath(p);
    if (HasStartedMoving)
        move->Resume();
    else
        move->Stop();
}

// Replaces whatever listened to the last waypoint, including a callback given to StartMoving. Call
// it after the path is set, since without waypoints it does nothing.
void SplineMoveManager::ListenToLastPointReached(std::function<void()> callback) {
    engine::SplineMove* move = follower.Get();
    if (move == nullptr || move->WaypointCount() == 0)
        return;
    // The path may have changed length since the last call: going from five points to three clears
    // index 4 here, then index 2 below.
    if (lastPointReachedEvent >= 0)
        move->ClearWaypointListeners(static_cast<size_t>(lastPointReachedEvent));
    lastPointReachedEvent = static_cast<int>(move->WaypointCount()) - 1;
    move->ClearWaypointListeners(static_cast<size_t>(lastPointReachedEvent));
    move->AddWaypointListener(static_cast<size_t>(lastPointReachedEvent), std::move(callback));
}

} // namespace game
