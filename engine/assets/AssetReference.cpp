/*
 * Keeps at most one load per reference, started on demand through Addressables and started anew
 * once the kept one is no longer valid.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/AddressableOperation.h"
#include "engine/assets/Addressables.h"

namespace engine {

std::shared_ptr<AddressableOperation> AssetReference::LoadAssetAsync() {
    if (!operation_ || !operation_->IsValid())
        operation_ = Addressables::LoadAssetAsync(key_);
    return operation_;
}

void AssetReference::ReleaseAsset() {
    if (operation_)
        Addressables::Release(operation_);
    operation_.reset();
}

} // namespace engine
