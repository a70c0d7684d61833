#pragma once
// Turns one JSON text resource into a record, and knows the fixed paths of the common and language
// files. A missing resource, text that does not parse and content that does not fit its record all
// raise LoadException naming the resource.

#include "engine/assets/BoundedJson.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/records/ConfigLoader.h"
#include "frame/records/JsonReader.h"
#include "frame/records/LevelsCommonConfiguration.h"
#include "frame/text/LocalizedTexts.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

class JsonResourceLoader : public ConfigLoader {
public:
    static constexpr const char* TAG = "JsonResourceLoader";
    static constexpr const char* LANGUAGES_FOLDER = "Languages/";
    static constexpr const char* COMMON_FOLDER = "Common/";
    static constexpr const char* ENEMIES_FOLDER = "EnemiesConfig/";
    static constexpr const char* LEVELS_COMMON_FILE = "Levels";
    static constexpr const char* ENEMIES_COMMON_FILE = "Enemies";

    static JsonResourceLoader& Instance();

    /// The text of folder + name, or none when there is no such resource.
    std::optional<std::string> LoadJsonResource(const std::string& folder, const std::string& name) const;

    /// Parses folder + filename into a T.
    template <class T> T GetConfig(const std::string& folder, const std::string& filename) const {
        const std::string resource = folder + filename;
        std::optional<std::string> text = LoadJsonResource(folder, filename);
        if (!text) {
            LogManager::Instance().LogInfo(TAG, resource + " was not found");
            throw LoadException(resource + " not found");
        }
        return Parse<T>(resource, *text);
    }

    /// Parses a resource's text into a T; every failure names the resource.
    template <class T> static T Parse(const std::string& resource, const std::string& text) {
        nlohmann::json json;
        try {
            json = engine::BoundedJson::Parse(text, resource);
        } catch (const engine::BoundedJson::Error& e) {
            throw LoadException(e.what());
        }
        return Read<T>(resource, json);
    }

    /// Fills a T from an object already parsed (a block of a larger resource); a misfit names `resource`.
    template <class T> static T Read(const std::string& resource, const nlohmann::json& json) {
        try {
            JsonReader::RequireObject(json);
            T record;
            record.FromJson(json);
            return record;
        } catch (const nlohmann::json::exception& e) {
            throw LoadException(resource + " does not parse: " + e.what());
        } catch (const JsonReader::FieldError& e) {
            throw LoadException(resource + " does not fit its record: " + e.what());
        }
    }

    /// "Common/Levels", checked: the gauges divide by its two maxima.
    LevelsCommonConfiguration GetLevelsCommonConfiguration() const;
    /// "Common/Enemies": the spawn points. T is the enemies' own record (EnemiesCommonConfiguration),
    /// which sits above the frame.
    template <class T> T GetEnemiesCommonConfiguration() const {
        return GetConfig<T>(COMMON_FOLDER, ENEMIES_COMMON_FILE);
    }
    /// "EnemiesConfig/" + the manager's GetEnemyConfigurationFilename(), into the kind's record T.
    /// Templates on the record and the manager, since both sit above the frame.
    template <class T, class Manager> T GetDummyConfiguration(const Manager& enemyManager) const {
        return GetEnemyConfiguration<T>(enemyManager);
    }
    template <class T, class Manager> T GetDesoldererConfiguration(const Manager& enemyManager) const {
        return GetEnemyConfiguration<T>(enemyManager);
    }
    template <class T, class Manager> T GetSnifferConfiguration(const Manager& enemyManager) const {
        return GetEnemyConfiguration<T>(enemyManager);
    }
    template <class T, class Manager> T GetThiefConfiguration(const Manager& enemyManager) const {
        return GetEnemyConfiguration<T>(enemyManager);
    }
    template <class T, class Manager> T GetHorlobombConfiguration(const Manager& enemyManager) const {
        return GetEnemyConfiguration<T>(enemyManager);
    }
    template <class T, class Manager> T GetZapperConfiguration(const Manager& enemyManager) const {
        return GetEnemyConfiguration<T>(enemyManager);
    }
    /// "EnemiesConfig/" + GetFolderForDifficulty(difficulty) + the manager's file name: the saboteur
    /// has one file per difficulty ("EnemiesConfig/Medium/Saboteur").
    template <class T, class Manager>
    T GetSaboteurConfiguration(const Manager& enemyManager, Difficulty difficulty) const {
        return GetConfig<T>(GetEnemiesFolder(difficulty), enemyManager.GetEnemyConfigurationFilename());
    }
    /// The folder of a difficulty's enemy files, "EnemiesConfig/" when the difficulty is None.
    static std::string GetEnemiesFolder(Difficulty difficulty) {
        return ENEMIES_FOLDER + GetFolderForDifficulty(difficulty);
    }
    /// "Languages/" + filename.
    LocalizedTexts GetLanguage(const std::string& filename) const;

private:
    template <class T, class Manager> T GetEnemyConfiguration(const Manager& enemyManager) const {
        return GetConfig<T>(ENEMIES_FOLDER, enemyManager.GetEnemyConfigurationFilename());
    }
};

} // namespace game
