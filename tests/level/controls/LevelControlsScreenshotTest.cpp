// The whole "LevelControls" canvas drawn headless over the level's sky, while playing and paused:
// the pictures the team looks at (copied to docs/ when HG_WRITE_DOCS is set), checked here for the
// machine frame, the displays, a slice trail, the pause button and the pause menu over the dimmed
// game.

#include "engine/ui/Text.h"
#include "level/controls/MachineComboView.h"
#include "level/controls/MachineScoreView.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/level/controls/ControlsTestFixture.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace game::testing {
namespace {

class LevelControlsScreenshotTest : public ControlsTest {
protected:
    bool WantsRenderer() const override { return true; }

    std::string Shoot(const std::string& name) {
        std::string file = dir.File(name);
        renderer->RequestScreenshot(file);
        Tick();
        if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0') {
            std::filesystem::path target = game::testing::SourceDir() / "docs" / name;
            std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing);
        }
        return file;
    }

    engine::test::TempDir dir;
};

TEST_F(LevelControlsScreenshotTest, PlayingAndPaused) {
    InGameControlsManager* controls = MakeControls(false, 95);
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    controls->SetScore(LevelScore{12345, 4}, false);
    TickSeconds(1.0f); // the bottom frame has slid out of view
    // A slice in progress across the middle of the screen.
    input->Swipe(When::AtFrame(engine::Time::frameCount() + 1), Point::Pixels(150, 1100),
                 Point::Pixels(930, 1100), Hold::Frames(12));
    Tick(9);

    engine::test::Picture playing(Shoot("level-controls.png"));
    ASSERT_TRUE(playing.ok());
    ASSERT_EQ(playing.width(), 1080);
    ASSERT_EQ(playing.height(), 1920);
    EXPECT_EQ(controls->machineScoreView()->scoreText()->text(), "12 345");
    EXPECT_EQ(controls->machineComboView()->comboText()->text(), "x4");
    // The machine frame's metal along the top, its three dark displays with light digits.
    EXPECT_TRUE(playing.At(20, 1800).Near(29, 53, 87, 12)) << "frame body";
    EXPECT_GT(playing.CountNear(360, 1670, 720, 1800, 20, 37, 61, 14), 20000) << "score display";
    EXPECT_GT(playing.CountNear(360, 1670, 720, 1800, 241, 250, 238, 40), 800) << "score digits";
    EXPECT_GT(playing.CountNear(760, 1670, 1040, 1800, 255, 183, 3, 40), 300) << "combo digits";
    // The sky between the frames, the pause button in its corner, no bottom frame any more.
    EXPECT_TRUE(playing.At(540, 600).Near(142, 202, 230, 12)) << "sky";
    EXPECT_GT(playing.CountNear(150, 1070, 930, 1130, 241, 250, 238, 40), 1500) << "the slice trail";
    EXPECT_TRUE(playing.At(540, 1300).Near(142, 202, 230, 12)) << "nothing above the trail";
    EXPECT_TRUE(playing.At(1020, 110).Near(255, 183, 3, 20)) << "pause button";
    EXPECT_TRUE(playing.At(20, 100).Near(142, 202, 230, 12)) << "bottom frame out of view";

    controls->PauseGame();
    Tick();
    engine::test::Picture paused(Shoot("level-controls-paused.png"));
    ASSERT_TRUE(paused.ok());
    // The game dimmed behind the menu; the panel and its three buttons.
    EXPECT_TRUE(paused.At(540, 300).Near(82, 107, 132, 16)) << "dimmed sky";
    EXPECT_TRUE(paused.At(540, 1010).Near(29, 53, 87, 12)) << "menu panel";
    for (int y : {1110, 920, 730})
        EXPECT_TRUE(paused.At(260, y).Near(255, 183, 3, 20)) << "menu button at " << y;
    EXPECT_GT(paused.CountNear(330, 1340, 750, 1440, 241, 250, 238, 40), 500) << "menu title";
}

// The won level's recap, slid in and revealed: its outcome's words stand clear of the score's plate,
// their descenders included, and the score stands on it.
TEST_F(LevelControlsScreenshotTest, TheWonRecapKeepsItsOutcomeOffTheScorePlate) {
    InGameControlsManager* controls = MakeControls(false, 95);
    ASSERT_NE(controls, nullptr);
    controls->SetScore(LevelScore{9500, 3}, false);
    controls->ShowScoreRecap(true, true, false);
    TickSeconds(4.0f);
    engine::test::Picture recap(Shoot("recap-won.png"));
    ASSERT_TRUE(recap.ok());
    // UI/Recap/Panel.svg, 960 x 1560 centred on the screen: the score's plate from 300 to 450 down
    // from its top and 60 to 900 across, that is 1290 to 1440 up the screen and 120 to 960 across.
    constexpr int PLATE_TOP = 1440, PLATE_BOTTOM = 1290, LEFT = 120, RIGHT = 960;
    // The highlight's yellow of "Tower complete!" above the plate, none on it or just over it.
    EXPECT_GT(recap.CountNear(LEFT, PLATE_TOP, RIGHT, PLATE_TOP + 140, 255, 183, 3, 40), 2000)
        << "the outcome";
    EXPECT_EQ(recap.CountNear(LEFT, PLATE_BOTTOM, RIGHT, PLATE_TOP + 10, 255, 183, 3, 60), 0)
        << "the outcome's ink reaches the score's plate";
    EXPECT_GT(recap.CountNear(LEFT, PLATE_BOTTOM, RIGHT, PLATE_TOP, 241, 250, 238, 40), 2000) << "the score";
}

} // namespace
} // namespace game::testing
