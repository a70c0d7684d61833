// The games platform around a won level, played whole in the level scene on the desktop stand-in:
// the first win asks the player once, a yes signs in and posts the score to the level's
// leaderboard, the recap shows the player's rank among the scores saved before, a tap on the rank
// opens the leaderboard screen and the back key closes it. Its picture goes to
// docs/leaderboard.png when HG_WRITE_DOCS is set.

#include "LevelScenarioSupport.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/platform/DesktopLeaderboardScreen.h"
#include "engine/render/Renderer.h"
#include "frame/widgets/AnimatedButton.h"
#include "level/progression/ScoreRecapView.h"
#include "services/AndroidGamesPlatformManager.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>

namespace game::scenarios {
namespace {

struct PlatformLog {
    int dialogFrames = 0;
    bool yesTapped = false;
    std::string rankText;
    bool rankTapped = false;
    uint64_t screenFrame = 0;
    std::vector<std::string> screenRows;
    std::string screenShot;
};

ScoreRecapView* FindRecap() {
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        if (auto* recap = root->GetComponentInChildren<ScoreRecapView>())
            return recap;
    return nullptr;
}

void TapAt(engine::GameObject* object, uint64_t frame) {
    engine::ScriptedInputSource* script = RunningInputScript();
    std::optional<engine::Vec2> at = ScreenCentreOf(object);
    if (script != nullptr && at)
        script->Tap(engine::ScriptedInputSource::When::AtFrame(frame + 1),
                    engine::ScriptedInputSource::Point::Pixels(at->x, at->y));
}

TEST(LeaderboardScenarioTest, AFirstWinAsksOncePostsTheScoreAndTheRecapShowsTheRankAndTheLeaderboard) {
    game::testing::ScopedEnvironment platform(AndroidGamesPlatformManager::SETTING_VARIABLE, "on");
    game::testing::ScopedEnvironment player(engine::DesktopGamesPlatformService::PLAYER_NAME_ENV, "Chloé");
    TempFolder folder("leaderboard");
    // Scores other players saved before: one better than any run, two worse.
    game::testing::TempDataFolder::WriteFile(
        folder.path / "data" / "gamesPlatform" / "leaderboards" / "Level_01.json",
        R"({"scores": [{"playerId": "local:Ada", "playerName": "Ada", "score": 99999},)"
        R"( {"playerId": "local:Bob", "playerName": "Bob", "score": 20},)"
        R"( {"playerId": "local:Cy", "playerName": "Cy", "score": 10}]})");

    const LevelTiming timing = TimingOf("Level_01", Difficulty::Easy);
    std::unique_ptr<GameDriver> driver = MakeDriver("0:1:Easy", OnBeatPlayer(timing), folder.path);
    ASSERT_NE(driver, nullptr);
    driver->Start();
    PlatformLog log;
    game::testing::RibbonCutter cutter;
    int score = 0;
    const uint64_t limit = static_cast<uint64_t>(FPS * 240.0f);
    while (driver->engine().FrameCount() < limit && log.screenFrame == 0) {
        ASSERT_TRUE(driver->Step()) << "the game quit";
        LevelManager* manager = FindLevelManager();
        ASSERT_NE(manager, nullptr);
        const uint64_t frame = driver->engine().FrameCount();
        if (engine::GameObject* ceremony = manager->LevelCelebrationManagerGameObject.Get())
            cutter.Step(ceremony->GetComponent<LevelCelebrationManager>());
        if (LevelScoreManager* scores = manager->GetLevelScoreManager())
            score = scores->GetLevelScore().Score;
        // The player reads the question for a second and a half while the arms swing out, then says yes.
        engine::GameObject* dialog = manager->GamesPlatformPermissionDialogGameObject.Get();
        if (dialog != nullptr && dialog->activeInHierarchy()) {
            if (++log.dialogFrames == static_cast<int>(FPS * 1.5f) && !log.yesTapped) {
                AnimatedButton* yes = manager->GamesPlatformYesButton.Get();
                ASSERT_NE(yes, nullptr);
                engine::Transform* plate =
                    yes->transform().Find(std::string(AnimatedButton::BUTTON_SCREW_POINT) + "/Button");
                ASSERT_NE(plate, nullptr);
                TapAt(&plate->gameObject(), frame);
                log.yesTapped = true;
            }
        }
        // The recap: once the rank is written and the door is open, a tap on it opens the leaderboard.
        if (auto* recap = FindRecap()) {
            const std::string text = recap->GetPlayerRankText();
            if (!log.rankTapped && text.rfind("#", 0) == 0 && manager->HasGoneToScoreScreen()) {
                log.rankText = text;
                TapAt(recap->PlayerRankGameObject.Get(), frame + static_cast<uint64_t>(FPS * 3.0f));
                log.rankTapped = true;
            }
        }
        if (engine::DesktopLeaderboardScreen* screen = engine::DesktopLeaderboardScreen::Current()) {
            log.screenRows = screen->Rows();
            log.screenShot = (folder.path / "leaderboard.png").string();
            if (auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>())
                renderer->RequestScreenshot(log.screenShot);
            driver->Step(); // draws the screen and writes the picture
            log.screenFrame = frame;
        }
    }
    ASSERT_TRUE(log.yesTapped) << "no question after the win";
    ASSERT_FALSE(log.rankText.empty()) << "no rank on the recap";
    EXPECT_EQ(log.rankText, "#2 - Chloé");
    ASSERT_NE(log.screenFrame, 0u) << "the rank's tap opened no leaderboard";
    EXPECT_GT(score, 20);
    EXPECT_EQ(log.screenRows, (std::vector<std::string>{"1|Ada|99999", "2|Chloé|" + std::to_string(score),
                                                        "3|Bob|20", "4|Cy|10"}));

    // The choice was saved with the options: asked and enabled.
    const nlohmann::json settings = nlohmann::json::parse(
        game::testing::TempDataFolder::ReadFile(folder.path / "data" / "gameSettings.json"));
    EXPECT_EQ(settings["GameOptions"]["hasAskedForPlayGames"], true);
    EXPECT_EQ(settings["GameOptions"]["isPlayGamesEnabled"], true);

    engine::test::Picture picture(log.screenShot);
    ASSERT_TRUE(picture.ok()) << "no picture of the leaderboard";
    if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0')
        std::filesystem::copy_file(log.screenShot, game::testing::SourceDir() / "docs" / "leaderboard.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // The player's amber row, second of four, across the panel.
    EXPECT_GT(picture.CountNear(140, 1300, 940, 1370, 0xFF, 0xB7, 0x03, 30), 20000) << "the player's row";

    // The back key closes the leaderboard, the screen on top, and leaves the recap under it.
    engine::ScriptedInputSource* script = RunningInputScript();
    ASSERT_NE(script, nullptr);
    script->Key(engine::ScriptedInputSource::When::AtFrame(driver->engine().FrameCount() + 1),
                engine::KeyCode::Escape);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(driver->Step());
    EXPECT_EQ(engine::DesktopLeaderboardScreen::Current(), nullptr) << "the back key closes the leaderboard";
    EXPECT_EQ(driver->engine().scenes().GetActiveScene().name(), "LevelScene");
    ASSERT_NE(FindRecap(), nullptr);
    EXPECT_TRUE(FindRecap()->gameObject().activeInHierarchy()) << "the recap stays under it";
}

} // namespace
} // namespace game::scenarios
