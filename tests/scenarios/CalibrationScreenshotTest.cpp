// The calibration and the latency entry drawn headless: the intern's welcome, a measure being tapped,
// the result with its buttons, the dialog of a calibration an update requires, and the research
// edition's entry; copied to docs/ when HG_WRITE_DOCS
// is set, each checked for what it must show.

#include "CalibrationBot.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/TestPaths.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace game::scenarios {
namespace {

using State = CalibrationManager::State;

// Each test brings a scene to a known state, lets some frames pass, takes a picture and counts the
// pixels of a rectangle that lie near an expected colour. The last number given to CountNear is
// the tolerance around that colour.
class CalibrationScreenshotTest : public frontendtest::FrontendTest {
public:
    // Hides the base class's method of the same name, hence the qualified call. The picture goes
    // into this test's own temporary folder, and the returned string is what Picture opens.
    std::string Shoot(const std::string& name) { return FrontendTest::Shoot(dir.File(name), name); }

    // Gives an empty string while there is no view, no message text or no key, so a wait can poll
    // it from the first frame on.
    static std::string BubbleKey() {
        auto* view = Find<InternAssistantMessageView>();
        return view != nullptr && view->GetMessageText() != nullptr
                   ? view->GetMessageText()->textKey.value_or("")
                   : "";
    }

    engine::test::TempDir dir;
};

TEST_F(CalibrationScreenshotTest, WelcomeTappingAndResult) {
    Start(engine::Application::DEFAULT_IDENTIFIER, "CalibrationScene", false);
    // The bot advances the game through the fixture's own driver, so its steps and the fixture's
    // belong to one run.
    CalibrationBot bot([this] { return driver->Step(); });
    // The bot's ReadUntil runs only if the plain wait returns false, because || stops at the first
    // success.
    ASSERT_TRUE(RunUntil([] {
                    auto* view = Find<InternAssistantMessageView>();
                    // The key is compared first: it can match only when a view was found, so the
                    // view is not null when it is dereferenced.
                    return BubbleKey() == "CalibrationWelcomeMessage2" && view->IsWholeMessageDisplayed;
                }) ||
                bot.ReadUntil([] {
                    auto* view = Find<InternAssistantMessageView>();
                    return BubbleKey() == "CalibrationWelcomeMessage2" && view->IsWholeMessageDisplayed;
                }));
    Frames(60);
    engine::test::Picture welcome(Shoot("calibration-welcome.png"));
    ASSERT_TRUE(welcome.ok());
    // The box is 880 by 240, about 211,000 pixels, so nearly half of it must have the bubble's
    // colour.
    EXPECT_GT(welcome.CountNear(100, 1300, 980, 1540, 241, 250, 238, 10), 100000) << "the bubble";
    EXPECT_GT(welcome.CountNear(100, 1300, 980, 1540, 42, 157, 143, 30), 200) << "the tagged word";
    EXPECT_GT(welcome.CountNear(380, 0, 700, 600, 244, 162, 97, 20), 5000) << "the intern's suit";

    // Tapping starts only once the manager expects rhythm taps.
    ASSERT_TRUE(bot.ReadUntil([] { return CalibrationBot::Manager()->IsRhythmTapExpected(); }));
    bot.TapBeats(0.1, CalibrationBot::MAX_BEATS);
    // rfind from position 0 tests for a prefix, so any key that begins this way ends the wait,
    // whatever follows it.
    ASSERT_TRUE(bot.RunUntil([] { return BubbleKey().rfind("CalibrationFeedbackPositive", 0) == 0; }));
    Frames(20);
    const engine::Vec3 circle = CalibrationBot::CircleCentre();
    engine::test::Picture tapping(Shoot("calibration-tapping.png"));
    ASSERT_TRUE(tapping.ok());
    // The box is built around the circle's reported centre, 140 pixels to each side, so the two
    // checks follow the circle if the layout moves it.
    const int cx = static_cast<int>(circle.x);
    const int cy = static_cast<int>(circle.y);
    EXPECT_GT(tapping.CountNear(cx - 140, cy - 140, cx + 140, cy + 140, 255, 183, 3, 30), 3000)
        << "the circle's yellow heart";
    EXPECT_GT(tapping.CountNear(cx - 140, cy - 140, cx + 140, cy + 140, 42, 157, 143, 30), 3000)
        << "its ring";

    ASSERT_TRUE(bot.RunUntil([] { return CalibrationBot::Manager()->GetState() == State::DONE; }));
    ASSERT_TRUE(bot.ReadUntil([] { return ArmOut("ContinueButton"); }));
    Frames(30);
    engine::test::Picture result(Shoot("calibration-result.png"));
    ASSERT_TRUE(result.ok());
    EXPECT_GT(result.CountNear(100, 560, 980, 700, 29, 53, 87, 20), 40000) << "the latency's panel";
    EXPECT_GT(result.CountNear(100, 560, 980, 700, 241, 250, 238, 20), 2000) << "the latency's text";
}

// The dialog of a calibration an update requires, with the intern arrived under it: the backdrop
// dims the intern as well, and the OK button is drawn over the intern's body.
TEST_F(CalibrationScreenshotTest, TheUpdatesDialogCoversTheIntern) {
    // The folder must exist first, since ofstream creates none. The settings must be on disk
    // before Start; the unnamed stream closes the file at the end of its statement.
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "gameSettings.json")
        << R"({"Version": 12, "Latency": 0.05, "IsCalibrated": true, "IsFirstLaunch": false,
              "LastCalibrationVersion": 12})";
    Start(engine::Application::DEFAULT_IDENTIFIER, "CalibrationScene", false);
    ASSERT_TRUE(RunUntil([] { return ArmOut("CalibrationRequiredDialogOk"); })) << "no dialog";
    auto* intern = Find<InternAssistantAnimation>();
    ASSERT_TRUE(intern != nullptr && intern->GetArmature() != nullptr);
    // The comparison is exact, so the wait ends only when the intern's x is 0 itself, not merely
    // near it.
    ASSERT_TRUE(RunUntil([intern] { return intern->GetArmature()->transform().position().x == 0.0f; }))
        << "the intern never arrived";
    Frames(30);
    engine::test::Picture dialog(Shoot("calibration-update-dialog.png"));
    ASSERT_TRUE(dialog.ok());
    // The intern's orange suit, as drawn in the open and under the backdrop's dark blue.
    constexpr int SUIT[3] = {244, 162, 97};
    constexpr float DIM = 0.7f;
    constexpr int BACK[3] = {0x1D, 0x35, 0x57};
    int dimmed[3];
    // Blends 30% of the suit with 70% of the backdrop, per channel. Green gives 0.3 * 162 + 0.7 *
    // 53 = 85.7, rounded to 86; blue gives 29.1 + 60.9 = 90.
    for (int i = 0; i < 3; ++i)
        dimmed[i] = static_cast<int>(std::lround((1.0f - DIM) * SUIT[i] + DIM * BACK[i]));
    // Searches the whole picture for the undimmed suit and tolerates fewer than 50 stray pixels.
    EXPECT_LT(dialog.CountNear(0, 0, dialog.width(), dialog.height(), SUIT[0], SUIT[1], SUIT[2], 20), 50)
        << "the intern is drawn over the backdrop";
    // Needed beside the check above, which would also pass if no intern were drawn at all.
    EXPECT_GT(dialog.CountNear(380, 0, 700, 600, dimmed[0], dimmed[1], dimmed[2], 20), 2000)
        << "the intern, dimmed";
    const engine::Rect ok = FindObject("CalibrationRequiredDialogOkButton")
                                ->GetComponent<engine::RectTransform>()
                                ->GetScreenRect();
    // Leaves out a tenth of the button at each side, so its edges and what shows around them do
    // not count. A button 400 wide is checked over its middle 320.
    const int x0 = static_cast<int>(ok.x + ok.width * 0.1f);
    const int x1 = static_cast<int>(ok.x + ok.width * 0.9f);
    const int y0 = static_cast<int>(ok.y + ok.height * 0.1f);
    const int y1 = static_cast<int>(ok.y + ok.height * 0.9f);
    // Counts cannot be negative, so a sum of 0 means that neither the open nor the dimmed suit
    // colour appears on the button.
    EXPECT_EQ(dialog.CountNear(x0, y0, x1, y1, SUIT[0], SUIT[1], SUIT[2], 30) +
                  dialog.CountNear(x0, y0, x1, y1, dimmed[0], dimmed[1], dimmed[2], 12),
              0)
        << "the intern covers the OK button";
    // An area without the button could pass the check above; the label's pixels show that it was
    // drawn.
    EXPECT_GT(dialog.CountNear(x0, y0, x1, y1, 241, 250, 238, 30), 300) << "the OK label";
}

TEST_F(CalibrationScreenshotTest, LatencyEntry) {
    Start(frontendtest::RESEARCH_ID, "LatencyInputScene", false);
    ASSERT_TRUE(RunUntil([] { return Find<engine::InputField>() != nullptr; }));
    Frames(60);
    // The empty field, tapped: its caret stands at its start, before the example.
    ASSERT_TRUE(TapOn("LatencyInputField"));
    Frames(2);
    // Taken before any text is set, because the typed value is later looked for in the same colour
    // as the caret.
    engine::test::Picture empty(Shoot("latency-entry-caret.png"));
    ASSERT_TRUE(empty.ok());
    EXPECT_GT(empty.CountNear(265, 1010, 300, 1110, 43, 45, 66, 30), 40) << "the caret at the field's start";
    // With the check before it, this pins the caret to the start: some of its colour there, none
    // in this strip further right.
    EXPECT_EQ(empty.CountNear(500, 1010, 580, 1110, 43, 45, 66, 30), 0) << "a caret amid the example";
    // The wait at the start of the test already found the field, so the result of Find is used
    // without a null check.
    Find<engine::InputField>()->SetText("120");
    ASSERT_TRUE(RunUntil([] { return ArmOut("ContinueButton"); }));
    Frames(10);
    engine::test::Picture entry(Shoot("latency-entry.png"));
    ASSERT_TRUE(entry.ok());
    EXPECT_GT(entry.CountNear(300, 1000, 780, 1100, 255, 255, 255, 5), 20000) << "the field";
    EXPECT_GT(entry.CountNear(300, 1000, 780, 1100, 43, 45, 66, 30), 1000) << "the typed value";
}

} // namespace
} // namespace game::scenarios
