/*
 * Credits and debits two point totals, one for the tower floor and one for the shield, choosing
 * between them by the mode stored in a shared data record. Points come in through AddPoints and
 * RemovePoints, and a shield that runs out passes the rest of the loss to the tower and tells the
 * listener. Floors go through a handshake: CanBuildFloor validates one, and OnNewFloorBuilt must
 * follow before another can be validated. Init has to run first, because the maxima are zero and
 * the listener is null until then.
 */
#include "level/ConstructionPointsHolder.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/Engine.h"
#include "frame/core/MathsUtils.h"
#include "level/ConstructionPointsUtils.h"
#include "level/interfaces/IConstructionPointsHolderListener.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace game {

ConstructionPointsHolder& ConstructionPointsHolder::Instance() {
    return engine::Engine::Current().Local<ConstructionPointsHolder>();
}

// The fallback does not store the pointer, so the record is requested again on each call until
// Init has run.
InGameConstructionData& ConstructionPointsHolder::Data() const {
    // Queried before any level initialised it: the record's own defaults.
    if (inGameConstructionData == nullptr)
        return engine::DataAssets::Load<InGameConstructionData>(InGameConstructionData::NAME);
    return *inGameConstructionData;
}

void ConstructionPointsHolder::Init(int maxConstruction, int maxProtection, bool shouldLimit,
                                    IConstructionPointsHolderListener* holderListener) {
    // The pointer is fetched once and kept; later calls reuse the same record, which is why its
    // fields are reset by hand below.
    if (inGameConstructionData == nullptr)
        inGameConstructionData =
            &engine::DataAssets::Load<InGameConstructionData>(InGameConstructionData::NAME);
    inGameConstructionData->CurrentConstructionPoints = 0;
    inGameConstructionData->CurrentProtectionPoints = 0;
    inGameConstructionData->LastValidatedFloor = 0;
    inGameConstructionData->LastBuiltFloor = 0;
    inGameConstructionData->LevelMode = LevelMode::NORMAL;
    shouldLimitMaxConstructionPoints = shouldLimit;
    maxConstructionPoints = maxConstruction;
    maxProtectionPoints = maxProtection;
    listener = holderListener;
}

void ConstructionPointsHolder::AddPoints(int points) {
    if (IsFeverMode())
        AddProtectionPoints(points);
    else
        AddConstructionPoints(points);
}

void ConstructionPointsHolder::RemovePoints(int points) {
    if (IsFeverMode())
        RemoveProtectionPoints(points);
    else
        RemoveConstructionPoints(points);
}

void ConstructionPointsHolder::AddConstructionPoints(int points) {
    logManager.LogVerbose(TAG, "==> Add construction points to tower : " + std::to_string(points));
    auto& data = Data();
    // Without the limit the total may pass the maximum, and that surplus is what EnableFeverMode
    // and AdjustExcessiveConstructionPoints work from.
    data.CurrentConstructionPoints += points;
    if (shouldLimitMaxConstructionPoints)
        data.CurrentConstructionPoints = std::min(data.CurrentConstructionPoints, maxConstructionPoints);
}

void ConstructionPointsHolder::AddProtectionPoints(int points) {
    logManager.LogVerbose(TAG, "==> Add protection points to shield : " + std::to_string(points));
    auto& data = Data();
    data.CurrentProtectionPoints = std::min(data.CurrentProtectionPoints + points, maxProtectionPoints);
}

void ConstructionPointsHolder::RemoveConstructionPoints(int points) {
    logManager.LogVerbose(TAG, "Remove construction points to tower : " + std::to_string(points));
    auto& data = Data();
    data.CurrentConstructionPoints = std::max(0, data.CurrentConstructionPoints - points);
}

void ConstructionPointsHolder::RemoveProtectionPoints(int points) {
    logManager.LogVerbose(TAG, "==> Remove protection points to shield : " + std::to_string(points));
    auto& data = Data();
    const int result = data.CurrentProtectionPoints - points;
    // A loss equal to the remaining points also falls through and ends the fever, with nothing
    // left over for the tower.
    if (result > 0) {
        data.CurrentProtectionPoints = result;
        return;
    }
    data.LevelMode = LevelMode::NORMAL;
    // With 30 shield points and a loss of 50, result is -20: the shield drops to 0 and the tower
    // loses 20, stopping at zero.
    exceededLostProtectionPoints = std::abs(result);
    data.CurrentProtectionPoints = 0;
    RemoveConstructionPoints(exceededLostProtectionPoints);
    logManager.LogVerbose(TAG, "==> Remove exceeded protection points to tower : " +
                                   std::to_string(exceededLostProtectionPoints));
    // Called last, so the listener already sees normal mode, an empty shield and the reduced tower
    // points.
    if (listener != nullptr)
        listener->OnAllProtectionPointsLost();
}

void ConstructionPointsHolder::EnableFeverMode() {
    auto& data = Data();
    data.LevelMode = LevelMode::FEVER;
    // The shield never holds more than its maximum, whatever the floor overflowed by.
    const int excess = std::max(0, data.CurrentConstructionPoints - maxConstructionPoints);
    // With a floor maximum of 100, a shield maximum of 20 and 130 points, the excess of 30 is cut
    // to 20 and the floor total is set to 100.
    data.CurrentProtectionPoints = std::min(excess, maxProtectionPoints);
    data.CurrentConstructionPoints = maxConstructionPoints;
}

void ConstructionPointsHolder::AdjustExcessiveConstructionPoints() {
    auto& data = Data();
    // Takes off one floor's worth at most: with a maximum of 100, 130 becomes 30 but 250 becomes
    // 150.
    if (data.CurrentConstructionPoints >= maxConstructionPoints)
        data.CurrentConstructionPoints -= maxConstructionPoints;
}

// Not a plain query: a true result counts the floor as validated, so call it only when the floor
// will really be built.
bool ConstructionPointsHolder::CanBuildFloor() {
    auto& data = Data();
    if (!ConstructionPointsUtils::HasEnoughPointsForFloor(maxConstructionPoints,
                                                          static_cast<float>(data.CurrentConstructionPoints)))
        return false;
    // A validated floor is still waiting to be built. With both counters at 2, success makes the
    // validated one 3, and further calls fail until OnNewFloorBuilt raises the other to 3.
    if (data.LastValidatedFloor != data.LastBuiltFloor)
        return false;
    ++data.LastValidatedFloor;
    return true;
}

void ConstructionPointsHolder::OnNewFloorBuilt() {
    ++Data().LastBuiltFloor;
}

bool ConstructionPointsHolder::IsFeverMode() const {
    return Data().LevelMode == LevelMode::FEVER;
}

int ConstructionPointsHolder::GetMaxPoints() const {
    return IsFeverMode() ? maxProtectionPoints : maxConstructionPoints;
}

int ConstructionPointsHolder::GetCurrentConstructionPoints() const {
    return Data().CurrentConstructionPoints;
}

int ConstructionPointsHolder::GetCurrentProtectionPoints() const {
    return Data().CurrentProtectionPoints;
}

int ConstructionPointsHolder::GetLoosableConstructionPoints(float percentage) const {
    // The cap keeps a large percentage from giving more than the construction points currently
    // held.
    return std::min(MathsUtils::GetPointsFromPercentage(percentage, GetMaxPoints()),
                    GetCurrentConstructionPoints());
}

int ConstructionPointsHolder::GetLastValidatedFloor() const {
    return Data().LastValidatedFloor;
}

int ConstructionPointsHolder::GetLastBuiltFloor() const {
    return Data().LastBuiltFloor;
}

} // namespace game
