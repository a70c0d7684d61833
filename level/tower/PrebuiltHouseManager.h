#pragma once
// The narrative tutorials' tower that starts with two floors and builds no more: a request to
// build is answered with a refused floor (count unchanged, height 0, forbidden).

#include "level/tower/HouseManager.h"

namespace game {

class PrebuiltHouseManager : public HouseManager {
public:
    std::string TAG() const override { return "PrebuiltHouseManager"; }

    /// Builds a prebuilt floor (no celebration); refuses any other request.
    void BuildNewFloor(bool prebuilt) override;
    /// The two floors the tutorial starts with.
    void BuildTwoFloors();
};

} // namespace game
