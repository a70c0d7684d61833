/*
 * Loads the shared level settings and the language files, and reports their failures as
 * LoadException. The settings go through GetConfig and then have their values checked. A language
 * file takes its own path because LocalizedTexts is filled from the raw text rather than from a
 * parsed object.
 */
#include "frame/records/JsonResourceLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"

namespace game {

JsonResourceLoader& JsonResourceLoader::Instance() {
    return engine::Engine::Current().Local<JsonResourceLoader>();
}

// Plain concatenation, so folder must end with its slash: "Common/" and "Levels" give
// "Common/Levels".
std::optional<std::string> JsonResourceLoader::LoadJsonResource(const std::string& folder,
                                                                const std::string& name) const {
    return engine::Resources::LoadText(folder + name);
}

LevelsCommonConfiguration JsonResourceLoader::GetLevelsCommonConfiguration() const {
    const std::string resource = std::string(COMMON_FOLDER) + LEVELS_COMMON_FILE;
    LevelsCommonConfiguration config =
        GetConfig<LevelsCommonConfiguration>(COMMON_FOLDER, LEVELS_COMMON_FILE);
    // Field conversion checks only kind and range, so a zero or negative maximum gets through it
    // and has to be stopped here.
    if (config.SolidityPoints <= 0)
        throw LoadException(resource + ": \"solidityPoints\" must be above 0, not " +
                            std::to_string(config.SolidityPoints));
    if (config.FeverConfiguration.ShieldMaxProtectionPoints <= 0)
        throw LoadException(resource + ": \"fever.shieldMaxProtectionPoints\" must be above 0, not " +
                            std::to_string(config.FeverConfiguration.ShieldMaxProtectionPoints));
    return config;
}

LocalizedTexts JsonResourceLoader::GetLanguage(const std::string& filename) const {
    const std::string resource = std::string(LANGUAGES_FOLDER) + filename;
    std::optional<std::string> text = LoadJsonResource(LANGUAGES_FOLDER, filename);
    if (!text) {
        LogManager::Instance().LogInfo(TAG, resource + " was not found");
        throw LoadException(resource + " not found");
    }
    try {
        LocalizedTexts texts;
        texts.FromText(*text, resource);
        return texts;
    } catch (const engine::BoundedJson::Error& e) {
        throw LoadException(e.what());
    } catch (const JsonReader::FieldError& e) {
        // A FieldError knows the key but not the resource, so the resource name is added here.
        throw LoadException(resource + " does not fit its record: " + e.what());
    }
}

} // namespace game
