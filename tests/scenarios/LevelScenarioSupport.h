#pragma once
// Plays a whole level headless through the game's driver (the shared headless driver helpers), from
// the level scene's load to its recap, with a player written as an input script on the level's
// clocks, in a temporary data folder; then reads the saved progress back through the progression
// model in a fresh run.

#include "app/GameDriver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/BuildConfig.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/LevelMode.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/LevelDifficultyStatus.h"
#include "frame/saves/PersistenceManager.h"
#include "level/LevelScoreManager.h"
#include "level/manager/LevelManager.h"
#include "level/manager/LevelScenes.h"
#include "level/progression/LevelsProgressionManager.h"
#include "level/progression/NarrativeTutorialHelper.h"
#include "level/site/ConstructionSiteManager.h"
#include "level/tower/Floor.h"
#include "tests/support/RibbonCutter.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"
#include "tests/support/game/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace game::scenarios {

/// Frames per second of the runs: 10 ms frames, so that a lateness of 80 ms is a whole number of
/// frames and a late player's taps land on the same frame phase as an on-beat player's.
constexpr float FPS = 100.0f;
/// A margin below each scripted time, so that float rounding of the clocks never pushes a tap to
/// the next frame.
constexpr double EARLY = 1e-4;

/// The taps of a scripted player: times on the warm-up metronome and on the music, in seconds.
struct Player {
    std::vector<double> trainingTaps;
    std::vector<double> musicTaps;
    /// Taps with the space key, which no interface element in front of the touch point can catch.
    bool spaceKey = false;
    /// The clock of `musicTaps`: the level's "music", or one the test registers on the script.
    std::string musicClock = "music";
};

/// A level's beat and length, from its description.
struct LevelTiming {
    double beat = 0.0;
    int beats = 0; // beats in the music
    int floors = 0;
};

inline LevelTiming TimingOf(const std::string& levelName, Difficulty difficulty) {
    testing::TestEngine scratch;
    PlayableConfig config =
        PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(levelName, difficulty);
    const auto& description = dynamic_cast<const LevelDescription&>(*config.PlayableDescription);
    LevelTiming timing;
    timing.beat = 60.0 / description.RhythmConfig.BeatsPerMinute;
    timing.beats = description.RhythmConfig.NumberOfSteps * description.RhythmConfig.NumberOfBeatsInStep;
    timing.floors = static_cast<int>(description.TowerDescription.Floors.size());
    return timing;
}

/// The score of the level's lowest medal in an edition, or -1 when it has none.
inline int LowestMedalOf(const std::string& levelName, Difficulty difficulty, const std::string& appId) {
    engine::Application::SetIdentifier(appId);
    BuildConfig::Reload();
    int lowest = -1;
    {
        testing::TestEngine scratch;
        PlayableConfig config =
            PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(levelName, difficulty);
        if (config.GamePlayConfig && config.GamePlayConfig->LevelRewards)
            for (const LevelReward& reward : *config.GamePlayConfig->LevelRewards)
                if (reward.Type != LevelRewardType::MAXSCORE && (lowest < 0 || reward.Value < lowest))
                    lowest = reward.Value;
    }
    engine::Application::SetIdentifier(engine::Application::DEFAULT_IDENTIFIER);
    BuildConfig::Reload();
    return lowest;
}

/// Taps on every beat of the warm-up and of the music, `late` seconds after the beat.
inline Player OnBeatPlayer(const LevelTiming& timing, double late = 0.0) {
    Player player;
    for (int k = 1; k <= 32; ++k)
        player.trainingTaps.push_back(k * timing.beat + late);
    for (int k = 1; k < timing.beats; ++k)
        player.musicTaps.push_back(k * timing.beat + late);
    return player;
}

/// Warms up properly, then taps as many times as there are beats, at random moments of the music.
inline Player CarelessPlayer(const LevelTiming& timing, uint32_t seed) {
    Player player = OnBeatPlayer(timing);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.05, (timing.beats - 1) * timing.beat);
    player.musicTaps.clear();
    for (int k = 1; k < timing.beats; ++k)
        player.musicTaps.push_back(moment(random));
    std::sort(player.musicTaps.begin(), player.musicTaps.end());
    return player;
}

/// Taps every beat of the music off by up to `jitter` seconds either way, drawn from `seed`.
inline Player JitteryPlayer(const LevelTiming& timing, uint32_t seed, double jitter) {
    Player player = OnBeatPlayer(timing);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    for (double& t : player.musicTaps)
        t += offset(random);
    return player;
}

/// Warms up, then never taps again.
inline Player IdlePlayer(const LevelTiming& timing) {
    Player player = OnBeatPlayer(timing);
    player.musicTaps.clear();
    return player;
}

inline std::string ScriptOf(const Player& player) {
    nlohmann::json events = nlohmann::json::array();
    auto tap = [&](const char* clock, double at) {
        if (player.spaceKey)
            events.push_back({{clock, at - EARLY}, {"type", "key"}, {"key", "Space"}});
        else
            events.push_back({{clock, at - EARLY}, {"type", "tap"}, {"u", 0.5}, {"v", 0.5}});
    };
    for (double t : player.trainingTaps)
        tap("training", t);
    for (double t : player.musicTaps)
        tap(player.musicClock.c_str(), t);
    nlohmann::json clocks = {"music", "training"};
    if (player.musicClock != "music" && player.musicClock != "training")
        clocks.push_back(player.musicClock);
    return nlohmann::json{{"clocks", clocks}, {"events", events}}.dump();
}

/// What a run showed.
struct LevelRun {
    bool reachedRecap = false;
    AbstractPlayableManager::State state = AbstractPlayableManager::State::READY;
    int score = 0;
    bool feverAtEnd = false;
    int floorsBuilt = 0; // the number of the site's last built floor
    uint64_t frames = 0;
    std::string failure; // why the run stopped early
};

/// A run's folder (the shared temporary folder; the run's driver makes its data/ the save folder),
/// removed with the object.
class TempFolder : public testing::TempDataFolder {
public:
    explicit TempFolder(const std::string& name) : TempDataFolder(name, Kind::Plain), path(root()) {}
    const std::filesystem::path path;
};

/// Saves a calibrated latency into the data folder's settings before a run.
inline void SaveCalibratedLatency(const std::filesystem::path& dataDir, float latency) {
    testing::HeadlessDriver::WithSavedData(
        dataDir, [latency] { PersistenceManager::Instance().SaveCalibration(latency, false, 1); });
}

/// Some sound of the scene plays the clip.
inline bool IsClipPlaying(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip)
        return false;
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>())
            if (source->clip() == clip && source->isPlaying())
                return true;
    return false;
}

inline LevelManager* FindLevelManager() {
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        if (root->name() == LevelScenes::CONTROLLER)
            if (auto* manager = root->GetComponent<LevelManager>())
                return manager;
    return nullptr;
}

/// Plays `level` ("LOOP:LEVEL:DIFFICULTY") from the level scene's load until the recap has had time to
/// come in (or the frame limit).
/// Called after every frame of a run with the level's controller, e.g. to press the back key.
using Director = std::function<void(LevelManager& manager)>;

/// The driver of a run, set up but not started.
/// `args` go on the command line as they stand (e.g. "--debug").
inline std::unique_ptr<GameDriver> MakeDriver(const std::string& level, const Player& player,
                                              const std::filesystem::path& folder, uint64_t seed = 7,
                                              const std::string& appId = {}, float fps = FPS,
                                              const std::vector<std::string>& args = {}) {
    testing::HeadlessDriver run(folder);
    run.Scene("LevelScene")
        .Level(level)
        .InputScript(ScriptOf(player), "player.json")
        .Seed(seed)
        .Fps(fps)
        .AppId(appId.empty() ? engine::Application::DEFAULT_IDENTIFIER : appId);
    for (const std::string& arg : args)
        run.Arg(arg);
    return run.Make();
}

inline LevelRun PlayLevel(const std::string& level, const Player& player, const std::filesystem::path& folder,
                          uint64_t seed = 7, const std::string& appId = {}, const Director& director = {},
                          float fps = FPS, const std::vector<std::string>& args = {}) {
    LevelRun run;
    std::unique_ptr<GameDriver> made = MakeDriver(level, player, folder, seed, appId, fps, args);
    if (!made) {
        run.failure = "bad command line";
        return run;
    }
    GameDriver& driver = *made;
    driver.Start();
    const uint64_t limit = static_cast<uint64_t>(fps * 240.0f);
    uint64_t recapFrame = 0;
    game::testing::RibbonCutter cutter;
    while (driver.engine().FrameCount() < limit) {
        if (!driver.Step()) {
            run.failure = "the game quit";
            break;
        }
        LevelManager* manager = FindLevelManager();
        if (manager == nullptr) {
            run.failure = "the level scene has no level controller at frame " +
                          std::to_string(driver.engine().FrameCount());
            break;
        }
        if (director)
            director(*manager);
        if (engine::GameObject* ceremony = manager->LevelCelebrationManagerGameObject.Get())
            cutter.Step(ceremony->GetComponent<LevelCelebrationManager>());
        run.state = manager->GetCurrentState();
        run.feverAtEnd = manager->GetLevelMode() == LevelMode::FEVER || run.feverAtEnd;
        if (LevelScoreManager* scores = manager->GetLevelScoreManager())
            run.score = scores->GetLevelScore().Score;
        if (engine::GameObject* siteObject = manager->ConstructionSiteGameObject.Get())
            if (auto* site = siteObject->GetComponent<ConstructionSiteManager>())
                if (const Floor* floor = site->GetLastFloorBuilt())
                    run.floorsBuilt = std::max(run.floorsBuilt, floor->GetNumber());
        if (manager->HasGoneToScoreScreen() && recapFrame == 0)
            recapFrame = driver.engine().FrameCount();
        // The door closes and the recap slides in within a few seconds.
        if (recapFrame != 0 &&
            driver.engine().FrameCount() > recapFrame + static_cast<uint64_t>(fps * 4.0f)) {
            run.reachedRecap = true;
            break;
        }
    }
    run.frames = driver.engine().FrameCount();
    if (!run.reachedRecap && run.failure.empty())
        run.failure = "no recap after " + std::to_string(run.frames) + " frames, state " +
                      std::to_string(static_cast<int>(run.state));
    return run;
}

/// The saved progress of one stage, read back from the data folder by the progression model.
struct SavedStage {
    bool hasStatus = false;
    LevelDifficultyStatus status;
    std::string gameStatusJson; // the whole saved record
};

inline SavedStage ReadSavedStage(const std::filesystem::path& folder, int loop, int levelNumber,
                                 Difficulty difficulty, const std::string& appId = {}) {
    engine::Application::SetIdentifier(appId.empty() ? engine::Application::DEFAULT_IDENTIFIER : appId);
    BuildConfig::Reload();
    SavedStage saved;
    testing::HeadlessDriver::WithSavedData(folder / "data", [&] {
        LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
        progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
        const GameStatus* status = progression.GetGameStatus();
        if (status == nullptr || loop >= static_cast<int>(status->GameLoopStatusList.size()))
            return;
        saved.gameStatusJson = status->ToJson().dump();
        const auto& levels = status->GameLoopStatusList[static_cast<size_t>(loop)].LevelsStatusMap;
        auto level = levels.find(levelNumber);
        if (level == levels.end())
            return;
        auto stage = level->second.LevelDifficultyStatusMap.find(difficulty);
        if (stage == level->second.LevelDifficultyStatusMap.end())
            return;
        saved.hasStatus = true;
        saved.status = stage->second;
    });
    return saved;
}

// ---- taps on what the scene shows -------------------------------------------------------------

/// The running game's input script, to add taps on objects found in the scene during a run.
inline engine::ScriptedInputSource* RunningInputScript() {
    auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
    return input != nullptr ? dynamic_cast<engine::ScriptedInputSource*>(input->source()) : nullptr;
}

/// The centre of an interface object's rectangle on screen, in pixels; none without a rectangle.
inline std::optional<engine::Vec2> ScreenCentreOf(engine::GameObject* object) {
    auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr)
        return std::nullopt;
    return rect->GetScreenRect().center();
}

/// The centre of a collider on screen, in pixels, through the main camera.
inline engine::Vec2 ScreenCentreOf(const engine::Collider2D& collider) {
    const engine::Vec2 centre = collider.bounds().center();
    const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint({centre.x, centre.y, 0.0f});
    return {screen.x, screen.y};
}

/// Saves, through the progression model, that the narrative tutorial teaching `progress` was started
/// (or completed) into the data folder, before a run.
inline void SaveTutorialProgress(const std::filesystem::path& dataDir, GamePlayProgress progress,
                                 bool completed) {
    engine::Application::SetIdentifier(engine::Application::DEFAULT_IDENTIFIER);
    BuildConfig::Reload();
    testing::HeadlessDriver::WithSavedData(dataDir, [&] {
        LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
        progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
        const int level = NarrativeTutorialHelper::Instance().GetLevelForGamePlayProgress(progress);
        if (completed)
            progression.SaveCompletedTutorial(level);
        else
            progression.SaveStartedTutorial(level);
    });
}

/// The tutorial progress saved in the data folder, read back by the progression model.
inline bool HasSavedStartedOrCompletedTutorial(const std::filesystem::path& dataDir,
                                               GamePlayProgress progress) {
    bool saved = false;
    testing::HeadlessDriver::WithSavedData(dataDir, [&] {
        LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
        progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
        saved = progression.HasStartedOrCompletedTutorial(progress);
    });
    return saved;
}

} // namespace game::scenarios
