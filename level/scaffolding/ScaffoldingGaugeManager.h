#pragma once
// The scaffolding's points: the floor gauge, and the shield gauge in fever mode. Changes queue up
// so their animations play one after the other; a full floor gauge runs its add's callback, which
// is when the site builds the floor.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/core/LogManager.h"
#include "level/gauges/FillableGauge.h"
#include "level/scaffolding/GaugeMoveOperation.h"

#include <deque>
#include <functional>
#include <memory>
#include <string_view>

namespace game {

class ConstructionPointsHolder;
class GaugeAddOperation;

class ScaffoldingGaugeManager : public engine::Component {
public:
    static constexpr std::string_view TAG = "ScaffoldingGaugeManager";

    /// Set in the scene.
    engine::Handle<engine::GameObject> FloorConstructionGaugeContainerGameObject;
    engine::Handle<engine::GameObject> FloorConstructionPointsIndicatorGameObject;
    engine::Handle<engine::GameObject> ShieldProtectionPointsGaugeContainerGameObject;
    engine::Handle<engine::GameObject> ShieldProtectionPointsIndicatorGameObject;
    engine::Handle<engine::GameObject> FeverGameObject;
    /// Set by the gameplay tutorial: full floor adds wait for Unfreeze.
    bool FreezeWhenFull = false;

    void OnCreate() override;
    void OnEnable() override;

    void Init(bool canBuildFloor);
    void StartConstruction();
    void EnableFeverMode();
    void DisableFeverMode();
    void AddPoints(int points, std::function<void()> callback);
    void RemovePoints(int points);
    void Unfreeze() { FreezeWhenFull = false; }

    FillableGauge* GetFloorConstructionPointsGauge() const { return floorConstructionPointsGauge.Get(); }
    FillableGauge* GetShieldProtectionPointsGauge() const { return shieldProtectionPointsGauge.Get(); }
    size_t QueuedOperationsCount() const { return moveOperations.size(); }
    int HandledAddOperationsCount() const { return handledAddOperationsCounts; }

private:
    engine::Routine HandleOperations();
    engine::Routine HandleAddOperation(std::shared_ptr<GaugeAddOperation> operation);
    void Handle(const std::shared_ptr<GaugeMoveOperation>& operation);
    static std::function<void()> MarkAnimationDone(std::shared_ptr<GaugeAddOperation> operation);
    void QueueAdd(int points, std::function<void()> callback);
    static void SetActive(engine::GameObject* object, bool active);

    engine::Handle<FillableGauge> floorConstructionPointsGauge;
    engine::Handle<FillableGauge> shieldProtectionPointsGauge;
    std::deque<std::shared_ptr<GaugeMoveOperation>> moveOperations;
    int addOperationsCounts = 0;
    int handledAddOperationsCounts = 0;
    bool canBuildFloor = false;
    ConstructionPointsHolder* constructionPointsHolder = nullptr;
    LogManager& logManager = LogManager::Instance();
};

} // namespace game
