#include "ScoresTestSupport.h"
#include "frame/core/MathsUtils.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"
#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"

#include <string>
#include <vector>

namespace game {
namespace {

using scorestest::ManualRhythmHandler;
using scorestest::RecordingSession;
using scorestest::ScoresTest;

class RhythmicPerformanceTrackerTest : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        RhythmicPerformanceScoreHelper::Instance().SetSessionManager(&session);
        tracker = engine::GameObject::Create("Tracker")->AddComponent<BaseRhythmicPerformanceTracker>();
    }

    void Configure(float beat, float latency = 0.0f, bool emp = false) {
        handler = std::make_unique<ManualRhythmHandler>(beat);
        tracker->Configure(beat, latency, emp, handler.get(), nullptr);
    }

    /// Taps on the rhythm clock at each time.
    void TapAt(const std::vector<float>& times) {
        for (float t : times) {
            handler->now = t;
            tracker->HandleTap();
        }
    }

    /// The precise score the helper gives a part (latency removed), unreported.
    int PartScore(const std::vector<float>& taps, float latency = 0.0f) {
        std::vector<float> corrected;
        for (float t : taps)
            corrected.push_back(t - latency);
        return RhythmicPerformanceScoreHelper::Instance().GetAndLogPrecisePeriodPerformanceScore(
            corrected, static_cast<int>(taps.size()), handler->BeatDuration, true, false);
    }

    /// One tap a beat from `first` for `count` beats, each `late` seconds after its beat.
    static std::vector<float> Beats(float first, int count, float beat, float late = 0.0f) {
        std::vector<float> taps;
        for (int i = 0; i < count; ++i)
            taps.push_back(first + static_cast<float>(i) * beat + late);
        return taps;
    }

    static std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    RecordingSession session;
    std::unique_ptr<ManualRhythmHandler> handler;
    BaseRhythmicPerformanceTracker* tracker = nullptr;
};

TEST_F(RhythmicPerformanceTrackerTest, AGoodBeatTapIsWithinAQuarterBeatOnceTheLatencyIsOff) {
    Configure(0.5f, 0.25f);
    struct Case {
        float time;
        bool good;
    };
    // Beat 0.5 s, latency 0.25 s: once the latency is off, 0.125 s from the beat is refused (the
    // bound is strict) and 0.124 s accepted, on either side of the beat.
    const Case cases[] = {{2.25f, true},   {2.374f, true}, {2.375f, false}, {2.126f, true},
                          {2.125f, false}, {2.5f, false},  {2.8f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(tracker->IsGoodBeatTap(c.time), c.good);
        handler->now = c.time;
        EXPECT_EQ(tracker->IsGoodBeatTapNow(), c.good);
    }
}

TEST_F(RhythmicPerformanceTrackerTest, AStepWithoutPauseIsOnePartOfWeightOne) {
    Configure(0.5f);
    // Sixteen regular taps, each a sixth of a beat late on alternate beats: a score below 100.
    std::vector<float> taps = Beats(4.0f, 16, 0.5f);
    for (size_t i = 0; i < taps.size(); i += 2)
        taps[i] += 0.5f / 6.0f;
    TapAt(taps);
    const int expected = PartScore(taps);
    EXPECT_LT(expected, 100);
    EXPECT_GT(expected, 50);
    EXPECT_EQ(tracker->GetPeriodRhythmicPerformanceScore(16), expected);
    ASSERT_EQ(session.periods.size(), 1u);
    EXPECT_EQ(session.periods[0].taps, taps);
    EXPECT_EQ(session.periods[0].score, expected);
    EXPECT_TRUE(tracker->RecordedTaps.empty());
}

TEST_F(RhythmicPerformanceTrackerTest, APauseDropsTheFirstTapOfItsWindowAndSplitsTheStep) {
    const float beat = 0.5f;
    // Seven taps on the beat up to 9.5 s; then, after the pause at 10.3 s, eight a fifth of a beat
    // late from 11.1 s, so that the two parts score differently.
    const std::vector<float> before = Beats(6.5f, 7, beat);
    const std::vector<float> after = Beats(11.0f, 8, beat, 0.1f);
    struct Case {
        const char* what;
        std::vector<float> taps;
        std::vector<std::vector<float>> parts;
    };
    const Case cases[] = {
        // The first tap in (10.3, 11.0), the next beat 10.5 plus a beat, is dropped.
        {"a tap in the window", Join(Join(before, {10.6f}), after), {before, after}},
        {"the window's first tap only",
         Join(Join(before, {10.4f, 10.9f}), after),
         {before, Join({10.9f}, after)}},
        // 11.0 is the window's end (strict): it does not split.
        {"a tap at the window's end",
         Join(Join(before, {11.0f}), after),
         {Join(Join(before, {11.0f}), after)}},
        // The pause's own time is outside too.
        {"a tap at the pause", Join(Join(before, {10.3f}), after), {Join(Join(before, {10.3f}), after)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(beat);
        session.periods.clear();
        TapAt(c.taps);
        tracker->PauseTimes.push_back(10.3f);
        handler->now = 15.2f;
        const int tapCount = static_cast<int>(c.taps.size());
        const int kept = tapCount - static_cast<int>(c.parts.size()) + 1;
        float sum = 0.0f;
        for (const auto& part : c.parts)
            sum += static_cast<float>(part.size()) / static_cast<float>(kept) *
                   static_cast<float>(PartScore(part));
        const int score = tracker->GetPeriodRhythmicPerformanceScore(16);
        EXPECT_EQ(score, MathsUtils::RoundToEven(sum));
        ASSERT_EQ(session.periods.size(), c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(session.periods[i].taps, c.parts[i]) << "part " << i;
    }
    // The first case's weights are 7/15 and 8/15: a score between its parts' own.
    EXPECT_EQ(PartScore(before), 100);
    const int late = PartScore(after);
    EXPECT_LT(late, 95);
    Configure(beat);
    TapAt(cases[0].taps);
    tracker->PauseTimes.push_back(10.3f);
    EXPECT_EQ(tracker->GetPeriodRhythmicPerformanceScore(16),
              MathsUtils::RoundToEven(7.0f / 15.0f * 100.0f + 8.0f / 15.0f * static_cast<float>(late)));
}

TEST_F(RhythmicPerformanceTrackerTest, TheResearchEditionNeverSplitsButStillLogsThePauses) {
    UseEdition("com.hallowgrit.veltrane");
    DebugUtils::SetDebugEnabled(true); // the log is written only with the debug switch on
    Configure(0.5f);
    const std::vector<float> taps = Join(Join(Beats(6.5f, 7, 0.5f), {10.6f}), Beats(11.0f, 8, 0.5f));
    TapAt(taps);
    tracker->OnPause();
    tracker->PauseTimes.back() = 10.3f;
    EXPECT_EQ(tracker->GetPeriodRhythmicPerformanceScore(16), 100);
    ASSERT_EQ(session.periods.size(), 1u);
    EXPECT_EQ(session.periods[0].taps, taps);
    EXPECT_TRUE(
        Logged("1 pauses were done during evaluation period, so initial list was split into 1 parts."));
}

TEST_F(RhythmicPerformanceTrackerTest, DebugScoresAHundredButStillScoresAndReportsTheParts) {
    DebugUtils::SetDebugEnabled(true);
    Configure(0.5f);
    // Two pauses whose windows hold no tap, and taps spread far from the beat.
    const std::vector<float> taps{2.0f, 2.6f, 3.3f, 3.5f, 6.1f, 6.4f, 6.9f, 7.2f};
    TapAt(taps);
    tracker->PauseTimes = {4.0f, 5.0f};
    handler->now = 8.0f;
    EXPECT_EQ(tracker->GetPeriodRhythmicPerformanceScore(8), 100);
    ASSERT_EQ(session.periods.size(), 1u);
    EXPECT_EQ(session.periods[0].taps, taps);
    EXPECT_LT(session.periods[0].score, 60);
    EXPECT_TRUE(
        Logged("2 pauses were done during evaluation period, so initial list was split into 1 parts."));
    EXPECT_TRUE(Logged("==> Period rhythm performance score : 100"));
}

TEST_F(RhythmicPerformanceTrackerTest, TheLastPauseIsCarriedOverWhileItsNextBeatIsStillAhead) {
    struct Case {
        float scoredAt;
        bool carried;
    };
    // Beat 0.5 s, last pause at 15.95 s: at 15.98 s both next beats are 16.0 s; at 16.02 s the next
    // beat is 16.5 s, not before 16.0 + 0.5.
    const Case cases[] = {{15.98f, true}, {16.02f, false}, {15.96f, true}, {16.49f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoredAt);
        Configure(0.5f);
        TapAt(Beats(12.0f, 8, 0.5f));
        tracker->PauseTimes = {13.2f, 15.95f};
        handler->now = c.scoredAt;
        tracker->GetPeriodRhythmicPerformanceScore(8);
        EXPECT_EQ(tracker->PauseTimes, c.carried ? std::vector<float>{15.95f} : std::vector<float>{});
    }
    // A carried pause splits the next step: the tap at 16.1 s lies in (15.95, 16.5).
    Configure(0.5f);
    tracker->PauseTimes = {15.95f};
    handler->now = 15.98f;
    tracker->GetPeriodRhythmicPerformanceScore(8);
    session.periods.clear();
    TapAt(Join({16.1f}, Beats(16.5f, 8, 0.5f)));
    tracker->GetPeriodRhythmicPerformanceScore(8);
    ASSERT_EQ(session.periods.size(), 1u); // the first part is empty
    EXPECT_EQ(session.periods[0].taps, Beats(16.5f, 8, 0.5f));
}

TEST_F(RhythmicPerformanceTrackerTest, TapsOnTheBeatWithACalibratedLatencyScoreAHundred) {
    struct Case {
        float beat;
        float latency;
    };
    const Case cases[] = {{0.5f, 0.0f},   {0.5f, 0.05f},           {0.625f, 0.12f},
                          {0.625f, 0.2f}, {60.0f / 128.0f, 0.08f}, {60.0f / 90.0f, 0.31f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "beat " << c.beat << ", latency " << c.latency);
        // Each tap reaches the game `latency` seconds after its beat.
        const std::vector<float> taps = Beats(8.0f * c.beat, 8, c.beat, c.latency);
        Configure(c.beat, c.latency);
        TapAt(taps);
        EXPECT_EQ(tracker->GetPeriodRhythmicPerformanceScore(8), 100);
        TapAt(taps);
        EXPECT_EQ(tracker->GetShortRhythmicPerformanceScore(8), 100);
        // The session hears the corrected times.
        ASSERT_FALSE(session.periods.empty());
        EXPECT_NEAR(session.periods.back().taps.front(), 8.0f * c.beat, 1e-5f);
    }
    // Without the calibration, a latency of 0.4 beat shows: 144 degrees late.
    const std::vector<float> late = Beats(4.0f, 8, 0.5f, 0.2f);
    Configure(0.5f, 0.0f);
    TapAt(late);
    EXPECT_LT(tracker->GetPeriodRhythmicPerformanceScore(8), 60);
}

TEST_F(RhythmicPerformanceTrackerTest, ScoresFallAsTheTapsSpreadGrows) {
    const float beat = 0.5f;
    // A fixed pattern of offsets around the beat, scaled by the spread: the mean phase stays on the
    // beat while the taps scatter.
    const float pattern[] = {0.0f,  1.0f, -1.0f, 0.5f, -0.5f, 0.8f, -0.8f, 0.2f,
                             -0.2f, 0.9f, -0.9f, 0.4f, -0.4f, 0.6f, -0.6f, 0.0f};
    int previous = 101;
    int first = -1;
    for (float spread : {0.0f, 0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.12f, 0.15f, 0.2f}) {
        SCOPED_TRACE(spread);
        Configure(beat);
        std::vector<float> taps;
        for (int i = 0; i < 16; ++i)
            taps.push_back(6.0f + static_cast<float>(i) * beat + pattern[i] * spread);
        TapAt(taps);
        const int score = tracker->GetPeriodRhythmicPerformanceScore(16);
        // Within a twentieth of a beat the taps still score 100; beyond, every step costs points.
        if (spread > 0.03f)
            EXPECT_LT(score, previous);
        else
            EXPECT_LE(score, previous);
        if (first < 0)
            first = score;
        previous = score;
    }
    EXPECT_EQ(first, 100);
    EXPECT_LT(previous, 50);
}

TEST_F(RhythmicPerformanceTrackerTest, AWrongTapCountScoresZeroAndNoTapScoresZeroUnreported) {
    Configure(0.5f);
    TapAt(Beats(2.0f, 11, 0.5f)); // 16 expected: more than 4 short
    EXPECT_EQ(tracker->GetPeriodRhythmicPerformanceScore(16), 0);
    ASSERT_EQ(session.periods.size(), 1u);
    EXPECT_FALSE(session.periods[0].eligible);
    EXPECT_EQ(session.periods[0].taps.size(), 11u);
    // The measure list is the measure score's: the step score leaves it.
    EXPECT_EQ(tracker->IntermediateRecordedTaps().size(), 11u);

    EXPECT_EQ(tracker->GetPeriodRhythmicPerformanceScore(16), 0);
    EXPECT_EQ(session.periods.size(), 1u);
}

TEST_F(RhythmicPerformanceTrackerTest, MeasureScoreTakesTheMeasuresTapsWithoutTheCountRule) {
    Configure(0.5f, 0.1f);
    TapAt({2.1f, 2.6f}); // two taps of a four-beat measure, on the beat once the latency is removed
    EXPECT_EQ(tracker->GetShortRhythmicPerformanceScore(4), 100);
    EXPECT_TRUE(tracker->IntermediateRecordedTaps().empty());
    EXPECT_EQ(tracker->RecordedTaps.size(), 2u);                // the step keeps them
    EXPECT_TRUE(session.periods.empty());                       // not reported
    EXPECT_EQ(tracker->GetShortRhythmicPerformanceScore(4), 0); // no tap

    DebugUtils::SetDebugEnabled(true);
    TapAt({3.37f});
    EXPECT_EQ(tracker->GetShortRhythmicPerformanceScore(4), 100);
    EXPECT_EQ(tracker->IntermediateRecordedTaps(), std::vector<float>{3.37f}); // left as it is
}

TEST_F(RhythmicPerformanceTrackerTest, TapsMadeAfterTheEndOfTheStepOrMeasureWaitForTheNextOne) {
    Configure(0.5f, 0.1f);
    // A step of eight beats ending at 4.0 s; the frame that ends it has already noticed two later taps.
    const std::vector<float> step = Beats(0.1f, 8, 0.5f);
    TapAt(Join(step, {4.02f, 4.45f}));
    EXPECT_EQ(tracker->GetPeriodRhythmicPerformanceScore(8, 4.0f), PartScore(step, 0.1f));
    ASSERT_EQ(session.periods.size(), 1u);
    EXPECT_EQ(session.periods[0].taps.size(), step.size());
    EXPECT_EQ(tracker->RecordedTaps, (std::vector<float>{4.02f, 4.45f}));

    // A measure graded on its last beat, at 6.0 s: the taps after it wait for the next measure.
    tracker->GetShortRhythmicPerformanceScore(4);
    TapAt({5.1f, 5.6f, 6.01f});
    EXPECT_EQ(tracker->GetShortRhythmicPerformanceScore(4, 6.0f), 100);
    EXPECT_EQ(tracker->IntermediateRecordedTaps(), std::vector<float>{6.01f});
    // A tap exactly on the end belongs to the step it ends.
    TapAt({8.0f});
    tracker->GetPeriodRhythmicPerformanceScore(8, 8.0f);
    EXPECT_TRUE(tracker->RecordedTaps.empty());
}

TEST_F(RhythmicPerformanceTrackerTest, AHeldTapCountsForTheStepItWasMadeInUntilItIsRecordedOrCancelled) {
    Configure(0.5f, 0.0f, true);
    TapAt({3.98f});
    EXPECT_TRUE(tracker->HoldsTapMadeBy(4.0f));
    EXPECT_FALSE(tracker->HoldsTapMadeBy(3.9f));
    Frames(6); // past a tenth of a beat
    EXPECT_FALSE(tracker->HoldsTapMadeBy(4.0f));
    EXPECT_EQ(tracker->RecordedTaps, std::vector<float>{3.98f});
    TapAt({4.5f});
    tracker->InvalidateLastBeatTap();
    EXPECT_FALSE(tracker->HoldsTapMadeBy(5.0f));
}

TEST_F(RhythmicPerformanceTrackerTest, ATapAtExactlyZeroIsNotRecorded) {
    Configure(0.5f);
    TapAt({0.0f, 0.5f});
    EXPECT_EQ(tracker->RecordedTaps, std::vector<float>{0.5f});
    EXPECT_EQ(tracker->LastBeatTapTime, 0.5f);

    Configure(0.5f, 0.0f, true);
    TapAt({0.0f});
    Frames(6);
    EXPECT_TRUE(tracker->RecordedTaps.empty());
}

TEST_F(RhythmicPerformanceTrackerTest, WithTheEmpATapIsHeldATenthOfABeatAndMayBeCancelled) {
    Configure(0.5f, 0.0f, true);
    TapAt({3.02f});
    handler->now = 3.1f; // the clock runs on during the hold
    EXPECT_EQ(tracker->WaitingBeatTapTime(), 3.02f);
    Frames(2); // 0.033 s
    EXPECT_TRUE(tracker->RecordedTaps.empty());
    Frames(2); // past 0.05 s
    EXPECT_EQ(tracker->RecordedTaps, std::vector<float>{3.02f});
    EXPECT_EQ(tracker->IntermediateRecordedTaps(), std::vector<float>{3.02f});
    EXPECT_EQ(tracker->LastBeatTapTime, 3.02f);
    EXPECT_EQ(tracker->WaitingBeatTapTime(), 0.0f);

    // A good off-beat tap on a worker within the hold cancels it: nothing is recorded.
    TapAt({3.52f});
    Frames(1);
    EXPECT_TRUE(tracker->IsGoodOffBeatTap(3.27f));
    tracker->InvalidateLastBeatTap();
    Frames(6);
    EXPECT_EQ(tracker->RecordedTaps, std::vector<float>{3.02f});
    EXPECT_EQ(tracker->LastBeatTapTime, 3.02f);
}

TEST_F(RhythmicPerformanceTrackerTest, TapsHeldTogetherAreEachRecordedOnceAndACancelHitsTheNewest) {
    Configure(0.5f, 0.0f, true);
    TapAt({4.0f, 4.02f});
    Frames(6);
    EXPECT_EQ(tracker->RecordedTaps, (std::vector<float>{4.0f, 4.02f}));

    TapAt({5.0f, 5.03f});
    tracker->InvalidateLastBeatTap();
    Frames(6);
    EXPECT_EQ(tracker->RecordedTaps, (std::vector<float>{4.0f, 4.02f, 5.0f}));
}

TEST_F(RhythmicPerformanceTrackerTest, OffBeatJudgementsUseTheTrackersBeatAndLatency) {
    Configure(0.5f, 0.1f);
    TapAt({2.12f}); // the beat at 2.0 once the latency is removed
    struct Case {
        float attempt;
        bool good;
    };
    const Case cases[] = {{2.35f, true}, {2.3f, true}, {2.2f, false}, {1.8f, true}, {2.1f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(tracker->IsGoodOffBeatTap(c.attempt), c.good) << c.attempt;
    handler->now = 4.62f;
    EXPECT_FLOAT_EQ(tracker->GetReferenceElapsedTime(), 4.62f);
}

TEST_F(RhythmicPerformanceTrackerTest, NothingIsRecordedBeforeConfigureAndConfigureStartsAfresh) {
    tracker->OnPause();
    tracker->HandleTap();
    EXPECT_TRUE(tracker->PauseTimes.empty());
    EXPECT_TRUE(tracker->RecordedTaps.empty());
    EXPECT_EQ(tracker->GetReferenceElapsedTime(), 0.0f);

    Configure(0.5f);
    TapAt({1.0f, 1.5f});
    tracker->OnPause();
    EXPECT_EQ(tracker->PauseTimes, std::vector<float>{1.5f});
    tracker->Configure(0.4f, true, handler.get(), nullptr);
    EXPECT_TRUE(tracker->RecordedTaps.empty());
    EXPECT_TRUE(tracker->PauseTimes.empty());
    EXPECT_TRUE(tracker->IntermediateRecordedTaps().empty());
    EXPECT_EQ(tracker->TouchLatency, 0.0f);
    EXPECT_EQ(tracker->BeatDuration, 0.4f);
    EXPECT_TRUE(tracker->IsEmpAvailable());
}

} // namespace
} // namespace game
