/*
 * Tests the construction site as the link between the points holder, the scaffolding gauge, the
 * tower, the workers and the enemies' hub. Step points reach the holder at once, while the gauge
 * catches up through a queued animation, and a floor is built only when that animation fills it;
 * hence most tests tick the engine before looking at gauges or floors. Enemy reports travel the
 * other way: the site takes the loss from the holder, notes it in the session and tells the
 * listener. The expected numbers follow from 240 required points a floor, a shield of 100 and
 * three floors.
 */
#include "level/site/ConstructionSiteManager.h"

#include "SiteTestSupport.h"
#include "enemies/hub/EnemiesAttacksManager.h"
#include "level/gauges/FillableGauge.h"
#include "level/scaffolding/ScaffoldingGaugeManager.h"
#include "level/scaffolding/ScaffoldingManager.h"
#include "level/tower/Floor.h"
#include "level/tower/HouseManager.h"
#include "level/tower/TowerManager.h"
#include "level/workers/Worker.h"
#include "level/workers/WorkerManager.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

/// Seconds of one step: 8 beats at 96 beats per minute.
constexpr float STEP_DURATION = 60.0f / 96.0f * 8.0f;

// Follows the chain from site to gauge without null checks, so it suits only a site that was given
// a level.
FillableGauge* FloorGauge(ConstructionSiteManager* site) {
    return site->GetScaffoldingManager()->ScaffoldingGaugeManager->GetFloorConstructionPointsGauge();
}

FillableGauge* ShieldGauge(ConstructionSiteManager* site) {
    return site->GetScaffoldingManager()->ScaffoldingGaugeManager->GetShieldProtectionPointsGauge();
}

/// Builds the three floors with steps of a third of a floor (no leftovers), then charges the shield.
void ReachFever(SiteFixture& fixture, ConstructionSiteManager* site, int protectionPoints) {
    // Nine steps of 240 / 3 = 80 points make 720, exactly three floors, so fever starts with an
    // empty shield. The two seconds after each step let the gauge finish before more points
    // arrive.
    for (int step = 0; step < 9; ++step) {
        site->AddWorkersConstructionPoints(REQUIRED_POINTS / 3);
        TickSeconds(fixture.engine, 2.0f);
    }
    // Fever is already on here, so these points charge the shield and not a floor. With 0 the step
    // is skipped and the shield stays empty.
    if (protectionPoints > 0) {
        site->AddWorkersConstructionPoints(protectionPoints);
        TickSeconds(fixture.engine, 2.0f);
    }
}

TEST_F(SiteTest, InitPlacesTheSiteAndKeepsTheScaffoldingAndWorkersHiddenUntilShown) {
    ConstructionSiteManager* site = MakeSite();
    ASSERT_NE(site, nullptr);

    EXPECT_FLOAT_EQ(site->FenceGameObject->transform().position().y, GROUND_Y + 0.2f);
    EXPECT_FLOAT_EQ(site->FenceGameObject->transform().position().x, 0.0f);
    ASSERT_NE(site->GetTowerManager(), nullptr);
    // HouseManager is a kind of TowerManager, so only the cast can tell which of the two the site
    // created.
    EXPECT_NE(dynamic_cast<HouseManager*>(site->GetTowerManager()), nullptr)
        << "a timed level builds its own tower";
    EXPECT_EQ(site->GetTowerManager()->listener, site);
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 0);
    EXPECT_EQ(site->GetLastFloorBuilt(), nullptr);
    EXPECT_EQ(Holder().GetMaxPoints(), REQUIRED_POINTS);
    EXPECT_EQ(Holder().GetFeverMaxPoints(), SHIELD_MAX);
    EXPECT_FALSE(site->ScaffoldingGameObject->activeSelf());
    const auto workers = site->GetWorkerManager()->Workers();
    ASSERT_EQ(workers.size(), 2u);
    for (Worker* worker : workers)
        EXPECT_FALSE(worker->gameObject().activeSelf());
    EXPECT_EQ(site->GetEnemiesAttacksManager()->GetListener(), site);
    // The hub and the worker manager must point at the site's own scaffolding object; a separate
    // copy would not follow it when it is shown, hidden or moved.
    EXPECT_EQ(site->GetEnemiesAttacksManager()->ScaffoldingGameObject.Get(),
              site->ScaffoldingGameObject.Get());
    EXPECT_EQ(site->GetWorkerManager()->ScaffoldingGameObject.Get(), site->ScaffoldingGameObject.Get());

    site->ShowScaffoldingAndWorkers();
    EXPECT_TRUE(site->ScaffoldingGameObject->activeSelf());
    for (Worker* worker : site->GetWorkerManager()->Workers())
        EXPECT_TRUE(worker->gameObject().activeSelf());
}

// Instantiates the template directly, so that a default PlayableConfig can be passed to Init. No
// tower results, and the calls that follow must cope with its absence: points and explosions are
// accepted, but no floor appears and no build is reported.
TEST_F(SiteTest, InitWithoutALevelLeavesAnEmptySiteThatStillAnswers) {
    const engine::Template* tmpl = engine::Templates::Instance().Find(SiteTemplates::CONSTRUCTION_SITE);
    ASSERT_NE(tmpl, nullptr);
    root = engine::Instantiate(*tmpl);
    auto* site = root->GetComponent<ConstructionSiteManager>();
    // Set before Init, so the session is already in place when the site initialises itself.
    site->SetSessionManager(&session);
    site->Init(PlayableConfig{}, false, SHIELD_MAX, Difficulty::Easy, &listener);
    EXPECT_EQ(site->GetTowerManager(), nullptr);
    site->ShowScaffoldingAndWorkers();
    site->StartConstruction();
    site->AddWorkersConstructionPoints(50);
    site->OnEnemyExplodedWithDamage({0.0f, 0.0f}, 10.0f, 1.0f);
    TickSeconds(engine, 2.0f);
    EXPECT_EQ(site->GetLastFloorBuilt(), nullptr);
    EXPECT_TRUE(listener.floorsBuilt.empty());
    EXPECT_TRUE(site->AreAllEnemiesDisabled());
}

// The counterpart of the timed level: a tower exists, yet the cast to HouseManager fails, which
// shows it is the plain kind.
TEST_F(SiteTest, EndlessLevelWithoutAHouseGetsAPlainTower) {
    ConstructionSiteManager* site = MakeSite(MakeLevelConfig(true));
    ASSERT_NE(site, nullptr);
    ASSERT_NE(site->GetTowerManager(), nullptr);
    EXPECT_EQ(dynamic_cast<HouseManager*>(site->GetTowerManager()), nullptr);
    EXPECT_TRUE(site->IsEndlessMode());
}

// Sends 100 points a step and follows the leftovers. Floor 1 takes 240 of 300 and leaves 60; floor
// 2 takes 240 of the 260 then held and leaves 20; floor 3 takes 240 of 320 and leaves 80 for the
// shield.
TEST_F(SiteTest, StepPointsBuildEachFloorWhenTheGaugeAnimationFillsIt) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    TowerManager* tower = site->GetTowerManager();
    ScaffoldingManager* scaffolding = site->GetScaffoldingManager();
    // 100 points a step: 300 after step 3 (floor 1), 500 after step 5 (floor 2), 800 after step 8
    // (floor 3, then fever with the 80 left over), the shield full after step 9.
    const std::vector<int> floorsAfterStep = {0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    int floors = 0;
    float scaffoldingY = scaffolding->GetPosition().y;
    for (size_t step = 0; step < floorsAfterStep.size(); ++step) {
        site->AddWorkersConstructionPoints(100);
        // Checked twice, straight after the points and one frame later, to show that the floor
        // waits for the gauge animation and not merely for the next frame.
        EXPECT_EQ(tower->GetCurrentFloor(), floors) << "step " << step << ": no floor before the gauge fills";
        engine.Tick(FRAME);
        EXPECT_EQ(tower->GetCurrentFloor(), floors) << "step " << step << ": the fill takes its animation";
        // The frame already ticked is subtracted so that each step lasts exactly 60 / 96 * 8 = 5
        // seconds.
        TickSeconds(engine, STEP_DURATION - FRAME);
        EXPECT_EQ(tower->GetCurrentFloor(), floorsAfterStep[step]) << "step " << step;
        const float y = scaffolding->GetPosition().y;
        // The scaffolding climbs for floors 1 and 2 only. The third floor is the last, so there is
        // nothing left to build above it and the height must not change.
        if (floorsAfterStep[step] > floors && floorsAfterStep[step] < 3)
            EXPECT_GT(y, scaffoldingY + 0.5f)
                << "the scaffolding climbs onto floor " << floorsAfterStep[step];
        else
            EXPECT_FLOAT_EQ(y, scaffoldingY) << "step " << step;
        scaffoldingY = y;
        floors = floorsAfterStep[step];
    }

    EXPECT_EQ(listener.floorsBuilt, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Holder().IsFeverMode());
    // In fever the holder keeps the last floor's points at their full 240, and only the shield's
    // points change. The 80 left over plus the next 100 would exceed the shield, so it stops at
    // 100 and later steps add nothing.
    EXPECT_EQ(Holder().GetCurrentConstructionPoints(), REQUIRED_POINTS);
    EXPECT_EQ(Holder().GetCurrentProtectionPoints(), SHIELD_MAX);
    EXPECT_EQ(ShieldGauge(site)->GetGaugePoints(), SHIELD_MAX);
    EXPECT_EQ(Holder().GetLastBuiltFloor(), 3);
    EXPECT_EQ(Holder().GetLastValidatedFloor(), 3);
    ASSERT_NE(site->GetLastFloorBuilt(), nullptr);
    EXPECT_EQ(site->GetLastFloorBuilt()->GetNumber(), 3);
    EXPECT_EQ(site->GetLastBuiltFloorTarget(), site->GetLastFloorBuilt());
    for (Worker* worker : site->GetWorkerManager()->Workers())
        EXPECT_EQ(worker->infiniteState(), Worker::State::DANCING);
}

// Walks once round the fever cycle: charge the shield, lose it together with the top floor, then
// win both back. The final list 1, 2, 3, 3 shows that a rebuilt floor is reported like a new one.
TEST_F(SiteTest, FeverPointsChargeTheShieldAndTheLostTopFloorIsBuiltAgain) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    ReachFever(*this, site, 0);
    ASSERT_TRUE(Holder().IsFeverMode());
    ASSERT_EQ(Holder().GetCurrentProtectionPoints(), 0);

    // In fever the points go to the shield and no floor is asked for.
    for (int step = 0; step < 3; ++step) {
        // Three steps of 40 make 120, which is 20 more than the shield can hold.
        site->AddWorkersConstructionPoints(40);
        TickSeconds(engine, STEP_DURATION);
    }
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 3);
    EXPECT_EQ(listener.floorsBuilt, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Holder().GetCurrentProtectionPoints(), SHIELD_MAX)
        << "points beyond the shield's room are dropped";
    EXPECT_EQ(Holder().GetLastValidatedFloor(), 3);

    // The shield breaks: the top floor goes, and filling the gauge again builds it again.
    site->OnEnemyExplodedWithDamage({0.0f, 0.0f}, 100.0f, 0.0f);
    // The hit costs 100 % of the shield's 100 and leaves exactly 0, which is enough to end fever.
    // The fever flag and the floor count change within the call, before any tick.
    EXPECT_FALSE(Holder().IsFeverMode());
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 2);
    TickSeconds(engine, 2.0f);
    // Nothing was lost beyond the shield, so the floor's 240 points are untouched and the gauge,
    // which stood at 0 during fever, is filled again.
    EXPECT_EQ(FloorGauge(site)->GetGaugePoints(), REQUIRED_POINTS)
        << "a break to exactly 0 keeps the floor full";
    // The gauge is already full, so any added points make it ask for floor 3 again. None of the 10
    // are needed for the floor, so all of them pass to the shield as leftovers.
    site->AddWorkersConstructionPoints(10);
    TickSeconds(engine, 2.0f);
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 3);
    EXPECT_EQ(listener.floorsBuilt, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_TRUE(Holder().IsFeverMode());
    EXPECT_EQ(Holder().GetCurrentProtectionPoints(), 10);
}

// A single hit has to be split between shield and floor without being counted twice. The session
// and the listener each get one entry of 70, the whole loss, and not separate entries of 50 and
// 20.
TEST_F(SiteTest, ShieldBreakTakesThePointsOnceAndTheFloorGaugeAgreesWithTheHolder) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    ReachFever(*this, site, 50);
    ASSERT_TRUE(Holder().IsFeverMode());
    ASSERT_EQ(Holder().GetCurrentProtectionPoints(), 50);

    // 70 % of the shield's 100: 50 break it, 20 come off the floor below.
    site->OnEnemyExplodedWithDamage({1.0f, 2.0f}, 70.0f, 0.0f);
    TickSeconds(engine, 3.0f);

    EXPECT_FALSE(Holder().IsFeverMode());
    EXPECT_EQ(Holder().ExceededLostProtectionPoints(), 20);
    // The shield absorbs 50 of the 70 points, so the floor below drops from 240 to 220. Holder and
    // gauge must agree on that number once the animation is over.
    EXPECT_EQ(Holder().GetCurrentConstructionPoints(), REQUIRED_POINTS - 20);
    EXPECT_EQ(FloorGauge(site)->GetGaugePoints(), Holder().GetCurrentConstructionPoints());
    EXPECT_EQ(session.lostConstructionPoints, (std::vector<int>{70}));
    EXPECT_EQ(listener.removedScorePoints, (std::vector<int>{70}));
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "OnConstructionFeverModeEnd"), 1);
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 2);
    // The end of fever also sends the workers from dancing back to work.
    for (Worker* worker : site->GetWorkerManager()->Workers())
        EXPECT_EQ(worker->infiniteState(), Worker::State::WORKING);
}

// One step's points and the measures each worker missed. Two workers with two measures each give
// four shares, so the expected result is points * (4 - missed) / 4, rounded down and held at 0 or
// above.
struct PenaltyCase {
    int points;
    int firstWorkerDisabledMeasures;
    int secondWorkerDisabledMeasures;
    // Rounding goes against the player: 99 points with one measure missed give 74.25, so 74, and 7
    // points with three missed give 1.75, so 1. Six missed measures would give a negative result,
    // and 0 is expected.
    int expectedAdded;
};

// GoogleTest finds this overload by argument lookup, so it has to stay in the namespace of
// PenaltyCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PenaltyCase& c, std::ostream* os) {
    *os << c.points << " points, " << c.firstWorkerDisabledMeasures << " + " << c.secondWorkerDisabledMeasures
        << " disabled measures";
}

// SiteFixture comes in as a second base beside TestWithParam. It has to stay outside GoogleTest's
// own Test hierarchy, since a second Test base would make the inherited members ambiguous.
class PenaltyTest : public ::testing::TestWithParam<PenaltyCase>, public SiteFixture {};

TEST_P(PenaltyTest, TheWorkersPenaltyComesOffTheStepsPointsAndNeverBelowZero) {
    const PenaltyCase& c = GetParam();
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    const auto workers = site->GetWorkerManager()->Workers();
    ASSERT_EQ(workers.size(), 2u);
    // Two measures a step: each disabled measure costs a quarter of the step.
    workers[0]->NumberOfMeasuresDisabled = c.firstWorkerDisabledMeasures;
    // Written straight into the workers, in place of enemies disabling them, so that a case can
    // set counts freely, even three for one worker in a step of two measures.
    workers[1]->NumberOfMeasuresDisabled = c.secondWorkerDisabledMeasures;

    site->AddWorkersConstructionPoints(c.points);

    // Read before any tick: the holder is updated and the penalties are cleared inside the call,
    // while the gauge still has its work queued.
    EXPECT_EQ(Holder().GetCurrentConstructionPoints(), c.expectedAdded);
    EXPECT_EQ(workers[0]->NumberOfMeasuresDisabled, 0) << "the penalty is reset";
    EXPECT_EQ(workers[1]->NumberOfMeasuresDisabled, 0);
    ScaffoldingGaugeManager* gauge = site->GetScaffoldingManager()->ScaffoldingGaugeManager.Get();
    // A step whose points are wiped out must not queue an empty animation.
    EXPECT_EQ(gauge->QueuedOperationsCount(), c.expectedAdded > 0 ? 1u : 0u);
    TickSeconds(engine, 1.0f);
    EXPECT_EQ(FloorGauge(site)->GetGaugePoints(), c.expectedAdded);
}

INSTANTIATE_TEST_SUITE_P(Steps, PenaltyTest,
                         ::testing::Values(PenaltyCase{100, 0, 0, 100}, PenaltyCase{100, 1, 0, 75},
                                           PenaltyCase{99, 1, 0, 74}, PenaltyCase{7, 3, 0, 1},
                                           PenaltyCase{100, 1, 1, 50}, PenaltyCase{100, 2, 2, 0},
                                           PenaltyCase{100, 3, 3, 0}, PenaltyCase{0, 0, 0, 0}));

enum class Face { Normal, Damages };

// One report from the hub and everything the site should do in answer: calls to the listener,
// points left, losses noted in the session and the face shown.
struct ReactionCase {
    // Becomes the suffix of the test's name, so it has to be unique and may hold only characters
    // GoogleTest accepts, such as letters and digits.
    const char* name;
    bool endless;
    // Added through a normal step before the report. It must stay below 240, or a floor would be
    // built and the check before the report would fail.
    int heldPoints;
    std::function<void(ConstructionSiteManager&)> report;
    // Compared as a whole list, so the order matters and an unexpected extra call fails the case
    // too.
    std::vector<std::string> expectedCalls;
    int expectedHeldPoints;
    // Amounts passed to the session, one entry per report. An explosion enters its full cost of 60
    // even when 30 points were held, a theft enters only the 30 it could take, and returned points
    // enter as a negative number. An empty list means the session was not told at all, which
    // differs from an entry of 0.
    std::vector<int> expectedLostStats;
    // The damage face goes with a noted loss, even a loss of 0, as in the theft from an empty
    // site. Returned points leave the normal face in place.
    Face expectedFace;
};

class ReactionTest : public ::testing::TestWithParam<ReactionCase>, public SiteFixture {};

TEST_P(ReactionTest, TheSiteAnswersTheHubsReport) {
    const ReactionCase& c = GetParam();
    ConstructionSiteManager* site = MakeStartedSite(MakeLevelConfig(c.endless));
    ASSERT_NE(site, nullptr);
    if (c.heldPoints > 0) {
        site->AddWorkersConstructionPoints(c.heldPoints);
        TickSeconds(engine, 1.0f);
    }
    ASSERT_EQ(Holder().GetCurrentConstructionPoints(), c.heldPoints);
    // Drops the calls made while the site was started and the points were added, leaving only
    // those caused by the report.
    listener.calls.clear();
    ScaffoldingManager* scaffolding = site->GetScaffoldingManager();

    c.report(*site);

    // These checks run before the clock moves, so the site has to answer within the report itself.
    EXPECT_EQ(listener.calls, c.expectedCalls);
    EXPECT_EQ(Holder().GetCurrentConstructionPoints(), c.expectedHeldPoints);
    EXPECT_EQ(session.lostConstructionPoints, c.expectedLostStats);
    EXPECT_EQ(scaffolding->GetFaceSprite(), c.expectedFace == Face::Damages
                                                ? scaffolding->DamagesFeedbackSprite
                                                : scaffolding->NormalFeedbackSprite);
    // Only the gauge needs time: it animates towards the value that the holder has had since the
    // report.
    TickSeconds(engine, 1.5f);
    EXPECT_EQ(FloorGauge(site)->GetGaugePoints(), c.expectedHeldPoints)
        << "the gauge shows what the holder holds";
}

using Calls = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    HubReports, ReactionTest,
    ::testing::Values(
        ReactionCase{"ExplosionCostingNothingStillShowsTheDamage",
                     false,
                     100,
                     [](ConstructionSiteManager& s) {
                         // A share of 0 % still goes the whole way for an explosion: score call,
                         // session entry of 0 and damage face. A patrol attack of 0 % stops after
                         // harming solidity.
                         s.OnEnemyExplodedWithDamage({1.0f, 2.0f}, 0.0f, 5.0f);
                     },
                     Calls{"OnSolidityHarmed", "OnEnemyShouldRemoveScorePoints"},
                     100,
                     {0},
                     Face::Damages},
        ReactionCase{"ExplosionTakesAShareOfTheFloor",
                     false,
                     100,
                     [](ConstructionSiteManager& s) {
                         // The share is taken from the 240 points a floor needs, not from the 100
                         // held: 25 % is 60, which leaves 40. OnSolidityHarmed is called even with
                         // a solidity value of 0.
                         s.OnEnemyExplodedWithDamage({1.0f, 2.0f}, 25.0f, 0.0f);
                     },
                     Calls{"OnSolidityHarmed", "OnEnemyShouldRemoveScorePoints"},
                     40,
                     {60},
                     Face::Damages},
        ReactionCase{"ExplosionIsNotCappedAtThePointsHeld",
                     false,
                     30,
                     [](ConstructionSiteManager& s) {
                         // The same 60 points as above against 30 held: the holder stops at 0, but
                         // the full 60 is still noted as lost.
                         s.OnEnemyExplodedWithDamage({1.0f, 2.0f}, 25.0f, 0.0f);
                     },
                     Calls{"OnSolidityHarmed", "OnEnemyShouldRemoveScorePoints"},
                     0,
                     {60},
                     Face::Damages},
        ReactionCase{"PatrolAttackCostingNothingOnlyHarmsSolidity",
                     false,
                     100,
                     [](ConstructionSiteManager& s) { s.OnPatrolerEnemyAttack(0.0f, 3.0f); },
                     Calls{"OnSolidityHarmed"},
                     100,
                     {},
                     Face::Normal},
        ReactionCase{"PatrolAttack",
                     false,
                     100,
                     [](ConstructionSiteManager& s) { s.OnPatrolerEnemyAttack(10.0f, 3.0f); },
                     Calls{"OnSolidityHarmed", "OnEnemyShouldRemoveScorePoints"},
                     76,
                     {24},
                     Face::Damages},
        ReactionCase{"TheftFromAnEmptySiteStealsNothing",
                     false,
                     0,
                     [](ConstructionSiteManager& s) { s.OnEnemyStealing(nullptr, 50.0f, 2.0f, true); },
                     Calls{"OnSolidityHarmed"},
                     0,
                     {0},
                     Face::Damages},
        ReactionCase{"Theft",
                     false,
                     100,
                     [](ConstructionSiteManager& s) { s.OnEnemyStealing(nullptr, 25.0f, 0.0f, false); },
                     Calls{"OnSolidityHarmed", "OnEnemyShouldStealScorePoints"},
                     40,
                     {60},
                     Face::Damages},
        ReactionCase{"TheftIsCappedAtThePointsHeld",
                     false,
                     30,
                     [](ConstructionSiteManager& s) { s.OnEnemyStealing(nullptr, 25.0f, 0.0f, false); },
                     Calls{"OnSolidityHarmed", "OnEnemyShouldStealScorePoints"},
                     0,
                     {30},
                     Face::Damages},
        ReactionCase{"StolenPointsComeBack",
                     false,
                     100,
                     [](ConstructionSiteManager& s) { s.OnRetrievingStolenPoints(30, 45); },
                     Calls{"OnScoreShouldBeIncreased"},
                     130,
                     {-30},
                     Face::Normal},
        ReactionCase{"OverheatIsIgnoredInATimedLevel",
                     false,
                     100,
                     [](ConstructionSiteManager& s) {
                         // Both directions are dropped in a timed level. The next case sends the
                         // same two reports to an endless level, where they reach the listener.
                         s.OnOverheatShouldIncrease(5);
                         s.OnOverheatShouldDecrease(3);
                     },
                     Calls{},
                     100,
                     {},
                     Face::Normal},
        ReactionCase{"OverheatReachesAnEndlessLevel",
                     true,
                     100,
                     [](ConstructionSiteManager& s) {
                         // Same values as in the timed case, so the kind of level is the only
                         // thing that can explain the different result.
                         s.OnOverheatShouldIncrease(5);
                         s.OnOverheatShouldDecrease(3);
                     },
                     Calls{"OnOverheatShouldIncrease", "OnOverheatShouldDecrease"},
                     100,
                     {},
                     Face::Normal},
        ReactionCase{"TrainingReportsMeanNothingInALevel",
                     false,
                     100,
                     [](ConstructionSiteManager& s) {
                         // The site has to accept these three reports, but none may reach the
                         // listener, change the points or touch the face.
                         s.OnEnemyAttackSuccess();
                         s.OnEnemyAttackFailure();
                         s.OnEnemyAnnoyingOnBeat();
                     },
                     Calls{},
                     100,
                     {},
                     Face::Normal},
        ReactionCase{"DummyOnBeatHarmsSolidity",
                     false,
                     100,
                     [](ConstructionSiteManager& s) { s.OnSolidityHarmed(1.5f); },
                     Calls{"OnSolidityHarmed"},
                     100,
                     {},
                     Face::Normal},
        ReactionCase{"SaboteurAndMusicReportsArePassedOn",
                     false,
                     100,
                     [](ConstructionSiteManager& s) {
                         // Three unrelated reports are sent in one case; the expected list checks
                         // that each is passed on once and in the order it came in.
                         s.OnSoundEffectRequested(SoundEffect{}, 2.0f);
                         s.OnSaboteurDying({1.0f, 1.0f});
                         s.OnSaboteurRanAway();
                     },
                     Calls{"OnSoundEffectRequested", "OnSaboteurDying", "OnSaboteurRanAway"},
                     100,
                     {},
                     Face::Normal}),
    [](const ::testing::TestParamInfo<ReactionCase>& info) { return std::string(info.param.name); });

// The thief gets 10 % of the 240 points a floor needs, which is 24, and not 10 % of the 200 held,
// which would be 20. The same 24 must leave the holder and appear in the score report.
TEST_F(SiteTest, StolenPointsGoToTheThiefAndTheScoreReportCarriesThem) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    site->AddWorkersConstructionPoints(200);
    TickSeconds(engine, 1.0f);
    site->OnEnemyStealing(nullptr, 10.0f, 0.0f, false);
    EXPECT_EQ(listener.stolenScorePoints, (std::vector<int>{24}));
    EXPECT_EQ(Holder().GetCurrentConstructionPoints(), 176);
}

// In fever the share refers to the shield's maximum: 30 % of 100 takes 30 from the 80 charged and
// leaves 50. Since the shield does not reach 0, fever and the top floor both stay.
TEST_F(SiteTest, DamageInFeverHitsTheShieldAndKeepsTheFever) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    ReachFever(*this, site, 80);
    ASSERT_TRUE(Holder().IsFeverMode());
    site->OnPatrolerEnemyAttack(30.0f, 0.0f);
    TickSeconds(engine, 2.0f);
    EXPECT_TRUE(Holder().IsFeverMode());
    EXPECT_EQ(Holder().GetCurrentProtectionPoints(), 50);
    EXPECT_EQ(ShieldGauge(site)->GetGaugePoints(), 50);
    EXPECT_EQ(FloorGauge(site)->GetGaugePoints(), 0) << "the floor gauge was reset after the last floor";
    EXPECT_EQ(site->GetTowerManager()->GetCurrentFloor(), 3);
}

// Stopping a won level shuts down the enemies but leaves the tower enabled and still reporting to
// the site, unlike DisableSite. Leaving is a separate step that waits for the workers.
TEST_F(SiteTest, TheEndOfAWonLevelLeavesTheSiteOnceTheWorkersAreGone) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    site->StopConstruction(true);
    EXPECT_FALSE(site->GetEnemiesAttacksManager()->enabled());
    EXPECT_TRUE(site->AreAllEnemiesDisabled());
    EXPECT_EQ(site->GetTowerManager()->listener, site) << "the level keeps its tower";
    EXPECT_TRUE(site->GetTowerManager()->enabled());

    site->RemoveFence();
    EXPECT_FALSE(site->FenceGameObject->activeSelf());
    int callbacks = 0;
    // The callback may not run inside this call. It is due between 0.3 and 0.8 seconds later, by
    // which time the worker manager is off and the scaffolding hidden.
    site->CleanAndLeaveConstruction([&callbacks] { ++callbacks; });
    EXPECT_EQ(callbacks, 0);
    TickSeconds(engine, 0.3f);
    EXPECT_EQ(callbacks, 0);
    TickSeconds(engine, 0.5f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(site->GetWorkerManager()->enabled());
    EXPECT_FALSE(site->ScaffoldingGameObject->activeSelf());
    // Another second of ticking shows that the callback is not repeated.
    TickSeconds(engine, 1.0f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SiteTest, LeavingWithoutWorkersCallsBackAtOnce) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    // With the worker manager disabled there is no departure to wait for, so the callback must run
    // inside the call, without a tick.
    site->GetWorkerManager()->SetEnabled(false);
    int callbacks = 0;
    site->CleanAndLeaveConstruction([&callbacks] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SiteTest, DisablingTheSiteStopsTheTowerAndForgetsIt) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    site->DisableSite();
    EXPECT_FALSE(site->enabled());
    EXPECT_FALSE(site->GetTowerManager()->enabled());
    // The tower can still be reached through the site, but it no longer reports back, so a late
    // floor could not come through to the site.
    EXPECT_EQ(site->GetTowerManager()->listener, nullptr);
    EXPECT_FALSE(site->GetEnemiesAttacksManager()->enabled());
    EXPECT_TRUE(site->AreAllEnemiesDisabled());
    // Points still arriving after the end build nothing.
    site->AddWorkersConstructionPoints(REQUIRED_POINTS);
    // The 240 points sent would normally fill a whole floor, and two seconds are enough for the
    // gauge, so the empty list is not just a matter of timing.
    TickSeconds(engine, 2.0f);
    EXPECT_TRUE(listener.floorsBuilt.empty());
}

// Looks at the site just after the start: the hub holds the same worker objects in the same order
// as the worker manager, listens to its enemies and has no off-beat enemy yet.
TEST_F(SiteTest, StartingTheConstructionHandsTheWorkersToTheHub) {
    ConstructionSiteManager* site = MakeStartedSite();
    ASSERT_NE(site, nullptr);
    const auto targets = site->GetEnemiesAttacksManager()->GetDummyTargets();
    const auto workers = site->GetWorkerManager()->Workers();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], workers[0]);
    EXPECT_EQ(targets[1], workers[1]);
    EXPECT_TRUE(site->GetEnemiesAttacksManager()->IsListeningToEnemies());
    for (Worker* worker : workers)
        EXPECT_EQ(worker->infiniteState(), Worker::State::WORKING);
    EXPECT_FALSE(site->HasOffBeatEneny());
}

} // namespace
} // namespace game::testing
