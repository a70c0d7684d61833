/*
 * Sends waves of dummies through their manager to two workers and checks the whole course: the
 * timing of the wave, the place beside the worker, the annoyance on each beat, the attack sound,
 * the tickle sparks, and death and reuse. A dummy is listed by the manager and registers with its
 * worker, and both have to let go of it when it dies. Tests wait until dummies have reached their
 * target, then act by EMP, blast, swipe or beat, and read the recording hub, the workers' counters
 * and the session's controls. Dummies and sparks come from pools, so later waves also show whether
 * anything is left over from earlier lives.
 */
#include "enemies/dummy/AbstractDummy.h"
#include "enemies/dummy/DummyManager.h"
#include "enemies/dummy/DummyMk3.h"
#include "enemies/dummy/DummyTemplates.h"
#include "enemies/dummy/DummyTickleFx.h"
#include "enemies/dummy/IDummyManagerListener.h"
#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "enemies/records/common/EnemyPathResource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/JsonResourceLoader.h"
#include "tests/support/game/EnemyKindFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace game {
namespace {

/// What the manager tells the hub, in order.
struct RecordingHub : IDummyManagerListener {
    std::vector<std::string> calls;
    // Kept apart from the calls, one entry a report, so both the number of reports and the harm in
    // each can be checked.
    std::vector<float> annoyances;
    void OnEnemyAppeared(AbstractEnemy*) override { calls.push_back("appeared"); }
    void OnEnemyStillExists(AbstractEnemy*) override {}
    std::vector<int> takenBack; // the overheat each disappearance takes back
    void OnEnemyDisappeared(AbstractEnemy* enemy) override {
        calls.push_back("disappeared");
        // Read while the disappearance is being reported, since the object may be reused and its
        // total changed afterwards.
        takenBack.push_back(enemy->CumulatedOverheatPenalty());
    }
    void OnDummyKilled() override { calls.push_back("killed"); }
    void OnDummyAnnoyingOnBeat(float solidity) override { annoyances.push_back(solidity); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

/// A worker as the dummies see it: a side, a place and what it is told.
struct Worker : AbstractDummyTarget {
    // Arrivals and departures are counted separately, so a worker told twice about the same dummy
    // would show up.
    int arrivals = 0;
    int departures = 0;
    void OnFingerTap() override {}
    void OnAnnoyingDummyArrived() override { ++arrivals; }
    void OnAnnoyingDummyGone() override { ++departures; }
    engine::Vec2 GetSize() override { return {1.0f, 1.6f}; }
    // Answered by the base class and not from the counters above, so it tests the worker's own
    // list of dummies.
    bool Bothered() const { return AnyDummyHasReachedTarget(); }
};

/// A dummy manager on a site at the origin with its two workers at (-1.6, -3) and (1.6, -3), the
/// level's camera, the shipped "EnemiesConfig/Dummy" and a tempo of 120 beats per minute.
class DummyTest : public testing::EnemyKindFixture {
protected:
    // One beat lasts 60 / 120 = 0.5 s, which turns the configured gaps in beats into seconds.
    static constexpr float BPM = 120.0f;

    void SetUp() override {
        EnemyKindFixture::SetUp();
        DummyTemplates::Register();
        left = MakeWorker("Worker1", Position::LEFT, -1.6f);
        right = MakeWorker("Worker2", Position::RIGHT, 1.6f);
        manager = site->AddComponent<DummyManager>();
        // The workers have to exist before this line, and the targets and the listener are in
        // place before Init.
        manager->Targets = {engine::Handle<AbstractDummyTarget>(left),
                            engine::Handle<AbstractDummyTarget>(right)};
        manager->SetListener(&hub);
        ExpectedEnemiesInventory inventory;
        inventory.ExpectedMk1 = inventory.ExpectedMk2 = inventory.ExpectedMk3 = 9;
        manager->Init(inventory, BPM);
    }

    Worker* MakeWorker(const char* name, Position side, float x) {
        engine::GameObject* object = engine::GameObject::Create(name, &site->transform());
        object->transform().SetLocalPosition({x, -3.0f, 0.0f});
        auto* worker = object->AddComponent<Worker>();
        // The side is what matches a worker with the dummies: those from the right edge go to the
        // RIGHT worker, whatever the order of the targets.
        worker->Position = side;
        return worker;
    }

    /// The listed dummies, in the order they were sent.
    std::vector<AbstractDummy*> Dummies() const {
        // A new copy on each call. A dummy that dies leaves the manager's list and the later ones
        // move up, so tests that kill by pointer fetch the pointer first.
        std::vector<AbstractDummy*> dummies;
        for (AbstractEnemy* enemy : manager->Enemies())
            dummies.push_back(dynamic_cast<AbstractDummy*>(enemy));
        return dummies;
    }
    bool AllBeside(size_t count) const {
        const std::vector<AbstractDummy*> dummies = Dummies();
        // The exact count is checked first, because all_of is true for an empty list and would
        // otherwise succeed before a dummy was sent.
        return dummies.size() == count && std::all_of(dummies.begin(), dummies.end(),
                                                      [](AbstractDummy* d) { return d->HasReachedTarget(); });
    }
    /// Every tickle spark in the scene, shown or not.
    static std::vector<DummyTickleFx*> AllTickles() {
        // Searches from the scene's roots, with inactive objects included, so sparks are found
        // whether they hang under a dummy or wait elsewhere.
        std::vector<DummyTickleFx*> all;
        for (engine::GameObject* root :
             engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
            for (DummyTickleFx* fx : root->GetComponentsInChildren<DummyTickleFx>(true))
                all.push_back(fx);
        return all;
    }
    /// An EMP pulse where the worker stands.
    void Emp(const Worker& worker) { EmpPulse(worker.transform().position(), 3.0f); }

    RecordingHub hub;
    Worker* left = nullptr;
    Worker* right = nullptr;
    DummyManager* manager = nullptr;
};

TEST_F(DummyTest, EverySpawnPointHasAPathAndEachVersionItsWave) {
    const auto common =
        JsonResourceLoader::Instance().GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>();
    for (const EnemySpawnPointConfiguration& spawn : common.SpawnPoints) {
        const EnemyPathConfiguration* entry = manager->Configuration()->FindPath(spawn.Name);
        ASSERT_NE(entry, nullptr) << spawn.Name;
        EXPECT_FALSE(JsonResourceLoader::Instance()
                         .GetConfig<EnemyPathResource>(AbstractDummy::PATHS_FOLDER, entry->Path)
                         .Waypoints.empty())
            << entry->Path;
    }
    int version = 1;
    for (EnemyVersion v : {EnemyVersion::Mk1, EnemyVersion::Mk2, EnemyVersion::Mk3}) {
        // The manager hands out the common base type; the cast gives access to the wave's settings
        // and yields null if the record is of another kind.
        auto mk = std::dynamic_pointer_cast<const DummyMkConfiguration>(manager->GetMkConfiguration(v));
        ASSERT_NE(mk, nullptr);
        EXPECT_EQ(mk->Version, version++);
        EXPECT_GE(mk->Spawn.numberOfEnemies, 1);
        EXPECT_GT(mk->Speed, 0.0f);
    }
}

TEST_F(DummyTest, AWaveComesOnItsBeatsWithOneAlertAndStandsStackedBesideTheWorkerOnItsSide) {
    const auto mk = std::dynamic_pointer_cast<const DummyMkConfiguration>(manager->GetMk2Configuration());
    // The expected times and places below are written for three dummies with two gaps, so a
    // changed configuration stops the test here.
    ASSERT_EQ(mk->Spawn.numberOfEnemies, 3);
    ASSERT_EQ(mk->Spawn.beatsBetweenEnemies.size(), 2u);
    const float beat = 60.0f / BPM;
    const float start = engine::Time::time();
    // From beyond the right edge, at viewport x 1.2.
    manager->SendEnemiesInWave(Spawn("spawn2", {1.2f, 0.45f}), EnemyVersion::Mk2);
    std::map<AbstractDummy*, float> enabledAt;
    int alerts = 0;
    engine::GameObject* lastAlert = nullptr;
    ASSERT_TRUE(TickUntil(
        [&] {
            // The alert is polled on each frame and counted when the pointer changes, so one that
            // stays up for many frames counts once.
            if (engine::GameObject* alert = manager->AlertGameObject();
                alert != nullptr && alert != lastAlert) {
                ++alerts;
                lastAlert = alert;
            }
            // Only the first frame in which a dummy is active is noted; contains() keeps later
            // frames from overwriting it.
            for (AbstractDummy* dummy : Dummies())
                if (dummy->isActiveAndEnabled() && !enabledAt.contains(dummy))
                    enabledAt[dummy] = engine::Time::time() - start;
            return enabledAt.size() == 3;
        },
        900));
    EXPECT_EQ(alerts, 1) << "only the wave's first dummy is announced";
    const std::vector<AbstractDummy*> dummies = Dummies();
    // The gaps add up: with 1 and 2 beats configured, the dummies start 0, 0.5 and 1.5 s after the
    // first.
    const float gaps[3] = {0.0f, mk->Spawn.beatsBetweenEnemies[0] * beat,
                           (mk->Spawn.beatsBetweenEnemies[0] + mk->Spawn.beatsBetweenEnemies[1]) * beat};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(enabledAt[dummies[i]], AbstractMultiEnemyManager::ENEMY_ALERT_DELAY + gaps[i], 0.05f)
            << i;

    ASSERT_TRUE(TickUntil([&] { return AllBeside(3); }, 1200));
    const float h = dummies[0]->DummySize().y;
    const float w = dummies[0]->DummySize().x;
    // The wave stacks downwards: the first dummy stands one body height above the worker's level,
    // the second on it and the third one below. With a height of 0.5 and the worker at -3 that
    // gives -2.5, -3 and -3.5.
    const float offsets[3] = {h, 0.0f, -h};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dummies[i]->Target.Get(), right) << "the worker on the dummy's side";
        const engine::Vec3 at = dummies[i]->transform().position();
        // Two dummy widths outwards from the worker: a width of 0.4 puts them at x 2.4.
        EXPECT_NEAR(at.x, 1.6f + 2.0f * w, 1e-4f) << i;
        EXPECT_NEAR(at.y, -3.0f + offsets[i], 1e-4f) << i;
    }
    EXPECT_TRUE(manager->IsAttackSoundPlaying());
    EXPECT_EQ(right->arrivals, 3);
    EXPECT_EQ(left->arrivals, 0);

    // They follow their worker when it moves.
    right->transform().SetLocalPosition({1.6f, -1.0f, 0.0f});
    Tick();
    // The middle dummy has no vertical offset, so its height must equal the worker's new one after
    // a single frame.
    EXPECT_NEAR(dummies[1]->transform().position().y, -1.0f, 1e-4f);
}

TEST_F(DummyTest, ADummyBesideItsWorkerHarmsSolidityOnEveryBeatAndIgnoresSwipes) {
    // Viewport x -0.1 lies beyond the left edge, hence the left worker as the target.
    manager->SendEnemiesInWave(Spawn("spawn7", {-0.1f, 0.45f}), EnemyVersion::Mk1);
    ASSERT_TRUE(TickUntil([&] { return !Dummies().empty() && Dummies()[0]->HasReachedTarget(); }, 1200));
    AbstractDummy* first = Dummies()[0];
    EXPECT_EQ(first->Target.Get(), left);
    EXPECT_TRUE(left->Bothered());
    // The beats are given directly, with no frame between them, so dummies still on their way
    // cannot arrive in the meantime.
    for (int beat = 0; beat < 3; ++beat)
        manager->OnBeat();
    const float solidity = manager->Configuration()->Mk1->Damages.SolidityPointsPercentage;
    ASSERT_GE(hub.annoyances.size(), 3u) << "one report a beat from each dummy beside its worker";
    EXPECT_FLOAT_EQ(hub.annoyances.front(), solidity);

    const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(first->transform().position());
    manager->OnSwipeStarted();
    // The swipe counts as a hit and returns true, yet it leaves the dummy alive.
    EXPECT_TRUE(
        manager->HandleSwipe({{screen.x - 20.0f, screen.y}, {screen.x + 20.0f, screen.y}}, {1.0f, 0.0f}));
    EXPECT_TRUE(first->IsAlive()) << "a swipe only earns the wrong-interaction sound";
    EXPECT_EQ(hub.Count("killed"), 0);
}

TEST_F(DummyTest, TheAttackLoopStopsWhenAnEmpKillLeavesADummyTravellingAndGoesOnWhileAllTickle) {
    manager->SendEnemiesInWave(Spawn("spawn2", {1.1f, 0.45f}), EnemyVersion::Mk2);
    // Stops when the first has arrived and the second is already listed but still travelling, the
    // one moment at which the sound's rule can be told apart.
    ASSERT_TRUE(TickUntil([&] { return Dummies().size() >= 2 && Dummies()[0]->HasReachedTarget(); }, 1200));
    ASSERT_FALSE(Dummies()[1]->HasReachedTarget());
    ASSERT_TRUE(manager->IsAttackSoundPlaying());
    // Kept because the kill takes the dummy off the list, after which index 0 is another one.
    AbstractDummy* first = Dummies()[0];
    // Only the first is in reach of the pulse: the second is still on its path.
    first->OnEmpStarted();
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(manager->IsAttackSoundPlaying()) << "another dummy is still on its way";
    EXPECT_EQ(hub.Count("killed"), 1);
    EXPECT_EQ(session.controls, (std::vector<std::string>{"controlled Dummy Mk2"}));

    // Two of the wave's three are left, and both must have arrived before the pulse over the
    // worker can reach them.
    ASSERT_TRUE(TickUntil([&] { return AllBeside(2); }, 1200));
    EXPECT_TRUE(manager->IsAttackSoundPlaying()) << "the next arrival starts it again";
    Emp(*right);
    EXPECT_TRUE(Dummies().empty()) << "the pulse reached both";
    EXPECT_FALSE(manager->IsAttackSoundPlaying());
    // One kill by the direct call and two by the pulse.
    EXPECT_EQ(hub.Count("killed"), 3);
    EXPECT_FALSE(right->Bothered());
    EXPECT_TRUE(right->Dummies.empty());
    EXPECT_EQ(session.Count("controlled Dummy Mk2"), 3);
}

// The counterpart to the test before: the dummy left over is already beside its worker, so an EMP
// kill does not stop the sound.
TEST_F(DummyTest, AnEmpOnOneOfTwoTicklingDummiesLeavesTheLoopPlaying) {
    manager->SendEnemiesInWave(Spawn("spawn7", {-0.1f, 0.45f}), EnemyVersion::Mk1);
    ASSERT_TRUE(TickUntil([&] { return AllBeside(2); }, 1500));
    Dummies()[0]->OnEmpStarted();
    EXPECT_TRUE(manager->IsAttackSoundPlaying());
    EXPECT_TRUE(left->Bothered()) << "the other still tickles";
    EXPECT_EQ(left->departures, 1);
}

// An EMP kill is reported to the session as a control and a blast kill is not, though the hub
// hears of both. The second half sends the same objects again to see whether their first life left
// anything behind.
TEST_F(DummyTest, ABlastKillLetsGoOfTheWorkerAndTheListWithoutASessionReport) {
    manager->SendEnemiesInWave(Spawn("spawn7", {-0.1f, 0.45f}), EnemyVersion::Mk1);
    ASSERT_TRUE(TickUntil([&] { return AllBeside(2); }, 1500));
    // Both pointers are fetched before the first blast, since each kill shortens the list.
    AbstractDummy* first = Dummies()[0];
    AbstractDummy* second = Dummies()[1];
    first->OnHorlobombExploded();
    second->OnHorlobombExploded();
    EXPECT_TRUE(Dummies().empty());
    EXPECT_TRUE(left->Dummies.empty());
    EXPECT_FALSE(left->Bothered());
    EXPECT_EQ(left->departures, 2);
    EXPECT_FALSE(manager->IsAttackSoundPlaying()) << "no dummy is left";
    EXPECT_EQ(hub.Count("killed"), 2);
    EXPECT_TRUE(session.controls.empty());
    manager->OnBeat();
    EXPECT_TRUE(hub.annoyances.empty()) << "the dead annoy no more";
    // The dummies are dead at once but disappear later, and they have to be back in the pool
    // before the next wave can reuse them.
    TickSeconds(2.0f);
    EXPECT_EQ(hub.Count("disappeared"), 2);

    // The pool's objects come back listed, and beaten, once each.
    hub.annoyances.clear();
    manager->SendEnemiesInWave(Spawn("spawn7", {-0.1f, 0.45f}), EnemyVersion::Mk1);
    ASSERT_TRUE(TickUntil([&] { return AllBeside(2); }, 1500));
    const std::vector<AbstractDummy*> again = Dummies();
    // The pool may hand the two out in either order, so both are accepted; a third object is not.
    EXPECT_TRUE((again == std::vector<AbstractDummy*>{first, second}) ||
                (again == std::vector<AbstractDummy*>{second, first}));
    // A registration left from the first life would make this more than two, and a double entry in
    // the manager's list would do the same to the annoyances below.
    EXPECT_EQ(left->Dummies.size(), 2u);
    manager->OnBeat();
    EXPECT_EQ(hub.annoyances.size(), 2u);

    // Each life takes back only the overheat it brought.
    again[0]->OnHorlobombExploded();
    again[1]->OnHorlobombExploded();
    TickSeconds(2.0f);
    const int penalty = first->OverheatPenalty();
    // With a penalty of zero the comparison below would hold even if the totals piled up.
    ASSERT_GT(penalty, 0);
    // Two dummies with two lives each make four disappearances. With a penalty of 5 the record
    // must read 5, 5, 5, 5; a total carried into the second life would give 10 in the last two.
    EXPECT_EQ(hub.takenBack, std::vector<int>(4, penalty));
}

TEST_F(DummyTest, AMk3BelowItsWorkerTicklesTwiceTheFirstAQuarterAboveTheMidpoint) {
    // The wave's third dummy stands one body height below its worker, who is then higher than it.
    manager->SendEnemiesInWave(Spawn("spawn7", {-0.1f, 0.45f}), EnemyVersion::Mk3);
    ASSERT_TRUE(TickUntil([&] { return AllBeside(3); }, 1800));
    // Gives the sparks time to arrive, since they are not there on the frame in which they are
    // asked for.
    TickSeconds(0.5f);
    // Index 2 is the third dummy sent, the one that stands a body height below the worker's level.
    auto* third = dynamic_cast<DummyMk3*>(Dummies()[2]);
    ASSERT_NE(third, nullptr);
    const engine::Vec2 dummy = third->transform().position().xy();
    const engine::Vec2 worker = left->transform().position().xy();
    ASSERT_GT(worker.y, dummy.y);
    ASSERT_NE(worker.y - dummy.y, 1.0f);
    // The sparks are placed around the point halfway between the two: a dummy at -3.5 and a worker
    // at -3 give a midpoint at -3.25.
    const engine::Vec2 midpoint{(dummy.x + worker.x) / 2.0f, (dummy.y + worker.y) / 2.0f};
    std::vector<DummyTickleFx*> tickles = third->TickleFxList();
    ASSERT_EQ(tickles.size(), 2u);
    // The sparks ride the breathing dummy (its height scale moves by 10 %), hence the margins.
    EXPECT_NEAR(tickles[0]->transform().position().x, midpoint.x, 0.05f);
    EXPECT_NEAR(tickles[1]->transform().position().y, midpoint.y, 0.05f);
    EXPECT_NEAR(tickles[0]->transform().position().y - tickles[1]->transform().position().y, 0.25f, 0.03f)
        << "the first a quarter, not a half, above the midpoint";
    for (DummyTickleFx* fx : tickles) {
        const float angle = fx->transform().eulerAngles().z;
        // The lower bound belongs to the range and the upper one does not, so the whole degrees
        // run from 20 to 39.
        EXPECT_GE(angle, 20.0f);
        EXPECT_LT(angle, 40.0f);
        // The cast drops the fraction, so an angle such as 27.5 would no longer equal itself.
        EXPECT_EQ(angle, static_cast<float>(static_cast<int>(angle))) << "whole degrees";
    }
    // The first, level with its worker, also tickles twice, but below the midpoint (the worker is not
    // higher).
    const std::vector<DummyTickleFx*> level = Dummies()[1]->TickleFxList();
    // Index 1 is the dummy with no vertical offset, so its worker is not higher and the other
    // placement applies.
    ASSERT_EQ(level.size(), 2u);
    // Negative, because the first spark now lies half a unit under the second, where the lower
    // dummy had it a quarter above.
    EXPECT_NEAR(level[0]->transform().position().y - level[1]->transform().position().y, -0.5f, 0.06f);
}

TEST_F(DummyTest, ASparkThatArrivesAfterItsDummysDeathIsNotShown) {
    manager->SendEnemiesInWave(Spawn("spawn7", {-0.1f, 0.45f}), EnemyVersion::Mk1);
    ASSERT_TRUE(TickUntil([&] { return !Dummies().empty() && Dummies()[0]->HasReachedTarget(); }, 1500));
    // Its first tickle was asked for on this frame, of a pool that has no spark yet: it arrives later.
    AbstractDummy* dummy = Dummies()[0];
    // Called without another tick after the arrival, so the death falls between the request for
    // the spark and its delivery.
    dummy->OnEmpStarted();
    ASSERT_FALSE(dummy->IsAlive());
    // The late spark may come on a frame not known beforehand, so each of the ten is checked. It
    // may exist, but not be active with its renderer enabled.
    for (int frame = 0; frame < 10; ++frame) {
        Tick();
        for (DummyTickleFx* fx : AllTickles())
            EXPECT_FALSE(fx->gameObject().activeInHierarchy() &&
                         fx->GetComponent<engine::SpriteRenderer>()->enabled())
                << "a spark shown " << frame + 1 << " frames after the death";
    }
}

// The number of sparks in the scene must not grow from round to round: dead dummies have to give
// theirs back for later lives to use.
TEST_F(DummyTest, LaterLivesTickleWithTheSparksOfTheFirst) {
    size_t afterTheFirstLives = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        manager->SendEnemiesInWave(Spawn("spawn7", {-0.1f, 0.45f}), EnemyVersion::Mk1);
        ASSERT_TRUE(TickUntil([&] { return AllBeside(2); }, 1500));
        TickSeconds(0.5f);
        // The loop runs over a copy of the list, so the blasts can shorten the manager's own list
        // without disturbing it.
        for (AbstractDummy* dummy : Dummies())
            dummy->OnHorlobombExploded();
        // Lets the dummies and their sparks go back before the next wave asks for new ones.
        TickSeconds(2.0f);
        if (round == 0)
            afterTheFirstLives = AllTickles().size();
    }
    // Guards the comparison below, which would also hold if no spark had ever been made.
    EXPECT_GT(afterTheFirstLives, 0u);
    EXPECT_EQ(AllTickles().size(), afterTheFirstLives) << "each tickle made a new spark";
}

} // namespace
} // namespace game
