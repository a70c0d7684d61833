#include "app/GameDriver.h"

#include "app/GameBindings.h"
#include "enemies/base/EnemiesTemplates.h"
#include "enemies/desolderer/DesoldererTemplates.h"
#include "enemies/dummy/DummyTemplates.h"
#include "enemies/horlobomb/HorlobombTemplates.h"
#include "enemies/hub/EnemiesAttacksManager.h"
#include "enemies/saboteur/SaboteurTemplates.h"
#include "enemies/sniffer/SnifferTemplates.h"
#include "enemies/thief/ThiefTemplates.h"
#include "enemies/zapper/ZapperTemplates.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/DataHome.h"
#include "engine/core/Engine.h"
#include "engine/core/InstantClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/StandardStreams.h"
#include "engine/core/WriteSignals.h"
#include "engine/input/CombinedInputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/BuildSettings.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LoadException.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/EncryptionHelper.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/saves/SettingsException.h"
#include "frame/scenes/FrameTemplates.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/touch/TouchTemplates.h"
#include "frame/widgets/WidgetTemplates.h"
#include "frontend/FrontendScenes.h"
#include "level/AbstractLevelScene.h"
#include "level/celebration/CelebrationTemplates.h"
#include "level/controls/ControlsTemplates.h"
#include "level/decor/DecorTemplates.h"
#include "level/manager/LevelScenes.h"
#include "level/progression/LevelsProgressionManager.h"
#include "level/progression/RecapTemplates.h"
#include "level/scaffolding/ScaffoldingTemplates.h"
#include "level/site/SiteTemplates.h"
#include "level/tower/TowerTemplates.h"
#include "level/workers/WorkerTemplates.h"
#include "rhythm/intern/InternTemplates.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

namespace game {

namespace {
constexpr const char* TAG = "GameDriver";

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The longest path below the data folder of a file the game writes there: the temporary of a
// games-platform file of the longest name it takes, or of a save file. What is moved aside
// (".unreadable" and a number) and the research log's names are shorter.
size_t LongestWrittenName() {
    size_t longest = 0;
    for (const char* save : {PersistenceManager::GAME_SETTINGS_FILE, PersistenceManager::GAME_STATUS_FILE,
                             PersistenceManager::GAME_ANALYTICS_FILE})
        longest = std::max(longest, std::string(save).size() + BuildConfig::GetVersionNameSuffix().size() +
                                        std::string_view(PersistenceManager::JSON_EXTENSION).size());
    const std::filesystem::path leaderboard = engine::DesktopGamesPlatformService::LeaderboardPath(
        std::string(engine::DesktopGamesPlatformService::MAX_NAME_LENGTH, 'x'));
    longest = std::max(
        longest, leaderboard.lexically_relative(engine::Application::persistentDataPath()).string().size());
    return longest + engine::AtomicFile::LONGEST_TEMPORARY_PART;
}
} // namespace

int GameDriver::Main(const std::vector<std::string>& args) {
    // Before anything is opened: a closed standard descriptor would be the first file's.
    engine::StandardStreams::OpenClosed();
    engine::WriteSignals::Ignore();
    CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "hallowgrit: %s\n\n%s", parsed.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("hallowgrit %s\n", engine::Application::version().c_str());
        return 0;
    }
    RegisterContent();
    if (!parsed.options.scene.empty() && !engine::SceneRegistry::Instance().Has(parsed.options.scene)) {
        std::string known;
        for (const std::string& name : engine::SceneRegistry::Instance().Names())
            known += " " + name;
        std::fprintf(stderr, "hallowgrit: unknown scene '%s'; scenes:%s\n", parsed.options.scene.c_str(),
                     known.c_str());
        return 2;
    }
    try {
        GameDriver driver(parsed.options);
        const int code = driver.Run();
        if (!driver.failure().empty())
            std::fprintf(stderr, "hallowgrit: %s\n", driver.failure().c_str());
        return code;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "hallowgrit: %s\n", e.what());
        return 2;
    } catch (const SettingsException& e) {
        // The settings file is the user's too: a refusal of it is a usage error.
        std::fprintf(stderr, "hallowgrit: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hallowgrit: %s\n", e.what());
        return 1;
    }
}

void GameDriver::RegisterContent() {
    FrontendScenes::Register();
    LevelScenes::Register();
    FrameTemplates::Register();
    TouchTemplates::Register();
    WidgetTemplates::Register();
    InternTemplates::Register();
    TowerTemplates::Register();
    ScaffoldingTemplates::Register();
    WorkerTemplates::Register();
    SiteTemplates::Register();
    RecapTemplates::Register();
    ControlsTemplates::Register();
    CelebrationTemplates::Register();
    DecorTemplates::Register();
    EnemiesTemplates::Register();
    ThiefTemplates::Register();
    SnifferTemplates::Register();
    DummyTemplates::Register();
    DesoldererTemplates::Register();
    HorlobombTemplates::Register();
    ZapperTemplates::Register();
    SaboteurTemplates::Register();
}

GameDriver::GameDriver(LaunchOptions options) : options_(std::move(options)) {
    // Shots are taken in frame order, whatever order the command line gave them in.
    std::stable_sort(
        options_.screenshots.begin(), options_.screenshots.end(),
        [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.frame < b.frame; });
}

GameDriver::~GameDriver() = default;

void GameDriver::ApplyApplicationFacts() const {
    engine::Application::SetIdentifier(options_.appId.empty() ? engine::Application::DEFAULT_IDENTIFIER
                                                              : options_.appId);
    if (!options_.dataDir.empty()) {
        engine::Application::SetPersistentDataPath(options_.dataDir);
    } else {
        // Without a home for it, the start is refused here rather than at the first save.
        try {
            engine::Application::persistentDataPath();
        } catch (const std::runtime_error&) {
            throw UsageError(engine::DataHome::MISSING);
        }
    }
    engine::Application::ResetQuitRequest();
    DebugUtils::SetDebugEnabled(options_.debug);
    BuildConfig::Reload();
}

void GameDriver::HoldDataFolder() {
    // Refused here, before anything is played that could not be saved or would be written over.
    try {
        dataFolderLock_ = std::make_unique<engine::DataFolderLock>(engine::Application::persistentDataPath(),
                                                                   LongestWrittenName());
    } catch (const engine::DataFolderLock::Refused& e) {
        throw UsageError(e.what());
    }
}

void GameDriver::ApplyLevelChoice() const {
    if (!options_.level) {
        // The level scene opened straight from the command line plays the debug level, as a debug
        // build does when no level was chosen on the map.
        if (options_.scene == SceneLoader::SCENE_LEVEL &&
            LevelSceneLoader::Instance().CurrentLevelData == nullptr) {
            LevelSceneLoader::Instance().SetLevelToLoad(0, AbstractLevelScene::DEBUG_LEVEL_NAME, 1,
                                                        Difficulty::Medium);
            engine::Log::Info(TAG,
                              std::string("no --level: playing ") + AbstractLevelScene::DEBUG_LEVEL_NAME);
        }
        return;
    }
    const LevelChoice& choice = *options_.level;
    const std::string given =
        std::to_string(choice.gameLoopIndex) + ":" +
        (choice.levelName.empty() ? std::to_string(choice.levelNumber) : choice.levelName) + ":" +
        std::string(EnumName(choice.difficulty));
    auto refuse = [&](const std::string& why) { throw UsageError("--level " + given + ": " + why); };
    GameContentSummary summary;
    try {
        summary = PlayableConfigLoader::Instance().GetGameContentSummary();
    } catch (const LoadException& e) {
        refuse(std::string("the level list cannot be read: ") + e.what());
    }
    if (choice.gameLoopIndex >= static_cast<int>(summary.GameLoops.size()))
        refuse("the game has " + std::to_string(summary.GameLoops.size()) + " game loops, counted from 0");
    int number = choice.levelNumber;
    std::string name = choice.levelName;
    if (name.empty()) {
        if (number > static_cast<int>(summary.Levels.size()))
            refuse("the game has " + std::to_string(summary.Levels.size()) + " levels, counted from 1");
        name = summary.Levels[static_cast<size_t>(number - 1)].ConfigurationFile;
    } else {
        for (size_t i = 0; i < summary.Levels.size(); ++i)
            if (summary.Levels[i].ConfigurationFile == name || summary.Levels[i].Name == name) {
                number = static_cast<int>(i) + 1;
                name = summary.Levels[i].ConfigurationFile;
            }
    }
    PlayableConfig config;
    try {
        config =
            PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(name, choice.difficulty);
    } catch (const LoadException& e) {
        // A file that is there but broken is named with its error, whatever the other stages.
        if (!std::string_view(e.what()).ends_with(" not found"))
            refuse("level " + name + " cannot be loaded: " + e.what());
        // A level outside the list (the debug level) may lack the stage: name the stages it has.
        std::string has;
        for (Difficulty stage :
             {Difficulty::Training, Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
            if (stage == choice.difficulty)
                continue;
            try {
                PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(name, stage);
                has += (has.empty() ? "" : ", ") + std::string(EnumName(stage));
            } catch (const LoadException&) {
            }
        }
        if (!has.empty())
            refuse("level " + name + " has no " + std::string(EnumName(choice.difficulty)) +
                   " stage; its stages: " + has);
        refuse("level " + name + " cannot be loaded: " + e.what());
    }
    // After the level's own stages: a level outside the list names what it has, not what the loop has.
    const std::vector<Difficulty>& stages =
        summary.GameLoops[static_cast<size_t>(choice.gameLoopIndex)].DifficultyStages;
    if (std::find(stages.begin(), stages.end(), choice.difficulty) == stages.end()) {
        std::string names;
        for (Difficulty stage : stages)
            names += (names.empty() ? "" : ", ") + std::string(EnumName(stage));
        refuse("game loop " + std::to_string(choice.gameLoopIndex) + " has the stages " + names);
    }
    // The level's start refuses an enemy order that does not fit its content; --level does so at once.
    try {
        EnemiesAttacksManager::CheckOrdersOf(config, choice.difficulty);
    } catch (const LoadException& e) {
        refuse("level " + name + " cannot be loaded: " + e.what());
    }
    // A level outside the list (the debug level) takes the number its description gives.
    if (number == 0) {
        const auto* description = dynamic_cast<const LevelDescription*>(config.PlayableDescription.get());
        number = description != nullptr && description->LevelNumber > 0 ? description->LevelNumber : 1;
    }
    LevelSceneLoader::Instance().SetLevelToLoad(choice.gameLoopIndex, name, number, choice.difficulty);
    engine::Log::Info(TAG, "level " + name + " (" + std::to_string(number) + ") of game loop " +
                               std::to_string(choice.gameLoopIndex) + " at " +
                               std::string(EnumName(choice.difficulty)));
}

void GameDriver::SelectLevelCampaign() const {
    if (!options_.level)
        return;
    LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
    progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
    if (progression.GameLoopIndex == options_.level->gameLoopIndex)
        return;
    progression.GameLoopIndex = options_.level->gameLoopIndex;
    progression.InitCurrentGameLoop();
}

void GameDriver::LoadSavedSettingsPastTheWayIn() const {
    // The way in (the splash, then the disclaimer) loads the saved settings; a run that starts on
    // another scene loads them first, so that their language and volumes apply there too.
    const std::string& scene = options_.scene;
    if (scene.empty() || scene == FrontendScenes::SPLASH_SCENE || scene == SceneLoader::SCENE_DISCLAIMER)
        return;
    PersistenceManager& persistence = PersistenceManager::Instance();
    if (persistence.GetLoadedGameSettings() != nullptr)
        return;
    try {
        persistence.LoadGameSettings({});
    } catch (const LoadException& e) {
        // A language file that cannot be read: the scene goes on and says so again where it needs it.
        engine::Log::Error(TAG, e.what());
    }
}

void GameDriver::AddSystems() {
    engine::Engine& e = *engine_;
    // The window first: without a display the run stops with its message before the sound device
    // is probed.
    engine::RendererSettings render;
    render.headless = options_.headless;
    render.title = "Hallowgrit";
    render.width = options_.width;
    render.height = options_.height;
    // Step() ends the run with the failure's one message.
    render.logScreenshotFailures = false;
    auto renderer = std::make_unique<engine::Renderer>(render);
    std::unique_ptr<engine::IInputSource> source;
    if (!options_.inputScript.empty()) {
        auto scripted = std::make_unique<engine::ScriptedInputSource>();
        try {
            scripted->Load(options_.inputScript);
        } catch (const std::exception& e) {
            // The script is the user's input: its refusal is a usage error (the message names the file).
            throw UsageError(e.what());
        }
        if (options_.headless) {
            source = std::move(scripted);
        } else {
            // The script plays the player only: the window system still resizes, closes and
            // focuses the window, and SIGTERM still quits.
            auto both = std::make_unique<engine::CombinedInputSource>();
            both->Add(std::make_unique<engine::SdlInputSource>(std::function<double()>{},
                                                               engine::SdlInputSource::Events::WindowOnly));
            both->Add(std::move(scripted));
            source = std::move(both);
        }
    } else if (!options_.headless) {
        source = std::make_unique<engine::SdlInputSource>();
    }
    e.AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
    e.AddSystem(std::make_unique<engine::EventSystem>());
    e.AddSystem(std::make_unique<engine::Addressables>());
    e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    e.AddSystem(std::make_unique<engine::TweenRunner>());
    engine::AudioEngineSettings audio;
    audio.headless = options_.headless;
    e.AddSystem(std::make_unique<engine::AudioEngine>(audio));
    e.AddSystem(std::move(renderer));
}

void GameDriver::Start() {
    ApplyApplicationFacts();
    HoldDataFolder();
    engine::EngineSettings settings;
    settings.seed = options_.seed;
    engine_ = std::make_unique<engine::Engine>(settings);
    if (!options_.headless) {
        engine_->SetRealtimeClock([start = SteadySeconds()] { return SteadySeconds() - start; });
        // Touches are stamped, and the audio clock interpolated, on this clock.
        engine_->SetInstantClock(engine::InstantClock::Now);
    }
    AddSystems();
    if (options_.headless) {
        heldAnalytics_ =
            dynamic_cast<engine::DesktopAnalyticsService*>(&engine::AnalyticsService::Instance());
        if (heldAnalytics_ != nullptr)
            heldAnalytics_->HoldChecksUntilWait(true);
    }
    GameBindings::Install();
    PersistenceManager::Instance().RemoveLeftoverTemporaries();
    engine::DesktopGamesPlatformService::RemoveLeftoverTemporaries();
    ApplyLevelChoice();
    // An enciphering edition without a usable key and vector stops here, naming the setting.
    if (BuildConfig::HasEncryptionEnabled()) {
        try {
            EncryptionHelper::Instance().RequireKey();
        } catch (const SettingsException& e) {
            // One message: an unreadable settings file is the cause of both missing values.
            const std::string& fileProblem = BuildSettings::Instance().FileProblem();
            throw UsageError(fileProblem.empty() ? std::string(e.what())
                                                 : fileProblem + " (it holds the progress key and vector)");
        }
        if (const std::string& valueProblem = BuildSettings::Instance().ValueProblem(); !valueProblem.empty())
            throw UsageError(valueProblem);
    }
    // After the key check: reading the progress without its key would put the file aside.
    SelectLevelCampaign();
    LoadSavedSettingsPastTheWayIn();
    engine_->scenes().LoadSceneNow(options_.scene.empty() ? FrontendScenes::SPLASH_SCENE : options_.scene);
    lastFrameTime_ = SteadySeconds();
}

void GameDriver::TakeScreenshotsDue() {
    engine::Renderer* renderer = engine::Renderer::Instance();
    uint64_t frame = engine_->FrameCount() + 1; // the frame about to run
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].frame <= frame) {
        if (options_.screenshots[nextScreenshot_].frame == frame && renderer != nullptr)
            renderer->RequestScreenshot(options_.screenshots[nextScreenshot_].file);
        ++nextScreenshot_;
    }
}

bool GameDriver::Step() {
    if (engine::Application::IsQuitRequested())
        return false;
    if (options_.frames && engine_->FrameCount() >= *options_.frames)
        return false;
    TakeScreenshotsDue();
    float delta;
    if (options_.headless) {
        delta = 1.0f / options_.fps;
    } else {
        // Pace the window to the frame rate; the frame clock takes the real time that passed.
        double target = lastFrameTime_ + 1.0 / options_.fps;
        double now = SteadySeconds();
        if (now < target) {
            std::this_thread::sleep_for(std::chrono::duration<double>(target - now));
            now = SteadySeconds();
        }
        delta = static_cast<float>(now - lastFrameTime_);
        lastFrameTime_ = now;
    }
    engine_->Tick(delta);
    // Headless, a start-up check begun in this frame has answered by its end, however busy the machine.
    if (heldAnalytics_ != nullptr)
        heldAnalytics_->WaitForCheck();
    if (engine::Renderer* renderer = engine::Renderer::Instance();
        renderer != nullptr && !renderer->failedScreenshots().empty()) {
        failure_ = "cannot write the screenshot " + renderer->failedScreenshots().front();
        return false;
    }
    return !engine::Application::IsQuitRequested();
}

int GameDriver::Run() {
    // What would end the process at once (the back key on the first screens) ends the run instead:
    // the missed screenshots are still told and the teardown keeps its order.
    int exitCode = 0;
    std::function<void(int)> previous = engine::Application::SetExitHandler([&exitCode](int code) {
        exitCode = code;
        engine::Application::Quit();
    });
    try {
        Start();
        while (Step()) {
        }
    } catch (...) {
        engine::Application::SetExitHandler(std::move(previous));
        throw;
    }
    engine::Application::SetExitHandler(std::move(previous));
    engine::Log::Info(TAG, "stopped after " + std::to_string(engine_->FrameCount()) + " frames");
    if (failure_.empty() && nextScreenshot_ < options_.screenshots.size()) {
        std::string missed;
        for (size_t i = nextScreenshot_; i < options_.screenshots.size(); ++i)
            missed += (missed.empty() ? "" : ", ") + std::to_string(options_.screenshots[i].frame) + ":" +
                      options_.screenshots[i].file;
        failure_ = "the run stopped after frame " + std::to_string(engine_->FrameCount()) +
                   " before the screenshots " + missed;
    }
    // Ordered teardown: scenes, then systems, before SDL goes away.
    heldAnalytics_ = nullptr;
    engine_.reset();
    dataFolderLock_.reset();
    return failure_.empty() ? exitCode : 1;
}

} // namespace game
