#include "rhythm/judging/RhythmVerifier.h"

#include "ScoresTestSupport.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"
#include "rhythm/judging/IRhythmVerifierListener.h"
#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"

#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

using scorestest::ManualRhythmHandler;
using scorestest::ScoresTest;

/// Writes every call as a word, with the tap it came on.
class EventLog : public IRhythmVerifierListener {
public:
    void OnRhythmFound() override { Add("found"); }
    void OnCorrectPerformanceDone() override { Add("correct"); }
    void OnHighPerformanceDone() override { Add("high"); }
    void OnRecordedTapHandled() override { ++handled; }
    void OnMeasureCompletelyTapped() override { Add("measure"); }

    void Add(const std::string& what) { events.push_back(std::to_string(handled + 1) + ":" + what); }
    std::vector<std::string> events;
    int handled = 0;
};

class RhythmVerifierTest : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        tracker = engine::GameObject::Create("Tracker")->AddComponent<BaseRhythmicPerformanceTracker>();
        tracker->Configure(0.5f, latency, false, &handler, nullptr);
        verifier = std::make_unique<RhythmVerifier>(&handler, tracker, &log);
    }

    /// One tap at each time, each handed to the verifier.
    void Taps(const std::vector<float>& times, int required, bool precise) {
        for (float t : times) {
            handler.now = t;
            verifier->HandleRecordedTap(required, precise);
        }
    }

    static std::vector<float> Beats(float first, int count, float late = 0.0f) {
        std::vector<float> taps;
        for (int i = 0; i < count; ++i)
            taps.push_back(first + 0.5f * static_cast<float>(i) + late);
        return taps;
    }

    float latency = 0.0f;
    ManualRhythmHandler handler{0.5f};
    BaseRhythmicPerformanceTracker* tracker = nullptr;
    EventLog log;
    std::unique_ptr<RhythmVerifier> verifier;
};

TEST_F(RhythmVerifierTest, NoCheckBeforeTheEleventhTapThenTheLastEightAreJudged) {
    Taps(Beats(2.0f, 10, 0.05f), 10, false);
    EXPECT_EQ(log.events, (std::vector<std::string>{"4:measure", "8:measure"}));
    EXPECT_FALSE(verifier->FoundRhythm());
    // The eleventh: the last eight taps are regular, the simple score is 100.
    Taps({7.05f}, 10, false);
    EXPECT_EQ(log.events.back(), "11:found");
    EXPECT_EQ(log.handled, 11);
}

TEST_F(RhythmVerifierTest, OnlyTheJudgedTapsCount) {
    // The first three taps are far from regular; from the fourth on, the taps are on the beat. At
    // the eleventh tap only the last eight are judged, so the rhythm is found.
    std::vector<float> taps{2.0f, 2.3f, 3.0f};
    const std::vector<float> regular = Beats(3.5f, 8);
    taps.insert(taps.end(), regular.begin(), regular.end());
    Taps(taps, 10, true);
    EXPECT_TRUE(verifier->FoundRhythm());
    EXPECT_EQ(log.events.back(), "11:found");
}

TEST_F(RhythmVerifierTest, HighPerformanceComesEightTapsAfterTheRhythmWasFound) {
    Taps(Beats(2.0f, 11), 10, true);
    ASSERT_EQ(log.events.back(), "11:found");
    EXPECT_EQ(verifier->StateSuccessiveTaps(), 0);
    log.events.clear();
    Taps(Beats(7.5f, 9), 8, true); // taps 12 to 20
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"12:measure", "16:measure", "19:high", "20:measure", "20:high"}));
    EXPECT_EQ(verifier->TotalSuccessiveTaps(), 20);
}

TEST_F(RhythmVerifierTest, ACorrectButNotHighScoreIsReportedAsCorrect) {
    // Regular taps a fifth of a beat late: 72 degrees, 100 - 7 = 93 on the precise score.
    Taps(Beats(2.0f, 9, 0.1f), 8, true);
    EXPECT_EQ(log.events, (std::vector<std::string>{"4:measure", "8:measure", "9:correct"}));
    EXPECT_FALSE(verifier->FoundRhythm());
    // The simple score ignores the phase: the same taps find the rhythm.
    log.events.clear();
    Taps(Beats(6.6f, 1), 8, false);
    EXPECT_EQ(log.events, (std::vector<std::string>{"10:found"}));
}

TEST_F(RhythmVerifierTest, ScoresAtTheBoundsFindTheRhythmAreCorrectOrCountForNothing) {
    // Nine taps alternating a share d of the beat early and late around the beats: the eight judged
    // have a mean vector of length cos(2 pi d) on the beat. The simple score is that length in
    // percent; the precise score adds 3.
    struct Case {
        int score;
        bool precise;
        const char* event; // on the ninth tap; empty: none
    };
    const Case cases[] = {
        {95, false, "9:found"}, {94, false, "9:correct"}, {71, false, "9:correct"}, {70, false, ""},
        {95, true, "9:found"},  {94, true, "9:correct"},  {71, true, "9:correct"},  {70, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + (c.precise ? " precise" : " simple"));
        const float length = (static_cast<float>(c.score - (c.precise ? 3 : 0)) + 0.5f) / 100.0f;
        const float share = std::acos(length) / (2.0f * 3.1415927f);
        std::vector<float> taps;
        for (int i = 0; i < 9; ++i)
            taps.push_back(2.0f + 0.5f * (static_cast<float>(i) + (i % 2 == 0 ? -share : share)));
        const std::vector<float> judged(taps.begin() + 1, taps.end());
        auto& scores = RhythmicPerformanceScoreHelper::Instance();
        ASSERT_EQ(c.precise ? scores.GetAndLogPrecisePeriodPerformanceScore(judged, 8, 0.5f, true, false)
                            : scores.GetSimplePeriodPerformanceScore(judged, 8, 0.5f),
                  c.score);

        tracker->Configure(0.5f, latency, false, &handler, nullptr);
        verifier = std::make_unique<RhythmVerifier>(&handler, tracker, &log);
        log = EventLog{};
        Taps(taps, 8, c.precise);
        std::vector<std::string> expected{"4:measure", "8:measure"};
        if (*c.event != '\0')
            expected.push_back(c.event);
        EXPECT_EQ(log.events, expected);
        EXPECT_EQ(verifier->FoundRhythm(), c.score >= 95);
    }
}

TEST_F(RhythmVerifierTest, AGapOfABeatAndAHalfStartsTheCountAgain) {
    DebugUtils::SetDebugEnabled(true); // to read the log
    Taps(Beats(2.0f, 6), 8, true);
    EXPECT_EQ(verifier->TotalSuccessiveTaps(), 6);
    // 0.8 s after the last tap: 1.6 beats.
    Taps({5.3f}, 8, true);
    EXPECT_TRUE(Logged("Taps need to be on the rhythm"));
    EXPECT_EQ(verifier->TotalSuccessiveTaps(), 0);
    EXPECT_EQ(verifier->StateSuccessiveTaps(), 0);
    // Nine more on the beat: the check waits for nine successive taps again.
    Taps(Beats(5.5f, 8), 8, true);
    EXPECT_FALSE(verifier->FoundRhythm());
    Taps({9.5f}, 8, true);
    EXPECT_TRUE(verifier->FoundRhythm());
    EXPECT_TRUE(Logged("Rhythm found after 9 successive taps !"));
    EXPECT_EQ(log.handled, 16);
}

TEST_F(RhythmVerifierTest, TheTrackersLatencyIsRemovedFromThePreciseScore) {
    tracker->Configure(0.5f, 0.2f, false, &handler, nullptr);
    Taps(Beats(2.0f, 9, 0.2f), 8, true);
    EXPECT_TRUE(verifier->FoundRhythm());
    EXPECT_TRUE(verifier->AreSuccessiveTapsGood(1.0f, 1.74f));
    EXPECT_FALSE(verifier->AreSuccessiveTapsGood(1.0f, 1.75f));
    EXPECT_EQ(RhythmVerifier::Clone({1.0f, 2.0f}), (std::vector<float>{1.0f, 2.0f}));
}

TEST_F(RhythmVerifierTest, WithoutAListenerTheVerifierStillCounts) {
    RhythmVerifier silent(&handler, tracker, nullptr);
    for (float t : Beats(2.0f, 12)) {
        handler.now = t;
        silent.HandleRecordedTap(8, true);
    }
    EXPECT_TRUE(silent.FoundRhythm());
}

} // namespace
} // namespace game
