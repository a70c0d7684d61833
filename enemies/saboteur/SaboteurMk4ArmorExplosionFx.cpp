/*
 * Walks the burst effect through a fixed list of places, one further at each call, until
 * ResetPlaces starts it over.
 */
#include "enemies/saboteur/SaboteurMk4ArmorExplosionFx.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "frame/core/LogManager.h"

namespace game {

bool SaboteurMk4ArmorExplosionFx::ShowNextAnimation() {
    if (armorNumber >= static_cast<int>(positions.size())) {
        LogManager::Instance().LogWarning("SaboteurMk4ArmorExplosionFx",
                                          "No armour plate left to burst: nothing shown");
        return false;
    }
    const engine::Vec2 at = positions[static_cast<size_t>(armorNumber)];
    transform().SetLocalPosition({at.x, at.y, 0.0f});
    // Raised before it goes to the animator, which therefore counts from 1: the first burst stands
    // at positions[0] and sends 1.
    ++armorNumber;
    if (engine::Animator* a = animatorComponent())
        a->SetInteger(PARAM_ARMOR_NUMBER, armorNumber);
    gameObject().SetActive(true);
    Show();
    return true;
}

} // namespace game
