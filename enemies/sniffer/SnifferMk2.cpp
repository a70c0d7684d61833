/*
 * Filters swipes by the arrow's current direction before the base class handles them, and switches
 * the arrow on and off with the sniffer. At death the arrow goes off at once, without waiting for
 * OnDisable.
 */
#include "enemies/sniffer/SnifferMk2.h"

#include "enemies/sniffer/SnifferSwipeArrow.h"

#include <cmath>

namespace game {

void SnifferMk2::OnEnable() {
    AbstractSniffer::OnEnable();
    if (SnifferSwipeArrow* arrow = Arrow.Get())
        arrow->SetEnabled(true);
}

void SnifferMk2::OnDisable() {
    AbstractSniffer::OnDisable();
    if (SnifferSwipeArrow* arrow = Arrow.Get())
        arrow->SetEnabled(false);
}

void SnifferMk2::ShowDeath(EnemyDeathFx* deathFx) {
    if (SnifferSwipeArrow* arrow = Arrow.Get())
        arrow->SetEnabled(false);
    AbstractSniffer::ShowDeath(deathFx);
}

float SnifferMk2::AngleBetween(engine::Vec2 a, engine::Vec2 b) {
    const float cross = a.x * b.y - a.y * b.x;
    const float dot = a.x * b.x + a.y * b.y;
    // Needs no unit vectors, as lengths cancel in atan2: (2, 0) against up (0, 1) gives cross 2,
    // dot 0, so 90 degrees.
    return std::fabs(std::atan2(cross, dot)) * 180.0f / 3.14159265f;
}

bool SnifferMk2::HandleSwipe(engine::Vec2 swipeOrientedVector) {
    SnifferSwipeArrow* arrow = Arrow.Get();
    if (arrow != nullptr && AngleBetween(swipeOrientedVector, arrow->Direction) < MAX_ANGLE)
        return AbstractSniffer::HandleSwipe(swipeOrientedVector);
    PlayWrongInteractionSoundFx();
    return false;
}

} // namespace game
