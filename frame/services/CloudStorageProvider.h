#pragma once
// Hands out the run's saved-game store, which start-up installs (services/ holds it); none before.

#include <functional>
#include <utility>

namespace game {

class AbstractCloudStorageManager;

class CloudStorageProvider {
public:
    using Lookup = std::function<AbstractCloudStorageManager&()>;

    static CloudStorageProvider& Instance();

    /// The installed store, or null.
    AbstractCloudStorageManager* GetCloudStorageProvider() { return installed ? &installed() : nullptr; }
    void SetCloudStorageLookup(Lookup lookup) { installed = std::move(lookup); }

private:
    Lookup installed;
};

} // namespace game
