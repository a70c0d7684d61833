/*
 * Gives a loaded sprite to a UI image or a sprite renderer through the asset's path, ignoring a
 * null target. An image only gets the new picture, while a renderer also has its size and pivot
 * reset, so values set on it earlier do not survive.
 */
#include "frame/assets/SpriteAssetReferenceHelper.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

SpriteAssetReferenceHelper& SpriteAssetReferenceHelper::Instance() {
    return engine::Engine::Current().Local<SpriteAssetReferenceHelper>();
}

void SpriteAssetReferenceHelper::ShowSprite(engine::Image* image,
                                            const engine::AddressableAsset& loadedSprite) {
    if (image == nullptr)
        return;
    image->SetSprite(loadedSprite.path);
}

void SpriteAssetReferenceHelper::ShowSprite(engine::SpriteRenderer* spriteRenderer,
                                            const engine::AddressableAsset& loadedSprite) {
    if (spriteRenderer == nullptr)
        return;
    spriteRenderer->SetSprite(loadedSprite.path);
    // A zero size draws the whole picture at its own size at 100 pixels per unit.
    spriteRenderer->SetSize({});
    spriteRenderer->SetPivot({0.5f, 0.5f});
}

} // namespace game
