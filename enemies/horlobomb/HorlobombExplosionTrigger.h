#pragma once
// Hands what enters a horlobomb's blast circle to the horlobomb: the circle sits on a child of its
// own so that the enemy's box and the blast tell their contacts apart.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Horlobomb;

class HorlobombExplosionTrigger : public engine::Component {
public:
    engine::Handle<Horlobomb> Owner;

    void OnTriggerEnter(engine::Collider2D& collision) override;
};

} // namespace game
