#pragma once
// Hears the tower: a floor was built (or, for the prebuilt tower, refused).

#include "engine/core/Vec3.h"

namespace game {

class ITowerManagerListener {
public:
    virtual ~ITowerManagerListener() = default;
    /// floorCount: the floors standing; lastFloorPosition: the tower's new top in world space.
    virtual void OnNewFloorBuilt(int floorCount, engine::Vec3 lastFloorPosition, float newFloorHeight,
                                 bool newFloorForbidden) = 0;
};

} // namespace game
