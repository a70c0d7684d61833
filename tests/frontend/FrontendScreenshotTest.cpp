// The way in drawn headless: the splash's logo, the disclaimer, home, the options popup and the
// credits, copied to docs/ when HG_WRITE_DOCS is set, each checked for what it must show.

#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "frontend/credits/CreditsManager.h"
#include "frontend/home/HomeManager.h"
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/splash/SplashAnimation.h"
#include "frontend/tutorial/NarrativeTutorialScenes.h"
#include "level/progression/LevelsProgressionManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/game/HeadlessDriver.h"

#include <cstdlib>

namespace game::frontendtest {
namespace {

// Plays each screen up to a settled moment, saves a picture of it and checks pixels of that
// picture against expected colours. The tests share one pattern: start a scene, wait for its
// animation, set the language where it matters, shoot, then look at single points and count
// matching pixels in boxes. Points and boxes are fixed pixels of the window the run was given, so
// a test that uses another window size has its own numbers.
class FrontendScreenshotTest : public FrontendTest {
public:
    // The file goes into this test's temporary folder; the same name is passed on beside the full
    // path.
    std::string Shoot(const std::string& name) { return FrontendTest::Shoot(dir.File(name), name); }

    /// The options popup drawn over home, its volume sliders on its upper half.
    static void ExpectOptionsPopup(const engine::test::Picture& options) {
        // A failed ASSERT leaves just this helper, which must return void for it, and the calling
        // test goes on.
        ASSERT_TRUE(options.ok());
        EXPECT_TRUE(options.At(540, 1000).Near(237, 242, 244, 10)) << "the popup";
        // The box is 540 by 70 pixels, 37800 in all, so a little over a quarter of it must have
        // the slider's colour. Heights count from the bottom of the picture, which puts 1230 to
        // 1300 above the middle of a 1920 pixel screen.
        EXPECT_GT(options.CountNear(400, 1230, 940, 1300, 6, 214, 160, 30), 10000) << "a volume slider";
    }

    engine::test::TempDir dir;
};

TEST_F(FrontendScreenshotTest, SplashAndDisclaimer) {
    Start();
    ASSERT_TRUE(RunUntil([] {
        auto* animation = Find<SplashAnimation>();
        // The wait reads the animation's own clock, so the picture shows the same moment of the
        // splash however many frames came before it.
        return animation != nullptr && animation->elapsed() >= 1.3f;
    }));
    engine::test::Picture splash(Shoot("splash.png"));
    ASSERT_TRUE(splash.ok());
    // One pixel is enough for a flat fill. Lettering and icons are counted over a box with a wider
    // tolerance, since their blended edges give no dependable colour at a single point.
    EXPECT_TRUE(splash.At(540, 1150).Near(255, 183, 3, 20)) << "the logo's plate";
    EXPECT_TRUE(splash.At(60, 60).Near(29, 53, 87, 12)) << "the dark ground";
    EXPECT_GT(splash.CountNear(150, 780, 930, 880, 241, 250, 238, 40), 3000) << "the studio's name";

    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "DisclaimerScene"; }));
    Frames(60);
    engine::test::Picture disclaimer(Shoot("disclaimer.png"));
    ASSERT_TRUE(disclaimer.ok());
    EXPECT_GT(disclaimer.CountNear(440, 1460, 640, 1640, 255, 183, 3, 30), 2000) << "the headphones";
    EXPECT_GT(disclaimer.CountNear(100, 1200, 980, 1400, 241, 250, 238, 40), 3000) << "the headphones' hint";
    EXPECT_GT(disclaimer.CountNear(440, 480, 640, 680, 6, 214, 160, 30), 500) << "the loading clock";
}

TEST_F(FrontendScreenshotTest, HomeAndOptions) {
    Start(engine::Application::DEFAULT_IDENTIFIER, "HomeScene");
    ASSERT_TRUE(RunUntil([] {
        HomeManager* home = Find<HomeManager>();
        // One animated button stands for the row. It must be shown and its sequence at rest, or
        // the picture could catch it on its way in.
        auto* arm = Find<AnimatedButton>();
        return home != nullptr && home->isDoorOpen() && arm != nullptr && arm->IsShown() &&
               !arm->animationSequence()->IsPlaying();
    }));
    Frames(30);
    engine::test::Picture home(Shoot("home.png"));
    ASSERT_TRUE(home.ok());
    EXPECT_TRUE(home.At(540, 1800).Near(142, 202, 230, 12)) << "the sky";
    EXPECT_GT(home.CountNear(100, 1420, 980, 1600, 29, 53, 87, 20), 20000) << "the title";
    EXPECT_GT(home.CountNear(0, 0, 1080, 300, 29, 53, 87, 20), 5000) << "the calibration button";
    EXPECT_GT(home.CountNear(160, 540, 380, 780, 230, 57, 70, 30), 5000) << "the dummy";

    ASSERT_TRUE(TapOn("SettingsButton"));
    Frames(3);
    engine::test::Picture options(Shoot("home-options.png"));
    ExpectOptionsPopup(options);
    // The point is 30 pixels in from the left edge, beside the popup, where home shows through the
    // backdrop.
    EXPECT_TRUE(options.At(30, 1000).Near(80, 110, 140, 40)) << "the dimmed home";

    // In French the longer names keep to their rows.
    ASSERT_TRUE(TapOn("NextArrow"));
    Frames(3);
    ExpectOptionsPopup(engine::test::Picture(Shoot("home-options-fr.png")));
}

TEST_F(FrontendScreenshotTest, UpdateNoticeInBothLanguages) {
    for (const auto& [language, file] : {std::pair{SystemLanguage::English, "update-notice.png"},
                                         std::pair{SystemLanguage::French, "update-notice-fr.png"}}) {
        SCOPED_TRACE(file);
        Start(engine::Application::DEFAULT_IDENTIFIER, "HomeScene");
        ASSERT_TRUE(
            RunUntil([] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }));
        LocalizationManager::Instance().SetLanguage(language);
        // The notice is switched on by hand, so it is drawn whatever version is saved. The
        // language is set first because, unlike in the credits test, nothing here gives the labels
        // their keys again.
        FindObject("VersionUpdatePopup")->SetActive(true);
        Frames(3);
        engine::test::Picture notice(Shoot(file));
        ASSERT_TRUE(notice.ok());
        EXPECT_TRUE(notice.At(540, 960).Near(237, 242, 244, 10)) << "the notice's plate";
        EXPECT_GT(notice.CountNear(150, 1170, 930, 1320, 29, 53, 87, 40), 3000) << "the title";
    }
}

TEST_F(FrontendScreenshotTest, CreditsInBothLanguages) {
    for (const auto& [language, file] : {std::pair{SystemLanguage::English, "credits.png"},
                                         std::pair{SystemLanguage::French, "credits-fr.png"}}) {
        SCOPED_TRACE(file);
        Start(engine::Application::DEFAULT_IDENTIFIER, "CreditsScene");
        LocalizationManager::Instance().SetLanguage(language);
        // A change of language leaves texts already on the screen as they are, so each label is
        // given its key once more. A label without a key falls back to its object's name.
        for (LocalizedTextMesh* label :
             FindObject("InterfaceTop")->GetComponentsInChildren<LocalizedTextMesh>())
            label->SetText(label->textKey.value_or(label->gameObject().name()));
        // Two seconds for the top bar to come down and the quit button to come up; both are
        // checked in their final places.
        Frames(120);
        engine::test::Picture credits(Shoot(file));
        // The default language is put back before the first ASSERT, since a failed one returns
        // from the test and would skip this line.
        LocalizationManager::Instance().SetLanguage(LocalizationManager::DEFAULT_LANGUAGE);
        ASSERT_TRUE(credits.ok());
        EXPECT_TRUE(credits.At(540, 1000).Near(29, 53, 87, 12)) << "the top bar, down";
        EXPECT_GT(credits.CountNear(100, 1600, 980, 1760, 255, 183, 3, 30), 1500) << "the title";
        EXPECT_GT(credits.CountNear(300, 60, 780, 260, 237, 242, 244, 20), 20000) << "the quit button, up";
    }
}

// The alternative-store edition's options, without the games-platform row.
TEST_F(FrontendScreenshotTest, OptionsOfTheAlternativeStoreEdition) {
    Start("com.hallowgrit.alternativestore", "HomeScene");
    ASSERT_TRUE(RunUntil([] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }));
    // The handler is called directly, so there is no need to wait until the button has come out
    // and can be tapped.
    Find<HomeManager>()->OnSettingsButtonClicked();
    Frames(3);
    ExpectOptionsPopup(engine::test::Picture(Shoot("home-options-alternative-store.png")));
}

// The research edition's panel of level 2 in French in a 360 x 640 window: the normal button's
// two lines inside its rim.
TEST_F(FrontendScreenshotTest, TheResearchPanelInASmallWindow) {
    // The size has to be set before Start, which builds the run with it.
    windowWidth = 360;
    windowHeight = 640;
    Start(RESEARCH_ID, "MapScene");
    Frames(150);
    LocalizationManager::Instance().SetLanguage(SystemLanguage::French);
    auto* map = Find<MapLevelSelector>();
    ASSERT_NE(map, nullptr);
    // Levels are indexed from zero here, so 1 is the second level.
    map->ShowLevelDescriptionPanel(LevelsProgressionManager::Instance().GetMultiPlayableLevel(1));
    for (LocalizedTextMesh* label :
         FindObject(LevelDescriptionPanel::TEMPLATE)->GetComponentsInChildren<LocalizedTextMesh>())
        label->SetText(label->textKey.value_or(label->gameObject().name()));
    Frames(30);
    engine::test::Picture panel(Shoot("small-window-panel-research-fr.png"));
    LocalizationManager::Instance().SetLanguage(LocalizationManager::DEFAULT_LANGUAGE);
    ASSERT_TRUE(panel.ok());
    // The box below is measured in this window's pixels, so a picture of another width ends the
    // test here.
    ASSERT_EQ(panel.width(), 360);
    EXPECT_GT(panel.CountNear(0, 0, 360, 320, 6, 214, 160, 30), 500) << "the play buttons";
}

// The gameplay tutorial in French in a 360 x 640 window, the smallest the frame letterboxes into
// here: the intern's bubble and the heads-up display's texts drawn whole, the bubble one plate.
TEST_F(FrontendScreenshotTest, TheGameplayTutorialInASmallWindow) {
    // This run needs a level and an input script, so the driver is built here instead of through
    // Start. The empty event list means no tap is ever played: the tutorial must reach its first
    // whole message on its own. The driver is kept in the fixture's member, not in a local, for
    // Frames and RunUntil to advance.
    testing::HeadlessDriver run(root);
    run.Scene(NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE)
        .Level("0:1:Training")
        .InputScript(R"({"events": []})")
        .Size(360, 640);
    driver = run.Make();
    ASSERT_NE(driver, nullptr);
    driver->Start();
    Frames(2);
    LocalizationManager::Instance().SetLanguage(SystemLanguage::French);
    // The two frames above let the scene build its objects. Then the labels under each root object
    // are translated, as the walk has no single parent to start from.
    for (engine::GameObject* object :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        for (LocalizedTextMesh* label : object->GetComponentsInChildren<LocalizedTextMesh>(true))
            label->SetText(label->textKey.value_or(label->gameObject().name()));
    InternAssistantMessageView* bubble = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // Looked up again on each pass, because the view may not exist yet; the last one found is
        // used after the wait.
        bubble = Find<InternAssistantMessageView>();
        return bubble != nullptr && bubble->IsWholeMessageDisplayed;
    }));
    Frames(90); // grown to its text
    engine::test::Picture shot(Shoot("small-window-tutorial-fr.png"));
    LocalizationManager::Instance().SetLanguage(LocalizationManager::DEFAULT_LANGUAGE);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 360);
    ASSERT_EQ(shot.height(), 640);
    // No frame runs between the picture and this reading, so the rectangle is that of the bubble
    // as drawn. Its screen coordinates serve as picture coordinates without conversion.
    const engine::Rect plate =
        bubble->BubbleGameObject.Get()->GetComponent<engine::RectTransform>()->GetScreenRect();
    const int x0 = static_cast<int>(plate.xMin());
    const int y0 = static_cast<int>(plate.yMin());
    const int x1 = static_cast<int>(plate.xMax());
    const int y1 = static_cast<int>(plate.yMax());
    // The fill must cover more than half of the bubble's rectangle, text included. A bubble of 300
    // by 100 pixels, for example, needs more than 15000 pixels of it.
    EXPECT_GT(shot.CountNear(x0, y0, x1, y1, 241, 250, 238, 10), (x1 - x0) * (y1 - y0) / 2)
        << "the bubble's fill";
    EXPECT_GT(shot.CountNear(x0, y0, x1, y1, 43, 45, 66, 40), 300) << "its dark text";
    // The strip is the top 80 rows of the window, 28800 pixels, of which more than 5000 must have
    // the frame's colour.
    EXPECT_GT(shot.CountNear(0, 560, 360, 640, 29, 53, 87, 20), 5000) << "the heads-up display's frame";
}

} // namespace
} // namespace game::frontendtest
