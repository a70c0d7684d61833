/*
 * Turns a level description into scene objects. BuildDecor creates the flat sprite items at once
 * and then requests the template items from the pools, whose set-up runs in a callback when each
 * instance arrives. Both kinds are placed by world position and share the same scale rule; sorting
 * orders are set outright on flat items but added to what a template already has. The Add methods
 * each attach one component to an object that is already in place.
 */
#include "level/decor/DecorBuilder.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/records/PlayableDescription.h"
#include "frame/widgets/AnimatedItem.h"
#include "level/decor/ParallaxItem.h"

#include <cmath>

namespace game {

DecorBuilder& DecorBuilder::Instance() {
    return engine::Engine::Current().Local<DecorBuilder>();
}

DecorBuilder::DecorBuilder() : prefabsPoolsManager(PrefabsPoolsManager::Instance()) {}

void DecorBuilder::BuildDecor(const PlayableDescription& description, engine::GameObject* background,
                              bool parallax) {
    if (background == nullptr)
        engine::Log::Warning(TAG, "No background object for the decor of " + description.CodeName +
                                      ": its items stay at the scene's root");
    // Stays null without a background; flat items are then not reparented, and the pools are given
    // a null parent.
    engine::Transform* parent = background != nullptr ? &background->transform() : nullptr;
    for (const LevelDecorItem& item : description.levelDecorItems) {
        engine::GameObject* built = BuildDecorItem(item, parallax, false);
        // The item was placed in world space as a root, so the true argument keeps it there
        // whatever the background's own transform is.
        if (parent != nullptr)
            built->transform().SetParent(parent, true);
    }
    for (const LevelDecorPrefabItem& prefabItem : description.levelDecorPrefabItems)
        BuildDecorItemPrefab(prefabItem, parent);
}

engine::GameObject* DecorBuilder::BuildDecorItem(const LevelDecorItem& item, bool parallax, bool /*isRoof*/) {
    engine::GameObject* built = engine::GameObject::Create(item.ImageName);
    built->SetLayer(DECOR_LAYER);
    built->transform().SetPosition({item.DecorPosition.X, item.DecorPosition.Y, 0.0f});
    // A negative scale mirrors the item left to right without turning it upside down: -2 gives
    // (-2, 2, 0).
    built->transform().SetLocalScale({item.Scale, std::fabs(item.Scale), 0.0f});
    AddSprite(built, item.ImageName, item.OrderInLayer);
    // Comes after the position is set, because AddParallax records the current position as the
    // starting point.
    if (parallax)
        AddParallax(built, item.ParallaxSpeed);
    return built;
}

// The callback also captures this, so the builder has to live until the last requested instance
// has arrived.
void DecorBuilder::BuildDecorItemPrefab(const LevelDecorPrefabItem& prefabItem, engine::Transform* parent) {
    // The item is copied: the description may be gone by the time the instance arrives.
    prefabsPoolsManager.GetPrefabInstance(
        prefabItem.PrefabResourceKey, parent, [this, prefabItem](engine::GameObject* instance) {
            // A failed request ends here: the item is left out and the rest of the decor is
            // unaffected.
            if (instance == nullptr)
                return;
            // A pooled instance comes back inactive, as it was dropped.
            instance->SetActive(true);
            engine::Transform& transform = instance->transform();
            transform.SetLocalScale({prefabItem.Scale, std::fabs(prefabItem.Scale), 0.0f});
            transform.SetPosition({prefabItem.DecorPosition.X, prefabItem.DecorPosition.Y, 0.0f});
            // An angle of 0 means the template keeps its own rotation; it is not a request to
            // reset it.
            if (prefabItem.zRotation != 0.0f)
                transform.SetEulerAngles({0.0f, 0.0f, prefabItem.zRotation});
            if (prefabItem.DecorAnimation)
                AddAnimation(instance, *prefabItem.DecorAnimation, prefabItem.zRotation);
            // Adding keeps the order of the sprites within the template while moving it as a
            // whole: sprites at 1 and 3 in an item of order 2000 end at 2001 and 2003. Inactive
            // children are included, so they are in the right order if shown later.
            for (engine::SpriteRenderer* renderer :
                 instance->GetComponentsInChildren<engine::SpriteRenderer>(true))
                renderer->SetSortingOrder(renderer->sortingOrder() + prefabItem.OrderInLayer);
        });
}

void DecorBuilder::AddSprite(engine::GameObject* gameObject, const std::string& imageName, int orderInLayer) {
    // A missing sprite is only logged; the renderer is still added and the object stays in the
    // scene.
    if (!engine::Resources::ResolveSprite(imageName))
        engine::Log::Error(TAG, "Decor sprite \"" + imageName + "\" not found in the content");
    auto* renderer = gameObject->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(imageName);
    renderer->SetSortingOrder(orderInLayer);
}

void DecorBuilder::AddParallax(engine::GameObject* gameObject, float parallaxSpeed) {
    auto* parallaxItem = gameObject->AddComponent<ParallaxItem>();
    parallaxItem->SpeedRelativeToDistance = parallaxSpeed;
    // This is the world position, read once; moving the object afterwards does not update
    // InitialPosition.
    const engine::Vec3 position = gameObject->transform().position();
    parallaxItem->InitialPosition = {position.x, position.y};
}

void DecorBuilder::AddAnimation(engine::GameObject* gameObject, const LevelDecorAnimation& animation,
                                float zRotation) {
    auto* animatedItem = gameObject->AddComponent<AnimatedItem>();
    // The animation is copied into the component, so it does not depend on the prefab item held by
    // the callback.
    animatedItem->Animation = animation;
    animatedItem->ZRotation = zRotation;
}

} // namespace game
