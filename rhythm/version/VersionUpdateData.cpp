/*
 * Reads the version record from JSON; a key that is absent leaves its field as it was, while a
 * value of the wrong type throws.
 */
#include "rhythm/version/VersionUpdateData.h"

#include <nlohmann/json.hpp>

namespace game {

void VersionUpdateData::FromJson(const nlohmann::json& json) {
    Title = json.value("Title", Title);
    Version = json.value("Version", Version);
    VersionName = json.value("VersionName", VersionName);
    Description = json.value("Description", Description);
    ShowUpdateDialog = json.value("ShowUpdateDialog", ShowUpdateDialog);
}

} // namespace game
