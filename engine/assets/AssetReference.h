#pragma once
// A reference to addressable content set in a scene or template: the location key of the asset.
// A reference may also hold one load of its own (LoadAssetAsync), which later users can read.

#include <memory>
#include <string>

namespace engine {

class AddressableOperation;

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : key_(std::move(key)) {}

    const std::string& RuntimeKey() const { return key_; }
    /// An empty key points nowhere; loads of such a reference are not even tried by the game.
    bool RuntimeKeyIsValid() const { return !key_.empty(); }
    /// "[key]", the text failure messages show.
    std::string ToString() const { return "[" + key_ + "]"; }

    /// Starts the reference's own load and keeps it (the one already kept, when there is one).
    std::shared_ptr<AddressableOperation> LoadAssetAsync();
    /// The load kept by LoadAssetAsync, or null.
    const std::shared_ptr<AddressableOperation>& OperationHandle() const { return operation_; }
    /// Releases and forgets the kept load.
    void ReleaseAsset();

    /// References are the same when they point at the same key.
    bool operator==(const AssetReference& other) const { return key_ == other.key_; }
    bool operator<(const AssetReference& other) const { return key_ < other.key_; }

private:
    std::string key_;
    std::shared_ptr<AddressableOperation> operation_;
};

} // namespace engine
