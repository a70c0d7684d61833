/*
 * Turns asset references and location keys into loaded assets or new instances, answering through
 * callbacks. References go straight to Addressables once their runtime key is valid; string keys
 * first pass through AddressableLocationLoader, which finds the location. Spawning from a
 * reference chains two requests, the template load and then the instantiation, while spawning from
 * a key instantiates its location directly. Parents travel through the waits as handles and are
 * checked before instantiating and before logging a failed instantiation.
 */
#include "frame/assets/AssetReferenceLoader.h"

#include "engine/assets/Addressables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "frame/assets/AddressableLocationLoader.h"

namespace game {

namespace {

// The prefix is a plain C string, so the sum works because description is a std::string; the
// message reads like "Failed loading asset reference X (cause)".
void LogFailure(const char* prefix, const std::string& description, const std::string& cause) {
    engine::Log::Error(AssetReferenceLoader::TAG, prefix + description + " (" + cause + ")");
}

/// The parent as a handle, so that a parent destroyed while the request waits is noticed.
engine::Handle<engine::GameObject> ParentHandle(engine::Transform* parent) {
    // An empty handle stands for no parent. A destroyed parent's handle gives null as well, so
    // callers keep a separate hasParent flag beside it.
    return parent != nullptr ? engine::Handle<engine::GameObject>(&parent->gameObject())
                             : engine::Handle<engine::GameObject>();
}

/// The object that asked for an instance under itself is gone (an enemy dropped at the level's end):
/// its request ends quietly, since nobody is left to want the instance.
bool ParentGone(const engine::Handle<engine::GameObject>& parent, bool hasParent) {
    // The flag separates the two ways the handle can be null: with no parent requested the answer
    // is false and the spawn goes on; with a requested parent since destroyed it is true. A parent
    // that still exists but is marked for destruction counts as gone too.
    const engine::GameObject* object = parent.Get();
    return hasParent && (object == nullptr || object->IsDestroyPending());
}

} // namespace

AssetReferenceLoader& AssetReferenceLoader::Instance() {
    return engine::Engine::Current().Local<AssetReferenceLoader>();
}

void AssetReferenceLoader::LoadAsset(const engine::AssetReference& assetReference, AssetCallback callback) {
    // An invalid reference ends here with neither a log nor a callback, so a caller must not count
    // on an answer.
    if (!assetReference.RuntimeKeyIsValid())
        return;
    auto operation = engine::Addressables::LoadAssetAsync(assetReference.RuntimeKey());
    // The text is copied into the handler because the reference belongs to the caller and may be
    // gone when the load ends.
    operation->Completed([text = assetReference.ToString(),
                          callback = std::move(callback)](engine::AddressableOperation& done) {
        if (!done.succeeded()) {
            LogFailure(ASSET_FAILURE, text, done.error());
            return;
        }
        if (callback)
            callback(done.asset());
    });
}

void AssetReferenceLoader::LoadAssetFromKey(const std::string& assetReferenceKey, AssetCallback callback) {
    // The callback is moved twice, into the location request and then into the load's handler. The
    // outer lambda is mutable for the second move: in a const lambda it would turn into a copy.
    AddressableLocationLoader::Instance().GetResourceLocation(
        assetReferenceKey,
        [callback = std::move(callback)](const engine::ResourceLocation* location) mutable {
            if (location == nullptr)
                return;
            auto operation = engine::Addressables::LoadAssetAsync(*location);
            operation->Completed([key = location->primaryKey,
                                  callback = std::move(callback)](engine::AddressableOperation& done) {
                if (!done.succeeded()) {
                    LogFailure(ASSET_FAILURE, key, done.error());
                    return;
                }
                if (callback)
                    callback(done.asset());
            });
        });
}

void AssetReferenceLoader::SpawnPrefab(const engine::AssetReference& assetReference,
                                       engine::Transform* parent, InstanceCallback callback) {
    if (!assetReference.RuntimeKeyIsValid())
        return;
    // The template first, as a load of its own; the instance is then made a frame later again.
    auto load = engine::Addressables::LoadAssetAsync(assetReference.RuntimeKey());
    load->Completed([text = assetReference.ToString(), parentHandle = ParentHandle(parent),
                     hasParent = parent != nullptr,
                     callback = std::move(callback)](engine::AddressableOperation& loaded) mutable {
        if (!loaded.succeeded()) {
            LogFailure(PREFAB_FAILURE, text, loaded.error());
            return;
        }
        // A load can succeed on an asset of another kind, so success alone does not allow
        // instantiating it.
        if (loaded.asset().kind != engine::AddressableKind::Template) {
            LogFailure(PREFAB_FAILURE, text, "not a template");
            return;
        }
        // The parent may have died during the template load. Without this check its null handle
        // would be taken below for a request without a parent, and the instance would be made
        // outside the intended hierarchy.
        if (ParentGone(parentHandle, hasParent))
            return;
        engine::GameObject* parentObject = parentHandle.Get();
        auto spawn = engine::Addressables::InstantiateAsync(
            loaded.asset().key, parentObject ? &parentObject->transform() : nullptr);
        spawn->Completed([text, parentHandle, hasParent,
                          callback = std::move(callback)](engine::AddressableOperation& made) {
            if (!made.succeeded()) {
                if (ParentGone(parentHandle, hasParent))
                    return;
                LogFailure(PREFAB_FAILURE, text, made.error());
                return;
            }
            if (callback)
                callback(made.instance());
        });
    });
}

void AssetReferenceLoader::SpawnPrefabFromKey(const std::string& assetReferenceKey, engine::Transform* parent,
                                              InstanceCallback callback) {
    AddressableLocationLoader::Instance().GetResourceLocation(
        assetReferenceKey,
        [parentHandle = ParentHandle(parent), hasParent = parent != nullptr,
         callback = std::move(callback)](const engine::ResourceLocation* location) mutable {
            if (location == nullptr)
                return;
            // The location lookup may itself have waited for a load, so the parent is checked here
            // as well as after a failed instantiation.
            if (ParentGone(parentHandle, hasParent))
                return;
            engine::GameObject* parentObject = parentHandle.Get();
            auto spawn = engine::Addressables::InstantiateAsync(
                *location, parentObject ? &parentObject->transform() : nullptr);
            spawn->Completed([key = location->primaryKey, parentHandle, hasParent,
                              callback = std::move(callback)](engine::AddressableOperation& made) {
                if (!made.succeeded()) {
                    if (ParentGone(parentHandle, hasParent))
                        return;
                    LogFailure(PREFAB_FAILURE, key, made.error());
                    return;
                }
                if (callback)
                    callback(made.instance());
            });
        });
}

void AssetReferenceLoader::ReleaseInstanceAndReference(engine::GameObject* instance,
                                                       const engine::AssetReference& assetReference) {
    engine::Addressables::ReleaseInstance(instance);
    ReleaseLoadedReference(assetReference);
}

void AssetReferenceLoader::ReleaseLoadedReference(const engine::AssetReference& /*assetReference*/) {}

void AssetReferenceLoader::ReleaseLoadedReference(const engine::ResourceLocation& /*resourceLocation*/) {}

} // namespace game
