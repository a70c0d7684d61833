/*
 * Sorts the floors of a list of towers into first, middle and last, and draws one at random from
 * such a group. The tests compare a floor's Number with 0 and with its tower's floor count, not
 * its place in the list, so numbers have to run from 0 to count - 1. The random getters copy the
 * whole group and pass it to GetRandomFloor, which gives nothing when the group is empty.
 */
#include "level/TowerHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace game {

TowerHelper& TowerHelper::Instance() {
    return engine::Engine::Current().Local<TowerHelper>();
}

std::vector<FloorDescription> TowerHelper::GetFirstFloors(const std::vector<TowerDescription>& towers) const {
    std::vector<FloorDescription> floors;
    for (const auto& tower : towers)
        for (const auto& floor : tower.Floors)
            if (IsFirstFloor(floor)) {
                floors.push_back(floor);
                // At most one floor per tower; a tower without a number 0 adds nothing.
                break;
            }
    return floors;
}

std::vector<FloorDescription>
TowerHelper::GetMiddleFloors(const std::vector<TowerDescription>& towers) const {
    std::vector<FloorDescription> floors;
    for (const auto& tower : towers) {
        const int count = static_cast<int>(tower.Floors.size());
        for (const auto& floor : tower.Floors)
            if (IsMiddleFloor(floor, count))
                floors.push_back(floor);
    }
    return floors;
}

std::vector<FloorDescription> TowerHelper::GetRoofs(const std::vector<TowerDescription>& towers) const {
    std::vector<FloorDescription> floors;
    for (const auto& tower : towers) {
        const int count = static_cast<int>(tower.Floors.size());
        for (const auto& floor : tower.Floors)
            if (IsLastFloor(floor, count)) {
                floors.push_back(floor);
                break;
            }
    }
    return floors;
}

std::optional<FloorDescription>
TowerHelper::GetRandomFloor(const std::vector<FloorDescription>& floors) const {
    if (floors.empty())
        return std::nullopt;
    // The upper bound has to be exclusive: for 3 floors, Range(0, 3) must give 0, 1 or 2.
    const int index = engine::Random::Instance().Range(0, static_cast<int>(floors.size()));
    return floors[static_cast<size_t>(index)];
}

std::optional<FloorDescription>
TowerHelper::GetRandomFirstFloorDescription(const std::vector<TowerDescription>& towers) const {
    return GetRandomFloor(GetFirstFloors(towers));
}

std::optional<FloorDescription>
TowerHelper::GetRandomMiddleFloorDescription(const std::vector<TowerDescription>& towers) const {
    return GetRandomFloor(GetMiddleFloors(towers));
}

std::optional<FloorDescription>
TowerHelper::GetRandomRoofDescription(const std::vector<TowerDescription>& towers) const {
    return GetRandomFloor(GetRoofs(towers));
}

bool TowerHelper::IsFirstFloor(const FloorDescription& floor) {
    return floor.Number == 0;
}

bool TowerHelper::IsMiddleFloor(const FloorDescription& floor, int floorsCount) {
    return !IsFirstFloor(floor) && !IsLastFloor(floor, floorsCount);
}

bool TowerHelper::IsLastFloor(const FloorDescription& floor, int floorsCount) {
    // With 4 floors the last is number 3. In a tower of one floor, number 0 is both first and
    // last, so it is never a middle floor.
    return floor.Number + 1 == floorsCount;
}

} // namespace game
