#pragma once
// Addressable content: templates, sprites and texts found by location key or by label through the
// catalogue (AddressablesCatalog), loaded and instantiated asynchronously. Add one to each engine
// that loads addressable content:
//   engine.AddSystem(std::make_unique<Addressables>());
// A request made during frame N completes at the start of frame N + 1 (BeginFrame), in the order
// requests were made; its callbacks then run on the main thread. Nothing is cached: the resources
// stay where they are for the whole run, so releasing a load only drops its results.
//
// The static calls use the current engine's system and throw std::logic_error when it has none.

#include "engine/assets/AddressableOperation.h"
#include "engine/assets/AddressablesCatalog.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Addressables final : public EngineSystem {
public:
    /// The catalogue's resource path, content/AddressablesCatalog.json.
    static constexpr const char* CATALOG_RESOURCE = "AddressablesCatalog";

    /// Reads the catalogue resource when it is first needed.
    Addressables();
    /// Uses the given catalogue (tests, tools).
    explicit Addressables(AddressablesCatalog catalog);
    ~Addressables() override;

    /// The current engine's system; std::logic_error when there is none.
    static Addressables& Instance();
    /// The current engine's system, or null (also with no engine).
    static Addressables* Find();

    /// Every location carrying the label (an empty list when none does).
    static std::shared_ptr<AddressableOperation> LoadResourceLocationsAsync(const std::string& label);
    /// The asset of a location key; fails for a key the catalogue lacks or a missing resource.
    static std::shared_ptr<AddressableOperation> LoadAssetAsync(const std::string& key);
    static std::shared_ptr<AddressableOperation> LoadAssetAsync(const ResourceLocation& location);
    /// A new instance of a template location, at the world origin with no rotation under `parent`
    /// (null: a root of the active scene). Fails when the parent is destroyed before it is made.
    static std::shared_ptr<AddressableOperation> InstantiateAsync(const std::string& key,
                                                                  Transform* parent = nullptr);
    static std::shared_ptr<AddressableOperation> InstantiateAsync(const ResourceLocation& location,
                                                                  Transform* parent = nullptr);
    /// Destroys an instance (at the end of the frame); false when it is null or already going.
    static bool ReleaseInstance(GameObject* instance);
    /// Drops a request's results and its callbacks that have not run yet.
    static void Release(const std::shared_ptr<AddressableOperation>& operation);

    /// The catalogue, read on first use.
    const AddressablesCatalog& catalog();
    /// Why the catalogue could not be read; empty when it was.
    const std::string& catalogError();
    /// Requests waiting for their frame.
    size_t PendingCount() const { return pending_.size(); }

    void BeginFrame() override;

private:
    struct Request {
        std::shared_ptr<AddressableOperation> operation;
        std::optional<ResourceLocation> location; // set when asked by location, else looked up by key
        bool hasParent = false;
        Handle<GameObject> parent;
    };

    std::shared_ptr<AddressableOperation> Enqueue(AddressableOperation::Type type, const std::string& key,
                                                  std::optional<ResourceLocation> location,
                                                  Transform* parent);
    void Complete(Request& request);
    /// Fills the asset of a location; false with `error` set when its resource is missing.
    bool Resolve(const ResourceLocation& location, AddressableAsset& asset, std::string& error);
    void EnsureCatalog();

    bool catalogRead_ = false;
    AddressablesCatalog catalog_;
    std::string catalogError_;
    std::vector<Request> pending_;
    std::vector<Request> completing_;
};

} // namespace engine
