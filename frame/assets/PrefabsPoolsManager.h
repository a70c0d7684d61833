#pragma once
// Pools of template instances, one per asset reference or location key: instances are dropped
// (deactivated) instead of destroyed and handed out again. The pools live for the whole run, across
// scenes; an instance that died with its scene is never handed out (PrefabPool).

#include "engine/assets/AssetReference.h"
#include "frame/assets/PrefabPool.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class AssetReferenceLoader;

class PrefabsPoolsManager {
public:
    /// A pool's key: an asset reference or a plain location key, never equal to each other.
    struct PoolKey {
        bool isAssetReference = false;
        std::string key;

        static PoolKey Of(const std::string& resourceKey) { return {false, resourceKey}; }
        static PoolKey Of(const engine::AssetReference& reference) { return {true, reference.RuntimeKey()}; }
        auto operator<=>(const PoolKey&) const = default;
    };

    using InstanceCallback = std::function<void(engine::GameObject*)>;

    static PrefabsPoolsManager& Instance();
    PrefabsPoolsManager();

    /// A free instance of the key's pool, parented to `parent` and handed over at once as it was
    /// dropped (inactive: the caller activates it); without one, a new instance made through the
    /// asset loader and handed over when it arrives, on a later frame.
    void GetPrefabInstance(const std::string& resourceKey, engine::Transform* parent,
                           InstanceCallback callback);
    void GetPrefabInstance(const engine::AssetReference& assetReference, engine::Transform* parent,
                           InstanceCallback callback);
    /// Deactivates the instance and puts it back in its key's pool.
    void DropInstance(const engine::AssetReference& assetReference, engine::GameObject* prefabInstance);
    void DropInstance(const std::string& resourceKey, engine::GameObject* prefabInstance);
    /// Takes the instance out of the reference's pool and destroys it; an emptied pool releases the
    /// reference.
    void ReleaseInstance(const engine::AssetReference& assetReference, engine::GameObject* prefabInstance);
    /// Destroys every instance of the reference's pool (the empty pool stays), then releases it.
    void ReleaseReference(const engine::AssetReference& assetReference);
    /// ReleaseReference for every pool keyed by an asset reference; pools keyed by strings keep theirs.
    void ReleaseAllReferences();

    PrefabPool* GetPool(const PoolKey& key);
    PrefabPool& GetOrCreatePool(const PoolKey& key);
    PrefabPool& CreatePool(const PoolKey& key);
    PrefabPool* GetPool(const std::string& resourceKey) { return GetPool(PoolKey::Of(resourceKey)); }
    PrefabPool* GetPool(const engine::AssetReference& reference) { return GetPool(PoolKey::Of(reference)); }

private:
    /// Hands out a free instance at once; false when the pool has none.
    bool HandFreeInstance(PrefabPool& pool, engine::Transform* parent, const InstanceCallback& callback);
    InstanceCallback RecordAsUsed(PoolKey key, InstanceCallback callback);

    AssetReferenceLoader& assetReferenceLoader;
    std::map<PoolKey, PrefabPool> allAvailablePools;
};

} // namespace game
