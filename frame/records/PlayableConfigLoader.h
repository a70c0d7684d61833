#pragma once
// Finds the two files that configure a playable (a level or a narrative tutorial): its description
// and its gameplay for one difficulty. The research edition looks in its own folder first; every
// lookup falls back through less specific folders, and only a missing file moves on to the next
// place: a file that exists but is broken raises LoadException at once.
//
// For a level file F, the Medium gameplay is looked up as Levels/Default/Medium/Gameplays/F, then
// Levels/Default/Gameplays/F, then Levels/Default/F; its description as Levels/Default/Descriptions/F,
// then Levels/Default/F. The research edition first tries the same paths under Levels/Veltrane/.
// The files are checked for what play needs (a usable rhythm, rising rewards, points per floor).

#include "frame/records/ConfigLoader.h"
#include "frame/records/Difficulty.h"
#include "frame/records/GameContentSummary.h"
#include "frame/records/GamePlayConfig.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/MultiPlayableConfig.h"
#include "frame/records/NarrativeTutorialDescription.h"
#include "frame/records/PlayableConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace game {

class JsonResourceLoader;

class PlayableConfigLoader : public ConfigLoader {
public:
    static constexpr const char* TAG = "PlayableConfigLoader";
    static constexpr const char* GAME_CONTENT_SUMMARY_FILE = "GameContentSummary";
    static constexpr const char* LEVELS_FOLDER = "Levels/";
    static constexpr const char* NARRATIVE_TUTORIALS_FOLDER = "NarrativeTutorials/";
    static constexpr const char* DEFAULT_FOLDER = "Default/";
    static constexpr const char* VELTRANE_FOLDER = "Veltrane/";
    static constexpr const char* DESCRIPTION_EXTENTION_FOLDER = "Descriptions/";
    static constexpr const char* GAMEPLAY_EXTENTION_FOLDER = "Gameplays/";

    PlayableConfigLoader();
    static PlayableConfigLoader& Instance();

    /// The level list and game loops, checked.
    virtual GameContentSummary GetGameContentSummary();
    /// A level's description (loaded once per listed difficulty) and its gameplay for each difficulty.
    /// An empty list gives no description and an empty map; a difficulty listed twice is an error.
    virtual MultiPlayableConfig GetMultiPlayableConfig(const std::string& configFilename,
                                                       const std::vector<Difficulty>& difficulties);

    /// T is LevelDescription (under "Levels/") or NarrativeTutorialDescription (under "NarrativeTutorials/").
    template <class T>
    PlayableConfig GetPlayableConfig(const std::string& configFilename, Difficulty difficulty) {
        return GetPlayableConfigInFolder(GetFolderForType<T>(), configFilename, difficulty);
    }

    template <class T> static std::string GetFolderForType() {
        static_assert(std::is_same_v<T, LevelDescription> || std::is_same_v<T, NarrativeTutorialDescription>,
                      "a playable is a level or a narrative tutorial");
        return std::is_same_v<T, NarrativeTutorialDescription> ? NARRATIVE_TUTORIALS_FOLDER : LEVELS_FOLDER;
    }

    /// The non-generic step behind GetPlayableConfig; the root folder decides the description type.
    virtual PlayableConfig GetPlayableConfigInFolder(const std::string& rootFolder,
                                                     const std::string& configFilename,
                                                     Difficulty difficulty);

private:
    /// A record read from a file, with the resource it came from.
    template <class T> struct Found {
        T record;
        std::string resource;
    };

    std::shared_ptr<PlayableDescription> LoadDescription(const std::string& rootFolder,
                                                         const std::string& configFilename);
    std::shared_ptr<GamePlayConfig> LoadGamePlay(const std::string& rootFolder,
                                                 const std::string& configFilename, Difficulty difficulty);

    template <class T>
    Found<T> GetConfigComponent(const std::string& rootFolder, const std::string& configFilename,
                                const std::string& extensionFolder, Difficulty difficulty);
    template <class T>
    Found<T> GetFileConfig(const std::string& configFilename, const std::string& versionFolder,
                           const std::string& difficultyFolder, const std::string& extensionFolder);
    template <class T>
    std::optional<Found<T>>
    GetSpecificFileConfigIfExists(const std::string& configFilename, const std::string& versionFolder,
                                  const std::string& difficultyFolder, const std::string& extensionFolder);

    static void CheckSummary(const std::string& resource, const GameContentSummary& summary);
    static void CheckDescription(const std::string& resource, const PlayableDescription& description,
                                 const std::string& configFilename, bool isLevel);
    static void CheckGamePlay(const std::string& resource, const GamePlayConfig& gamePlay, bool isLevel);

    JsonResourceLoader& jsonResourceLoader;
};

} // namespace game
