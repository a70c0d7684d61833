#pragma once
// Runs the game: sets up the application facts from the command line, builds the engine with its
// systems (window or headless), starts the first scene and drives the frame loop until the game quits
// or the frame budget is spent.

#include "app/CommandLine.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class DataFolderLock;
class DesktopAnalyticsService;
class Engine;
} // namespace engine

namespace game {

class GameDriver {
public:
    /// A command-line value that the content refuses (exit code 2).
    class UsageError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Exit codes: 0 success, 1 runtime failure (no display, a screenshot not written or never reached),
    /// 2 a refusal of what the user gave (options, input script, settings).
    static int Main(const std::vector<std::string>& args);

    /// Registers every scene builder and object template of the game (once per process is enough).
    static void RegisterContent();

    explicit GameDriver(LaunchOptions options);
    ~GameDriver();

    /// Builds the engine and loads the first scene; throws std::runtime_error when the window or a
    /// required resource cannot be had.
    void Start();
    /// One frame; false once the game asked to quit or the frame budget is spent.
    bool Step();
    /// Start, then Step until done. Returns the exit code.
    int Run();

    /// Why the run failed after it started (a screenshot not written or never reached), or empty.
    const std::string& failure() const { return failure_; }

    engine::Engine& engine() { return *engine_; }
    const LaunchOptions& options() const { return options_; }

    /// The scene the game starts in.
    static constexpr const char* FIRST_SCENE = "SplashScene";

private:
    void ApplyApplicationFacts() const;
    /// Creates the data folder and holds it for the run; throws UsageError naming the folder when it
    /// cannot be written or another running game holds it.
    void HoldDataFolder();
    /// Fills "CurrentLevel" from --level; throws UsageError when the content has no such level.
    void ApplyLevelChoice() const;
    /// The chosen level's game loop becomes the current campaign, as the map's switch makes it, so
    /// that its result is saved in that campaign's list.
    void SelectLevelCampaign() const;
    /// A run that starts past the splash and the disclaimer (--scene) reads the saved settings
    /// before its first scene, as the disclaimer would have.
    void LoadSavedSettingsPastTheWayIn() const;
    void AddSystems();
    void TakeScreenshotsDue();

    LaunchOptions options_;
    // Released after the engine, whose teardown may still save.
    std::unique_ptr<engine::DataFolderLock> dataFolderLock_;
    std::unique_ptr<engine::Engine> engine_;
    /// Headless: the analytics stand-in whose start-up check each frame's end lets answer.
    engine::DesktopAnalyticsService* heldAnalytics_ = nullptr;
    size_t nextScreenshot_ = 0;
    std::string failure_;
    double lastFrameTime_ = 0.0;
};

} // namespace game
