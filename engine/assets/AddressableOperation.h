#pragma once
// An addressable request under way: a label's locations, an asset or a new instance. It completes
// on a later frame than the one that asked (see Addressables), succeeded or failed, and then runs
// its completion callbacks; a callback added once it is done runs at once.

#include "engine/assets/AddressableAsset.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AddressableStatus { InProgress, Succeeded, Failed };

class AddressableOperation {
public:
    using Callback = std::function<void(AddressableOperation&)>;

    enum class Type { Locations, Asset, Instance };

    AddressableOperation(Type type, std::string key) : type_(type), key_(std::move(key)) {}
    AddressableOperation(const AddressableOperation&) = delete;
    AddressableOperation& operator=(const AddressableOperation&) = delete;

    Type type() const { return type_; }
    /// The label, key or location key asked for.
    const std::string& key() const { return key_; }
    AddressableStatus status() const { return status_; }
    bool isDone() const { return status_ != AddressableStatus::InProgress; }
    bool succeeded() const { return status_ == AddressableStatus::Succeeded; }
    /// Why it failed; empty otherwise.
    const std::string& error() const { return error_; }
    /// False once released: the results are dropped and no callback runs any more.
    bool IsValid() const { return !released_; }

    /// Locations of a label request.
    const std::vector<ResourceLocation>& locations() const { return locations_; }
    /// The asset of an asset request (also the template of an instance request).
    const AddressableAsset& asset() const { return asset_; }
    /// The object an instance request made; null before, on failure, or once it is destroyed.
    GameObject* instance() const { return instance_.Get(); }

    /// Runs when the request completes; at once when it already has.
    void Completed(Callback callback);

private:
    friend class Addressables;
    void Finish(AddressableStatus status);
    void Release();

    Type type_;
    std::string key_;
    AddressableStatus status_ = AddressableStatus::InProgress;
    std::string error_;
    bool released_ = false;
    std::vector<ResourceLocation> locations_;
    AddressableAsset asset_;
    Handle<GameObject> instance_;
    std::vector<Callback> callbacks_;
};

} // namespace engine
