/*
 * Flies sniffers through a real SnifferManager and checks how a flight ends (swipe, crash on the
 * scaffolding, blast), how beats and an EMP affect it, and what a pooled sniffer keeps from its
 * last life. SetUp hooks a recording hub to the manager, Send brings one sniffer past its alert,
 * and the test then drives it with swipes, beats, blasts and simulated time. Results are read from
 * the sniffer, the hub's ordered calls and session.controls. Death shows at once, while
 * "disappeared" and the return to the pool need more ticks, so time is advanced between those
 * checks.
 */
#include "enemies/managers/SplineMoveManager.h"
#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "enemies/records/common/EnemyPathResource.h"
#include "enemies/sniffer/AbstractSniffer.h"
#include "enemies/sniffer/ISnifferManagerListener.h"
#include "enemies/sniffer/SnifferBody.h"
#include "enemies/sniffer/SnifferCrashOrDeathFx.h"
#include "enemies/sniffer/SnifferManager.h"
#include "enemies/sniffer/SnifferMk2.h"
#include "enemies/sniffer/SnifferMk3.h"
#include "enemies/sniffer/SnifferSwipeArrow.h"
#include "enemies/sniffer/SnifferTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/JsonResourceLoader.h"
#include "tests/support/game/EnemyKindFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

/// What the manager tells the hub, in order.
struct RecordingHub : ISnifferManagerListener {
    std::vector<std::string> calls;
    engine::Vec2 crashPosition{};
    // Both stay at -1 until a crash is reported.
    float construction = -1.0f;
    float solidity = -1.0f;
    void OnEnemyAppeared(AbstractEnemy*) override { calls.push_back("appeared"); }
    // Not recorded, so that the tests can compare the whole call list with an exact sequence.
    void OnEnemyStillExists(AbstractEnemy*) override {}
    void OnEnemyDisappeared(AbstractEnemy*) override { calls.push_back("disappeared"); }
    void OnSnifferCrashed(engine::Vec2 position, float cp, float sp) override {
        calls.push_back("crashed");
        crashPosition = position;
        construction = cp;
        solidity = sp;
    }
    void OnSnifferKilled() override { calls.push_back("killed"); }
    // Lets TickUntil poll for a call while other calls may stand around it in the list.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

/// A sniffer manager on a site at the origin, with a solid scaffolding below the paths' ends, the
/// level's camera and the shipped "EnemiesConfig/Sniffer".
class SnifferTest : public testing::EnemyKindFixture {
protected:
    void SetUp() override {
        EnemyKindFixture::SetUp();
        SnifferTemplates::Register();
        scaffolding = AddScaffolding({0.0f, -4.5f});
        manager = site->AddComponent<SnifferManager>();
        // Connected before any sniffer is sent, so the hub's list starts with the first
        // "appeared".
        manager->SetListener(&hub);
        ExpectedEnemiesInventory inventory;
        inventory.ExpectedMk1 = inventory.ExpectedMk2 = inventory.ExpectedMk3 = 4;
        manager->Init(inventory);
    }

    /// Sends one sniffer from the right edge, low (the levels' "spawn3"), and plays through its alert.
    AbstractSniffer* Send(EnemyVersion version) {
        // Viewport coordinates: x = 1.1 lies a tenth of the screen width beyond the right edge, y
        // = 0.25 a quarter of the height up. The callers check the result for null before they use
        // it.
        return SendOne<AbstractSniffer>(*manager, Spawn("spawn3", {1.1f, 0.25f}), version);
    }

    /// A swipe through the sniffer's body, as the site hands it on: screen points and a direction.
    bool Swipe(AbstractSniffer& sniffer, engine::Vec2 direction) {
        // Builds a three-point stroke centred on the body, 30 pixels to either side for a
        // direction of length 1. With the body at screen (400, 300) and direction (1, 0) the
        // points are (370, 300), (400, 300) and (430, 300). The body's current position is read on
        // each call because the sniffer moves between swipes.
        const engine::Vec3 at = sniffer.Body.Get()->transform().position();
        const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(at);
        // Each call opens a swipe of its own before it hands the points over; the arrow test makes
        // four in a row on one sniffer.
        manager->OnSwipeStarted();
        return manager->HandleSwipe({{screen.x - 30.0f * direction.x, screen.y - 30.0f * direction.y},
                                     {screen.x, screen.y},
                                     {screen.x + 30.0f * direction.x, screen.y + 30.0f * direction.y}},
                                    direction);
    }

    bool Listed(const AbstractSniffer* sniffer) const { return IsListed(*manager, sniffer); }

    RecordingHub hub;
    engine::GameObject* scaffolding = nullptr;
    SnifferManager* manager = nullptr;
};

TEST_F(SnifferTest, EverySpawnPointHasAPathThatLoadsAndEachVersionItsBlock) {
    const auto common =
        JsonResourceLoader::Instance().GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>();
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(common.SpawnPoints.empty());
    for (const EnemySpawnPointConfiguration& spawn : common.SpawnPoints) {
        const EnemyPathConfiguration* entry = manager->Configuration()->FindPath(spawn.Name);
        // Stops here on a missing entry, because the next check reads entry->Path.
        ASSERT_NE(entry, nullptr) << spawn.Name;
        EXPECT_FALSE(JsonResourceLoader::Instance()
                         .GetConfig<EnemyPathResource>(SnifferBody::PATHS_FOLDER, entry->Path)
                         .Waypoints.empty())
            << entry->Path;
    }
    // Counts 1, 2, 3 alongside Mk1, Mk2, Mk3, so two swapped configuration blocks would fail.
    int version = 1;
    for (EnemyVersion v : {EnemyVersion::Mk1, EnemyVersion::Mk2, EnemyVersion::Mk3}) {
        ASSERT_NE(manager->GetMkConfiguration(v), nullptr);
        EXPECT_EQ(manager->GetMkConfiguration(v)->Version, version++);
    }
}

TEST_F(SnifferTest, ASwipeAcrossItKillsItBeforeItCanCrash) {
    AbstractSniffer* sniffer = Send(EnemyVersion::Mk1);
    ASSERT_NE(sniffer, nullptr);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"appeared"}));
    EXPECT_EQ(sniffer->Body.Get()->GetState(), SnifferBody::State::TRAVELING);
    TickSeconds(0.5f);
    EXPECT_TRUE(Swipe(*sniffer, {1.0f, 0.0f}));
    // No tick runs between the swipe and these checks: death, removal from the list and the choice
    // of effect happen inside HandleSwipe.
    EXPECT_FALSE(sniffer->IsAlive());
    EXPECT_FALSE(Listed(sniffer)) << "a dead sniffer gets no more swipes or beats";
    EXPECT_EQ(sniffer->DeathFx()->GetFx(), "FX_sniffer_death_mk1");
    // Long enough for the death effect to end, after which the hub hears "disappeared" and the
    // object is switched off.
    TickSeconds(6.0f);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"appeared", "killed", "disappeared"}));
    EXPECT_EQ(session.controls, (std::vector<std::string>{"controlled Sniffer Mk1"}));
    EXPECT_FALSE(sniffer->gameObject().activeSelf()) << "back in its pool";
}

TEST_F(SnifferTest, ASnifferLeftAloneFallsOnTheScaffoldingAndCrashesWithItsVersionsDamages) {
    AbstractSniffer* sniffer = Send(EnemyVersion::Mk2);
    ASSERT_NE(sniffer, nullptr);
    SnifferBody* body = sniffer->Body.Get();
    // Read while it still flies, because falling raises the orders of its sprites.
    const int highest = sniffer->HighestOrderInLayer();
    // The limit makes a sniffer that stays on its path fail the test instead of looping without
    // end.
    ASSERT_TRUE(TickUntil([&] { return body->GetState() == SnifferBody::State::CRASHING; }, 600));
    EXPECT_EQ(body->Rigidbody()->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(body->Collider()->isTrigger());
    int top = 0;
    int lowestGap = 1 << 20;
    for (auto* renderer : sniffer->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        top = std::max(top, renderer->sortingOrder());
        lowestGap = std::min(lowestGap, AbstractSniffer::CRASH_ORDER_IN_LAYER - renderer->sortingOrder());
    }
    EXPECT_EQ(top, AbstractSniffer::CRASH_ORDER_IN_LAYER) << "the highest sprite lands on 1250";
    EXPECT_LT(lowestGap, AbstractSniffer::CRASH_ORDER_IN_LAYER - highest) << "the others keep their gaps";
    EXPECT_TRUE(sniffer->IsAlive()) << "alive while falling";

    ASSERT_TRUE(TickUntil([&] { return hub.Count("crashed") == 1; }, 300));
    // The reported position is the scaffolding's own, not the point where the sniffer touched it.
    EXPECT_EQ(hub.crashPosition.x, scaffolding->transform().position().x);
    EXPECT_EQ(hub.crashPosition.y, scaffolding->transform().position().y);
    // Compared with the loaded configuration, not with literals, so the test still holds when the
    // shipped damages are tuned.
    EXPECT_FLOAT_EQ(hub.construction, manager->Configuration()->Mk2->Damages.ConstructionPointsPercentage);
    EXPECT_FLOAT_EQ(hub.solidity, manager->Configuration()->Mk2->Damages.SolidityPointsPercentage);
    EXPECT_FALSE(Listed(sniffer));
    EXPECT_FALSE(sniffer->IsAlive());
    EXPECT_EQ(sniffer->DeathFx()->GetFx(), "FX_sniffer_explosion");
    EXPECT_EQ(session.controls, (std::vector<std::string>{"lost Sniffer Mk2"}));
    EXPECT_FALSE(Swipe(*sniffer, {1.0f, 0.0f})) << "a crashed sniffer is no longer swiped";

    // Time for the explosion to end. The exact list also shows that the refused swipe added no
    // "killed" and that the crash was reported once.
    TickSeconds(2.0f);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"appeared", "crashed", "disappeared"}));
}

TEST_F(SnifferTest, AnArrowSnifferOnlyDiesWhenSwipedWithinFortyFiveDegreesOfItsArrow) {
    // The cast gives null both for a failed send and for another class, so the one check below
    // covers both.
    auto* sniffer = dynamic_cast<SnifferMk2*>(Send(EnemyVersion::Mk2));
    ASSERT_NE(sniffer, nullptr);
    SnifferSwipeArrow* arrow = sniffer->Arrow.Get();
    ASSERT_NE(arrow, nullptr);
    // Fixes the arrow so that the angles of the cases are known: (0, 1) is 90 degrees off, (-1, 0)
    // is 180 and (0.6, -0.8) about 53, all outside the 45 degree limit.
    arrow->Direction = SnifferSwipeArrow::DIRECTION_RIGHT;
    // One sniffer takes the four swipes in turn, so the killing case has to stay last.
    struct Case {
        engine::Vec2 swipe;
        bool kills;
    };
    // (1, 0.9) is about 42 degrees off the arrow.
    for (const Case& c : {Case{{0.0f, 1.0f}, false}, Case{{-1.0f, 0.0f}, false}, Case{{0.6f, -0.8f}, false},
                          Case{{1.0f, 0.9f}, true}}) {
        EXPECT_TRUE(Swipe(*sniffer, c.swipe)) << "the manager counts a touched sniffer as handled";
        EXPECT_EQ(sniffer->IsAlive(), !c.kills) << c.swipe.x << ", " << c.swipe.y;
    }
    EXPECT_EQ(hub.Count("killed"), 1);
}

TEST_F(SnifferTest, AMk3ArrowTurnsOnEveryFourthBeatAndTheOldDirectionHoldsThroughTheTurn) {
    auto* sniffer = dynamic_cast<SnifferMk3*>(Send(EnemyVersion::Mk3));
    ASSERT_NE(sniffer, nullptr);
    SnifferSwipeArrow* arrow = sniffer->Arrow.Get();
    // The test assumes no starting index and counts from this one modulo 4: from 3, the next turn
    // gives 0.
    const int start = arrow->RotationIndex();
    const engine::Vec2 before = arrow->Direction;
    EXPECT_EQ(before, SnifferSwipeArrow::DirectionOf(start));
    for (int beat = 0; beat < 3; ++beat)
        manager->OnBeat();
    EXPECT_EQ(arrow->RotationIndex(), start);
    manager->OnBeat();
    EXPECT_EQ(arrow->RotationIndex(), (start + 1) % 4) << "turned on the 4th beat";
    // The transform has its new angle on the beat itself, while Direction, which decides whether a
    // swipe kills, changes later: it is still the old one after 0.5 s and the new one after 0.8 s.
    EXPECT_FLOAT_EQ(arrow->transform().localEulerAngles().z, SnifferSwipeArrow::AngleOf((start + 1) % 4));
    TickSeconds(0.5f);
    EXPECT_EQ(arrow->Direction, before) << "the old direction counts until the turn is over";
    TickSeconds(0.3f);
    EXPECT_EQ(arrow->Direction, SnifferSwipeArrow::DirectionOf((start + 1) % 4));
    // Beats 5 to 8 of the same life; the count runs on through the turn.
    for (int beat = 0; beat < 4; ++beat)
        manager->OnBeat();
    EXPECT_EQ(arrow->RotationIndex(), (start + 2) % 4) << "and again on the 8th";
}

TEST_F(SnifferTest, ABlastKillsItWithoutAKillOrACrashReport) {
    AbstractSniffer* sniffer = Send(EnemyVersion::Mk1);
    ASSERT_NE(sniffer, nullptr);
    sniffer->OnHorlobombExploded();
    // A blast is neither the player's success nor a loss: the sniffer dies and leaves the list at
    // once, but the hub hears no "killed" or "crashed" and session.controls stays empty.
    EXPECT_FALSE(sniffer->IsAlive());
    EXPECT_FALSE(Listed(sniffer));
    TickSeconds(6.0f);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"appeared", "disappeared"}));
    EXPECT_TRUE(session.controls.empty());
}

TEST_F(SnifferTest, AnEmpHalvesItsPathSpeedForThreeSecondsAfterTheLastContact) {
    AbstractSniffer* sniffer = Send(EnemyVersion::Mk1);
    ASSERT_NE(sniffer, nullptr);
    engine::SplineMove* follower = sniffer->Body.Get()->MoveManager()->Follower();
    const float speed = static_cast<float>(manager->Configuration()->Mk1->Speed.Path);
    EXPECT_FLOAT_EQ(follower->Speed(), speed);
    // A stand-alone trigger tagged "Emp", handed straight to OnBodyCollision so that the moment of
    // contact is exact and does not depend on physics.
    engine::GameObject* pulse = engine::GameObject::Create("Pulse");
    pulse->SetTag("Emp");
    auto* pulseCollider = pulse->AddComponent<engine::BoxCollider2D>();
    pulseCollider->SetIsTrigger(true);
    pulseCollider->SetSize({0.5f, 0.5f});
    sniffer->OnBodyCollision(*pulseCollider);
    EXPECT_FLOAT_EQ(follower->Speed(), speed * 0.5f);
    EXPECT_TRUE(sniffer->IsEmpFxShownOrRequested()) << "the EMP mark hangs on the body";
    // The two waits bracket the three seconds: still half speed at 2.9 s, full speed again at 3.1
    // s. A path speed of 4 would read 2, then 4.
    TickSeconds(2.9f);
    EXPECT_FLOAT_EQ(follower->Speed(), speed * 0.5f);
    TickSeconds(0.2f);
    EXPECT_FLOAT_EQ(follower->Speed(), speed);
}

TEST_F(SnifferTest, ASnifferKilledWhileFallingIsReusedFromItsPoolAsANewFlight) {
    auto* sniffer = dynamic_cast<SnifferMk3*>(Send(EnemyVersion::Mk3));
    ASSERT_NE(sniffer, nullptr);
    SnifferBody* body = sniffer->Body.Get();
    // Orders of the first flight, taken before the fall raises them; the second life must show the
    // same list.
    std::vector<int> orders;
    for (auto* renderer : sniffer->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        orders.push_back(renderer->sortingOrder());
    const int highest = sniffer->HighestOrderInLayer();
    // Leaves a count of 2 behind. If it survived the pool, the three beats of the next life would
    // reach 5 and turn the arrow on the second of them.
    for (int beat = 0; beat < 2; ++beat)
        manager->OnBeat();
    // Killed in mid-fall on purpose: the body is then dynamic, its collider solid and its sprites
    // raised, which is the state that the next life has to undo.
    ASSERT_TRUE(TickUntil([&] { return body->GetState() == SnifferBody::State::CRASHING; }, 600));
    sniffer->OnHorlobombExploded();
    TickSeconds(3.0f);
    ASSERT_FALSE(sniffer->gameObject().activeSelf());

    AbstractSniffer* again = Send(EnemyVersion::Mk3);
    // The same object comes back, so the body pointer taken in the first life can still be used
    // below.
    ASSERT_EQ(again, sniffer) << "the pool gives the same object back";
    EXPECT_EQ(body->GetState(), SnifferBody::State::TRAVELING);
    EXPECT_EQ(body->Rigidbody()->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body->Rigidbody()->gravityScale(), 0.0f);
    EXPECT_TRUE(body->Collider()->isTrigger());
    EXPECT_TRUE(body->Collider()->enabled());
    EXPECT_EQ(sniffer->BeatCount(), 0);
    EXPECT_EQ(sniffer->HighestOrderInLayer(), highest);
    std::vector<int> reused;
    for (auto* renderer : sniffer->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        reused.push_back(renderer->sortingOrder());
    EXPECT_EQ(reused, orders) << "it draws like a new sniffer";

    const int index = sniffer->Arrow.Get()->RotationIndex();
    for (int beat = 0; beat < 3; ++beat)
        manager->OnBeat();
    EXPECT_EQ(sniffer->Arrow.Get()->RotationIndex(), index) << "its own 4th beat, not the last life's";
    TickSeconds(1.0f);
    EXPECT_EQ(body->GetState(), SnifferBody::State::TRAVELING) << "it flies its path again";
    // The blast reported no crash, so a count of 1 can only come from this second life.
    ASSERT_TRUE(TickUntil([&] { return hub.Count("crashed") == 1; }, 900)) << "and falls once at its end";
    EXPECT_EQ(session.controls, (std::vector<std::string>{"lost Sniffer Mk3"}));
}

} // namespace
} // namespace game
