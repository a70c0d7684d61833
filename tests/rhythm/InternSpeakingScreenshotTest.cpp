// The intern speaking in its bubble, drawn headless: the picture the team looks at (kept in docs/
// when HG_WRITE_DOCS is set), checked here for the bubble, its text and the intern under it.

#include "tests/engine/render/RenderTestSupport.h"
#include "tests/rhythm/InternSceneSupport.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace game::testing {
namespace {

class InternSpeakingScreenshotTest : public InternSceneTest {
protected:
    std::string Shoot(SystemLanguage language, const std::string& name) {
        AddRenderer();
        AddMainCamera();
        LocalizationManager::Instance().SetLanguage(language);
        InternAssistantManager* intern = MakeIntern(0.28f);
        InternAssistantMessageView* bubble = MakeBubble(BUBBLE_Y);
        Tick();
        intern->PlayIdleAnimation();
        intern->MoveIn({});
        bool revealed = false;
        bubble->StartMessagesSequenceControlledByPlayer(
            {"CalibrationWelcomeMessage2", "CalibrationWelcomeMessage3"}, std::nullopt, {});
        EXPECT_TRUE(TickUntil([&] { return bubble->IsWholeMessageDisplayed; }, 5.0f));
        revealed = bubble->IsWholeMessageDisplayed;
        EXPECT_TRUE(revealed);
        shownText = TextOf(*bubble)->text();
        TickSeconds(1.2f); // the bubble has grown to the text and the intern has arrived
        std::string file = dir.File(name);
        renderer->RequestScreenshot(file);
        Tick();
        if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0') {
            std::filesystem::path target = game::testing::SourceDir() / "docs" / name;
            std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing);
        }
        return file;
    }

    /// The bubble's text starts 150 units above the middle of the 1920-pixel screen.
    static constexpr float BUBBLE_Y = 150.0f;
    static constexpr int TEXT_BOTTOM = 960 + 150;

    /// The bubble, its text (with the tagged word in teal) and the intern under it.
    static void ExpectInternSpeaking(const engine::test::Picture& shot) {
        ASSERT_EQ(shot.width(), 1080);
        ASSERT_EQ(shot.height(), 1920);
        // Three lines of 44-unit text: the bubble's light fill around them, 50 units of padding.
        const int fill = shot.CountNear(100, TEXT_BOTTOM - 35, 980, TEXT_BOTTOM + 135, 241, 250, 238, 10);
        EXPECT_GT(fill, 880 * 170 * 6 / 10) << "the bubble's fill";
        EXPECT_GT(shot.CountNear(110, TEXT_BOTTOM, 900, TEXT_BOTTOM + 150, 43, 45, 66, 30), 3000)
            << "dark text";
        EXPECT_GT(shot.CountNear(110, TEXT_BOTTOM, 900, TEXT_BOTTOM + 150, 42, 157, 143, 30), 300)
            << "the word in its colour tag";
        // Sky on the left under the bubble; the intern's suit below it.
        EXPECT_TRUE(shot.At(200, TEXT_BOTTOM - 80).Near(142, 202, 230, 12));
        EXPECT_GT(shot.CountNear(340, 400, 740, 1000, 244, 162, 97, 20), 5000) << "the intern's suit";
    }

    engine::test::TempDir dir;
    std::string shownText;
};

TEST_F(InternSpeakingScreenshotTest, English) {
    engine::test::Picture shot(Shoot(SystemLanguage::English, "intern-speaking.png"));
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shownText, Translation("CalibrationWelcomeMessage2"));
    EXPECT_NE(shownText.find("<color=#2A9D8F>circle</color>"), std::string::npos);
    ExpectInternSpeaking(shot);
}

TEST_F(InternSpeakingScreenshotTest, French) {
    engine::test::Picture shot(Shoot(SystemLanguage::French, "intern-speaking-fr.png"));
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shownText, Translation("CalibrationWelcomeMessage2"));
    EXPECT_NE(shownText.find("cercle"), std::string::npos);
    ExpectInternSpeaking(shot);
}

// In a 360 x 640 window the bubble, a band stretched between two caps, is one plate: down a
// column of its fill, clear of its text, no row lets the sky through where its parts meet.
TEST_F(InternSpeakingScreenshotTest, InASmallWindowTheBubbleIsSeamless) {
    AddRenderer(360, 640);
    AddMainCamera();
    LocalizationManager::Instance().SetLanguage(SystemLanguage::French);
    InternAssistantMessageView* bubble = MakeBubble(BUBBLE_Y);
    Tick();
    bool revealed = false;
    bubble->ShowMessage("NarrativeTutorialGameplayIntro1", [&] { revealed = true; });
    EXPECT_TRUE(TickUntil([&] { return revealed; }, 5.0f));
    TickSeconds(1.2f); // grown to its three lines
    ASSERT_EQ(TextOf(*bubble)->lineCount(), 3);
    const std::string file = dir.File("small.png");
    renderer->RequestScreenshot(file);
    Tick();
    engine::test::Picture shot(file);
    ASSERT_TRUE(shot.ok());
    const engine::Rect plate =
        bubble->BubbleGameObject.Get()->GetComponent<engine::RectTransform>()->GetScreenRect();
    // Right of the text and the next-message mark, inside the rounded corners and the outline.
    const int x = static_cast<int>(plate.xMax()) - 12;
    int seams = 0;
    for (int y = static_cast<int>(plate.yMin()) + 4; y < static_cast<int>(plate.yMax()) - 4; ++y)
        if (!shot.At(x, y).Near(241, 250, 238, 6))
            ++seams;
    EXPECT_EQ(seams, 0) << "rows of the bubble's fill at x " << x << " from " << plate.yMin() << " to "
                        << plate.yMax() << " that are not its colour";
}

} // namespace
} // namespace game::testing
