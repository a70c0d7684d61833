#pragma once
// Picks floors from the towers the player has earned: first floors, middle floors and roofs.

#include "frame/records/FloorDescription.h"
#include "frame/records/TowerDescription.h"

#include <optional>
#include <vector>

namespace game {

class TowerHelper {
public:
    static TowerHelper& Instance();

    /// From each tower, its floor number 0, in tower order.
    std::vector<FloorDescription> GetFirstFloors(const std::vector<TowerDescription>& towers) const;
    /// Every floor that is neither number 0 nor its tower's last, tower by tower.
    std::vector<FloorDescription> GetMiddleFloors(const std::vector<TowerDescription>& towers) const;
    /// Each tower's last floor (number + 1 equals its floor count).
    std::vector<FloorDescription> GetRoofs(const std::vector<TowerDescription>& towers) const;
    /// A uniformly random element; none for an empty list.
    std::optional<FloorDescription> GetRandomFloor(const std::vector<FloorDescription>& floors) const;
    std::optional<FloorDescription>
    GetRandomFirstFloorDescription(const std::vector<TowerDescription>& towers) const;
    std::optional<FloorDescription>
    GetRandomMiddleFloorDescription(const std::vector<TowerDescription>& towers) const;
    std::optional<FloorDescription>
    GetRandomRoofDescription(const std::vector<TowerDescription>& towers) const;

    static bool IsFirstFloor(const FloorDescription& floor);
    static bool IsMiddleFloor(const FloorDescription& floor, int floorsCount);
    static bool IsLastFloor(const FloorDescription& floor, int floorsCount);
};

} // namespace game
