#pragma once
// Told when the fever shield breaks.

namespace game {

class IConstructionPointsHolderListener {
public:
    virtual ~IConstructionPointsHolderListener() = default;
    virtual void OnAllProtectionPointsLost() = 0;
};

} // namespace game
