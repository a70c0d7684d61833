#pragma once
// Which way an object last moved up or down (DirectionChangeDetector).

namespace game {

enum class VerticalDirection { NONE = 0, UP = 1, DOWN = 2 };

} // namespace game
