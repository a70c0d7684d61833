/*
 * Holds the workers through handles and passes level events on to them. Init stores the rhythm
 * settings, the EMP flag and the listener; CreateWorkers builds the workers inactive; ShowWorkers
 * then activates and places them and hands them the stored settings, so Init has to come before
 * it. Taps travel the other way: a worker reports to OnWorkerTap, which remembers it for StartEMP
 * and tells the listener. Disabling the manager destroys the workers.
 */
#include "level/workers/WorkerManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "frame/core/LogManager.h"
#include "level/workers/IWorkerManagerListener.h"
#include "level/workers/Worker.h"

#include <memory>
#include <string>

namespace game {

WorkerManager::WorkerManager() : logManager(LogManager::Instance()) {}

void WorkerManager::OnCreate() {
    workerResource = engine::Templates::Instance().Find(WORKER_TEMPLATE);
}

void WorkerManager::OnDisable() {
    for (const engine::Handle<Worker>& worker : workers)
        if (Worker* w = worker.Get())
            engine::Destroy(&w->gameObject());
    workers.clear();
}

void WorkerManager::Init(const RhythmConfig& config, bool empAvailable,
                         IWorkerManagerListener* managerListener) {
    rhythmConfig = config;
    isEmpAvailable = empAvailable;
    listener = managerListener;
}

// Skips handles whose worker is gone and returns a fresh list, so callers loop over a copy that
// stays the same if `workers` changes meanwhile. The raw pointers are for immediate use, not for
// keeping.
std::vector<Worker*> WorkerManager::Workers() const {
    std::vector<Worker*> live;
    live.reserve(workers.size());
    for (const engine::Handle<Worker>& worker : workers)
        if (Worker* w = worker.Get())
            live.push_back(w);
    return live;
}

void WorkerManager::CreateWorkers() {
    // Looks again in case the template was not yet registered when OnCreate ran.
    if (workerResource == nullptr)
        workerResource = engine::Templates::Instance().Find(WORKER_TEMPLATE);
    if (workerResource == nullptr) {
        engine::Log::Error(TAG,
                           std::string("no \"") + WORKER_TEMPLATE + "\" template: the level has no workers");
        return;
    }
    for (int index = 0; index < NUMBER_OF_WORKERS; ++index) {
        engine::GameObject* object = engine::Instantiate(*workerResource, &transform());
        auto* worker = object != nullptr ? object->GetComponent<Worker>() : nullptr;
        if (worker == nullptr) {
            engine::Log::Error(TAG, std::string("the \"") + WORKER_TEMPLATE + "\" template has no Worker");
            if (object != nullptr)
                engine::Destroy(object);
            continue;
        }
        object->SetName(object->name() + std::to_string(index + 1));
        worker->ScaffoldingGameObject = ScaffoldingGameObject;
        object->SetActive(false);
        workers.emplace_back(worker);
    }
}

void WorkerManager::ShowWorkers() {
    int index = 0;
    // The index counts live workers, so when only one is left it takes the left place.
    for (Worker* worker : Workers())
        ShowWorker(worker, GetPositionForWorker(index++));
}

engine::Vec2 WorkerManager::GetPositionForWorker(int index) const {
    engine::GameObject* scaffolding = ScaffoldingGameObject.Get();
    if (scaffolding == nullptr)
        return {};
    auto* collider = scaffolding->GetComponent<engine::Collider2D>();
    const float width = collider != nullptr ? collider->bounds().width : 0.0f;
    const engine::Vec3 position = scaffolding->transform().position();
    // Index 0 stands left of the centre, any other right: with a collider 4 wide at x 10 they land
    // at 9 and 11. Without a collider the width is 0 and both stand on the centre.
    const float offset = index == 0 ? -WORKER_OFFSET_RATIO : WORKER_OFFSET_RATIO;
    return {position.x + width * offset, position.y};
}

void WorkerManager::ShowWorker(Worker* worker, engine::Vec2 position) {
    if (worker == nullptr)
        return;
    worker->gameObject().SetActive(true);
    worker->transform().SetPosition({position.x, position.y, 0.0f});
    worker->Init(rhythmConfig.BeatsPerMinute, isEmpAvailable, this);
    // The side follows the sign of the world x, not the index; exactly 0 counts as right.
    worker->Position = position.x >= 0.0f ? Position::RIGHT : Position::LEFT;
}

void WorkerManager::StartWorking() {
    for (Worker* worker : Workers())
        worker->StartWorking();
}

void WorkerManager::StartDancing() {
    for (Worker* worker : Workers())
        worker->StartDancing();
}

void WorkerManager::StopWorking() {
    for (Worker* worker : Workers())
        worker->StopWorking();
}

void WorkerManager::ShowHappyAnimation() {
    for (Worker* worker : Workers())
        worker->ShowHappyAnimation();
}

void WorkerManager::OnMusicalMeasureEnd() {
    for (Worker* worker : Workers())
        worker->OnMusicalMeasureEnd();
}

void WorkerManager::OnWorkerTap(Worker* worker) {
    // Stored before the listener is told, so a listener that calls StartEMP straight away reaches
    // this worker.
    lastTappedWorker_ = worker;
    if (listener != nullptr)
        listener->OnWorkerTap(worker);
}

void WorkerManager::ShowTapFailure(Worker* worker) {
    if (worker != nullptr)
        worker->ShowTapWave();
}

void WorkerManager::StartEMP() {
    if (Worker* worker = lastTappedWorker_.Get())
        worker->StartEmpIfPossible();
}

float WorkerManager::GetCurrentConstructionPenaltyPercentage() const {
    // The divisions are on integers: with 16 beats in a step and 4 in a measure, a step has 4
    // measures and base is 50 / 4 = 12, so 3 disabled measures give 36, returned as 0.36. A
    // measure of 0 beats, or a step shorter than a measure, gives a base of 0 and no penalty.
    const int measureBeats = rhythmConfig.MeasureDurationInBeats;
    const int measuresPerStep = measureBeats != 0 ? rhythmConfig.NumberOfBeatsInStep / measureBeats : 0;
    const int base = measuresPerStep != 0 ? 50 / measuresPerStep : 0;
    int total = 0;
    for (Worker* worker : Workers())
        total += worker->NumberOfMeasuresDisabled * base;
    return static_cast<float>(total) / 100.0f;
}

void WorkerManager::ResetConstructionPenalty() {
    for (Worker* worker : Workers())
        worker->NumberOfMeasuresDisabled = 0;
}

void WorkerManager::LeaveConstruction(float duration, std::function<void()> callback) {
    const std::vector<Worker*> leaving = Workers();
    if (leaving.empty()) {
        // Nobody to wait for: the flow that waits on the callback still goes on.
        if (callback)
            callback();
        return;
    }
    struct Countdown {
        size_t remaining;
        std::function<void()> callback;
    };
    // The count is fixed before any worker is told to leave, so one that finishes at once cannot
    // bring it to zero early. The closures share ownership, which keeps the counter alive after
    // this method returns.
    auto countdown = std::make_shared<Countdown>(Countdown{leaving.size(), std::move(callback)});
    for (Worker* worker : leaving) {
        worker->LeaveConstruction(duration, [countdown] {
            if (countdown->remaining == 0)
                return;
            if (--countdown->remaining == 0 && countdown->callback)
                countdown->callback();
        });
    }
}

} // namespace game
