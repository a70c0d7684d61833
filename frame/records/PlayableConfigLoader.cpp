/*
 * Locates, parses and checks the JSON files behind levels, narrative tutorials and the game
 * summary. A request passes through LoadDescription or LoadGamePlay to GetConfigComponent, which
 * picks the edition's folder, and on to GetSpecificFileConfigIfExists, which walks from the most
 * specific folder to the least. The record comes back paired with the path it was read from, so
 * that the checks can name the exact file in their errors. A config is returned only after its
 * checks pass; the first broken rule raises LoadException.
 */
#include "frame/records/PlayableConfigLoader.h"

#include "engine/core/Engine.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/records/JsonResourceLoader.h"

#include <set>
#include <stdexcept>

namespace game {

namespace {
// A record read through its concrete type, kept behind its base.
template <class T> struct Holder {
    // Allocated up front so that FromJson has an object to fill. The pointer later converts to a
    // pointer to the base, so the derived record is neither copied nor sliced.
    std::shared_ptr<T> value = std::make_shared<T>();
    void FromJson(const nlohmann::json& json) { value->FromJson(json); }
};

// The longest "length" a level may give, in seconds: an hour is far beyond any level, and a length
// past it is an authoring error.
constexpr int MAX_TRACK_LENGTH = 3600;

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}
} // namespace

PlayableConfigLoader::PlayableConfigLoader() : jsonResourceLoader(JsonResourceLoader::Instance()) {}

PlayableConfigLoader& PlayableConfigLoader::Instance() {
    return engine::Engine::Current().Local<PlayableConfigLoader>();
}

// Returns the first file found, or none when no folder holds it. Only absent text moves the loop
// on; an exception from Parse leaves the method, so a broken specific file is not hidden by a more
// general one.
template <class T>
std::optional<PlayableConfigLoader::Found<T>> PlayableConfigLoader::GetSpecificFileConfigIfExists(
    const std::string& configFilename, const std::string& versionFolder, const std::string& difficultyFolder,
    const std::string& extensionFolder) {
    // Most specific first. With an empty difficultyFolder the first two entries are the same path,
    // and with an empty extensionFolder the last two are.
    const std::string folders[] = {versionFolder + difficultyFolder + extensionFolder,
                                   versionFolder + extensionFolder, versionFolder};
    for (const std::string& folder : folders) {
        std::optional<std::string> text = jsonResourceLoader.LoadJsonResource(folder, configFilename);
        if (!text) {
            LogManager::Instance().LogInfo(JsonResourceLoader::TAG,
                                           folder + configFilename + " was not found");
            continue;
        }
        // Kept with the record because the caller cannot tell otherwise which of the folders
        // supplied it.
        const std::string resource = folder + configFilename;
        return Found<T>{JsonResourceLoader::Parse<T>(resource, *text), resource};
    }
    return std::nullopt;
}

// The last stage of a lookup: here a missing file becomes an error. The message gives the path
// directly under versionFolder, the last one tried.
template <class T>
PlayableConfigLoader::Found<T>
PlayableConfigLoader::GetFileConfig(const std::string& configFilename, const std::string& versionFolder,
                                    const std::string& difficultyFolder, const std::string& extensionFolder) {
    if (auto found = GetSpecificFileConfigIfExists<T>(configFilename, versionFolder, difficultyFolder,
                                                      extensionFolder))
        return std::move(*found);
    throw LoadException(versionFolder + configFilename + " not found");
}

// The research edition goes through all its folders before any default one, so Levels/Veltrane/F
// wins over the more specific Levels/Default/Medium/Gameplays/F. An empty result there is not an
// error; only the default lookup throws.
template <class T>
PlayableConfigLoader::Found<T>
PlayableConfigLoader::GetConfigComponent(const std::string& rootFolder, const std::string& configFilename,
                                         const std::string& extensionFolder, Difficulty difficulty) {
    const std::string difficultyFolder = GetFolderForDifficulty(difficulty);
    if (BuildConfig::IsVeltraneVersion()) {
        if (auto found = GetSpecificFileConfigIfExists<T>(configFilename, rootFolder + VELTRANE_FOLDER,
                                                          difficultyFolder, extensionFolder))
            return std::move(*found);
    }
    return GetFileConfig<T>(configFilename, rootFolder + DEFAULT_FOLDER, difficultyFolder, extensionFolder);
}

// The root folder must equal "Levels/" exactly, slash included, to be read as a level; any other
// root is read as a narrative tutorial and skips the level-only checks.
std::shared_ptr<PlayableDescription>
PlayableConfigLoader::LoadDescription(const std::string& rootFolder, const std::string& configFilename) {
    const bool isLevel = rootFolder == LEVELS_FOLDER;
    std::shared_ptr<PlayableDescription> description;
    std::string resource;
    if (isLevel) {
        // Each branch names the concrete type because its own FromJson must run to fill the fields
        // that the base lacks. Difficulty::None is passed since a description does not vary by
        // difficulty.
        auto found = GetConfigComponent<Holder<LevelDescription>>(
            rootFolder, configFilename, DESCRIPTION_EXTENTION_FOLDER, Difficulty::None);
        description = found.record.value;
        resource = found.resource;
    } else {
        auto found = GetConfigComponent<Holder<NarrativeTutorialDescription>>(
            rootFolder, configFilename, DESCRIPTION_EXTENTION_FOLDER, Difficulty::None);
        description = found.record.value;
        resource = found.resource;
    }
    // Checked through the base reference; the level's own fields are reached there by a
    // dynamic_cast.
    CheckDescription(resource, *description, configFilename, isLevel);
    return description;
}

// Unlike a description, the gameplay depends on the difficulty, which selects the first folder
// tried. Tutorials use the same record type but are checked less strictly.
std::shared_ptr<GamePlayConfig> PlayableConfigLoader::LoadGamePlay(const std::string& rootFolder,
                                                                   const std::string& configFilename,
                                                                   Difficulty difficulty) {
    auto found = GetConfigComponent<Holder<GamePlayConfig>>(rootFolder, configFilename,
                                                            GAMEPLAY_EXTENTION_FOLDER, difficulty);
    CheckGamePlay(found.resource, *found.record.value, rootFolder == LEVELS_FOLDER);
    // Records which of the fallback files was used, as the requested name and difficulty alone do
    // not tell.
    found.record.value->Resource = found.resource;
    return found.record.value;
}

// The description comes first, so its errors are reported before the gameplay file is looked up.
// If either step throws, no half-filled config reaches the caller.
PlayableConfig PlayableConfigLoader::GetPlayableConfigInFolder(const std::string& rootFolder,
                                                               const std::string& configFilename,
                                                               Difficulty difficulty) {
    PlayableConfig config;
    config.PlayableDescription = LoadDescription(rootFolder, configFilename);
    config.GamePlayConfig = LoadGamePlay(rootFolder, configFilename, difficulty);
    return config;
}

MultiPlayableConfig
PlayableConfigLoader::GetMultiPlayableConfig(const std::string& configFilename,
                                             const std::vector<Difficulty>& difficulties) {
    MultiPlayableConfig config;
    for (Difficulty difficulty : difficulties) {
        // Every pass finds the same file, as the lookup takes no difficulty; the new record
        // replaces the previous one.
        config.PlayableDescription = LoadDescription(LEVELS_FOLDER, configFilename);
        auto gamePlay = LoadGamePlay(LEVELS_FOLDER, configFilename, difficulty);
        // emplace leaves an existing entry alone and reports false, which exposes a repeated
        // difficulty. The repeat's files have been loaded by then, so an error in them is raised
        // first.
        if (!config.PlayableGamePlayConfigs.emplace(difficulty, std::move(gamePlay)).second)
            throw std::invalid_argument("difficulty " + std::string(EnumName(difficulty)) +
                                        " listed twice for " + configFilename);
    }
    return config;
}

GameContentSummary PlayableConfigLoader::GetGameContentSummary() {
    std::optional<Found<GameContentSummary>> found;
    if (BuildConfig::IsVeltraneVersion())
        found = GetSpecificFileConfigIfExists<GameContentSummary>(GAME_CONTENT_SUMMARY_FILE, LEVELS_FOLDER,
                                                                  VELTRANE_FOLDER, "");
    // The default folder takes the difficulty's place and there is no extension, so the search
    // goes to Levels/Default/ and then Levels/ itself.
    if (!found)
        found =
            GetFileConfig<GameContentSummary>(GAME_CONTENT_SUMMARY_FILE, LEVELS_FOLDER, DEFAULT_FOLDER, "");
    CheckSummary(found->resource, found->record);
    return std::move(found->record);
}

// Guarantees at least one game loop, at least one stage in each loop and at least one level, so
// users of the summary need not handle empty lists.
void PlayableConfigLoader::CheckSummary(const std::string& resource, const GameContentSummary& summary) {
    if (summary.GameLoops.empty())
        throw LoadException(resource + ": \"gameLoops\" must list at least one game loop");
    for (size_t i = 0; i < summary.GameLoops.size(); ++i) {
        const auto& stages = summary.GameLoops[i].DifficultyStages;
        const std::string key = "\"gameLoops[" + std::to_string(i) + "].difficultyStages\"";
        if (stages.empty())
            throw LoadException(resource + ": " + key + " must list at least one stage");
        // Made anew for each loop: a difficulty may appear in several game loops, but only once
        // within one.
        std::set<Difficulty> seen;
        for (Difficulty d : stages) {
            if (d == Difficulty::None)
                throw LoadException(resource + ": " + key + " may not hold None");
            if (!seen.insert(d).second)
                throw LoadException(resource + ": " + key + " lists " + std::string(EnumName(d)) + " twice");
        }
    }
    if (summary.Levels.empty())
        throw LoadException(resource + ": \"levels\" must list at least one level");
    for (size_t i = 0; i < summary.Levels.size(); ++i) {
        const LevelConfiguration& level = summary.Levels[i];
        // The opening quote is left unclosed on purpose: each message appends the field and the
        // closing quote, giving "levels[2].name" for the third level.
        const std::string key = "\"levels[" + std::to_string(i) + "]";
        if (level.Name.empty())
            throw LoadException(resource + ": " + key + ".name\" is empty");
        // The level's files are found under either name: they must be the same.
        if (level.ConfigurationFile != level.Name)
            throw LoadException(resource + ": " + key + ".configurationFile\" is " +
                                Quote(level.ConfigurationFile) + ", not the level's name " +
                                Quote(level.Name));
    }
}

// The rhythm is checked for both kinds of playable; the code name, floors and track length only
// for levels.
void PlayableConfigLoader::CheckDescription(const std::string& resource,
                                            const PlayableDescription& description,
                                            const std::string& configFilename, bool isLevel) {
    const RhythmConfig& rhythm = description.RhythmConfig;
    auto requirePositive = [&](const char* key, int value) {
        // Without a measure, a step or a tempo no step would ever end.
        if (value < 1)
            throw LoadException(resource + ": \"rhythmConfig." + key + "\" must be at least 1, not " +
                                std::to_string(value));
    };
    requirePositive("measureDurationInBeats", rhythm.MeasureDurationInBeats);
    requirePositive("beatsPerMinute", rhythm.BeatsPerMinute);
    requirePositive("numberOfBeatsInStep", rhythm.NumberOfBeatsInStep);
    requirePositive("numberOfSteps", rhythm.NumberOfSteps);
    if (!isLevel)
        return;
    // Ties the record to the name it was requested by, so a file copied under a new name must have
    // its codename changed too.
    if (description.CodeName != configFilename)
        throw LoadException(resource + ": \"codename\" is " + Quote(description.CodeName) +
                            ", not the file's name " + Quote(configFilename));
    if (description.TowerDescription.Floors.empty())
        throw LoadException(resource + ": \"tower.floors\" must list at least one floor");
    // The level lasts its track's length, in silence where the music ends or cannot be read.
    if (const auto* level = dynamic_cast<const LevelDescription*>(&description)) {
        const int length = level->LevelAudioTrack.Length;
        // Both ends are allowed: 0 and 3600 pass here, -1 and 3601 do not. Zero then has to pass
        // the next test.
        if (length < 0 || length > MAX_TRACK_LENGTH)
            throw LoadException(resource + ": \"audioTrack.length\" must be 0 to " +
                                std::to_string(MAX_TRACK_LENGTH) + " seconds, not " + std::to_string(length));
        // 0 (also what a missing length reads) is for a level that plays indefinitely: any other
        // level would never reach its time up.
        if (length == 0 && !description.PlayIndefinitely)
            throw LoadException(resource +
                                ": \"audioTrack.length\" is 0 (or missing), and a level that does not play "
                                "indefinitely must last 1 to " +
                                std::to_string(MAX_TRACK_LENGTH) + " seconds");
    }
}

// Points per floor are checked for every playable; the rewards only for levels, where they are
// mandatory.
void PlayableConfigLoader::CheckGamePlay(const std::string& resource, const GamePlayConfig& gamePlay,
                                         bool isLevel) {
    const int points = gamePlay.ConstructionConfiguration.RequiredPointsToBuildAFloor;
    if (points <= 0)
        throw LoadException(resource +
                            ": \"construction.requiredPointsToBuildAFloor\" must be above 0, not " +
                            std::to_string(points));
    if (!isLevel)
        return;
    static constexpr LevelRewardType ORDER[] = {LevelRewardType::BRONZE, LevelRewardType::SILVER,
                                                LevelRewardType::GOLD, LevelRewardType::MAXSCORE};
    if (!gamePlay.LevelRewards)
        throw LoadException(resource + ": \"rewards\" is missing");
    const auto& rewards = *gamePlay.LevelRewards;
    // Serves only the error message, and is built before the order test so that it shows the whole
    // list as found.
    std::string listed;
    for (const LevelReward& r : rewards)
        listed += (listed.empty() ? "" : ", ") + std::string(EnumName(r.Type));
    // The size test guards the indexing: with any other count the loop body never runs, and the
    // later rewards[i] accesses rely on exactly four entries.
    bool inOrder = rewards.size() == 4;
    for (size_t i = 0; inOrder && i < 4; ++i)
        inOrder = rewards[i].Type == ORDER[i];
    if (!inOrder)
        throw LoadException(resource +
                            ": \"rewards\" must hold BRONZE, SILVER, GOLD and MAXSCORE in that order, not " +
                            (listed.empty() ? std::string("nothing") : listed));
    // Equal values fail too: with 100, 200, 200, 400 the check stops at i = 2, because GOLD is not
    // above SILVER.
    for (size_t i = 1; i < 4; ++i) {
        if (rewards[i].Value <= rewards[i - 1].Value)
            throw LoadException(resource + ": \"rewards[" + std::to_string(i) + "].value\" (" +
                                std::string(EnumName(rewards[i].Type)) + ") is " +
                                std::to_string(rewards[i].Value) + ", not above " +
                                std::string(EnumName(rewards[i - 1].Type)) + "'s " +
                                std::to_string(rewards[i - 1].Value));
    }
    // Rising values alone do not ensure this: -3, -2, -1, 0 passes the loop above and fails here.
    // The lower thresholds may still be zero or negative.
    if (rewards[3].Value <= 0)
        throw LoadException(resource + ": \"rewards[3].value\" (MAXSCORE) must be above 0, not " +
                            std::to_string(rewards[3].Value));
}

} // namespace game
