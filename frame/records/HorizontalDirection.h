#pragma once
// Which way an object last moved sideways (DirectionChangeDetector).

namespace game {

enum class HorizontalDirection { NONE = 0, LEFT = 1, RIGHT = 2 };

} // namespace game
