/*
 * Keeps a circle at the size of the coming blast and asks the physics which colliders it overlaps.
 * Init must come before IsCollisionOnSite for the multiplier to count, and OnDisable brings the
 * circle back to its own size.
 */
#include "enemies/horlobomb/HorlobombCollisionSimulator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace game {

void HorlobombCollisionSimulator::Init(float multiplier) {
    engine::CircleCollider2D* circle = ExplosionSimulationCollider.Get();
    if (circle == nullptr)
        return;
    // Dividing by the old multiplier first keeps repeated calls from adding up: radius 2 at 1.5 is
    // 3, then Init(2) gives 3 / 1.5 * 2 = 4. A multiplier of 0 would lose the radius for good.
    circle->SetRadius(circle->radius() / explosionScaleMultiplier * multiplier);
    explosionScaleMultiplier = multiplier;
}

void HorlobombCollisionSimulator::OnDisable() {
    if (engine::CircleCollider2D* circle = ExplosionSimulationCollider.Get())
        circle->SetRadius(circle->radius() / explosionScaleMultiplier);
    explosionScaleMultiplier = 1.0f;
}

float HorlobombCollisionSimulator::Radius() const {
    const engine::CircleCollider2D* circle = ExplosionSimulationCollider.Get();
    return circle != nullptr ? circle->radius() : 0.0f;
}

bool HorlobombCollisionSimulator::IsCollisionOnSite() const {
    const engine::CircleCollider2D* circle = ExplosionSimulationCollider.Get();
    if (circle == nullptr)
        return false;
    const engine::Transform& t = circle->transform();
    const engine::Vec3 scale = t.lossyScale();
    // The wider axis sizes the circle, and fabs keeps a mirrored, negative scale from giving a
    // negative radius.
    const float radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const engine::Vec3 centre = t.position();
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(
        {centre.x + circle->offset().x, centre.y + circle->offset().y}, radius, engine::Physics2D::AllLayers);
    if (found.size() > static_cast<size_t>(MAX_RESULTS))
        found.resize(MAX_RESULTS);
    return std::any_of(found.begin(), found.end(), [](const engine::Collider2D* c) {
        return c != nullptr && c->gameObject().CompareTag(SCAFFOLDING_TAG);
    });
}

} // namespace game
