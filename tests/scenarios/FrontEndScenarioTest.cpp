// A scripted player starts the game of a calibrated device with no option and taps from the splash
// through the calibration scene and home to the map's stand-in, in the store and the research editions; the
// store edition's analytics file then holds its events.

#include "engine/input/KeyCode.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/tween/Sequence.h"
#include "frame/widgets/AnimatedButton.h"
#include "frontend/home/HomeManager.h"
#include "tests/support/FrontendRunFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace game::frontendtest {
namespace {

class FrontEndScenarioTest : public FrontendTest {
public:
    /// From the first scene of a calibrated device to the map, tapping the campaign button once home
    /// shows it. The edition's calibration scene passes straight on home, within its first frame.
    void PlayToTheMap(const std::string& appId) {
        const std::string settingsFile =
            appId == RESEARCH_ID ? "gameSettings_veltrane.json" : "gameSettings.json";
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / settingsFile)
            << R"({"Version": 13, "Latency": 0.05, "IsCalibrated": true, "LastCalibrationVersion": 13})";
        Start(appId);
        ASSERT_EQ(ActiveScene(), "SplashScene");
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == "DisclaimerScene"; })) << "no disclaimer";
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; })) << "no home";
        EXPECT_EQ(engine::Engine::Current().scenes().LoadCount(), 4)
            << "splash, disclaimer, calibration, home";
        ASSERT_TRUE(RunUntil([] {
            HomeManager* home = Find<HomeManager>();
            auto* arm = home != nullptr ? Find<AnimatedButton>() : nullptr;
            return home != nullptr && home->isDoorOpen() && arm != nullptr && arm->IsShown() &&
                   arm->animationSequence() != nullptr && !arm->animationSequence()->IsPlaying();
        })) << "the campaign button never came out";
        ASSERT_TRUE(TapOn("HomeCampaignButton"));
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == "MapScene"; }, 60 * 10)) << "the tap led nowhere";
    }
};

TEST_F(FrontEndScenarioTest, TheStoreEditionReachesTheMapAndRecordsItsAnalytics) {
    PlayToTheMap(engine::Application::DEFAULT_IDENTIFIER);
    // The back key (B in a debug run on the desktop) goes home from the map, and quits from home,
    // which ends the session.
    auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
    auto* script = dynamic_cast<engine::ScriptedInputSource*>(input->source());
    Frames(150); // the map's door opens
    script->Key(engine::ScriptedInputSource::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                engine::KeyCode::B);
    ASSERT_TRUE(RunUntil([] {
        HomeManager* home = Find<HomeManager>();
        return ActiveScene() == "HomeScene" && home != nullptr && home->isDoorOpen();
    })) << "the back key did not lead home";
    Frames(60);
    script->Key(engine::ScriptedInputSource::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                engine::KeyCode::B);
    Frames(3);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    std::ifstream events(dataDir / engine::DesktopAnalyticsService::EVENTS_FILE);
    ASSERT_TRUE(events.good()) << "no analytics file";
    std::vector<std::string> names;
    for (std::string line; std::getline(events, line);)
        names.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
    EXPECT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "SessionEnd");
}

TEST_F(FrontEndScenarioTest, TheResearchEditionAsksForTheStoragePermissionAndReachesTheMap) {
    PlayToTheMap(RESEARCH_ID);
    EXPECT_TRUE(Logged("permission requested: android.permission.WRITE_EXTERNAL_STORAGE"));
    EXPECT_TRUE(exitCodes.empty());
}

} // namespace
} // namespace game::frontendtest
