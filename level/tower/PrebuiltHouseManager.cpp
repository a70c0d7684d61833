/*
 * Lets only prebuilt requests through to the real build; the others just notify the listener.
 */
#include "level/tower/PrebuiltHouseManager.h"

#include "level/interfaces/ITowerManagerListener.h"

namespace game {

void PrebuiltHouseManager::BuildNewFloor(bool prebuilt) {
    if (prebuilt) {
        HouseManager::BuildNewFloor(true);
        return;
    }
    if (listener != nullptr)
        listener->OnNewFloorBuilt(currentFloor, GetTopPosition(), 0.0f, true);
}

void PrebuiltHouseManager::BuildTwoFloors() {
    // Call after Init, which clears the tower's floors.
    BuildNewFloor(true);
    BuildNewFloor(true);
}

} // namespace game
