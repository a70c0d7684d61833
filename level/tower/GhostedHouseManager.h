#pragma once
// The narrative tutorials' tower that shows what is to come: once the first floor stands, every
// later floor appears as a half-transparent ghost above it, and each build brings the next ghost,
// bottom to top, to full colour. Ghosts do not count in currentHeight until they are brought up.

#include "level/tower/HouseManager.h"

namespace game {

class GhostedHouseManager : public HouseManager {
public:
    /// Alpha of a ghost floor.
    static constexpr float GHOST_ALPHA = 0.5f;
    /// Seconds of a ghost's fade in and of its bringing up.
    static constexpr float GHOST_FADE_DURATION = 1.0f;
    /// Sorting order offset of every ghost.
    static constexpr int GHOST_FLOOR_NUMBER = 1;

    std::string TAG() const override { return "GhostedHouseManager"; }

    /// Always built with its celebration; the first floor also lays out the ghosts.
    void BuildNewFloor(bool prebuilt) override;

    int GetFirstGhostFloorIndex() const { return firstGhostFloorIndex; }

protected:
    /// The first floor as the base builds it; later ones bring up the next ghost. A build past the
    /// ghosts (the top floor was lost with the shield) creates the floor as the base does.
    Floor* CreateAndAddFloor() override;
    /// Floors above the first take the ghosts' sorting order.
    Floor* CreateFloor(engine::GameObject& floorObject, int index) override;

private:
    void BuildGhosts();

    int firstGhostFloorIndex = 1;
};

} // namespace game
