#pragma once
// The background component's clean-up before a won level's celebration: front items above a
// sorting order and the moving decor items go.

namespace game {

class ILevelBackground {
public:
    virtual ~ILevelBackground() = default;
    virtual void RemoveFrontItems(int orderInLayer) = 0;
    virtual void RemoveMovingDecorItems() = 0;
};

} // namespace game
