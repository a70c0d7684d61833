#pragma once
// Version Mk2 of the sniffer: it carries an arrow and only dies when swiped within 45 degrees of
// the arrow's direction; any other swipe earns the wrong-interaction sound.

#include "enemies/sniffer/AbstractSniffer.h"

namespace game {

class SnifferSwipeArrow;

class SnifferMk2 : public AbstractSniffer {
public:
    static constexpr float MAX_ANGLE = 45.0f;

    engine::Handle<SnifferSwipeArrow> Arrow;

    void OnEnable() override;
    void OnDisable() override;
    void ShowDeath(EnemyDeathFx* deathFx) override;
    bool HandleSwipe(engine::Vec2 swipeOrientedVector) override;

    /// Unsigned angle in degrees between two vectors, 0 to 180.
    static float AngleBetween(engine::Vec2 a, engine::Vec2 b);
};

} // namespace game
