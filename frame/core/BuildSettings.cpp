/*
 * Reads the settings file once, in the constructor, and keeps its texts in a map that Get consults
 * after the environment. Reader errors do not escape the constructor; they become a stored problem
 * message and leave the map empty. A path override must therefore be set before the instance is
 * built, as later changes do not reload it.
 */
#include "frame/core/BuildSettings.h"

#include "engine/assets/BoundedJson.h"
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
    // A variable that is set but empty counts as unset.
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
    // The bounded reader's messages never quote the text, which may hold a secret.
    nlohmann::json json;
    try {
        json = engine::BoundedJson::Parse(
            engine::BoundedJson::ReadFile(filePath, engine::BoundedJson::MAX_SAVE_BYTES),
            "the settings file " + filePath, engine::BoundedJson::MAX_SAVE_BYTES);
    } catch (const engine::BoundedJson::Error& e) {
        fileProblem = e.what();
        return;
    }
    if (!json.is_object()) {
        fileProblem = "the settings file " + filePath + " is not a JSON object";
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        // A value that is not a text is skipped and loading goes on, so the other settings stay
        // available. Only the first such value is reported.
        if (it->is_string())
            values[it.key()] = it->get<std::string>();
        else if (valueProblem.empty())
            valueProblem = "the setting \"" + it.key() + "\" of the settings file " + filePath + " is " +
                           (it->is_boolean()  ? "a boolean"
                            : it->is_number() ? "a number"
                                              : std::string("of kind ") + it->type_name()) +
                           ", not a text";
    }
    // A bad value also counts as a file problem, but a file that fails to load leaves the value
    // problem empty.
    fileProblem = valueProblem;
}

std::optional<std::string> BuildSettings::Get(const std::string& key, const char* environmentVariable) const {
    // A null variable name skips the environment. The variable is read at each call, so it is not
    // frozen at construction.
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
