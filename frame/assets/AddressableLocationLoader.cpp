#include "frame/assets/AddressableLocationLoader.h"

#include "engine/assets/Addressables.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

AddressableLocationLoader& AddressableLocationLoader::Instance() {
    return engine::Engine::Current().Local<AddressableLocationLoader>();
}

void AddressableLocationLoader::InitAllResourceLocations(Callback callback) {
    auto operation = engine::Addressables::LoadResourceLocationsAsync(LOCATION_KEY_LABEL);
    // The loader lives as long as the engine that completes the request, so `this` stays valid.
    operation->Completed([this, callback = std::move(callback)](engine::AddressableOperation& done) {
        if (!done.succeeded()) {
            // Keys cannot be found without the list; say why rather than leave every key lookup silent.
            engine::Log::Error("AddressableLocationLoader", "Failed loading the locations labelled " +
                                                                std::string(LOCATION_KEY_LABEL) + ": " +
                                                                done.error());
            return;
        }
        loadedLocations_ = done.locations();
        if (callback)
            callback();
    });
}

void AddressableLocationLoader::GetResourceLocation(const std::string& name, LocationCallback callback) {
    if (!callback)
        return;
    if (loadedLocations_) {
        callback(FindLoaded(name));
        return;
    }
    InitAllResourceLocations([this, name, callback = std::move(callback)] { callback(FindLoaded(name)); });
}

const engine::ResourceLocation* AddressableLocationLoader::FindLoaded(const std::string& name) const {
    if (!loadedLocations_)
        return nullptr;
    for (const auto& location : *loadedLocations_)
        if (location.primaryKey == name)
            return &location;
    return nullptr;
}

} // namespace game
