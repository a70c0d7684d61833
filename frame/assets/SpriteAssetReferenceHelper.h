#pragma once
// Shows a loaded sprite on an interface image or a sprite renderer: the whole picture, centred on
// its pivot, at 100 pixels per unit.

#include "engine/assets/AddressableAsset.h"

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

namespace game {

class SpriteAssetReferenceHelper {
public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    static SpriteAssetReferenceHelper& Instance();

    void ShowSprite(engine::Image* image, const engine::AddressableAsset& loadedSprite);
    void ShowSprite(engine::SpriteRenderer* spriteRenderer, const engine::AddressableAsset& loadedSprite);
};

} // namespace game
