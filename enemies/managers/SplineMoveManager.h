#pragma once
// How an enemy body follows an authored path: it places the path resource under a parent and drives
// the object's waypoint follower, with the path stretch and shortening the kinds ask for.
//
// Expects: a SplineMove on the same object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "engine/path/PathManager.h"
#include "engine/path/SplineMove.h"

#include <functional>
#include <string>

namespace game {

class SplineMoveManager : public engine::Component {
public:
    static constexpr const char* TAG = "SplineMoveManager";
    static constexpr const char* PATHS_FOLDER = "Paths/";

    bool HasStartedMoving = false;

    void OnCreate() override;
    void OnDestroy() override;

    /// Loads "Paths/..." (LoadException when missing or empty) and places it under `parent`.
    void Init(engine::Transform* parent, const std::string& resourcePath);
    void StartMoving(float speed, bool moveToPath, std::function<void()> callback);
    /// reachedPointIndexForCallback -1: the last waypoint.
    void StartMoving(float speed, int startPointIndex, bool reverse, int reachedPointIndexForCallback,
                     bool moveToPath, std::function<void()> callback);
    void StopAndClearEvents();
    void ChangeSpeed(float speed);
    void ChangePath(int startPointIndex);
    void ChangePath(engine::PathManager* newPath, int startPointIndex);
    /// Stretches the path vertically so that its last waypoint lies at the target's height.
    void ChangePath(engine::Vec3 targetPosition);
    /// Replaces the rest of the path by one ending at the target.
    void UpdatePathWithTargetPosition(engine::Vec3 targetPosition);
    void ListenToLastPointReached(std::function<void()> callback);

    engine::PathManager* Path() const { return path.Get(); }
    engine::SplineMove* Follower() const { return follower.Get(); }

private:
    engine::Handle<engine::SplineMove> follower;
    engine::Handle<engine::GameObject> pathGameObject;
    engine::Handle<engine::PathManager> path;
    int lastPointReachedEvent = -1;
};

} // namespace game
