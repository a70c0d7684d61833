/*
 * Compares a point total with a floor's cost and takes percentages of that cost, keeping no state.
 */
#include "level/ConstructionPointsUtils.h"

#include "frame/core/MathsUtils.h"

namespace game {

int ConstructionPointsUtils::GetLeftoverPointsWhenFloorIsValidated(int required, int current) {
    // With 100 required, 130 leaves 30, while 100 or 80 leaves 0.
    return current >= required ? current - required : 0;
}

bool ConstructionPointsUtils::HasEnoughPointsForFloor(int required, float current) {
    return current >= static_cast<float>(required);
}

int ConstructionPointsUtils::GetLostPointsFromPercentageRelativeToFloor(int required, float percentage) {
    return MathsUtils::GetPointsFromPercentage(percentage, required);
}

} // namespace game
