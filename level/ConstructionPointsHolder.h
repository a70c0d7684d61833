#pragma once
// The live point account of the construction site: points toward the next floor, the fever
// shield's protection points, the floor counters that keep building in step with the gauge, and
// the mode. The site is its only writer. One per run.

#include "frame/core/LogManager.h"
#include "frame/records/InGameConstructionData.h"
#include "frame/records/LevelMode.h"

#include <string_view>

namespace game {

class IConstructionPointsHolderListener;

class ConstructionPointsHolder {
public:
    static constexpr std::string_view TAG = "ConstructionPointsHolder";

    static ConstructionPointsHolder& Instance();

    int ExceededLostProtectionPoints() const { return exceededLostProtectionPoints; }
    void SetExceededLostProtectionPoints(int points) { exceededLostProtectionPoints = points; }

    void Init(int maxConstructionPoints, int maxProtectionPoints, bool shouldLimitMaxConstructionPoints,
              IConstructionPointsHolderListener* listener);
    /// To the shield in fever mode, to the floor otherwise.
    void AddPoints(int points);
    void RemovePoints(int points);
    void EnableFeverMode();
    /// Carries a full floor's excess over to the next floor.
    void AdjustExcessiveConstructionPoints();
    /// True, and the floor counted as validated, when the points reach the maximum and every
    /// validated floor has been built.
    bool CanBuildFloor();
    void OnNewFloorBuilt();

    bool IsFeverMode() const;
    int GetMaxPoints() const;
    int GetFeverMaxPoints() const { return maxProtectionPoints; }
    int GetCurrentConstructionPoints() const;
    int GetCurrentProtectionPoints() const;
    int GetLoosableConstructionPoints(float percentage) const;
    int GetLastValidatedFloor() const;
    int GetLastBuiltFloor() const;

private:
    void AddConstructionPoints(int points);
    void AddProtectionPoints(int points);
    void RemoveConstructionPoints(int points);
    void RemoveProtectionPoints(int points);
    InGameConstructionData& Data() const;

    LogManager& logManager = LogManager::Instance();
    int exceededLostProtectionPoints = 0;
    bool shouldLimitMaxConstructionPoints = false;
    int maxConstructionPoints = 0;
    int maxProtectionPoints = 0;
    InGameConstructionData* inGameConstructionData = nullptr;
    IConstructionPointsHolderListener* listener = nullptr;
};

} // namespace game
