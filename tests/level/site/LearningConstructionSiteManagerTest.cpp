/*
 * Drives the learning site, built from its real template, with a prebuilt tower and with a ghosted
 * one, and checks the floors, points and reports that result. Init already produces state and may
 * already report, so tests that look at later reports empty the listener's call list first.
 * Construction points go in through AddWorkersConstructionPoints, ticking the engine lets them
 * take effect, and the outcome is read from the tower manager, the points holder and the listener.
 * The parameterised cases call the enemy handlers directly and compare the whole list of reports,
 * order included.
 */
#include "level/site/LearningConstructionSiteManager.h"

#include "SiteTestSupport.h"
#include "level/gauges/FillableGauge.h"
#include "level/scaffolding/ScaffoldingGaugeManager.h"
#include "level/scaffolding/ScaffoldingManager.h"
#include "level/tower/GhostedHouseManager.h"
#include "level/tower/PrebuiltHouseManager.h"
#include "level/workers/Worker.h"
#include "level/workers/WorkerManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using Type = LearningConstructionSiteManager::Type;

class LearningSiteTest : public SiteTest {
protected:
    // Stops after Init: showing the site and starting construction are left to the test, because
    // the two types differ in what is visible at this point. The session goes in before Init, the
    // same order SiteFixture::MakeSite uses.
    LearningConstructionSiteManager* MakeLearningSite(Type type) {
        root = SiteTemplates::BuildLearningConstructionSite(nullptr);
        auto* site = root->GetComponent<LearningConstructionSiteManager>();
        EXPECT_NE(site, nullptr);
        // A lookup by the base type has to find this same component. A plain
        // ConstructionSiteManager found in its place would mean other code talks to a different
        // site than the test does.
        EXPECT_EQ(root->GetComponent<ConstructionSiteManager>(), site) << "one site on the object";
        site->SetSessionManager(&session);
        site->Init(type, MakeLevelConfig(), false, SHIELD_MAX, Difficulty::Easy, &listener);
        return site;
    }
};

TEST_F(LearningSiteTest, ThePrebuiltTowerStartsWithTwoFloorsAndNeverAsksForAnother) {
    LearningConstructionSiteManager* site = MakeLearningSite(Type::PREBUILT);
    ASSERT_NE(site, nullptr);
    EXPECT_FALSE(site->CanBuildFloors());
    ASSERT_NE(dynamic_cast<PrebuiltHouseManager*>(site->GetTowerManager()), nullptr);
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 2);
    // These reports arrive during Init, since nothing has been ticked or started yet.
    EXPECT_EQ(listener.floorsBuilt, (std::vector<int>{1, 2})) << "each prebuilt floor reports itself";
    EXPECT_TRUE(site->ScaffoldingGameObject->activeSelf());
    for (Worker* worker : site->GetWorkerManager()->Workers())
        EXPECT_TRUE(worker->gameObject().activeSelf());
    // The prebuilt site opens with a half-filled floor, 120 of 240 points.
    EXPECT_EQ(Holder().GetCurrentConstructionPoints(), REQUIRED_POINTS / 2);
    EXPECT_EQ(Holder().GetLastBuiltFloor(), 2);

    site->StartConstruction();
    // Four lots of 100 on top of the first 120 would make 520 without the cap. The second lot
    // already passes 240, so the later ones show that a full floor takes nothing more.
    for (int step = 0; step < 4; ++step) {
        site->AddWorkersConstructionPoints(100);
        TickSeconds(engine, 5.0f);
    }

    EXPECT_EQ(Holder().GetCurrentConstructionPoints(), REQUIRED_POINTS) << "capped at one floor";
    FillableGauge* gauge =
        site->GetScaffoldingManager()->ScaffoldingGaugeManager->GetFloorConstructionPointsGauge();
    EXPECT_EQ(gauge->GetGaugePoints(), REQUIRED_POINTS) << "the gauge fills and stays full, never reset";
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 2);
    // The same two entries as after Init, so reaching the required points reported no third floor.
    EXPECT_EQ(listener.floorsBuilt, (std::vector<int>{1, 2}));
    EXPECT_EQ(Holder().GetLastValidatedFloor(), 0);
    EXPECT_FALSE(Holder().IsFeverMode());
}

TEST_F(LearningSiteTest, AForbiddenFloorReportChangesNothing) {
    LearningConstructionSiteManager* site = MakeLearningSite(Type::PREBUILT);
    ASSERT_NE(site, nullptr);
    // Read before the two calls below, so that any move of the scaffolding's target shows up in
    // the last check.
    const float scaffoldingY = site->GetScaffoldingManager()->GetTargetPosition().y;
    // Init has already reported floors 1 and 2, and the check for an empty list would otherwise
    // see those.
    listener.calls.clear();

    // What the prebuilt tower answers when asked to build.
    site->GetTowerManager()->BuildNewFloor(false);
    // The number 2 is already the last built floor, so the floor checks alone could pass even if
    // the report were handled. The empty call list and the unmoved scaffolding are what show that
    // it was ignored.
    site->OnNewFloorBuilt(2, {0.0f, 20.0f, 0.0f}, 0.0f, true);

    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(Holder().GetLastBuiltFloor(), 2);
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 2);
    EXPECT_FLOAT_EQ(site->GetScaffoldingManager()->GetTargetPosition().y, scaffoldingY);
}

TEST_F(LearningSiteTest, TheGhostedTowerBuildsFromThePointsLikeALevel) {
    LearningConstructionSiteManager* site = MakeLearningSite(Type::GHOSTED);
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(site->CanBuildFloors());
    ASSERT_NE(dynamic_cast<GhostedHouseManager*>(site->GetTowerManager()), nullptr);
    EXPECT_FALSE(site->ScaffoldingGameObject->activeSelf()) << "the tutorial shows the site itself";
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 0);

    // Init leaves the ghosted site's scaffolding hidden, so it is shown here before play starts,
    // in the order MakeStartedSite follows.
    site->ShowScaffoldingAndWorkers();
    site->StartConstruction();
    // Three shares of 80 make exactly 240, one floor with nothing left over for a second.
    for (int step = 0; step < 3; ++step) {
        site->AddWorkersConstructionPoints(REQUIRED_POINTS / 3);
        TickSeconds(engine, 2.0f);
    }

    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 1);
    EXPECT_EQ(listener.floorsBuilt, (std::vector<int>{1}));
}

// One enemy outcome and the reports it must cause. The list is compared as a whole, so an extra,
// missing or reordered report fails the case.
struct TrainingCase {
    const char* name;
    std::function<void(LearningConstructionSiteManager&)> report;
    std::vector<std::string> expectedCalls;
};

// TestWithParam already brings in the gtest base class, so this takes SiteFixture directly;
// SiteTest would add that base a second time.
class TrainingReportTest : public ::testing::TestWithParam<TrainingCase>, public SiteFixture {};

TEST_P(TrainingReportTest, EnemyOutcomesBecomeTrainingResults) {
    root = SiteTemplates::BuildLearningConstructionSite(nullptr);
    auto* site = root->GetComponent<LearningConstructionSiteManager>();
    ASSERT_NE(site, nullptr);
    site->SetSessionManager(&session);
    site->Init(Type::GHOSTED, MakeLevelConfig(), false, SHIELD_MAX, Difficulty::Easy, &listener);
    // Leaves only what the case itself triggers in the list.
    listener.calls.clear();

    GetParam().report(*site);

    EXPECT_EQ(listener.calls, GetParam().expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    HubReports, TrainingReportTest,
    ::testing::Values(TrainingCase{"AFailedAttackIsATrainingSuccess",
                                   [](LearningConstructionSiteManager& s) { s.OnEnemyAttackFailure(); },
                                   {"OnEnemyTrainingSuccess"}},
                      TrainingCase{"ASuccessfulAttackIsATrainingFailure",
                                   [](LearningConstructionSiteManager& s) { s.OnEnemyAttackSuccess(); },
                                   {"OnEnemyTrainingFailure"}},
                      TrainingCase{"AnAnnoyingDummyIsStillNotKilled",
                                   [](LearningConstructionSiteManager& s) { s.OnEnemyAnnoyingOnBeat(); },
                                   {"OnEnemyStillNotKilled"}},
                      TrainingCase{"DamageStillReachesTheTutorial",
                                   [](LearningConstructionSiteManager& s) {
                                       // One explosion gives two reports, the harmed solidity
                                       // first and the lost score points second.
                                       s.OnEnemyExplodedWithDamage({0.0f, 0.0f}, 0.0f, 4.0f);
                                   },
                                   {"OnSolidityHarmed", "OnEnemyShouldRemoveScorePoints"}}),
    [](const ::testing::TestParamInfo<TrainingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
