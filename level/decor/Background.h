#pragma once
// The component on the scene's background object (the decor's parent): clears the view before a
// won level's celebration by hiding the front items and taking the moving items away.

#include "engine/core/Component.h"
#include "level/interfaces/ILevelBackground.h"

namespace game {

class Background : public engine::Component, public ILevelBackground {
public:
    /// Disables every sprite renderer under the background (inactive objects included) whose
    /// sorting order is above `maxOrderInLayer`; the level passes 2000.
    void RemoveFrontItems(int maxOrderInLayer) override;
    /// Deactivates the object of every AnimatedItem under the background.
    void RemoveMovingDecorItems() override;
};

} // namespace game
