#pragma once
// A snapshot of a level's score and combo multiplier, for display and for the end of the level.

namespace game {

class LevelScore {
public:
    int Score = 0;
    int ComboMultiplier = 0;
};

} // namespace game
