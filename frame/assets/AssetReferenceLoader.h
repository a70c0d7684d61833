#pragma once
// Loads addressable assets and instantiates addressable templates, from an asset reference or from a
// location key, and reports the result through a callback. It keeps no record of the loads it
// starts: each request is independent. A failed load logs an error (whatever the debug switch
// says) and never calls back.

#include "engine/assets/AddressableAsset.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/ResourceLocation.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class AssetReferenceLoader {
public:
    static constexpr const char* TAG = "AssetReferenceLoader";
    static constexpr const char* ASSET_FAILURE = "Failed loading asset reference ";
    static constexpr const char* PREFAB_FAILURE = "Failed loading prefab reference ";

    using AssetCallback = std::function<void(const engine::AddressableAsset&)>;
    using InstanceCallback = std::function<void(engine::GameObject*)>;

    static AssetReferenceLoader& Instance();

    void LoadAsset(const engine::AssetReference& assetReference, AssetCallback callback);
    /// Nothing happens for a key without a location.
    void LoadAssetFromKey(const std::string& assetReferenceKey, AssetCallback callback);
    /// A new instance at the origin with no rotation under `parent`; the callback may be empty.
    void SpawnPrefab(const engine::AssetReference& assetReference, engine::Transform* parent,
                     InstanceCallback callback);
    /// Nothing happens for a key without a location.
    void SpawnPrefabFromKey(const std::string& assetReferenceKey, engine::Transform* parent,
                            InstanceCallback callback);

    /// Destroys the instance, then releases the reference.
    void ReleaseInstanceAndReference(engine::GameObject* instance,
                                     const engine::AssetReference& assetReference);
    /// The loader holds no load handle, so there is nothing to release; loaded content stays with the
    /// asset system for the run. Callers still call these at the points where content is done with.
    void ReleaseLoadedReference(const engine::AssetReference& assetReference);
    void ReleaseLoadedReference(const engine::ResourceLocation& resourceLocation);
};

} // namespace game
