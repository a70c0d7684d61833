/*
 * Hands out template instances from pools, one per key, and falls back on the asset loader when a
 * pool gives none. A spawned instance is entered in its pool by the wrapper from RecordAsUsed,
 * then passed to the caller. DropInstance returns an instance for reuse, while the release methods
 * destroy instances. Getting and dropping must use the same key, or the instance lands in another
 * pool.
 */
#include "frame/assets/PrefabsPoolsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frame/assets/AssetReferenceLoader.h"

namespace game {

PrefabsPoolsManager& PrefabsPoolsManager::Instance() {
    return engine::Engine::Current().Local<PrefabsPoolsManager>();
}

PrefabsPoolsManager::PrefabsPoolsManager() : assetReferenceLoader(AssetReferenceLoader::Instance()) {}

bool PrefabsPoolsManager::HandFreeInstance(PrefabPool& pool, engine::Transform* parent,
                                           const InstanceCallback& callback) {
    engine::GameObject* instance = pool.Take();
    // Take also gives null when the latest dropped instance has died, so false does not prove the
    // free list empty; older free instances are tried by later requests.
    if (instance == nullptr)
        return false;
    instance->transform().SetParent(parent);
    if (callback)
        callback(instance);
    return true;
}

PrefabsPoolsManager::InstanceCallback PrefabsPoolsManager::RecordAsUsed(PoolKey key,
                                                                        InstanceCallback callback) {
    // Looked up again on arrival: the map outlives the request, a pool reference might not.
    return [this, key = std::move(key), callback = std::move(callback)](engine::GameObject* instance) {
        // Recorded before the callback runs, so a callback that drops the instance at once moves
        // it from used to free. The other way round it would end up in both lists.
        GetOrCreatePool(key).AddInstanceToUse(instance);
        if (callback)
            callback(instance);
    };
}

void PrefabsPoolsManager::GetPrefabInstance(const std::string& resourceKey, engine::Transform* parent,
                                            InstanceCallback callback) {
    const PoolKey key = PoolKey::Of(resourceKey);
    // HandFreeInstance takes the callback by const reference, so it is still whole when it has to
    // be moved into the spawn request.
    if (!HandFreeInstance(GetOrCreatePool(key), parent, callback))
        assetReferenceLoader.SpawnPrefabFromKey(resourceKey, parent, RecordAsUsed(key, std::move(callback)));
}

void PrefabsPoolsManager::GetPrefabInstance(const engine::AssetReference& assetReference,
                                            engine::Transform* parent, InstanceCallback callback) {
    const PoolKey key = PoolKey::Of(assetReference);
    if (!HandFreeInstance(GetOrCreatePool(key), parent, callback))
        assetReferenceLoader.SpawnPrefab(assetReference, parent, RecordAsUsed(key, std::move(callback)));
}

void PrefabsPoolsManager::DropInstance(const engine::AssetReference& assetReference,
                                       engine::GameObject* prefabInstance) {
    if (prefabInstance == nullptr)
        return;
    prefabInstance->SetActive(false);
    GetOrCreatePool(PoolKey::Of(assetReference)).Drop(prefabInstance);
}

void PrefabsPoolsManager::DropInstance(const std::string& resourceKey, engine::GameObject* prefabInstance) {
    if (prefabInstance == nullptr)
        return;
    prefabInstance->SetActive(false);
    GetOrCreatePool(PoolKey::Of(resourceKey)).Drop(prefabInstance);
}

void PrefabsPoolsManager::ReleaseInstance(const engine::AssetReference& assetReference,
                                          engine::GameObject* prefabInstance) {
    PrefabPool* pool = GetPool(PoolKey::Of(assetReference));
    if (pool == nullptr || prefabInstance == nullptr)
        return;
    pool->Release(prefabInstance);
    // Used and free instances both count: with two used and one free, the reference is released at
    // the third ReleaseInstance.
    if (pool->Count() == 0)
        assetReferenceLoader.ReleaseLoadedReference(assetReference);
}

void PrefabsPoolsManager::ReleaseReference(const engine::AssetReference& assetReference) {
    if (PrefabPool* pool = GetPool(PoolKey::Of(assetReference)))
        pool->ReleaseAll();
    // Runs even when the reference has no pool.
    assetReferenceLoader.ReleaseLoadedReference(assetReference);
}

void PrefabsPoolsManager::ReleaseAllReferences() {
    for (auto& [key, pool] : allAvailablePools) {
        if (!key.isAssetReference)
            continue;
        // The pool is emptied but not erased, so the map is not changed while it is being walked.
        pool.ReleaseAll();
        assetReferenceLoader.ReleaseLoadedReference(engine::AssetReference(key.key));
    }
}

PrefabPool* PrefabsPoolsManager::GetPool(const PoolKey& key) {
    auto it = allAvailablePools.find(key);
    // The pointer stays valid as other pools are added, because std::map does not move its
    // elements.
    return it == allAvailablePools.end() ? nullptr : &it->second;
}

PrefabPool& PrefabsPoolsManager::GetOrCreatePool(const PoolKey& key) {
    if (PrefabPool* pool = GetPool(key))
        return *pool;
    return CreatePool(key);
}

PrefabPool& PrefabsPoolsManager::CreatePool(const PoolKey& key) {
    // A new key gets an empty pool and a known key its existing one, so a repeated call loses no
    // instances.
    return allAvailablePools[key];
}

} // namespace game
