/*
 * Fills a new data asset from its JSON defaults and tells whether a name is already in the current
 * engine's store.
 */
#include "engine/assets/DataAssets.h"

#include "engine/assets/BoundedJson.h"
#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {

bool DataAssets::IsLoaded(const std::string& name) {
    return Engine::Current().Local<Store>().assets.count(name) != 0;
}

// Load stores the asset only after this returns, so a throw here leaves nothing stored and the
// next Load starts afresh.
void DataAssets::ApplyDefaults(DataAsset& asset, const std::string& name) {
    auto text = Resources::LoadText("DataAssets/" + name);
    // No text, whether the file is missing or could not be read, leaves the type's own defaults in
    // place.
    if (!text)
        return;
    const std::string file = "data asset DataAssets/" + name + ".json";
    nlohmann::json json;
    try {
        json = BoundedJson::Parse(*text, file);
    } catch (const BoundedJson::Error& e) {
        throw std::runtime_error(e.what());
    }
    if (!json.is_object())
        throw std::runtime_error(file + " does not fit its record: expected an object, not " +
                                 (json.is_string() ? std::string("a text") : std::string(json.type_name())));
    try {
        asset.FromJson(json);
    } catch (const std::exception& e) {
        // The record names the key and the value; the file is known only here.
        throw std::runtime_error(file + " does not fit its record: " + e.what());
    }
}

} // namespace engine
