#pragma once
// The tower's solidity in endless levels, where running out of it loses the level.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "frame/core/LogManager.h"
#include "level/gauges/SolidityGaugeView.h"

#include <string_view>

namespace game {

class ISolidityManagerListener;

class SolidityManager : public engine::Component {
public:
    static constexpr std::string_view TAG = "SolidityManager";

    /// Set in the scene: the object holding the gauge.
    engine::Handle<engine::GameObject> SolidityGaugeGameObject;

    void OnCreate() override;

    void Init(int solidityPoints, ISolidityManagerListener* listener);
    void RemoveSolidityPointsFromPercentage(float percentage);

    int GetMaxSolidityPoints() const { return maxSolidityPoints; }
    int GetCurrentSolidityPoints() const { return currentSolidityPoints; }

private:
    engine::Handle<SolidityGaugeView> solidityGaugeView;
    int maxSolidityPoints = 0;
    int currentSolidityPoints = 0;
    ISolidityManagerListener* listener = nullptr;
    LogManager& logManager = LogManager::Instance();
};

} // namespace game
