/*
 * Queues every point change and lets one endless routine, started in OnEnable, take the changes
 * out in order. Removals and resets apply as soon as they are taken, while an add gets a routine
 * of its own that waits for its number to come up, fills a gauge, waits for the animation and
 * raises the handled count to let the next add in. Points that do not fit in the floor gauge come
 * back as a new add, queued behind a reset. OnCreate has to find the gauges before Init can size
 * them.
 */
#include "level/scaffolding/ScaffoldingGaugeManager.h"

#include "level/ConstructionPointsHolder.h"
#include "level/scaffolding/GaugeAddOperation.h"

#include <algorithm>

namespace game {

namespace {

// Maps 0-255 channels to 0-1, so 51 becomes 0.2 and 102 becomes 0.4.
constexpr engine::Color Rgba8(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

} // namespace

void ScaffoldingGaugeManager::OnCreate() {
    constructionPointsHolder = &ConstructionPointsHolder::Instance();
    if (engine::GameObject* indicator = FloorConstructionPointsIndicatorGameObject.Get())
        floorConstructionPointsGauge = indicator->GetComponent<FillableGauge>();
    if (engine::GameObject* indicator = ShieldProtectionPointsIndicatorGameObject.Get())
        shieldProtectionPointsGauge = indicator->GetComponent<FillableGauge>();
    if (!floorConstructionPointsGauge || !shieldProtectionPointsGauge)
        logManager.LogError(TAG, "A scaffolding gauge indicator has no FillableGauge");
}

// Starts over with an empty queue. If adds 0, 1 and 2 were queued and only add 0 was handled, the
// count jumps from 1 to 3, and the next add, number 3, can run without waiting.
void ScaffoldingGaugeManager::OnEnable() {
    moveOperations.clear();
    // Adds dropped with the old queue never count as handled; later adds must not wait for them.
    handledAddOperationsCounts = addOperationsCounts;
    StartRoutine(HandleOperations());
}

void ScaffoldingGaugeManager::Init(bool canBuild) {
    canBuildFloor = canBuild;
    // Covers an Init that runs before OnCreate; the gauges are then still unset and their setup is
    // skipped.
    if (constructionPointsHolder == nullptr)
        constructionPointsHolder = &ConstructionPointsHolder::Instance();
    if (FillableGauge* floor = floorConstructionPointsGauge.Get()) {
        floor->Init(false, constructionPointsHolder->GetMaxPoints(), Rgba8(255, 255, 255, 0),
                    Rgba8(255, 248, 38, 255), Rgba8(55, 207, 0, 255), Rgba8(220, 7, 7, 255));
        floor->Reset();
    }
    if (FillableGauge* shield = shieldProtectionPointsGauge.Get())
        shield->Init(true, constructionPointsHolder->GetFeverMaxPoints(), Rgba8(116, 208, 241, 255),
                     Rgba8(0, 51, 102, 255), Rgba8(255, 255, 255, 255), Rgba8(204, 85, 0, 255));
    SetActive(FloorConstructionGaugeContainerGameObject.Get(), true);
    SetActive(ShieldProtectionPointsGaugeContainerGameObject.Get(), false);
}

void ScaffoldingGaugeManager::StartConstruction() {
    SetActive(FloorConstructionPointsIndicatorGameObject.Get(), true);
    SetActive(ShieldProtectionPointsGaugeContainerGameObject.Get(), false);
}

// Swaps only what is visible. Which gauge receives an add depends on the points holder's own fever
// state, read when the add's turn comes.
void ScaffoldingGaugeManager::EnableFeverMode() {
    SetActive(FloorConstructionGaugeContainerGameObject.Get(), false);
    SetActive(ShieldProtectionPointsGaugeContainerGameObject.Get(), true);
    SetActive(FeverGameObject.Get(), true);
}

void ScaffoldingGaugeManager::DisableFeverMode() {
    SetActive(FloorConstructionGaugeContainerGameObject.Get(), true);
    // Goes straight to the gauge, not through the queue, so this fill runs no callback and queues
    // no reset.
    if (FillableGauge* floor = floorConstructionPointsGauge.Get())
        floor->ForceFillToMax();
    SetActive(ShieldProtectionPointsGaugeContainerGameObject.Get(), false);
    SetActive(FeverGameObject.Get(), false);
}

void ScaffoldingGaugeManager::AddPoints(int points, std::function<void()> callback) {
    // Nothing is queued for zero or negative points, and the callback never runs.
    if (points <= 0)
        return;
    QueueAdd(points, std::move(callback));
}

void ScaffoldingGaugeManager::QueueAdd(int points, std::function<void()> callback) {
    // The number is the count before the increment: the first add gets 0, which equals the initial
    // handled count and so passes at once.
    moveOperations.push_back(
        std::make_shared<GaugeAddOperation>(addOperationsCounts, points, std::move(callback)));
    ++addOperationsCounts;
}

void ScaffoldingGaugeManager::RemovePoints(int points) {
    auto operation = std::make_shared<GaugeMoveOperation>(GaugeMoveOperationType::REMOVE, points);
    operation->TargetsShield = constructionPointsHolder != nullptr && constructionPointsHolder->IsFeverMode();
    moveOperations.push_back(std::move(operation));
}

engine::Routine ScaffoldingGaugeManager::HandleOperations() {
    for (;;) {
        // Adds are started here but not awaited, so a removal queued behind several adds can apply
        // while they still wait for their turn.
        co_await engine::WaitWhile{[this] { return moveOperations.empty(); }};
        auto operation = std::move(moveOperations.front());
        moveOperations.pop_front();
        Handle(operation);
    }
}

void ScaffoldingGaugeManager::Handle(const std::shared_ptr<GaugeMoveOperation>& operation) {
    switch (operation->Type) {
    case GaugeMoveOperationType::RESET:
        if (FillableGauge* floor = floorConstructionPointsGauge.Get())
            floor->Reset();
        break;
    case GaugeMoveOperationType::REMOVE:
        if (FillableGauge* gauge = operation->TargetsShield ? shieldProtectionPointsGauge.Get()
                                                            : floorConstructionPointsGauge.Get())
            gauge->RemovePoints(operation->Value);
        break;
    case GaugeMoveOperationType::ADD:
        // An add dropped here would never raise the handled count, and later adds would wait for
        // it. AddPoints and the leftover test keep this from happening by queueing only positive
        // values.
        if (operation->Value > 0)
            if (auto add = std::dynamic_pointer_cast<GaugeAddOperation>(operation))
                StartRoutine(HandleAddOperation(std::move(add)));
        break;
    }
}

std::function<void()>
ScaffoldingGaugeManager::MarkAnimationDone(std::shared_ptr<GaugeAddOperation> operation) {
    // Shares the operation with the gauge's completion, which may outlive the add routine.
    return [operation = std::move(operation)] { operation->AnimationDone = true; };
}

engine::Routine ScaffoldingGaugeManager::HandleAddOperation(std::shared_ptr<GaugeAddOperation> operation) {
    // The raw pointer stays valid across the waits because the coroutine holds the shared
    // parameter until it ends.
    GaugeAddOperation* op = operation.get();
    const int n = op->Number;
    co_await engine::WaitWhile{[this, n] { return handledAddOperationsCounts < n; }};

    // Fever is tested when the add's turn comes, not when it was queued. Shield points beyond the
    // empty space are dropped, and the callback is not run.
    if (constructionPointsHolder->IsFeverMode()) {
        FillableGauge* shield = shieldProtectionPointsGauge.Get();
        if (shield != nullptr)
            shield->AddPoints(std::min(shield->GetEmptyPoints(), op->Value), MarkAnimationDone(operation));
        else
            op->AnimationDone = true;
        co_await engine::WaitUntil{[op] { return op->AnimationDone; }};
        co_await engine::WaitWhile{[this, n] { return handledAddOperationsCounts < n; }};
        ++handledAddOperationsCounts;
        co_return;
    }

    FillableGauge* floor = floorConstructionPointsGauge.Get();
    if (floor == nullptr) {
        // The add still counts as handled, or those behind it would wait for ever.
        ++handledAddOperationsCounts;
        co_return;
    }
    // With 20 points empty, an add of 50 splits into 20 now and 30 left over; with 60 empty, all
    // 50 go in and nothing is left.
    const int add = std::min(floor->GetEmptyPoints(), op->Value);
    const int leftover = op->Value - add;
    // Asked before AddPoints changes the gauge.
    const bool willReachMax = floor->WillReachMax(add);
    floor->AddPoints(add, MarkAnimationDone(operation));
    co_await engine::WaitUntil{[op] { return op->AnimationDone; }};
    // While FreezeWhenFull is set, the add stays here after its animation, and the adds behind it
    // are held too because the count does not move.
    co_await engine::WaitWhile{[this, n] { return FreezeWhenFull || handledAddOperationsCounts < n; }};
    // Looked up again because the gauge may have gone during the waits.
    floor = floorConstructionPointsGauge.Get();
    if (floor != nullptr && canBuildFloor && willReachMax && floor->HasReachedMax(leftover)) {
        if (op->Callback)
            op->Callback();
        // Queued ahead of the leftover, so the gauge is reset before the leftover is taken from
        // the queue.
        moveOperations.push_back(std::make_shared<GaugeMoveOperation>(GaugeMoveOperationType::RESET, 0));
    }
    // A gauge that cannot build stays full: its leftover is dropped, not queued again and again.
    if (leftover > 0 && canBuildFloor)
        QueueAdd(leftover, op->Callback); // a leftover that fills the gauge builds its floor too
    ++handledAddOperationsCounts;
}

void ScaffoldingGaugeManager::SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

} // namespace game
