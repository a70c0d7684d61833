/*
 * Drives the public edition's session through start-up, levels, tutorials, calibration and enemy
 * reports, and compares the analytics events that come out. Tests bring the session up through
 * StartSession, call its operations in game order, then read the events back in the order they
 * were sent. The mark and lost points in an end event are gathered from calls made since the
 * launch, so launch, periods and completion have to come in that order. Where parameters are
 * compared through dump() with an ordered_json, the order of the keys counts as well as their
 * values.
 */
#include "services/SessionManagerForPublic.h"

#include "SessionTestFixture.h"
#include "frame/scenes/LevelData.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsServiceManager.h"
#include "services/CrashReportsInitializer.h"

#include <string>

namespace game::testing {
namespace {

class SessionManagerForPublicTest : public SessionTest {
protected:
    /// What the splash screen does: the start-up check, waited for, then the session created.
    SessionManagerForPublic& StartSession() {
        CrashReportsInitializer::Instance().Init();
        analytics->WaitForCheck();
        // Done means that the check has finished, not that it succeeded: the test with the
        // unavailable dependency passes this same expectation and then finds no app instance.
        EXPECT_TRUE(AnalyticsServiceManager::InitializationDone());
        SessionManagerForPublic& session = SessionManagerForPublic::Instance();
        session.CreateSession(false);
        return session;
    }

    static LevelData Level(int number, Difficulty difficulty) {
        LevelData level;
        level.LevelNumber = number;
        level.Difficulty = difficulty;
        // Level 3 is named "Level_03" here, while the events are expected to say "Level_3", so the
        // event text is not this name copied as it stands.
        level.LevelName = "Level_0" + std::to_string(number);
        return level;
    }
};

TEST_F(SessionManagerForPublicTest, StartUpCheckPublishesTheHandleAndSwitchesCrashReportsByEdition) {
    EXPECT_FALSE(AnalyticsServiceManager::InitializationDone());
    StartSession();
    EXPECT_EQ(AnalyticsServiceManager::DefaultAppInstance(), analytics->DefaultInstance());
    EXPECT_TRUE(analytics->IsCrashReportCollectionEnabled());
    EXPECT_TRUE(analytics->IsAnalyticsCollectionEnabled());

    UseEdition("com.hallowgrit.game.intern");
    Restart();
    // The analytics object is set again after the restart and before the initializer is first
    // used. Neither Init nor the wait follows, so crash reports are expected to be off as soon as
    // Instance() has returned.
    engine::AnalyticsService::SetInstance(analytics.get());
    CrashReportsInitializer::Instance();
    EXPECT_FALSE(analytics->IsCrashReportCollectionEnabled());
}

TEST_F(SessionManagerForPublicTest, CalibrationEndsReportTheirOutcome) {
    SessionManagerForPublic& session = StartSession();
    session.LaunchCalibration(true);
    session.CompleteCalibration(true, 24, true, 0.085f);
    session.CompleteCalibration(false, 40, false, -1.0f);
    session.CalibrationLostFocus();

    const auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "CalibrationStart");
    EXPECT_EQ(events[0]["parameters"]["Mandatory"], "True");
    EXPECT_EQ(events[1]["event"], "CalibrationEnd");
    // 0.085f widened to double is not the double 0.085, so the expected value goes through the
    // same cast; otherwise the two texts would differ in their digits.
    EXPECT_EQ(events[1]["parameters"].dump(),
              nlohmann::ordered_json({{"Mandatory", "True"},
                                      {"TapsCount", 24},
                                      {"Success", "True"},
                                      {"Latency", static_cast<double>(0.085f)}})
                  .dump());
    EXPECT_EQ(events[2]["parameters"]["Success"], "False");
    // The -1 passed in for a failed calibration is reported as it is, not left out.
    EXPECT_EQ(events[2]["parameters"]["Latency"], -1.0);
    EXPECT_EQ(events[3]["event"], "CalibrationRestartAfterLostFocus");
    EXPECT_TRUE(events[3]["parameters"].empty());
}

TEST_F(SessionManagerForPublicTest, AWonLevelReportsItsMedalMarkAndLostPoints) {
    SessionManagerForPublic& session = StartSession();
    const LevelData level = Level(3, Difficulty::Medium);
    session.LaunchLevel(level, 120.0f, 90.0f);
    // 85 and 83 average to 84: a GREAT row of the levels' table, mark "B"; the ineligible 10 is left out.
    session.CompletePeriod({1.0f}, true, 0.9f, 5.0f, 85);
    session.CompletePeriod({1.0f}, true, 0.9f, 5.0f, 83);
    session.CompletePeriod({1.0f}, false, 0.1f, 5.0f, 10);
    session.KeepLostConstructionPointsStats(30);
    session.CompleteLevel(level, true, LevelRewardType::SILVER, 3);

    const auto events = Events();
    // Periods and lost points send no event of their own; they surface in LevelEnd.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "LevelStart");
    EXPECT_EQ(events[0]["parameters"].dump(),
              nlohmann::ordered_json({{"Difficulty", "Medium"}, {"Level", "Level_3"}}).dump());
    EXPECT_EQ(events[1]["event"], "LevelEnd");
    EXPECT_EQ(events[1]["parameters"].dump(), nlohmann::ordered_json({{"Difficulty", "Medium"},
                                                                      {"Level", "Level_3"},
                                                                      {"Success", "True"},
                                                                      {"HighestWonMedal", "SILVER"},
                                                                      {"PerformanceMark", "B"},
                                                                      {"LostConstructionPoints", 30}})
                                                  .dump());
}

TEST_F(SessionManagerForPublicTest, PerformanceMarkFollowsTheGradeOfTheAverage) {
    // Scores 39 and 40 sit on either side of the step from E to D; 60, 80 and 95 must already give
    // C, B and A.
    const std::vector<std::pair<int, std::string>> cases{{0, "E"},  {39, "E"}, {40, "D"}, {60, "C"},
                                                         {80, "B"}, {95, "A"}, {100, "A"}};
    SessionManagerForPublic& session = StartSession();
    for (const auto& [score, mark] : cases) {
        // One session serves all cases, and the launch empties the periods of the case before.
        // Without it the third case would average 0, 39 and 40 to 26 and give E instead of D.
        session.LaunchLevel(Level(1, Difficulty::Easy), 120.0f, 60.0f);
        session.CompletePeriod({1.0f}, true, 1.0f, 0.0f, score);
        EXPECT_EQ(session.GetPerformanceMark(), mark) << score;
    }
}

TEST_F(SessionManagerForPublicTest, ATutorialAfterALevelAveragesBothPeriods) {
    SessionManagerForPublic& session = StartSession();
    session.LaunchLevel(Level(1, Difficulty::Easy), 120.0f, 60.0f);
    session.CompletePeriod({1.0f}, true, 1.0f, 0.0f, 100);
    // Unlike LaunchLevel, starting a tutorial keeps the periods gathered so far, so the level's
    // 100 still counts in the tutorial's mark. With the 20 alone the mark would be E.
    session.LaunchNarrativeTutorial("Thief_mk1", false);
    session.CompletePeriod({1.0f}, true, 1.0f, 0.0f, 20);
    session.CompleteNarrativeTutorial("Thief_mk1", false, 3);

    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["event"], "TutorialStart");
    EXPECT_EQ(events[1]["parameters"].dump(),
              nlohmann::ordered_json({{"Mandatory", "False"}, {"Tutorial", "Thief_mk1"}}).dump());
    EXPECT_EQ(events[2]["event"], "TutorialEnd");
    // (100 + 20) / 2 = 60: GOOD.
    EXPECT_EQ(events[2]["parameters"]["PerformanceMark"], "C");
    EXPECT_EQ(events[2]["parameters"]["EnemiesCount"], 3);
}

TEST_F(SessionManagerForPublicTest, EnemiesSessionEndAndFirstLoopHaveTheirParameters) {
    SessionManagerForPublic& session = StartSession();
    session.OnEnemyControlledSuccessfully("Thief", "Mk1", 4.5f);
    session.OnEnemyControlLost("Saboteur", "Mk0", 12.0f);
    session.FirstGameLoopCompleted(1234.5f);
    // The 60 ticks give the session its 1.0 s. The other durations are arguments handed in by the
    // caller and do not depend on the clock.
    Tick(60);
    session.QuitSession();

    const auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(
        events[0]["parameters"].dump(),
        nlohmann::ordered_json({{"Success", "True"}, {"EnemyName", "Thief_Mk1"}, {"Duration", 4.5}}).dump());
    EXPECT_EQ(events[1]["parameters"]["Success"], "False");
    EXPECT_EQ(events[1]["parameters"]["EnemyName"], "Saboteur_Mk0");
    EXPECT_EQ(events[2]["event"], "FirstGameLoopCompleted");
    EXPECT_EQ(events[2]["parameters"]["Duration"], 1234.5);
    EXPECT_EQ(events[3]["event"], "SessionEnd");
    EXPECT_NEAR(events[3]["parameters"]["Duration"].get<double>(), 1.0, 1e-3);
}

TEST_F(SessionManagerForPublicTest, AFailedStartUpCheckSendsNothingAndTheGameGoesOn) {
    // The status has to be set before StartSession, because the check runs in there.
    analytics->SetDependencyStatus(engine::AnalyticsService::DependencyStatus::UnavailableOther);
    SessionManagerForPublic& session = StartSession();
    EXPECT_EQ(AnalyticsServiceManager::DefaultAppInstance(), nullptr);
    EXPECT_FALSE(AnalyticsManager::Instance().IsAnalyticsEnabled());
    EXPECT_FALSE(analytics->IsAnalyticsCollectionEnabled());
    LevelData level = Level(2, Difficulty::Hard);
    session.LaunchLevel(level, 100.0f, 60.0f);
    session.CompleteLevel(level, false, LevelRewardType::NONE, 0);
    EXPECT_TRUE(Events().empty());
    // The level's own state moves on although no event was sent: ending a level does not depend on
    // analytics being enabled.
    EXPECT_TRUE(session.IsLevelEnded());
}

} // namespace
} // namespace game::testing
