#pragma once
// What the map's heads-up display tells the level selector.

namespace game {

class IMapInterfaceViewManager {
public:
    virtual ~IMapInterfaceViewManager() = default;
    virtual void OnBackPressed() = 0;
    /// The display has switched the game loop; the map is to be rebuilt.
    virtual void OnDifficultyModeSwitched() = 0;
};

} // namespace game
