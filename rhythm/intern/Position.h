#pragma once
// A side: of a worker, of an enemy's origin, of the intern's speech bubble.

namespace game {

enum class Position { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

} // namespace game
