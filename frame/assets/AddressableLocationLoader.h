#pragma once
// Loads, once per run, the addressable locations that carry the label "loadedWithLocationKey", and
// finds a location by its key for the loaders that work from string keys.

#include "engine/assets/ResourceLocation.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class AddressableLocationLoader {
public:
    static constexpr const char* LOCATION_KEY_LABEL = "loadedWithLocationKey";

    using Callback = std::function<void()>;
    /// Gets the location found, or null when none has the key.
    using LocationCallback = std::function<void(const engine::ResourceLocation*)>;

    static AddressableLocationLoader& Instance();

    /// Starts loading the labelled locations; when done keeps them and runs the callback (if any).
    void InitAllResourceLocations(Callback callback = nullptr);
    /// Answers at once when the locations are loaded, else loads them first (a load of its own).
    void GetResourceLocation(const std::string& name, LocationCallback callback);

    /// The loaded locations, or none until a load has completed.
    const std::optional<std::vector<engine::ResourceLocation>>& loadedLocations() const {
        return loadedLocations_;
    }

private:
    const engine::ResourceLocation* FindLoaded(const std::string& name) const;

    std::optional<std::vector<engine::ResourceLocation>> loadedLocations_;
};

} // namespace game
