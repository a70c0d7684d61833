/*
 * Each time the component is enabled, it takes the reference's current load or starts one, and the
 * completion handler puts the sprite on the renderer remembered at creation. The handler works
 * through a handle, so it may outlive the component.
 */
#include "frame/assets/AddressableSpriteLoader.h"

#include "engine/assets/AddressableOperation.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "frame/assets/SpriteAssetReferenceHelper.h"

namespace game {

void AddressableSpriteLoader::OnCreate() {
    RendererLifecycleHandler::OnCreate();
    spriteRenderer_ = itemRenderer_;
}

void AddressableSpriteLoader::OnEnable() {
    RendererLifecycleHandler::OnEnable();
    auto operation = spriteReference.OperationHandle();
    // A valid operation is reused, so enabling the object again does not start a second load while
    // the reference still holds the first.
    if (!operation || !operation->IsValid())
        operation = spriteReference.LoadAssetAsync();
    // The loader may be gone (or its object destroyed) before a pending load completes.
    engine::Handle<AddressableSpriteLoader> self(this);
    operation->Completed([self, text = spriteReference.ToString()](engine::AddressableOperation& done) {
        AddressableSpriteLoader* loader = self.Get();
        if (loader == nullptr)
            return;
        if (!done.succeeded()) {
            engine::Log::Error(TAG, std::string(FAILURE) + " " + text + " (" + done.error() + ")");
            return;
        }
        SpriteAssetReferenceHelper::Instance().ShowSprite(loader->spriteRenderer_, done.asset());
    });
}

} // namespace game
