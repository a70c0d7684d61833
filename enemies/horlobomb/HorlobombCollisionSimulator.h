#pragma once
// Tells before a blast whether it will reach the site: the circle of the blast, grown by the
// version's multiplier, asked for the colliders it overlaps.
//
// Expects: a CircleCollider2D on its object (ExplosionSimulationCollider), left disabled: only its
// shape is used, so that it raises no trigger on anything.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CircleCollider2D;
}

namespace game {

class HorlobombCollisionSimulator : public engine::Component {
public:
    static constexpr int MAX_RESULTS = 10;
    static constexpr const char* SCAFFOLDING_TAG = "Scaffolding";

    engine::Handle<engine::CircleCollider2D> ExplosionSimulationCollider;

    /// Grows the circle by the multiplier (once: a second Init first undoes the first).
    void Init(float multiplier);
    void OnDisable() override;
    /// True when one of at most ten colliders overlapping the circle is tagged "Scaffolding".
    bool IsCollisionOnSite() const;
    float Radius() const;

private:
    float explosionScaleMultiplier = 1.0f;
};

} // namespace game
