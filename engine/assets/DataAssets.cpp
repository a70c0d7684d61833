#include "engine/assets/DataAssets.h"

#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {

bool DataAssets::IsLoaded(const std::string& name) {
    return Engine::Current().Local<Store>().assets.count(name) != 0;
}

void DataAssets::ApplyDefaults(DataAsset& asset, const std::string& name) {
    auto text = Resources::LoadText("DataAssets/" + name);
    if (!text)
        return;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded())
        throw std::runtime_error("data asset DataAssets/" + name + ".json does not parse");
    asset.FromJson(json);
}

} // namespace engine
