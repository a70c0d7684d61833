#pragma once
// Creates and drives the two workers beside the construction site and computes the construction
// penalty of their disabled measures. Expects `ScaffoldingGameObject` (with a 2D collider) from
// the scene and the "Worker" template registered (WorkerTemplates).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "frame/records/RhythmConfig.h"
#include "level/workers/IWorkerListener.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
struct Template;
} // namespace engine

namespace game {

class IWorkerManagerListener;
class LogManager;
class Worker;

class WorkerManager : public engine::Component, public IWorkerListener {
public:
    static constexpr const char* TAG = "WorkerManager";
    static constexpr int NUMBER_OF_WORKERS = 2;
    static constexpr const char* WORKER_TEMPLATE = "Worker";
    /// Share of the scaffolding's collider width each worker stands from its centre.
    static constexpr float WORKER_OFFSET_RATIO = 0.25f;

    /// Set by the scene.
    engine::Handle<engine::GameObject> ScaffoldingGameObject;

    WorkerManager();

    void Init(const RhythmConfig& rhythmConfig, bool isEmpAvailable, IWorkerManagerListener* listener);
    /// Two inactive workers under this object, named "Worker1" and "Worker2".
    void CreateWorkers();
    void ShowWorkers();
    engine::Vec2 GetPositionForWorker(int index) const;
    void ShowWorker(Worker* worker, engine::Vec2 position);
    void StartWorking();
    void StartDancing();
    void StopWorking();
    void ShowHappyAnimation();
    void OnMusicalMeasureEnd();
    /// The tapped worker's ripple.
    void ShowTapFailure(Worker* worker);
    /// The last tapped worker's EMP, if a worker was tapped.
    void StartEMP();
    /// Fraction of a step's points the disabled measures cost (0 to 1 and beyond).
    float GetCurrentConstructionPenaltyPercentage() const;
    void ResetConstructionPenalty();
    /// Every worker leaves; the callback runs once, when the last one has finished.
    void LeaveConstruction(float duration, std::function<void()> callback);

    void OnWorkerTap(Worker* worker) override;

    /// The live workers, in creation order.
    std::vector<Worker*> Workers() const;
    Worker* lastTappedWorker() const { return lastTappedWorker_.Get(); }

    void OnCreate() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<Worker>> workers;
    engine::Handle<Worker> lastTappedWorker_;
    IWorkerManagerListener* listener = nullptr;
    bool isEmpAvailable = false;
    RhythmConfig rhythmConfig;
    const engine::Template* workerResource = nullptr;
    LogManager& logManager;
};

} // namespace game
