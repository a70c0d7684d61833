/*
 * Tells the gauge manager how to apply a queued change.
 */
#pragma once

namespace game {

enum class GaugeMoveOperationType { ADD = 0, REMOVE = 1, RESET = 2 };

} // namespace game
