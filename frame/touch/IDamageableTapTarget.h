#pragma once
// What the finger tap needs of a tap target that can be hurt: whether a tap hurts it, and the mark
// to show where it was hit. The enemies' damageable targets implement it beside their
// AbstractFingerTapTarget base, so the game frame needs no enemy header.

#include "engine/core/Vec2.h"
#include "frame/touch/DamageVisualType.h"

namespace game {

class IDamageableTapTarget {
public:
    virtual ~IDamageableTapTarget() = default;
    virtual bool IsDamagedByTap() = 0;
    virtual DamageVisualType GetDamageVisualType() = 0;
    virtual void ShowDamagingHit(engine::Vec2 position) = 0;
    virtual void ShowDamagingSwipe(engine::Vec2 position, engine::Vec2 orientedVector) = 0;
};

} // namespace game
