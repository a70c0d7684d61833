// The heads-up display's score counter and combo multiplier: smooth counts up, jumps down, the
// reached report, a count restarted mid-way, the number format, and the combo text kept for an
// unchanged value.

#include "level/controls/MachineScoreView.h"

#include "engine/ui/Text.h"
#include "level/controls/IMachineScoreViewListener.h"
#include "level/controls/MachineComboView.h"
#include "tests/level/controls/ControlsTestFixture.h"

namespace game::testing {
namespace {

// Keeps both kinds of report in the order they arrive, so a test can check how many came and in
// what order, not just the last value.
class ScoreRecorder : public IMachineScoreViewListener {
public:
    void OnTargetScoreReached(int score) override { reached.push_back(score); }
    void OnScoreUpdated(int score) override { updated.push_back(score); }
    std::vector<int> reached;
    std::vector<int> updated;
};

// Puts a MachineScoreView on an object with a Text child and lets one frame pass before the test
// body runs. The recorder belongs to the fixture and hears every report of the view.
class MachineScoreViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("ScoreView");
        text = engine::GameObject::Create("Text", &go->transform())->AddComponent<engine::Text>();
        view = go->AddComponent<MachineScoreView>();
        view->SetListener(&recorder);
        Tick();
    }

    MachineScoreView* view = nullptr;
    engine::Text* text = nullptr;
    ScoreRecorder recorder;
};

TEST_F(MachineScoreViewTest, SmoothIncreaseCountsUpOverASecondAndReportsTheTargetOnce) {
    view->SetScore(0, false);
    // The immediate score may have been reported too; clearing leaves only the values of the
    // smooth count for the checks below.
    recorder.updated.clear();
    view->SetScore(1200, true);
    // The target is readable at once, while shownScore() lags behind it until the count ends.
    EXPECT_EQ(view->GetScore(), 1200.0f);
    // Thirty frames are half a second: 1200 * 30 / 60 = 600. The lower bound of 580 allows for a
    // count that is one frame, or 20 points, behind.
    Tick(30);
    EXPECT_GE(view->shownScore(), 580);
    EXPECT_LE(view->shownScore(), 600);
    EXPECT_TRUE(recorder.reached.empty());
    // Frame 61 is one past the full second, so the count has ended whichever frame it began in.
    Tick(31);
    EXPECT_EQ(view->shownScore(), 1200);
    EXPECT_EQ(text->text(), "1 200");
    // Holds 1200 alone, so the immediate score of 0 at the start made no reached report.
    EXPECT_EQ(recorder.reached, (std::vector<int>{1200}));
    // Every frame showed a value, never going down, ending on the target.
    ASSERT_FALSE(recorder.updated.empty());
    for (size_t i = 1; i < recorder.updated.size(); ++i)
        EXPECT_GE(recorder.updated[i], recorder.updated[i - 1]);
    EXPECT_EQ(recorder.updated.back(), 1200);
    // Further frames without a new score must not repeat the report.
    Tick(30);
    EXPECT_EQ(recorder.reached.size(), 1u);
}

TEST_F(MachineScoreViewTest, SmoothDecreaseJumpsInTheFirstFrameAndStillReportsReached) {
    view->SetScore(500, false);
    view->SetScore(120, true);
    // One frame is enough to tell a jump from a count: spread over a second, the first frame would
    // still show about 494.
    Tick();
    EXPECT_EQ(view->shownScore(), 120);
    EXPECT_EQ(text->text(), "120");
    EXPECT_EQ(recorder.reached, (std::vector<int>{120}));
}

TEST_F(MachineScoreViewTest, ANewCountStartsFromTheLastReachedScoreNotTheShownOne) {
    view->SetScore(0, false);
    view->SetScore(600, true);
    Tick(30);
    // Makes sure the shown score is far above 100, or the check after the restart would prove
    // nothing.
    ASSERT_GE(view->shownScore(), 250);
    view->SetScore(1200, true);
    Tick();
    // One frame of the new count from 0: a fiftieth of the way, well below what was shown.
    EXPECT_LT(view->shownScore(), 100);
    Tick(60);
    EXPECT_EQ(view->shownScore(), 1200);
    // 600 is missing because its count was replaced before it arrived.
    EXPECT_EQ(recorder.reached, (std::vector<int>{1200}));
}

TEST_F(MachineScoreViewTest, ImmediateScoresAreFormattedWithSpaceSeparators) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1 000"}, {1234567, "1 234 567"}};
    for (const auto& [score, shown] : cases) {
        // The text is read without a frame in between, so an immediate score has to write it
        // during the call.
        view->SetScore(score, false);
        EXPECT_EQ(text->text(), shown);
        EXPECT_FALSE(view->isCounting());
    }
}

TEST_F(MachineScoreViewTest, ComboTextChangesOnlyWithTheValue) {
    engine::GameObject* go = engine::GameObject::Create("ComboView");
    engine::Text* comboText =
        engine::GameObject::Create("Text", &go->transform())->AddComponent<engine::Text>();
    auto* combo = go->AddComponent<MachineComboView>();
    combo->SetCombo(3);
    EXPECT_EQ(comboText->text(), "x3");
    // Written behind the view's back: if the marker survives the second SetCombo(3), the view did
    // not write the text again.
    comboText->SetText("marker");
    combo->SetCombo(3);
    EXPECT_EQ(comboText->text(), "marker");
    combo->SetCombo(4);
    EXPECT_EQ(comboText->text(), "x4");
    combo->ChangeLevelMode(LevelMode::FEVER);
    EXPECT_EQ(comboText->text(), "x4");
    EXPECT_EQ(combo->levelModeValue(), LevelMode::FEVER);
}

} // namespace
} // namespace game::testing
