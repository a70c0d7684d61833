#include "frame/core/BuildSettings.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#ifndef HG_SETTINGS_FILE
#define HG_SETTINGS_FILE "config/settings.json"
#endif

namespace game {

namespace {
std::string& OverridePath() {
    static std::string path;
    return path;
}
} // namespace

std::string BuildSettings::SettingsFilePath() {
    if (!OverridePath().empty())
        return OverridePath();
    if (const char* env = std::getenv(SETTINGS_FILE_VARIABLE); env != nullptr && *env != '\0')
        return env;
    return HG_SETTINGS_FILE;
}

void BuildSettings::SetSettingsFilePath(std::string path) {
    OverridePath() = std::move(path);
}

BuildSettings& BuildSettings::Instance() {
    return engine::Engine::Current().Local<BuildSettings>();
}

BuildSettings::BuildSettings() : filePath(SettingsFilePath()) {
    std::optional<std::string> text = engine::Resources::ReadFile(filePath);
    if (!text) {
        fileProblem = "the settings file " + filePath + " cannot be read";
        return;
    }
    // The parser's own message quotes the text it read, which may be a secret: only the position is kept.
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        fileProblem =
            "the settings file " + filePath + " does not parse (at byte " + std::to_string(e.byte) + ")";
        return;
    }
    if (!json.is_object()) {
        fileProblem = "the settings file " + filePath + " is not a JSON object";
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it->is_string())
            values[it.key()] = it->get<std::string>();
        else if (fileProblem.empty())
            fileProblem = "the setting \"" + it.key() + "\" of " + filePath + " is not a text";
    }
}

std::optional<std::string> BuildSettings::Get(const std::string& key, const char* environmentVariable) const {
    if (environmentVariable != nullptr) {
        if (const char* env = std::getenv(environmentVariable); env != nullptr && *env != '\0')
            return std::string(env);
    }
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

} // namespace game
