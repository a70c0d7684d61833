#pragma once
// The mark a tap leaves on a damageable target: a hit, or a swipe slash.

namespace game {

enum class DamageVisualType { Hit = 0, Swipe = 1 };

} // namespace game
