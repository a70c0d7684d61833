/*
 * Lays out a tower's upper floors ahead of time as faded copies, then reveals them one build at a
 * time. Once the base build has put up floor 0, BuildGhosts appends the rest to builtFloors. Later
 * builds reach CreateAndAddFloor, which promotes the entry at firstGhostFloorIndex instead of
 * instantiating one, so builtFloors runs ahead of currentFloor while ghosts remain.
 */
#include "level/tower/GhostedHouseManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "level/tower/Floor.h"

namespace game {

namespace {

void FadeFloor(Floor& floor, float alpha) {
    if (engine::SpriteRenderer* renderer = floor.GetSpriteRenderer()) {
        // A ghost may be brought up while its first fade still runs; without the kill, two tweens
        // would write the same alpha.
        engine::Tweens::Kill(renderer);
        engine::Tweens::Fade(*renderer, alpha, GhostedHouseManager::GHOST_FADE_DURATION)
            ->SetEase(engine::Ease::OutQuart);
    }
}

} // namespace

void GhostedHouseManager::BuildNewFloor(bool /*prebuilt*/) {
    HouseManager::BuildNewFloor(false);
    if (currentFloor == 1 && builtFloors.size() == 1)
        BuildGhosts();
}

void GhostedHouseManager::BuildGhosts() {
    // CreateFloor reads currentHeight as the floor's bottom, so the loop raises it for a while.
    // With three floors of height 4, the ghosts start at 4 and 8, then currentHeight returns to 4.
    const float heightBeforeGhosts = currentHeight;
    for (int index = 1; index < totalExpectedFloors; ++index) {
        engine::GameObject* object = InstantiateFloorObject();
        if (object == nullptr)
            break;
        Floor* ghost = CreateFloor(*object, index);
        if (ghost == nullptr) {
            engine::Destroy(object);
            break;
        }
        FadeFloor(*ghost, GHOST_ALPHA);
        builtFloors.emplace_back(ghost);
        currentHeight += ghost->Height();
    }
    currentHeight = heightBeforeGhosts;
    firstGhostFloorIndex = 1;
}

Floor* GhostedHouseManager::CreateAndAddFloor() {
    if (currentFloor == 0)
        return HouseManager::CreateAndAddFloor();
    // Past the ghosts (the top floor went with the shield): built anew, as the base does.
    if (firstGhostFloorIndex < 0 || firstGhostFloorIndex >= static_cast<int>(builtFloors.size()))
        return HouseManager::CreateAndAddFloor();
    Floor* ghost = builtFloors[static_cast<size_t>(firstGhostFloorIndex)].Get();
    if (ghost == nullptr)
        return HouseManager::CreateAndAddFloor();
    FadeFloor(*ghost, 1.0f);
    // The ghost is already in builtFloors, so only the counters and the height move; appending it
    // would list it twice.
    ++firstGhostFloorIndex;
    ++currentFloor;
    currentHeight += ghost->Height();
    return ghost;
}

Floor* GhostedHouseManager::CreateFloor(engine::GameObject& floorObject, int index) {
    Floor* floor = floorObject.GetComponent<Floor>();
    if (floor == nullptr || index < 1)
        return HouseManager::CreateFloor(floorObject, index);
    auto description = GetFloorToBuildDescription(index);
    if (!description)
        return HouseManager::CreateFloor(floorObject, index); // logs why
    floor->Init(*description, currentHeight, GHOST_FLOOR_NUMBER);
    return floor;
}

} // namespace game
