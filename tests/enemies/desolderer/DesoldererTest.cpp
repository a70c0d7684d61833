/*
 * Sends desolderers through their manager and checks one life from arrival to reuse: the shield's
 * layers, taps, swipes, blasts, speed, strikes and the return to the pool. Tests drive a
 * desolderer with EMP pulses, direct calls and simulated time, then read the outcome from the
 * recording hub, the session's controls and the desolderer's own parts. Contact with the
 * scaffolding carries the attack: the first readies the weapon, and a later one starts a wind-up
 * whose strike reaches the hub after ATTACK_DELAY. Objects are pooled, so several tests leave a
 * life damaged or cut short and check that the next one starts clean.
 */
#include "enemies/desolderer/AbstractDesolderer.h"
#include "enemies/desolderer/DesoldererAnimation.h"
#include "enemies/desolderer/DesoldererAttack.h"
#include "enemies/desolderer/DesoldererBody.h"
#include "enemies/desolderer/DesoldererManager.h"
#include "enemies/desolderer/DesoldererShield.h"
#include "enemies/desolderer/DesoldererTemplates.h"
#include "enemies/desolderer/IDesoldererAttackListener.h"
#include "enemies/desolderer/IDesoldererManagerListener.h"
#include "enemies/effects/EnemyShieldFx.h"
#include "enemies/managers/SplineMoveManager.h"
#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "enemies/records/common/EnemyPathResource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/JsonResourceLoader.h"
#include "tests/support/game/EnemyKindFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

/// What the manager tells the hub, in order.
struct RecordingHub : IDesoldererManagerListener {
    std::vector<std::string> calls;
    // Both start at -1, so an attack that was never reported cannot pass for one that cost zero.
    float construction = -1.0f;
    float solidity = -1.0f;
    void OnEnemyAppeared(AbstractEnemy*) override { calls.push_back("appeared"); }
    // Left out of the record, so that it cannot land behind "disappeared" where a test looks at
    // the last call.
    void OnEnemyStillExists(AbstractEnemy*) override {}
    void OnEnemyDisappeared(AbstractEnemy*) override { calls.push_back("disappeared"); }
    // Only the latest percentages are kept; the number of attacks comes from the recorded names.
    void OnDesoldererAttack(float cp, float sp) override {
        calls.push_back("attack");
        construction = cp;
        solidity = sp;
    }
    void OnDesoldererKilled() override { calls.push_back("killed"); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

/// A desolderer manager on a site at the origin, with the scaffolding's collider across the middle of
/// the screen (where every patrol crosses it), the level's camera and the shipped kind file.
class DesoldererTest : public testing::EnemyKindFixture {
protected:
    void SetUp() override {
        EnemyKindFixture::SetUp();
        DesoldererTemplates::Register();
        scaffolding = AddScaffolding({0.0f, -1.0f});
        manager = site->AddComponent<DesoldererManager>();
        // The listener is in place before Init, so nothing the manager reports from then on is
        // missed.
        manager->SetListener(&hub);
        ExpectedEnemiesInventory inventory;
        // The chained assignment announces four of each version, while the tests keep just one
        // desolderer in play at a time.
        inventory.ExpectedMk1 = inventory.ExpectedMk2 = inventory.ExpectedMk3 = 4;
        manager->Init(inventory);
    }

    /// Sends one desolderer from the right edge and plays through its alert.
    AbstractDesolderer* Send(EnemyVersion version) {
        // Viewport x runs from 0 to 1 across the screen, so 1.1 lies just beyond the right edge.
        // Callers assert that the result is not null before they use it.
        return SendOne<AbstractDesolderer>(*manager, Spawn("spawn2", {1.1f, 0.45f}), version);
    }

    /// An EMP pulse over the desolderer's body.
    void Emp(AbstractDesolderer& desolderer) { EmpPulse(desolderer.Body()->transform().position(), 2.0f); }

    bool Listed(const AbstractDesolderer* desolderer) const { return IsListed(*manager, desolderer); }

    RecordingHub hub;
    DesoldererManager* manager = nullptr;
    engine::GameObject* scaffolding = nullptr;
};

/// Counts the touches an attack detector reports.
struct CountingDetectorListener : IDesoldererAttackListener {
    int touches = 0;
    void OnAttackTargetTouched() override { ++touches; }
};

TEST_F(DesoldererTest, EverySpawnPointHasAPatrolAndEachVersionItsShield) {
    const auto common =
        JsonResourceLoader::Instance().GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>();
    // The names come from the common configuration, so a spawn point added there without a
    // desolderer path fails here.
    for (const EnemySpawnPointConfiguration& spawn : common.SpawnPoints) {
        const EnemyPathConfiguration* entry = manager->Configuration()->FindPath(spawn.Name);
        ASSERT_NE(entry, nullptr) << spawn.Name;
        const auto path = JsonResourceLoader::Instance().GetConfig<EnemyPathResource>(
            DesoldererBody::PATHS_FOLDER, entry->Path);
        // The start index must point into the path: with 5 waypoints 4 is the highest that passes.
        // A negative index becomes a huge size_t and fails as well. Passing also means the path is
        // not empty, which front() and back() below rely on.
        ASSERT_GT(path.Waypoints.size(), static_cast<size_t>(entry->StartPointIndex)) << entry->Path;
        EXPECT_EQ(path.Waypoints.front(), path.Waypoints.back()) << entry->Path << " goes round";
    }
    // Counts along with the list, so Mk1 must carry version 1, Mk2 version 2 and Mk3 version 3.
    int version = 1;
    for (EnemyVersion v : {EnemyVersion::Mk1, EnemyVersion::Mk2, EnemyVersion::Mk3}) {
        ASSERT_NE(manager->GetMkConfiguration(v), nullptr);
        EXPECT_EQ(manager->GetMkConfiguration(v)->Version, version++);
    }
}

// The layer count goes 3, 2, 1, broken, with a harmless tap before each pulse. That shows the
// tap's effect depends on whether a shield stands and not on how many layers have gone.
TEST_F(DesoldererTest, EachEmpBreaksOneLayerAndOnlyTheBareDesoldererDiesByATap) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk3);
    ASSERT_NE(desolderer, nullptr);
    DesoldererShield* shield = desolderer->Shield();
    ASSERT_EQ(shield->GetShieldFx()->GetMkVersion(), 3) << "Mk3 comes with three layers";
    for (int layer = 3; layer >= 1; --layer) {
        desolderer->OnFingerTap();
        EXPECT_TRUE(desolderer->IsAlive()) << "a tap on a standing shield only rings it";
        EXPECT_FALSE(desolderer->IsDamagedByTap());
        EXPECT_TRUE(desolderer->HasShield());
        Emp(*desolderer);
        // The last pulse leaves no layer to count; that case is checked through IsBroken after the
        // loop.
        if (layer > 1) {
            EXPECT_EQ(shield->GetShieldFx()->GetMkVersion(), layer - 1);
        }
        TickSeconds(3.5f); // the EMP's effect runs out before the next contact
    }
    EXPECT_TRUE(shield->IsBroken());
    EXPECT_FALSE(desolderer->HasShield());
    EXPECT_TRUE(desolderer->IsDamagedByTap());
    EXPECT_EQ(hub.Count("killed"), 0);
    // Breaking layers is not yet a success for the session: the control is reported with the kill
    // and not before.
    EXPECT_TRUE(session.controls.empty());

    // The loop tapped the desolderer itself and this tap goes to its body, so both ways in are
    // exercised.
    desolderer->Body()->OnFingerTap();
    EXPECT_FALSE(desolderer->IsAlive());
    EXPECT_FALSE(Listed(desolderer));
    EXPECT_EQ(hub.Count("killed"), 1);
    EXPECT_EQ(session.controls, (std::vector<std::string>{"controlled Desolderer Mk3"}));
    // The disappearance follows the kill with a delay, so time has to pass before it can be the
    // last call.
    TickSeconds(2.0f);
    EXPECT_EQ(hub.calls.back(), "disappeared");
}

TEST_F(DesoldererTest, AnEmpOnABareDesoldererHalvesItsSpeedUntilItRunsOut) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk1);
    ASSERT_NE(desolderer, nullptr);
    // This pulse only removes the Mk1's single layer. Its effect has to run out before the second
    // pulse, which is the one that meets a bare body.
    Emp(*desolderer);
    ASSERT_TRUE(desolderer->Shield()->IsBroken());
    TickSeconds(3.5f);
    engine::SplineMove* follower = desolderer->Body()->MoveManager()->Follower();
    const float speed = manager->Configuration()->Mk1->Speed;
    // The normal speed is checked first, so the halving below is measured against a follower known
    // to be undisturbed.
    EXPECT_FLOAT_EQ(follower->Speed(), speed);
    Emp(*desolderer);
    EXPECT_TRUE(desolderer->IsAlive()) << "an EMP does not kill a bare desolderer";
    // The factor applies to the configured speed, so a Mk1 set to 2 would move at 1 until the
    // effect ends.
    EXPECT_FLOAT_EQ(follower->Speed(), speed * 0.5f);
    TickSeconds(3.2f);
    EXPECT_FLOAT_EQ(follower->Speed(), speed);
}

TEST_F(DesoldererTest, ItsApproachAndPatrolRunAtItsVersionsSpeedOnTheScreen) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk1);
    ASSERT_NE(desolderer, nullptr);
    const engine::Transform& body = desolderer->Body()->transform();
    const float speed = manager->Configuration()->Mk1->Speed;
    // From its spawn point at depth 0 onto its patrol, whatever depth that lies at.
    engine::Vec2 previous = body.position().xy();
    // Adds up the screen distance covered in each frame. Depth is left out, so a follower that
    // spent part of its speed on moving in depth would come out too slow.
    float length = 0.0f;
    // The cast drops a partial frame, which is why the check divides by frames * FRAME and not by
    // 4 seconds.
    const int frames = static_cast<int>(4.0f / FRAME);
    for (int i = 0; i < frames; ++i) {
        Tick();
        const engine::Vec2 here = body.position().xy();
        length += engine::Vec2::Distance(previous, here);
        previous = here;
    }
    // The straight steps between frames cut the path's corners a little, hence a margin of 3 % and
    // not an exact comparison.
    EXPECT_NEAR(length / (static_cast<float>(frames) * FRAME), speed, 0.03f * speed);
}

// The repair takes one beat more than BeatsNeededToFix: with 4 configured, the shield is still
// down after beats 1 to 4 and works again on the fifth.
TEST_F(DesoldererTest, ABrokenFixableShieldComesBackWithOneLayerAfterItsBeats) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk3);
    ASSERT_NE(desolderer, nullptr);
    const int needed = manager->Configuration()->Mk3->Shield.BeatsNeededToFix;
    ASSERT_TRUE(manager->Configuration()->Mk3->Shield.IsFixable);
    // One pulse for each of the three layers, with a pause so that a pulse does not fall into the
    // effect of the one before.
    for (int layer = 0; layer < 3; ++layer) {
        Emp(*desolderer);
        TickSeconds(3.5f);
    }
    ASSERT_TRUE(desolderer->IsDamagedByTap());
    for (int beat = 1; beat <= needed; ++beat) {
        manager->OnBeat();
        EXPECT_TRUE(desolderer->IsDamagedByTap()) << "tappable after beat " << beat;
    }
    manager->OnBeat();
    EXPECT_FALSE(desolderer->IsDamagedByTap()) << "protected again after " << needed + 1 << " beats";
    EXPECT_TRUE(desolderer->Shield()->IsWorking());
    // One beat earlier this tap would have met a bare desolderer; now the shield takes it.
    desolderer->OnFingerTap();
    EXPECT_TRUE(desolderer->IsAlive());
}

/// How many parts of a desolderer's shield a player sees: drawn and not faded out.
int SeenShieldParts(const AbstractDesolderer& desolderer) {
    int seen = 0;
    // The argument true brings in inactive children as well, so hidden parts are judged by the
    // test below and not skipped by the search. An alpha of 0.05 or less counts as faded out.
    for (const engine::SpriteRenderer* part :
         desolderer.Shield()->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (part->isDrawableShown() && part->color().a > 0.05f)
            ++seen;
    return seen;
}

// One row of the look test: how a Mk3's shield is worn down, and what must be left to see.
struct ShieldLookCase {
    const char* name;
    /// EMP contacts on a Mk3, each followed by the end of its effect.
    int breaks;
    /// Then regenerated on the beat and broken once more.
    bool regeneratedAndBrokenAgain;
    /// The bubble while its sprite is not faded, and one ring per layer left.
    int seenParts;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ShieldLookCase& c, std::ostream* out) {
    *out << c.name;
}

// DesoldererTest already derives from the GoogleTest base, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class DesoldererShieldLookTest : public DesoldererTest,
                                 public ::testing::WithParamInterface<ShieldLookCase> {};

TEST_P(DesoldererShieldLookTest, TheLayersLeftStaySeenAndABrokenShieldShowsNothing) {
    const ShieldLookCase& c = GetParam();
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk3);
    ASSERT_NE(desolderer, nullptr);
    ASSERT_TRUE(manager->Configuration()->Mk3->Shield.IsFixable) << "its sprite fades at every break";
    for (int i = 0; i < c.breaks; ++i) {
        Emp(*desolderer);
        TickSeconds(3.5f);
    }
    if (c.regeneratedAndBrokenAgain) {
        // The <= sends BeatsNeededToFix + 1 beats, the number after which the shield is back.
        for (int beat = 0; beat <= manager->Configuration()->Mk3->Shield.BeatsNeededToFix; ++beat)
            manager->OnBeat();
        ASSERT_TRUE(desolderer->Shield()->IsWorking());
        // Gives a fade of the bubble time to finish, so the count is not taken halfway through it.
        TickSeconds(1.0f);
        EXPECT_EQ(SeenShieldParts(*desolderer), 1) << "a regenerated shield is its bubble";
        // A single pulse is enough this time, because the regenerated shield has one layer and not
        // three.
        Emp(*desolderer);
        TickSeconds(3.5f);
        ASSERT_TRUE(desolderer->Shield()->IsBroken());
    }
    EXPECT_EQ(SeenShieldParts(*desolderer), c.seenParts);
    // What is drawn and what the rules say must agree: the desolderer has a shield exactly when
    // some part of it is seen.
    EXPECT_EQ(desolderer->HasShield(), c.seenParts > 0);
}

// Whole shows 4 parts, the bubble and three rings. The first break fades the bubble and takes a
// ring, which leaves 2, then 1, then 0. The case names double as test name suffixes, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Mk3, DesoldererShieldLookTest,
    ::testing::Values(ShieldLookCase{"Whole", 0, false, 4}, ShieldLookCase{"TwoLayersLeft", 1, false, 2},
                      ShieldLookCase{"OneLayerLeft", 2, false, 1}, ShieldLookCase{"Broken", 3, false, 0},
                      ShieldLookCase{"RegeneratedAndBrokenAgain", 3, true, 0}),
    [](const ::testing::TestParamInfo<ShieldLookCase>& info) { return info.param.name; });

TEST_F(DesoldererTest, TheFirstScaffoldingCrossingArmsItAndEveryLaterOneIsAnAttack) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk2);
    ASSERT_NE(desolderer, nullptr);
    DesoldererBody* body = desolderer->Body();
    // The number is a limit in frames and not a fixed wait: TickUntil returns as soon as the
    // condition holds.
    ASSERT_TRUE(TickUntil([&] { return body->GetState() == DesoldererBody::State::WEAPON_READY; }, 1200));
    EXPECT_EQ(hub.Count("attack"), 0) << "the first touch only readies the weapon";
    // Waiting for a second report shows that the weapon stays armed after a strike and needs no
    // readying touch in between.
    ASSERT_TRUE(TickUntil([&] { return hub.Count("attack") == 2; }, 1800));
    EXPECT_FLOAT_EQ(hub.construction, manager->Configuration()->Mk2->Damages.ConstructionPointsPercentage);
    EXPECT_FLOAT_EQ(hub.solidity, manager->Configuration()->Mk2->Damages.SolidityPointsPercentage);
    EXPECT_TRUE(desolderer->IsAlive());
}

// The three deaths share one fixture and one hub, so each case compares with the attack count it
// started from. All of them fall between the touch that starts the wind-up and the moment its
// strike is due.
TEST_F(DesoldererTest, ADesoldererKilledDuringItsWindUpStrikesNothing) {
    enum class Death { BLASTED, TAPPED, DROPPED };
    struct Case {
        const char* name;
        Death death;
    };
    const Case cases[] = {
        {"blasted", Death::BLASTED}, {"tapped bare", Death::TAPPED}, {"dropped", Death::DROPPED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AbstractDesolderer* desolderer = Send(EnemyVersion::Mk1);
        ASSERT_NE(desolderer, nullptr);
        DesoldererBody* body = desolderer->Body();
        // A tap kills only a bare desolderer, so this case first loses its single layer. The
        // others keep their shields, which a blast or a drop does not have to break.
        if (c.death == Death::TAPPED) {
            Emp(*desolderer);
            ASSERT_TRUE(desolderer->IsDamagedByTap());
        }
        ASSERT_TRUE(TickUntil([&] { return body->GetState() == DesoldererBody::State::WEAPON_READY; }, 1200));
        // Taken after arming and before the touch, so strikes from the earlier cases do not count.
        const int attacks = hub.Count("attack");
        // Its attack animation has started; the strike is due 0.2 s later.
        body->OnAttackTargetTouched();
        // Stops halfway, 0.1 s into a wind-up of 0.2 s, so the death comes before the strike.
        TickSeconds(DesoldererBody::ATTACK_DELAY / 2.0f);
        switch (c.death) {
        case Death::BLASTED:
            body->OnHorlobombExploded();
            break;
        case Death::TAPPED:
            desolderer->OnFingerTap();
            break;
        case Death::DROPPED:
            // Switching the object off is no kill: the desolderer may still call itself alive.
            desolderer->gameObject().SetActive(false);
            break;
        }
        // Because of the dropped case either sign of the end will do, dead or inactive; only alive
        // and active together is wrong.
        ASSERT_FALSE(desolderer->IsAlive() && desolderer->gameObject().activeSelf());
        // With the half already passed this makes 0.3 s since the touch, beyond the 0.2 s at which
        // the strike was due.
        TickSeconds(DesoldererBody::ATTACK_DELAY);
        EXPECT_EQ(hub.Count("attack"), attacks) << "the site loses nothing";
        EXPECT_FALSE(body->Attack()->IsShownAway()) << "no strike shows beside the death";
        TickSeconds(2.0f);
        // Takes the object out of play before the next case, so that a leftover desolderer cannot
        // add attacks to its count.
        desolderer->gameObject().SetActive(false);
    }
}

TEST_F(DesoldererTest, ASwipeOnlyRingsTheShieldAndABlastKillsItWithAReport) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk2);
    ASSERT_NE(desolderer, nullptr);
    // Swipes are given in screen coordinates, so the body's world position is converted before the
    // line is drawn through it.
    const engine::Vec3 screen =
        ViewportUtils::GetWorldToScreenPoint(desolderer->Body()->transform().position());
    manager->OnSwipeStarted();
    // The line runs from 20 left of the body to 20 right of it. The result is true although no
    // harm is done: true stands for a hit, not for a kill.
    EXPECT_TRUE(
        manager->HandleSwipe({{screen.x - 20.0f, screen.y}, {screen.x + 20.0f, screen.y}}, {1.0f, 0.0f}));
    EXPECT_TRUE(desolderer->IsAlive());
    // The shield has not been broken by this point, so the blast kills straight through it.
    desolderer->Body()->OnHorlobombExploded();
    EXPECT_FALSE(desolderer->IsAlive());
    EXPECT_EQ(hub.Count("killed"), 1);
    EXPECT_EQ(session.controls, (std::vector<std::string>{"controlled Desolderer Mk2"}));
}

TEST_F(DesoldererTest, AReusedDesoldererStartsWholeAndTurnedOnlyOnce) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk2);
    ASSERT_NE(desolderer, nullptr);
    DesoldererAnimation* animation = desolderer->Body()->Animation();
    // An angle set by hand makes the turn visible. Were it added again on each activation, the
    // reused body would stand a further 15 degrees round from the value kept in "turned".
    animation->RotationAngle = 15.0f;
    // Off and on again starts a life with the new angle, and the rotation read after it is the
    // reference for the reuse below.
    desolderer->gameObject().SetActive(false);
    desolderer->gameObject().SetActive(true);
    const float turned = desolderer->Body()->transform().localEulerAngles().z;
    // One of the two layers goes before the blast, so the object returns to the pool damaged and
    // the full shield later on has to come from a reset.
    Emp(*desolderer);
    desolderer->OnHorlobombExploded();
    TickSeconds(3.0f);
    // Inactive means it is back in the pool; sending earlier could produce a second object.
    ASSERT_FALSE(desolderer->gameObject().activeSelf());

    AbstractDesolderer* again = Send(EnemyVersion::Mk2);
    ASSERT_EQ(again, desolderer) << "the pool gives the same object back";
    EXPECT_FLOAT_EQ(desolderer->Body()->transform().localEulerAngles().z, turned);
    EXPECT_TRUE(desolderer->IsAlive());
    EXPECT_TRUE(desolderer->Shield()->IsWorking());
    EXPECT_EQ(desolderer->Shield()->GetShieldFx()->GetMkVersion(), 2) << "both layers again";
    EXPECT_FALSE(desolderer->IsDamagedByTap());
    ASSERT_TRUE(TickUntil(
        [&] { return desolderer->Body()->GetState() == DesoldererBody::State::WEAPON_READY; }, 1200))
        << "it patrols and arms itself again";
}

// The attack object has two roles: under the body it detects the scaffolding, and during a strike
// it is the effect shown at the spot. Its parent tells which role it has, and contacts count only
// in the first.
TEST_F(DesoldererTest, AStrikeShownAwayFromTheBodyReportsNoTouchUntilItIsBackUnderIt) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk1);
    ASSERT_NE(desolderer, nullptr);
    DesoldererBody* body = desolderer->Body();
    DesoldererAttack* attack = body->Attack();
    CountingDetectorListener detector;
    // The counter takes the listener's place, so the contacts made below are counted and start no
    // wind-up of the body.
    attack->AttackDetectorListener = &detector;
    engine::Collider2D& site = *scaffolding->GetComponent<engine::BoxCollider2D>();

    // Counts are compared with a fresh snapshot each time, since contacts made by the patrol
    // during the ticks may add to the total.
    int before = detector.touches;
    attack->OnTriggerEnter(site);
    EXPECT_EQ(detector.touches, before + 1) << "under the body it detects the scaffolding";

    attack->gameObject().SetActive(true);
    attack->Show();
    ASSERT_NE(attack->transform().parent(), &body->transform()) << "the strike stays where it was made";
    before = detector.touches;
    attack->OnTriggerEnter(site);
    // Half of the strike has passed, so this second contact still falls within it, just as the one
    // right after Show did.
    TickSeconds(DesoldererTemplates::STRIKE_DURATION / 2.0f);
    attack->OnTriggerEnter(site);
    EXPECT_EQ(detector.touches, before) << "the strike's own contacts start no attack";

    // Together with the half above this makes one and a half durations, well past the strike's
    // end.
    TickSeconds(DesoldererTemplates::STRIKE_DURATION);
    ASSERT_EQ(attack->transform().parent(), &body->transform()) << "back under the body";
    before = detector.touches;
    attack->OnTriggerEnter(site);
    EXPECT_EQ(detector.touches, before + 1) << "and it detects again";

    // A strike cut short when the desolderer goes back into its pool: the next life detects at once.
    attack->Show();
    // Nothing is ticked after Show, so the strike is still away from the body when the object is
    // switched off.
    desolderer->gameObject().SetActive(false);
    desolderer->gameObject().SetActive(true);
    EXPECT_EQ(attack->transform().parent(), &body->transform());
    before = detector.touches;
    // Set again so that the count works whatever listener the new activation has put in its place.
    attack->AttackDetectorListener = &detector;
    attack->OnTriggerEnter(site);
    EXPECT_EQ(detector.touches, before + 1);
}

// Works out the crossings independently from positions and sizes, then compares them with the
// strikes the hub heard of. A detector that missed a contact or reported one twice would break the
// match.
TEST_F(DesoldererTest, LeftAloneItStrikesOnceForEachLaterCrossingOfTheScaffolding) {
    AbstractDesolderer* desolderer = Send(EnemyVersion::Mk2);
    ASSERT_NE(desolderer, nullptr);
    DesoldererBody* body = desolderer->Body();
    DesoldererAttack* attack = body->Attack();
    // Read before the first strike, while the attack still hangs under the body, since a strike
    // takes it elsewhere.
    const engine::Vec3 rest = attack->transform().localPosition();
    const engine::Vec2 size = attack->GetComponent<engine::BoxCollider2D>()->size();
    const engine::Rect site = scaffolding->GetComponent<engine::BoxCollider2D>()->bounds();
    int crossings = 0;
    bool touching = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Tick();
        // Where the detector hangs under the body, wherever the strike shows.
        const engine::Vec3 at = body->transform().TransformPoint(rest);
        // Overlap of two upright boxes, worked out on each axis from the detector's centre and
        // half its size. With a site reaching to x 3 and a detector 1 wide, a centre at 3.4
        // overlaps (2.9 is below 3) and one at 3.6 does not.
        const bool now = at.x + size.x / 2.0f > site.xMin() && at.x - size.x / 2.0f < site.xMax() &&
                         at.y + size.y / 2.0f > site.yMin() && at.y - size.y / 2.0f < site.yMax();
        // Counts entries and not frames: ten overlapping frames in a row add 1, and the next count
        // needs a frame without contact in between.
        crossings += now && !touching ? 1 : 0;
        touching = now;
    }
    // Without a minimum, a path that hardly met the scaffolding would pass with next to nothing
    // compared.
    ASSERT_GE(crossings, 4) << "a minute of patrol crosses the scaffolding again and again";
    EXPECT_EQ(hub.Count("attack"), crossings - 1)
        << "the first crossing arms it, each later one strikes once";
}

} // namespace
} // namespace game
