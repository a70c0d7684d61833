#pragma once
// Puts the sprite of an asset reference on its object's sprite renderer when enabled: at once when
// the reference already holds a load that is done, else when its load completes. A failed load logs
// "Sprite load failed." whatever the debug switch says.

#include "engine/assets/AssetReference.h"
#include "frame/fx/RendererLifecycleHandler.h"

namespace game {

class AddressableSpriteLoader : public RendererLifecycleHandler {
public:
    static constexpr const char* TAG = "AddressableSpriteLoader";
    static constexpr const char* FAILURE = "Sprite load failed.";

    /// Set in the scene or template.
    engine::AssetReference spriteReference;

    void OnCreate() override;
    void OnEnable() override;

private:
    engine::SpriteRenderer* spriteRenderer_ = nullptr;
};

} // namespace game
