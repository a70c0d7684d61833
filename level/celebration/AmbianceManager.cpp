/*
 * When enabled, asks the loader for one party favour per side and turns on the sunburst if it is
 * wanted. Each favour is placed and started in the loader's callback.
 */
#include "level/celebration/AmbianceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "frame/assets/AssetReferenceLoader.h"

namespace game {

void AmbianceManager::OnEnable() {
    if (partyFavorsAssetReference.RuntimeKeyIsValid()) {
        SpawnPartyFavors(leftPartyFavorsPosition);
        SpawnPartyFavors(rightPartyFavorsPosition);
    }
    if (engine::GameObject* sunburst = sunburstGameObject.Get(); sunburst != nullptr && showSunburstEffect)
        sunburst->SetActive(true);
}

void AmbianceManager::SpawnPartyFavors(engine::Vec2 localPosition) {
    AssetReferenceLoader::Instance().SpawnPrefab(
        partyFavorsAssetReference, &transform(), [localPosition](engine::GameObject* instance) {
            if (instance == nullptr)
                return;
            // Placed before it is activated, so that it does not show at the template's own
            // position.
            instance->transform().SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
            instance->SetActive(true);
            // Started by hand, because the favour's particles are built with playOnEnable off.
            if (auto* particles = instance->GetComponentInChildren<engine::ParticleSystem>(true))
                particles->Play();
        });
}

} // namespace game
