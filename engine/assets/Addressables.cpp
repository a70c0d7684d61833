/*
 * Queues requests for addressable content and completes them one frame later. The static calls go
 * through Enqueue, which stores a Request in pending_ and hands back the shared operation;
 * BeginFrame then passes each request to Complete. Complete finds the location, has Resolve fill
 * the asset, makes the instance if one was asked for, and ends with Finish, which runs the
 * callbacks. The catalogue is read on first need, and a failed read is kept as text that fails the
 * requests depending on it.
 */
#include "engine/assets/Addressables.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <stdexcept>

namespace engine {

namespace {

const char* KindName(AddressableKind kind) {
    switch (kind) {
    case AddressableKind::Template:
        return "template";
    case AddressableKind::Sprite:
        return "sprite";
    case AddressableKind::Text:
        return "text";
    }
    return "asset";
}

} // namespace

Addressables::Addressables() = default;

// Marking the catalogue as read keeps EnsureCatalog from replacing the given one with the
// resource.
Addressables::Addressables(AddressablesCatalog catalog) : catalogRead_(true), catalog_(std::move(catalog)) {}

Addressables::~Addressables() = default;

Addressables* Addressables::Find() {
    if (!Engine::HasCurrent())
        return nullptr;
    return Engine::Current().GetSystem<Addressables>();
}

Addressables& Addressables::Instance() {
    Addressables* system = Find();
    if (system == nullptr)
        throw std::logic_error("no Addressables system in the current engine");
    return *system;
}

std::shared_ptr<AddressableOperation> Addressables::LoadResourceLocationsAsync(const std::string& label) {
    return Instance().Enqueue(AddressableOperation::Type::Locations, label, std::nullopt, nullptr);
}

std::shared_ptr<AddressableOperation> Addressables::LoadAssetAsync(const std::string& key) {
    return Instance().Enqueue(AddressableOperation::Type::Asset, key, std::nullopt, nullptr);
}

std::shared_ptr<AddressableOperation> Addressables::LoadAssetAsync(const ResourceLocation& location) {
    return Instance().Enqueue(AddressableOperation::Type::Asset, location.primaryKey, location, nullptr);
}

std::shared_ptr<AddressableOperation> Addressables::InstantiateAsync(const std::string& key,
                                                                     Transform* parent) {
    return Instance().Enqueue(AddressableOperation::Type::Instance, key, std::nullopt, parent);
}

std::shared_ptr<AddressableOperation> Addressables::InstantiateAsync(const ResourceLocation& location,
                                                                     Transform* parent) {
    return Instance().Enqueue(AddressableOperation::Type::Instance, location.primaryKey, location, parent);
}

bool Addressables::ReleaseInstance(GameObject* instance) {
    // An object already waiting to be destroyed counts as gone, so a second call in the same frame
    // returns false.
    if (instance == nullptr || instance->IsDestroyPending())
        return false;
    Destroy(instance);
    return true;
}

// Drops the request only: an instance it has already made stays in the scene until ReleaseInstance
// or another Destroy.
void Addressables::Release(const std::shared_ptr<AddressableOperation>& operation) {
    if (operation)
        operation->Release();
}

std::shared_ptr<AddressableOperation> Addressables::Enqueue(AddressableOperation::Type type,
                                                            const std::string& key,
                                                            std::optional<ResourceLocation> location,
                                                            Transform* parent) {
    auto operation = std::make_shared<AddressableOperation>(type, key);
    Request request;
    request.operation = operation;
    request.location = std::move(location);
    // The parent may be destroyed before the request completes, so it is held by handle. The flag
    // remembers that one was asked for, which an empty handle alone could not tell.
    if (parent != nullptr) {
        request.hasParent = true;
        request.parent = &parent->gameObject();
    }
    pending_.push_back(std::move(request));
    return operation;
}

void Addressables::BeginFrame() {
    // Everything pending was asked in an earlier frame; what the callbacks ask now waits for the next.
    completing_.swap(pending_);
    // Callbacks run inside this loop and may enqueue more requests. Those go to pending_, so the
    // vector being walked never grows under the loop.
    for (auto& request : completing_)
        Complete(request);
    completing_.clear();
}

void Addressables::EnsureCatalog() {
    if (catalogRead_)
        return;
    // Set before the read, so a missing or malformed catalogue is tried once and its error stays
    // for later requests.
    catalogRead_ = true;
    auto text = Resources::LoadText(CATALOG_RESOURCE);
    if (!text) {
        catalogError_ = std::string("no ") + CATALOG_RESOURCE + " in the content";
        return;
    }
    // Only std::runtime_error becomes a stored error; other exceptions pass through to the caller.
    // When Parse throws, catalog_ stays empty.
    try {
        catalog_ = AddressablesCatalog::Parse(*text, CATALOG_RESOURCE);
    } catch (const std::runtime_error& e) {
        catalogError_ = e.what();
    }
}

const AddressablesCatalog& Addressables::catalog() {
    EnsureCatalog();
    return catalog_;
}

const std::string& Addressables::catalogError() {
    EnsureCatalog();
    return catalogError_;
}

bool Addressables::Resolve(const ResourceLocation& location, AddressableAsset& asset, std::string& error) {
    // Filled in before the resource is checked, so a failed request's asset still carries its
    // kind, key and path.
    asset.kind = location.kind;
    asset.key = location.primaryKey;
    asset.path = location.internalId;
    switch (location.kind) {
    case AddressableKind::Template:
        asset.templ = Templates::Instance().Find(location.internalId);
        if (asset.templ == nullptr) {
            error = "no template registered under \"" + location.internalId + "\"";
            return false;
        }
        return true;
    case AddressableKind::Sprite:
        // Only checks that the sprite can be found; the path set above is the whole result.
        if (!Resources::ResolveSprite(location.internalId)) {
            error = "no sprite resource \"" + location.internalId + "\"";
            return false;
        }
        return true;
    case AddressableKind::Text: {
        auto text = Resources::LoadText(location.internalId);
        if (!text) {
            error = "no text resource \"" + location.internalId + "\"";
            return false;
        }
        asset.text = std::move(*text);
        return true;
    }
    }
    error = "unknown kind";
    return false;
}

void Addressables::Complete(Request& request) {
    AddressableOperation& op = *request.operation;
    // Released while it waited: no resource is looked up, no instance is made, and the status
    // stays InProgress.
    if (!op.IsValid())
        return;

    if (op.type() == AddressableOperation::Type::Locations) {
        // The accessor call also triggers the read, so catalog_ and catalogError_ can be used
        // directly below.
        if (!catalogError().empty()) {
            op.error_ = catalogError_;
            op.Finish(AddressableStatus::Failed);
            return;
        }
        op.locations_ = catalog_.WithLabel(op.key());
        op.Finish(AddressableStatus::Succeeded);
        return;
    }

    // A request made with a location skips the catalogue, so it can succeed even when the
    // catalogue could not be read.
    if (!request.location) {
        EnsureCatalog();
        const ResourceLocation* found = catalog_.Find(op.key());
        if (found == nullptr) {
            // An unreadable catalogue is empty and finds nothing, so its read error is reported in
            // place of a misleading missing key.
            op.error_ = catalogError_.empty()
                            ? "no location \"" + op.key() + "\" in the addressable catalogue"
                            : catalogError_;
            op.Finish(AddressableStatus::Failed);
            return;
        }
        request.location = *found;
    }
    const ResourceLocation& location = *request.location;

    // Tested before Resolve, so a sprite or text is not loaded for a request that cannot use it.
    if (op.type() == AddressableOperation::Type::Instance && location.kind != AddressableKind::Template) {
        op.error_ = "\"" + location.primaryKey + "\" is a " + KindName(location.kind) + ", not a template";
        op.Finish(AddressableStatus::Failed);
        return;
    }
    if (!Resolve(location, op.asset_, op.error_)) {
        op.Finish(AddressableStatus::Failed);
        return;
    }
    if (op.type() == AddressableOperation::Type::Instance) {
        GameObject* parent = request.parent.Get();
        // Without hasParent, a parent destroyed in the meantime would look like no parent, and the
        // instance would end up as a scene root.
        if (request.hasParent && (parent == nullptr || parent->IsDestroyPending())) {
            op.error_ =
                "the parent of \"" + location.primaryKey + "\" was destroyed before the instance was made";
            op.Finish(AddressableStatus::Failed);
            return;
        }
        GameObject* instance = Instantiate(*op.asset_.templ, Vec3{}, parent ? &parent->transform() : nullptr);
        if (instance == nullptr) {
            op.error_ = "the template \"" + location.internalId + "\" built nothing";
            op.Finish(AddressableStatus::Failed);
            return;
        }
        // Instantiate was given a position and a parent but no rotation, so the rotation is zeroed
        // here, before any callback sees the object.
        instance->transform().SetEulerAngles({});
        op.instance_ = instance;
    }
    // Finish comes last on every path because callbacks read the results and may release the
    // operation, which clears asset_.
    op.Finish(AddressableStatus::Succeeded);
}

} // namespace engine
