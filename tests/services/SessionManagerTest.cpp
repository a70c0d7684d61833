/*
 * Checks the bookkeeping that both editions share: averages, stored periods, level durations,
 * pauses and lost points. Most tests use a BareSession, which adds nothing to SessionManager, and
 * read its state back through getters. Level durations leave through the saver that SetUp installs
 * in the provider, so savedDurations shows how often and with what value a level end was reported.
 * The last two tests set the base beside the derived sessions and check which one the provider
 * hands out.
 */
#include "services/SessionManager.h"

#include "SessionTestFixture.h"
#include "engine/core/Time.h"
#include "frame/scenes/LevelData.h"
#include "frame/services/SessionManagerProvider.h"
#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"
#include "services/SessionManagerForPublic.h"
#include "services/research/SessionManagerForResearch.h"

#include <vector>

namespace game::testing {
namespace {

// The shared bookkeeping alone, as both editions have it.
class BareSession : public SessionManager {};

class SessionManagerTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Captures this, so the saver may be called just while the fixture exists. Each call adds
        // one entry, which lets a test see a duration reported twice.
        SessionManagerProvider::Instance().SetInGameDurationSaver(
            [this](float duration) { savedDurations.push_back(duration); });
    }
    std::vector<float> savedDurations;
    LevelData level;
};

struct AverageCase {
    std::vector<std::pair<int, bool>> periods;
    int expected;
};

TEST_F(SessionManagerTest, PerformanceAverageCountsEligiblePeriodsAndRoundsHalvesToEven) {
    // 70 and 71 average to 70.5 and give 70, while 71 and 72 average to 71.5 and give 72: halves
    // go to the even neighbour. The last case, 152 / 3 = 50.67, gives 51 and so rules out cutting
    // off the decimals. Without an eligible period the result is 0.
    const std::vector<AverageCase> cases{
        {{}, 0},
        {{{73, true}, {10, false}}, 73},
        {{{70, true}, {71, true}}, 70},
        {{{71, true}, {72, true}}, 72},
        {{{10, false}}, 0},
        {{{50, true}, {51, true}, {51, true}}, 51},
    };
    for (const AverageCase& c : cases) {
        BareSession session;
        for (auto [score, eligible] : c.periods)
            session.CompletePeriod({1.0f}, eligible, 0.5f, 10.0f, score);
        EXPECT_EQ(session.GetPerformanceAverage(), c.expected) << "periods: " << c.periods.size();
    }
}

TEST_F(SessionManagerTest, NoEligiblePeriodGivesTheDebugAverageWithTheDebugSwitchOn) {
    DebugUtils::SetDebugEnabled(true);
    BareSession session;
    // An ineligible period counts as none, so its 90 must not show up in the result.
    session.CompletePeriod({1.0f}, false, 0.5f, 10.0f, 90);
    EXPECT_EQ(session.GetPerformanceAverage(), SessionManager::DEBUG_PERFORMANCE_AVERAGE);
}

TEST_F(SessionManagerTest, PeriodsAreStoredInMillisecondsAndTheLaunchEmptiesThem) {
    BareSession session;
    session.CompletePeriod({0.5f, 1.25f}, true, 0.9f, -12.5f, 88);
    // Taps, eligibility and performances are three lists with one entry per period, so index 0
    // means the same period in each. A launch has to empty all three together.
    ASSERT_EQ(session.PeriodTaps().size(), 1u);
    EXPECT_EQ(session.PeriodTaps()[0], (std::vector<float>{500.0f, 1250.0f}));
    EXPECT_TRUE(session.TapsEligibility()[0]);
    EXPECT_EQ(session.PeriodRhythmicPerformances()[0].PerformanceScore, 88);
    EXPECT_FLOAT_EQ(session.PeriodRhythmicPerformances()[0].VectorLength, 0.9f);
    EXPECT_FLOAT_EQ(session.PeriodRhythmicPerformances()[0].VectorDirection, -12.5f);

    session.LaunchLevel(level, 120.0f, 60.0f);
    EXPECT_TRUE(session.PeriodTaps().empty());
    EXPECT_TRUE(session.TapsEligibility().empty());
    EXPECT_TRUE(session.PeriodRhythmicPerformances().empty());
}

TEST_F(SessionManagerTest, ALevelQuitAfterItsCompletionAddsItsDurationOnce) {
    BareSession session;
    // Moves the clock away from its start, so a duration measured from there instead of from the
    // launch would be noticed.
    Tick(30);
    session.LaunchLevel(level, 120.0f, 60.0f);
    const float launched = engine::Time::time();
    Tick(120);
    session.CompleteLevel(level, true, LevelRewardType::GOLD, 4);
    const float completed = engine::Time::time();
    Tick(60);
    // The level has already ended, so this quit adds nothing; the 60 ticks since the completion
    // must not count either. The saved value stays at the 120 ticks, 2 s, between launch and
    // completion.
    session.QuitLevel(4);
    ASSERT_EQ(savedDurations.size(), 1u);
    EXPECT_FLOAT_EQ(savedDurations[0], completed - launched);

    // The next launch arms the level end again.
    session.LaunchLevel(level, 120.0f, 60.0f);
    // Without a completion before it, the quit itself reports the duration.
    session.QuitLevel(0);
    EXPECT_EQ(savedDurations.size(), 2u);
}

TEST_F(SessionManagerTest, GameTimeBetweenPauseAndResumeIsLeftOutOfTheDuration) {
    BareSession session;
    session.LaunchLevel(level, 120.0f, 60.0f);
    Tick(60);
    session.PauseLevel();
    // A paused level holds the time scale at 0: the game clock stands still, nothing shifts.
    engine::Time::SetTimeScale(0.0f);
    const float startBefore = session.CurrentLevelStartTime();
    Tick(60);
    // Has to be set back before the second half, where the ticks are meant to move the game clock.
    engine::Time::SetTimeScale(1.0f);
    session.ResumeLevel();
    EXPECT_FLOAT_EQ(session.CurrentLevelStartTime(), startBefore);
    EXPECT_FLOAT_EQ(session.CurrentLevelPauseTime(), 0.0f);

    // Game time that does pass between a pause and its resume is left out.
    session.PauseLevel();
    Tick(30);
    session.ResumeLevel();
    Tick(60);
    session.QuitLevel(0);
    ASSERT_EQ(savedDurations.size(), 1u);
    // 60 ticks before the first pause and 60 after the last resume make 2.0 s. Counting the 30
    // ticks of the second pause would give 2.5.
    EXPECT_NEAR(savedDurations[0], 2.0f, 1e-4f);
}

TEST_F(SessionManagerTest, GivenBackPointsLowerTheLostConstructionPoints) {
    BareSession session;
    session.LaunchLevel(level, 120.0f, 60.0f);
    session.KeepLostConstructionPointsStats(10);
    session.KeepLostConstructionPointsStats(10);
    // A negative amount gives points back: 10 + 10 - 10 leaves 10. The next launch starts again
    // from 0.
    session.KeepLostConstructionPointsStats(-10);
    EXPECT_EQ(session.CurrentLevelLostConstructionPoints(), 10);
    session.LaunchLevel(level, 120.0f, 60.0f);
    EXPECT_EQ(session.CurrentLevelLostConstructionPoints(), 0);
}

// The shared base keeps no session log: its trial operations change nothing and answer nothing,
// also on a research session seen as the base; the research session answers with its own.
TEST_F(SessionManagerTest, TheBasesTrialOperationsAnswerNothingAndTheResearchOnesAnswer) {
    BareSession bare;
    SessionManagerForResearch research;
    level.LevelNumber = 5;
    level.Difficulty = Difficulty::Medium;
    // The research versions of GetSummary and GenerateSessionId return plain values where the base
    // returns optionals, so they hide the base's functions and do not override them. The type of
    // the pointer decides which one runs, which is why calls through SessionManager* get the empty
    // answers for both objects.
    for (SessionManager* session :
         {static_cast<SessionManager*>(&bare), static_cast<SessionManager*>(&research)}) {
        session->LaunchLevel(level, 120.0f, 60.0f);
        session->CompletePeriod({0.5f}, true, 0.9f, 3.0f, 80);
        session->LogTrialEvent(SessionLogKey::LevelTrialStart);
        session->LogTrialPerformance(0);
        EXPECT_EQ(session->PeriodTaps().size(), 1u);
        EXPECT_FALSE(session->GetTapsSummary().has_value());
        EXPECT_FALSE(session->GetSummary(0).has_value());
        EXPECT_FALSE(session->GetCurrentTrialId().has_value());
        EXPECT_FALSE(session->GetCurrentTrialType().has_value());
        EXPECT_FALSE(session->GetLevelId(0, 5).has_value());
        EXPECT_FALSE(session->GenerateSessionId().has_value());
    }
    // The launch made through the base pointer was still counted as the first trial of level 5.
    EXPECT_EQ(research.GetCurrentTrialId(), "C-1-5-S-1");
    EXPECT_EQ(research.GetSummary(0).CumulativeRhythmicPerformance, 80);
    EXPECT_EQ(research.GenerateSessionId().size(), 8u);
}

TEST_F(SessionManagerTest, ProviderHandsOutTheEditionsSessionAndFeedsItThePeriods) {
    struct EditionCase {
        const char* identifier;
        bool research;
    };
    for (const EditionCase& c :
         {EditionCase{"com.hallowgrit.game", false}, EditionCase{"com.hallowgrit.game.veltrane", true}}) {
        // The identifier is set before the restart, so the session asked for below is chosen for
        // this edition.
        UseEdition(c.identifier);
        Restart();
        engine::AnalyticsService::SetInstance(analytics.get());
        ISessionManager& session = SessionManagerProvider::Instance().GetSessionManager();
        SessionManager* expected = &SessionManagerForPublic::Instance();
        if (c.research)
            expected = &SessionManagerForResearch::Instance();
        // Both sides are compared as ISessionManager pointers, so equality means the very same
        // object and not just the same kind of session.
        EXPECT_EQ(&session, static_cast<ISessionManager*>(expected)) << c.identifier;
        // The score helper reports its periods to the provider's session.
        RhythmicPerformanceScoreHelper::Instance().GetAndLogPrecisePeriodPerformanceScore({0.5f, 1.0f}, 2,
                                                                                          0.5f, true, true);
        EXPECT_EQ(expected->PeriodTaps().size(), 1u) << c.identifier;
    }
}

} // namespace
} // namespace game::testing
