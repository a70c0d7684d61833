#pragma once
// The floor arithmetic of the construction points.

namespace game {

class ConstructionPointsUtils {
public:
    /// current - required when current reaches required, else 0.
    static int GetLeftoverPointsWhenFloorIsValidated(int required, int current);
    static bool HasEnoughPointsForFloor(int required, float current);
    /// The rounded share of a floor's points.
    static int GetLostPointsFromPercentageRelativeToFloor(int required, float percentage);
};

} // namespace game
