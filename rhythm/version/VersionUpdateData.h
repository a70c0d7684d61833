#pragma once
// The build's own version record (data asset "VersionUpdateData"), authored in
// content/DataAssets/VersionUpdateData.json.

#include "engine/assets/DataAssets.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class VersionUpdateData : public engine::DataAsset {
public:
    static constexpr const char* NAME = "VersionUpdateData";

    /// Localization key of the notice's title.
    std::string Title;
    /// The build's version number.
    int Version = 0;
    /// The version as shown to people ("1.3.0").
    std::string VersionName;
    /// Localization key of the notice's text.
    std::string Description;
    /// This build shows the notice after an update.
    bool ShowUpdateDialog = false;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
