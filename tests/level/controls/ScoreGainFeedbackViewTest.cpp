// The step-score pop-in of the level controls: each grade's sprites and colours, the combo colour,
// the texts, the result applied once the pop-in has moved up (also when steps come faster than
// the pop-in), and the saboteur bonus text.

#include "level/controls/ScoreGainFeedbackView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "level/controls/AbstractScoreUpdateFeedbackView.h"
#include "level/controls/AlertBackgroundView.h"
#include "level/controls/ScoreGainFromSaboteurFeedbackView.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/level/controls/ControlsTestFixture.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace game::testing {
namespace {

using Hex = AbstractScoreUpdateFeedbackView;

// Reaches the pop-in through the handles of the controls, as the tests drive it only by calls to
// InGameControlsManager and then look at the result.
class ScoreGainFeedbackViewTest : public ControlsTest {
protected:
    // Gives null when the object is gone or lacks the view, so callers assert on the result before
    // they use it.
    ScoreGainFeedbackView* PopIn(InGameControlsManager& controls) {
        engine::GameObject* object = controls.ScoreGainFeedbackViewGameObject.Get();
        return object != nullptr ? object->GetComponent<ScoreGainFeedbackView>() : nullptr;
    }
    // Needs a live handle to an object that carries an Image. The reference points into that
    // Image, so compare it at once and do not keep it.
    static const std::string& SpriteOf(const engine::Handle<engine::GameObject>& object) {
        return object.Get()->GetComponent<engine::Image>()->sprite();
    }
};

// What differs from grade to grade. The word is part of both sprite paths and is also the test's
// name; scoreTop is used twice, as the top of the score's gradient and as the second colour of the
// grade word's.
struct GradeCase {
    PerformanceGrade grade;
    const char* word;
    const char* scoreTop;
    const char* outline;
    const char* textTop;
};

// One run for each row of the grade table below.
class StepPopInGradeTest : public ScoreGainFeedbackViewTest,
                           public ::testing::WithParamInterface<GradeCase> {};

TEST_P(StepPopInGradeTest, ShowsTheGradesSpritesColoursAndTexts) {
    const GradeCase& c = GetParam();
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    ScoreGainFeedbackView* popIn = PopIn(*controls);
    ASSERT_NE(popIn, nullptr);
    // The empty callback means there is no result to apply; this test looks only at what is shown.
    controls->ShowPeriodPerformance(c.grade, 73, 3, {0.0f, -2.0f}, {});
    Tick();
    EXPECT_EQ(popIn->performanceGrade(), c.grade);
    // For GREAT the two paths are UI/Feedback/GradeGreatBackground and UI/Feedback/GradeGreatText.
    EXPECT_EQ(SpriteOf(popIn->PerformanceGradeGameObject),
              std::string("UI/Feedback/Grade") + c.word + "Background");
    EXPECT_EQ(SpriteOf(popIn->PerformanceTextGameObject), std::string("UI/Feedback/Grade") + c.word + "Text");
    engine::RichText* score = popIn->scoreText();
    engine::RichText* combo = popIn->comboValueText();
    ASSERT_NE(score, nullptr);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(score->text(), "+73");
    EXPECT_EQ(combo->text(), "x3");
    EXPECT_TRUE(score->enableVertexGradient());
    // Only the top colour follows the grade; the bottom one, #FFFF78, is the same for all five.
    EXPECT_EQ(score->colorGradient(), engine::VertexGradient::Vertical(Hex::GetColorFromHex(c.scoreTop),
                                                                       Hex::GetColorFromHex("#FFFF78")));
    EXPECT_EQ(popIn->GetOutlineColor(), Hex::GetColorFromHex(c.outline));
    EXPECT_EQ(popIn->GetPerformanceTextGradientColor().first, Hex::GetColorFromHex(c.textTop));
    // The word's gradient ends in the colour the score's gradient starts with, which ties the two
    // together on screen.
    EXPECT_EQ(popIn->GetPerformanceTextGradientColor().second, Hex::GetColorFromHex(c.scoreTop));
    // The score and the combo do not share their outline with the rest of the interface.
    EXPECT_NE(score->fontSharedMaterial(), engine::FontMaterial::Default());
}

INSTANTIATE_TEST_SUITE_P(
    Grades, StepPopInGradeTest,
    ::testing::Values(GradeCase{PerformanceGrade::MISS, "Miss", "#C32943", "#2E0A0F", "#ED8DF0"},
                      GradeCase{PerformanceGrade::BAD, "Bad", "#2B62C4", "#0A102E", "#6ED9F7"},
                      GradeCase{PerformanceGrade::GOOD, "Good", "#338BA1", "#0A262E", "#94EEE5"},
                      GradeCase{PerformanceGrade::GREAT, "Great", "#E04F2E", "#2E1007", "#FDCA6A"},
                      GradeCase{PerformanceGrade::PERFECT, "Perfect", "#CCA404", "#291E12", "#FBFB62"}),
    [](const ::testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.word); });

TEST(ScoreUpdateColorsTest, ComboBottomColourByMultiplierAndMode) {
    struct Case {
        LevelMode mode;
        int multiplier;
        const char* colour;
    };
    // In normal mode both ends of each band are checked: 1 and 3 are orange, 4 and 6 yellow, while
    // 0 and 7 fall outside and are green. Fever has bands of its own, so a multiplier of 1 is
    // orange in normal mode and green in fever.
    for (const Case& c : {Case{LevelMode::NORMAL, 0, "#4AC63C"}, Case{LevelMode::NORMAL, 1, "#EB8516"},
                          Case{LevelMode::NORMAL, 3, "#EB8516"}, Case{LevelMode::NORMAL, 4, "#EDF80B"},
                          Case{LevelMode::NORMAL, 6, "#EDF80B"}, Case{LevelMode::NORMAL, 7, "#4AC63C"},
                          Case{LevelMode::FEVER, 8, "#EDF80B"}, Case{LevelMode::FEVER, 3, "#EB8516"},
                          Case{LevelMode::FEVER, 1, "#4AC63C"}, Case{LevelMode::FEVER, 14, "#4AC63C"}})
        EXPECT_EQ(Hex::GetComboBottomColor(c.mode, c.multiplier), Hex::GetColorFromHex(c.colour))
            << c.multiplier << (c.mode == LevelMode::FEVER ? " in fever" : "");
}

TEST(ScoreUpdateColorsTest, HexTextThatDoesNotParseIsTransparentBlack) {
    // 0x80 is 128, so green is 128 / 255, about 0.502. The text has no alpha part, and the colour
    // comes out opaque.
    EXPECT_EQ(Hex::GetColorFromHex("#FF8000"), (engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // Among these are a missing hash, five digits, seven digits, letters beyond F and a space
    // between the digits. A parser that accepted a valid beginning would pass some of them as
    // colours.
    for (const char* bad : {"", "FF8000", "#FF800", "#FF80001", "#GG8000", "#FF80 0"})
        EXPECT_EQ(Hex::GetColorFromHex(bad), engine::Color::Clear()) << '"' << bad << '"';
}

// Results are recorded by number, so a lost, repeated or swapped one shows in the list.
TEST_F(ScoreGainFeedbackViewTest, AStepShorterThanThePopInStillAppliesEveryResultInOrder) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    std::vector<int> applied;
    controls->ShowPeriodPerformance(PerformanceGrade::GOOD, 50, 1, {0.0f, 0.0f},
                                    [&] { applied.push_back(1); });
    // One second is less than the pop-in takes, so the next step arrives while the first is still
    // on screen.
    TickSeconds(1.0f);
    controls->ShowPeriodPerformance(PerformanceGrade::GREAT, 80, 2, {0.0f, 0.0f},
                                    [&] { applied.push_back(2); });
    // Checked with no frame after the second call: the first result has to be in by the end of
    // that call at the latest, and the second must still wait for its own pop-in.
    EXPECT_EQ(applied, (std::vector<int>{1}));
    // Long enough for the second pop-in to move up. The list also shows that the first result was
    // not applied again.
    TickSeconds(2.5f);
    EXPECT_EQ(applied, (std::vector<int>{1, 2}));
}

TEST_F(ScoreGainFeedbackViewTest, ThePopInRisesFromAboveTheScaffoldingAndFades) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    ScoreGainFeedbackView* popIn = PopIn(*controls);
    ASSERT_NE(popIn, nullptr);
    controls->ShowPeriodPerformance(PerformanceGrade::PERFECT, 100, 4, {0.0f, -4.0f}, {});
    Tick();
    // Taken after one frame, as the base for the rise checked further down.
    const float startY = popIn->transform().localPosition().y;
    // Two units above the scaffolding at y -4: 2 units below the centre, about 202 pixels.
    EXPECT_NEAR(startY, -2.0f * 1920.0f / 19.0f, 30.0f);
    TickSeconds(1.5f);
    EXPECT_GT(popIn->transform().localPosition().y, startY + 50.0f);
    auto* background = popIn->PerformanceGradeGameObject.Get()->GetComponent<engine::Image>();
    // Still opaque after a second and a half and gone a second later, so the fade lies between the
    // two checks and does not accompany the whole rise.
    EXPECT_FLOAT_EQ(background->color().a, 1.0f);
    TickSeconds(1.0f);
    EXPECT_LT(background->color().a, 0.01f);
}

TEST_F(ScoreGainFeedbackViewTest, TheSaboteurBonusShowsItsTextAtTheSaboteursHeight) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    engine::GameObject* object = controls->ScoreGainFromSaboteurFeedbackViewGameObject.Get();
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<ScoreGainFromSaboteurFeedbackView>();
    ASSERT_NE(view, nullptr);
    // The x of 1 is there to be ignored: the text stays centred at 0 and only the height is taken
    // over.
    controls->ShowSaboteurDiedBonus({1.0f, 4.75f}, 2500);
    Tick();
    // The bonus has a space after its plus sign and between thousands, unlike the step score,
    // which reads +73.
    EXPECT_EQ(view->text()->text(), "+ 2 500");
    // The visible height of 19 units spans 1920 pixels, so 4.75 units come to 480, with no offset
    // added as there is for the step pop-in.
    EXPECT_NEAR(object->transform().localPosition().y, 4.75f * 1920.0f / 19.0f, 2.0f);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 0.0f);
    TickSeconds(0.3f);
    EXPECT_GT(view->text()->alpha(), 0.9f);
    // By 0.9 seconds the text has faded out, which the second show needs as its starting point: a
    // text left visible would make the replay check meaningless.
    TickSeconds(0.6f);
    EXPECT_LT(view->text()->alpha(), 0.01f);
    // A second show plays the animation again.
    controls->ShowSaboteurDiedBonus({0.0f, 0.0f}, 10);
    TickSeconds(0.3f);
    EXPECT_EQ(view->text()->text(), "+ 10");
    EXPECT_GT(view->text()->alpha(), 0.9f);
}

TEST_F(ScoreGainFeedbackViewTest, TheAlertPulsesUntilAStopThenGoesAtTheNextWaitWithoutAnotherPulse) {
    engine::GameObject* alert = engine::GameObject::Create("Alert");
    auto* sprite = alert->AddComponent<engine::SpriteRenderer>();
    // Starts fully transparent, so the red found later can only come from AlertColor.
    sprite->SetColor(engine::Color::Clear());
    auto* view = alert->AddComponent<AlertBackgroundView>();
    view->AlertColor = {1.0f, 0.0f, 0.0f, 1.0f};
    // The object destroys itself during the test. The handle then gives null, where the plain
    // pointers to the sprite and the view would dangle.
    engine::Handle<engine::GameObject> handle(alert);
    TickSeconds(1.5f); // 0.5 s wait, then fading in to half
    EXPECT_NEAR(sprite->color().a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(sprite->color().r, 1.0f);
    TickSeconds(1.0f); // held, then fading out
    // Called in the middle of a pulse, to show that a stop does not cut it short.
    view->Stop();
    TickSeconds(0.4f);
    ASSERT_NE(handle.Get(), nullptr) << "the current pulse ends first";
    EXPECT_LT(sprite->color().a, 0.5f);
    TickSeconds(1.2f); // the fade ends, the next wait ends: gone without a new pulse
    EXPECT_EQ(handle.Get(), nullptr);
}

// The screenshot below needs a renderer, which the other tests here do without, so only this
// fixture asks for one.
class StepPopInScreenshotTest : public ScoreGainFeedbackViewTest {
protected:
    bool WantsRenderer() const override { return true; }
};

TEST_F(StepPopInScreenshotTest, APerfectStepAboveTheScaffolding) {
    InGameControlsManager* controls = MakeControls(false, 95);
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    // Gives the counter and the combo plausible values, and the second that follows lets them
    // settle before the step is shown.
    controls->SetScore(LevelScore{4200, 4}, false);
    TickSeconds(1.0f);
    controls->ShowPeriodPerformance(PerformanceGrade::PERFECT, 100, 4, {2.5f, -5.0f}, {});
    TickSeconds(0.8f); // swollen, the score and combo grown in
    engine::test::TempDir dir;
    const std::string file = dir.File("step-pop-in.png");
    // The request is served by the next frame, so the Tick must come before the file is copied or
    // read.
    renderer->RequestScreenshot(file);
    Tick();
    // A plain run leaves the source tree untouched; only a non-empty variable replaces the picture
    // in docs. The copy comes before the checks, so the new picture is there to look at even when
    // they fail.
    if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0')
        std::filesystem::copy_file(file, SourceDir() / "docs" / "step-pop-in.png",
                                   std::filesystem::copy_options::overwrite_existing);
    engine::test::Picture picture(file);
    ASSERT_TRUE(picture.ok());
    // The golden burst of PERFECT and its pale word, right of centre above the scaffolding's height.
    EXPECT_GT(picture.CountNear(600, 700, 1050, 1300, 204, 164, 4, 30), 3000) << "burst";
    // 251, 251, 98 is #FBFB62, the word colour of PERFECT in the grade table, and the burst's 204,
    // 164, 4 is #CCA404 from the same row. A change of that row has to be made here as well.
    EXPECT_GT(picture.CountNear(600, 700, 1050, 1300, 251, 251, 98, 30), 800) << "word";
    EXPECT_GT(picture.CountNear(600, 500, 1050, 1200, 43, 45, 66, 20), 800) << "outlines";
}

} // namespace
} // namespace game::testing
