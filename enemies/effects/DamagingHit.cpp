#include "enemies/effects/DamagingHit.h"

#include "engine/core/GameObject.h"
#include "frame/assets/PrefabsPoolsManager.h"

namespace game {

void DamagingHit::OnHitFxEnded() {
    // It came from a pool: back there rather than destroyed, so the next tap reuses it.
    Hide();
    PrefabsPoolsManager::Instance().DropInstance("Hit/DamagingHit.prefab", &gameObject());
}

} // namespace game
