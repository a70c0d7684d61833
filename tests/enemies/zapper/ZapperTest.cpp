/*
 * Checks a zapper's flight: it enters from a side, runs diagonal legs between the screen's bounds,
 * arms itself on a later bounce and fires at the scaffolding, while swipes, blasts and EMPs
 * disturb it. Two rule tests cover the pure direction tables; the others run a zapper under the
 * camera. Bounces reach it in two ways: from real ScreenBounds, once AddScreenBounds is called, or
 * by hand through OnScreenRebound with an object named after a bound, which gives exact timing.
 * The last test adds a ZapperManager to see a ball outlive its zapper.
 */
#include "enemies/zapper/Zapper.h"

#include "enemies/effects/EnemyEyes.h"
#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "enemies/zapper/IZapperListener.h"
#include "enemies/zapper/IZapperManagerListener.h"
#include "enemies/zapper/ZapperBall.h"
#include "enemies/zapper/ZapperManager.h"
#include "enemies/zapper/ZapperReboundManager.h"
#include "enemies/zapper/ZapperTemplates.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/ScreenBounds.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/JsonResourceLoader.h"
#include "tests/support/game/EnemyTestFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using Direction = Zapper::Direction;
using Side = Zapper::Side;

// Keeps what the tests ask about: how many attacks arrived, the construction damage of the latest
// one, and each death report. Deaths go into a list, not a flag, so a zapper that reported its
// death twice would show.
struct RecordingListener : IZapperListener {
    int attacks = 0;
    float construction = 0.0f;
    std::vector<Zapper*> dead;
    void OnAppeared(AbstractEnemy*) override {}
    void OnStillExists(AbstractEnemy*) override {}
    void OnDisappeared(AbstractEnemy*) override {}
    void OnZapperAttack(float c, float) override {
        ++attacks;
        construction = c;
    }
    void OnZapperDead(Zapper* zapper) override { dead.push_back(zapper); }
};

/// The level camera with its screen bounds, a scaffolding tagged "Scaffolding" low in the middle,
/// and Mk1 zappers from their template under the camera.
class ZapperTest : public testing::EnemyTestFixture {
protected:
    void SetUp() override {
        EnemyTestFixture::SetUp();
        ZapperTemplates::Register();
        // Stands in world space at (0, -5), outside the camera's hierarchy; the tag and the
        // collider let balls find and hit it.
        scaffolding = engine::GameObject::Create("Scaffolding");
        scaffolding->SetTag("Scaffolding");
        scaffolding->transform().SetPosition({0.0f, -5.0f, 0.0f});
        scaffolding->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 3.0f});
        configuration = std::make_shared<const ZapperConfiguration>(
            JsonResourceLoader::Instance().GetConfig<ZapperConfiguration>("EnemiesConfig/", "Zapper"));
    }
    void AddScreenBounds() {
        // Optional, and left out by most tests that report bounces by hand, so that no real wall
        // adds a bounce of its own. The bounds hang under the camera, as the zappers do.
        engine::GameObject* bounds = engine::GameObject::Create("ScreenBounds", &cameraObject->transform());
        bounds->SetTag("ScreenBounds");
        bounds->AddComponent<ScreenBounds>()->mainCamera = camera;
        // One frame with the camera already assigned, so the bounds are in place before a zapper
        // is spawned.
        engine.Tick(FRAME);
    }
    /// A zapper at the spawn point (viewport coordinates), enabled: a new one, or the next life of
    /// `reused`'s object, as a pool hands it out again.
    Zapper* Spawn(const char* name, engine::Vec2 viewport,
                  std::shared_ptr<const ZapperMkConfiguration> mk = nullptr, Zapper* reused = nullptr) {
        engine::GameObject* object =
            reused != nullptr
                ? &reused->gameObject()
                : engine::Instantiate(*engine::Templates::Instance().Find(ZapperManager::MK1_TEMPLATE),
                                      &cameraObject->transform());
        // Held inactive until Init is done. For a reused object this also ends the previous life,
        // as its return to a pool would.
        object->SetActive(false);
        EnemySpawnPointConfiguration spawn;
        spawn.Name = name;
        spawn.Coordinates = viewport;
        const EnemySpawnSettings settings(spawn);
        const engine::Vec2 at = settings.GetSpawnPosition();
        // A world position, although the object hangs under the camera. LegEnd, in contrast, is
        // local to the camera, and the tests convert it before they compare it with the screen.
        object->transform().SetPosition({at.x, at.y, 0.0f});
        auto* zapper = object->GetComponent<Zapper>();
        // The LEFT passed here does not settle the side on which the zapper starts: that follows
        // the spawn point's name, so "spawn2" begins on the right. Without a block of its own the
        // zapper takes Mk1's.
        zapper->Init(Position::LEFT, settings, configuration, mk ? mk : configuration->Mk1, &listener);
        object->SetActive(true);
        return zapper;
    }

    RecordingListener listener;
    engine::GameObject* scaffolding = nullptr;
    std::shared_ptr<const ZapperConfiguration> configuration;
};

TEST(ZapperRules, EachBoundReflectsItsTwoDiagonalsAndNothingElse) {
    struct Case {
        Side side;
        Direction moving, after;
    };
    // Left and right bounds flip the horizontal half of a diagonal, top and bottom the vertical
    // half. A zapper already moving away from the bound gets NONE, so the wall it is leaving
    // cannot send it back in.
    const Case cases[] = {
        {Side::LEFT, Direction::MOVING_BOTTOM_LEFT, Direction::MOVING_BOTTOM_RIGHT},
        {Side::LEFT, Direction::MOVING_TOP_LEFT, Direction::MOVING_TOP_RIGHT},
        {Side::TOP, Direction::MOVING_TOP_RIGHT, Direction::MOVING_BOTTOM_RIGHT},
        {Side::TOP, Direction::MOVING_TOP_LEFT, Direction::MOVING_BOTTOM_LEFT},
        {Side::RIGHT, Direction::MOVING_TOP_RIGHT, Direction::MOVING_TOP_LEFT},
        {Side::RIGHT, Direction::MOVING_BOTTOM_RIGHT, Direction::MOVING_BOTTOM_LEFT},
        {Side::BOTTOM, Direction::MOVING_BOTTOM_RIGHT, Direction::MOVING_TOP_RIGHT},
        {Side::BOTTOM, Direction::MOVING_BOTTOM_LEFT, Direction::MOVING_TOP_LEFT},
        {Side::LEFT, Direction::MOVING_TOP_RIGHT, Direction::NONE},
        {Side::TOP, Direction::MOVING_BOTTOM_LEFT, Direction::NONE},
        {Side::RIGHT, Direction::NONE, Direction::NONE},
        {Side::NONE, Direction::MOVING_TOP_LEFT, Direction::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zapper::Reflect(c.side, c.moving), c.after)
            << static_cast<int>(c.side) << " " << static_cast<int>(c.moving);
}

TEST(ZapperRules, ASwipeSendsItAlongItsDiagonal) {
    struct Case {
        engine::Vec2 swipe;
        Direction want;
    };
    // A swipe along an axis lies between two diagonals, and the table fixes which one wins: right
    // and down both give bottom right, left gives top left, up gives top right. The vector is
    // expected to have length 1; (2, 0) is refused with NONE.
    const Case cases[] = {
        {{1.0f, 0.0f}, Direction::MOVING_BOTTOM_RIGHT},  {{-1.0f, 0.0f}, Direction::MOVING_TOP_LEFT},
        {{0.0f, 1.0f}, Direction::MOVING_TOP_RIGHT},     {{0.0f, -1.0f}, Direction::MOVING_BOTTOM_RIGHT},
        {{-0.6f, -0.8f}, Direction::MOVING_BOTTOM_LEFT}, {{2.0f, 0.0f}, Direction::NONE}};
    for (const Case& c : cases)
        EXPECT_EQ(Zapper::DirectionOfSwipe(c.swipe), c.want) << c.swipe.x << ", " << c.swipe.y;
}

TEST_F(ZapperTest, ItBouncesOffEveryBoundStaysOnScreenAndFiresOnlyOnceArmed) {
    AddScreenBounds();
    Zapper* zapper = Spawn("spawn7", {-0.1f, 0.45f});
    std::vector<Side> sides;
    Direction last = Direction::NONE;
    int legs = 0;
    // Starts at -1, so the final comparison with 0 fails if a second leg never begins.
    int ballsOnFirstLeg = -1;
    // Remembers the last ball seen, so the aim is checked once per shot, on the frame when the
    // ball first appears.
    const ZapperBall* lastBall = nullptr;
    int shotsAimed = 0;
    engine::Vec3 previous = zapper->transform().position();
    EXPECT_FLOAT_EQ(zapper->transform().localEulerAngles().z, 0.0f) << "upright until its first bounce";
    // 25 seconds at 60 frames each, enough for the zapper to touch the four sides and fire several
    // times.
    for (int i = 0; i < 60 * 25; ++i) {
        engine.Tick(FRAME);
        const engine::Vec3 here = zapper->transform().position();
        const engine::Vec2 step = (here - previous).xy();
        previous = here;
        // Compares heading and movement only within a leg: on the frame of a turn the step still
        // mixes both legs, and a step shorter than 0.001 has no usable direction.
        if (zapper->CurrentDirection() == last && last != Direction::NONE && step.SqrMagnitude() > 1e-6f) {
            // It faces along its leg: its x axis is the way it goes.
            const engine::Vec2 ahead = zapper->transform().right().xy();
            // The dot product of the unit x axis with the step is the step's length times the
            // cosine of the angle between them, so 0.999 allows about 2.5 degrees.
            ASSERT_GT(ahead.x * step.x + ahead.y * step.y, 0.999f * step.Magnitude()) << "frame " << i;
        }
        const ZapperBall* ball = zapper->BallInFlight();
        if (ball != nullptr && ball != lastBall) {
            lastBall = ball;
            // The shot, turned with the zapper, points from the gun at the ball's target.
            const engine::GameObject* shoot = zapper->ZapperShootGameObject.Get();
            ASSERT_NE(shoot, nullptr);
            // Measured from the gun and not from the zapper's centre, because the shot has to
            // point from there to the target; the check allows 2 degrees.
            const engine::Vec2 aim = ball->TargetPosition - shoot->transform().position().xy();
            const engine::Vec2 along = shoot->transform().right().xy();
            EXPECT_NEAR(engine::Vec2::SignedAngle(along, aim), 0.0f, 2.0f) << "frame " << i;
            ++shotsAimed;
        }
        if (zapper->CurrentDirection() != last) {
            if (last != Direction::NONE) {
                // Links the flight to the rule table: a new heading must be the reflection of the
                // old one at the bound just touched. The first heading has no predecessor and is
                // skipped.
                EXPECT_EQ(zapper->CurrentDirection(), Zapper::Reflect(zapper->CurrentSide(), last));
            }
            // True on the frame when the second leg begins, before the counter goes up, so this is
            // the number of balls fired during the whole first leg.
            if (legs == 1)
                ballsOnFirstLeg = zapper->BallsFired();
            last = zapper->CurrentDirection();
            sides.push_back(zapper->CurrentSide());
            ++legs;
            EXPECT_LE(zapper->BallsFired(), legs) << "at most one ball a leg";
        }
        // Its spawn point lies off the screen at x = -0.1, so the limits apply from the second leg
        // on. The margin of 0.15 leaves room for a zapper that dips into a wall as it bounces.
        if (legs > 1) {
            const engine::Vec2 v = ViewportUtils::GetWorldToViewportPoint(zapper->transform().position());
            ASSERT_GT(v.x, -0.15f);
            ASSERT_LT(v.x, 1.15f);
            ASSERT_GT(v.y, -0.15f);
            ASSERT_LT(v.y, 1.15f);
        }
    }
    ASSERT_GE(sides.size(), 5u);
    EXPECT_EQ(sides[0], Side::LEFT) << "the first contact, at its spawn point";
    for (Side side : {Side::LEFT, Side::TOP, Side::RIGHT, Side::BOTTOM})
        EXPECT_NE(std::find(sides.begin(), sides.end(), side), sides.end()) << static_cast<int>(side);
    EXPECT_EQ(ballsOnFirstLeg, 0) << "unarmed until its second bounce";
    // Shows that the aim check in the loop really ran.
    EXPECT_GT(shotsAimed, 0);
    EXPECT_EQ(zapper->GetState(), Zapper::State::WEAPON_READY);
    EXPECT_GT(listener.attacks, 0) << "balls that reached the scaffolding";
    EXPECT_FLOAT_EQ(listener.construction, configuration->Mk1->Damages.ConstructionPointsPercentage);
}

TEST_F(ZapperTest, AfterASwipeTheLegHeadsForABoundAndTheSecondSwipeKills) {
    Zapper* zapper = Spawn("spawn2", {1.1f, 0.45f});
    engine::GameObject* right = engine::GameObject::Create("RightBound");
    // The name of the object handed over tells the zapper which side it has met; the object needs
    // no collider.
    zapper->OnScreenRebound(*right);
    // Longer than the 0.15 s squash of a bounce, after which the new leg is under way.
    Play(0.2f);
    engine::GameObject* top = engine::GameObject::Create("TopBound");
    zapper->OnScreenRebound(*top);
    Play(0.2f);
    ASSERT_EQ(zapper->CurrentSide(), Side::TOP);
    ASSERT_EQ(zapper->CurrentDirection(), Direction::MOVING_BOTTOM_LEFT) << "turned into the screen";
    // Low on the screen, a swipe up: a leg measured from the top side would end mid-screen.
    const engine::Vec2 low = ViewportUtils::GetViewportToWorldPoint({0.3f, 0.1f});
    // Moved by hand to a place that does not match the leg it was on, so the swipe has to work out
    // the new leg's end from where the zapper is now.
    zapper->transform().SetPosition({low.x, low.y, 0.0f});
    zapper->HandleSwipe({0.0f, 1.0f});
    EXPECT_EQ(zapper->CurrentDirection(), Direction::MOVING_TOP_RIGHT);
    EXPECT_EQ(zapper->CurrentLifePoints(), configuration->Mk1->LifePoints - 1);
    const engine::Vec3 end =
        cameraObject->transform().TransformPoint({zapper->LegEnd().x, zapper->LegEnd().y, 0});
    const engine::Vec2 v = ViewportUtils::GetWorldToViewportPoint(end);
    // The leg up and right has to reach the right or the top edge, at viewport 1; the small slack
    // absorbs rounding.
    EXPECT_TRUE(v.x >= 0.999f || v.y >= 0.999f) << "leg ends at " << v.x << ", " << v.y;
    zapper->OnFingerTap();
    EXPECT_EQ(zapper->CurrentLifePoints(), configuration->Mk1->LifePoints - 1) << "taps never hurt it";
    // This swipe takes the last life point, so the zapper dies at once and is reported to the
    // listener in the same call.
    zapper->HandleSwipe({-1.0f, 0.0f});
    EXPECT_FALSE(zapper->IsAlive());
    EXPECT_EQ(listener.dead, (std::vector<Zapper*>{zapper}));
    EXPECT_EQ(session.controls, (std::vector<std::string>{"controlled Zapper Mk1"}));
}

TEST_F(ZapperTest, FromSpawnTwoItLeavesTheRightSideUpLeftThenTurnsDownLeftAtTheTopAndDownRightAtTheLeft) {
    AddScreenBounds();
    const auto common =
        JsonResourceLoader::Instance().GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>();
    // Taken from the shipped configuration, so the expected route holds for the spawn point that
    // the game itself uses.
    const auto point = std::find_if(common.SpawnPoints.begin(), common.SpawnPoints.end(),
                                    [](const EnemySpawnPointConfiguration& p) { return p.Name == "spawn2"; });
    ASSERT_NE(point, common.SpawnPoints.end());
    Zapper* zapper = Spawn("spawn2", point->Coordinates);
    std::vector<std::pair<Side, Direction>> legs;
    for (int i = 0; i < 60 * 12 && legs.size() < 3; ++i) {
        engine.Tick(FRAME);
        // The first entry waits for a heading at all, since the zapper starts with NONE. The later
        // ones are added when the heading differs from the last one stored, so a leg gives one
        // entry however many frames it lasts.
        if (legs.empty() ? zapper->CurrentDirection() != Direction::NONE
                         : zapper->CurrentDirection() != legs.back().second)
            legs.emplace_back(zapper->CurrentSide(), zapper->CurrentDirection());
    }
    const std::vector<std::pair<Side, Direction>> want = {{Side::RIGHT, Direction::MOVING_TOP_LEFT},
                                                          {Side::TOP, Direction::MOVING_BOTTOM_LEFT},
                                                          {Side::LEFT, Direction::MOVING_BOTTOM_RIGHT}};
    EXPECT_EQ(legs, want);
}

TEST_F(ZapperTest, FromEachSpawnPointItLeavesItsSideWithItsHeadingEntersTheScreenAndStays) {
    AddScreenBounds();
    const auto common =
        JsonResourceLoader::Instance().GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>();
    struct Case {
        const char* spawn;
        Side side;
        Direction heading;
    };
    // The first four names start on the right and the others on the left; within each side the
    // headings alternate between up and down.
    const Case cases[] = {
        {"spawn1", Side::RIGHT, Direction::MOVING_BOTTOM_LEFT},
        {"spawn2", Side::RIGHT, Direction::MOVING_TOP_LEFT},
        {"spawn3", Side::RIGHT, Direction::MOVING_BOTTOM_LEFT},
        {"spawn4", Side::RIGHT, Direction::MOVING_TOP_LEFT},
        {"spawn5", Side::LEFT, Direction::MOVING_TOP_RIGHT},
        {"spawn6", Side::LEFT, Direction::MOVING_BOTTOM_RIGHT},
        {"spawn7", Side::LEFT, Direction::MOVING_TOP_RIGHT},
        {"spawn8", Side::LEFT, Direction::MOVING_BOTTOM_RIGHT},
    };
    constexpr int ENTERING = 120; // 2 s to come onto the screen
    constexpr int STAYING = 600;  // then 10 s to stay on it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawn);
        const auto point =
            std::find_if(common.SpawnPoints.begin(), common.SpawnPoints.end(),
                         [&](const EnemySpawnPointConfiguration& p) { return p.Name == c.spawn; });
        ASSERT_NE(point, common.SpawnPoints.end());
        Zapper* zapper = Spawn(c.spawn, point->Coordinates);
        // Checked before the first tick: the side is known from Init and activation and needs no
        // contact with a bound.
        EXPECT_EQ(static_cast<int>(zapper->CurrentSide()), static_cast<int>(c.side))
            << "the side its name gives";
        // Side and heading of its first leg, as numbers: the side is its first bound's.
        std::pair<int, int> firstLeg{0, 0};
        int entered = -1;
        int onScreen = 0;
        // 720 frames in all. A zapper that enters at the latest allowed frame, 119, still has its
        // full 600 frames to be judged on, since 119 + 600 = 719.
        for (int frame = 0; frame < ENTERING + STAYING; ++frame) {
            engine.Tick(FRAME);
            // Overwrites the pair until a real heading appears, then leaves it alone, so it holds
            // the first leg whatever bounces follow.
            if (firstLeg.second == static_cast<int>(Direction::NONE))
                firstLeg = {static_cast<int>(zapper->CurrentSide()),
                            static_cast<int>(zapper->CurrentDirection())};
            const engine::Vec2 v = ViewportUtils::GetWorldToViewportPoint(zapper->transform().position());
            const bool on = v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
            if (entered < 0 && on)
                entered = frame;
            // Counts within the 600 frames after the entry, so a slow arrival does not lower the
            // share. At least 541 of them must be on the screen, which leaves a little time for
            // overshooting at the walls.
            if (entered >= 0 && frame < entered + STAYING && on)
                ++onScreen;
        }
        EXPECT_EQ(firstLeg, std::make_pair(static_cast<int>(c.side), static_cast<int>(c.heading)));
        EXPECT_GE(entered, 0) << "never on the screen";
        EXPECT_LT(entered, ENTERING);
        EXPECT_GT(onScreen, STAYING * 9 / 10) << "on the screen for " << onScreen << " frames of " << STAYING;
        // Removed, with a tick for the removal to take effect, so that the next spawn point is
        // tested with no other zapper in flight.
        engine::Destroy(&zapper->gameObject());
        engine.Tick(FRAME);
    }
}

TEST_F(ZapperTest, ItsLegsRunAtItsMovingSpeedOnTheScreen) {
    for (const auto& mk : {configuration->Mk1, configuration->Mk3}) {
        SCOPED_TRACE(mk->Version);
        Zapper* zapper = Spawn("spawn7", {-0.1f, 0.45f}, mk);
        // The contact by hand starts the first leg at a known moment. No screen bounds exist here,
        // so no wall turns the zapper while it is measured and the straight distance equals the
        // way flown.
        engine::GameObject* left = engine::GameObject::Create("LeftBound");
        zapper->OnScreenRebound(*left);
        Play(0.2f);
        ASSERT_EQ(zapper->CurrentDirection(), Direction::MOVING_TOP_RIGHT);
        const engine::Vec2 from = zapper->transform().position().xy();
        Play(1.0f);
        const float covered = engine::Vec2::Distance(from, zapper->transform().position().xy());
        // After exactly one second the distance is the speed itself, within 2 percent: a speed of
        // 5 would allow 4.9 to 5.1. The zapper's parent is the camera, so this also shows that the
        // speed holds in world units.
        EXPECT_NEAR(covered, static_cast<float>(mk->Speed.Moving),
                    0.02f * static_cast<float>(mk->Speed.Moving));
        engine::Destroy(left);
        engine::Destroy(&zapper->gameObject());
        engine.Tick(FRAME);
    }
}

TEST_F(ZapperTest, SwipedBackIntoTheWallItComesOutOfItBouncesOffThatWallAndGoesOn) {
    AddScreenBounds();
    // A Mk3, because it has to survive two swipes, and the real bounds, because the wall itself
    // must turn it back.
    Zapper* zapper = Spawn("spawn7", {-0.1f, 0.45f}, configuration->Mk3);
    for (int i = 0; i < 120 && zapper->CurrentDirection() == Direction::NONE; ++i)
        engine.Tick(FRAME);
    ASSERT_EQ(zapper->CurrentDirection(), Direction::MOVING_TOP_RIGHT);
    for (int swipe = 1; swipe <= 2; ++swipe) {
        SCOPED_TRACE(swipe);
        // A few frames out of the left wall, its rebound trigger still in it: swiped left, back in.
        Play(0.15f);
        // Makes sure that the situation is the intended one: still within a twentieth of the
        // screen's width from the left edge when the swipe comes.
        ASSERT_LT(ViewportUtils::GetWorldToViewportPoint(zapper->transform().position()).x, 0.05f);
        zapper->HandleSwipe({-1.0f, 0.0f});
        ASSERT_TRUE(zapper->IsAlive());
        EXPECT_EQ(zapper->CurrentDirection(), Direction::MOVING_TOP_LEFT);
        // Waits up to a second for the wall to act. Heading top left into the left bound reflects
        // to top right, the same heading as before the swipe, so the second round starts from the
        // same situation.
        for (int i = 0; i < 60 && zapper->CurrentDirection() == Direction::MOVING_TOP_LEFT; ++i)
            engine.Tick(FRAME);
        EXPECT_EQ(zapper->CurrentSide(), Side::LEFT);
        EXPECT_EQ(zapper->CurrentDirection(), Direction::MOVING_TOP_RIGHT) << "the wall turned it back";
        EXPECT_EQ(zapper->GetState(), Zapper::State::WEAPON_READY);
    }
    // It goes on bouncing across the screen.
    int turns = 0;
    // The furthest point to the right over the whole flight; the position on the last frame alone
    // would not show a crossing.
    float rightmost = -1.0f;
    Direction last = zapper->CurrentDirection();
    for (int i = 0; i < 60 * 15; ++i) {
        engine.Tick(FRAME);
        rightmost =
            std::max(rightmost, ViewportUtils::GetWorldToViewportPoint(zapper->transform().position()).x);
        if (zapper->CurrentDirection() != last) {
            last = zapper->CurrentDirection();
            ++turns;
        }
    }
    EXPECT_GT(rightmost, 0.9f) << "it crossed the screen";
    EXPECT_GE(turns, 3);
}

TEST_F(ZapperTest, SwipedAwayFromTheWallItIsStillInItGoesOnWithoutASquashABlinkOrItsWeapon) {
    struct Case {
        const char* name;
        bool armed; // a bounce off the top has armed it; else it is still entering
    };
    const Case cases[] = {{"entering", false}, {"armed", true}};
    AddScreenBounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // It enters from the left wall up-right; for a while its rebound trigger stays in that wall.
        Zapper* zapper = Spawn("spawn7", {-0.1f, 0.45f});
        // Created in both cases, but reported to the zapper in the armed one only. Real bounds are
        // present too, and the left one starts the first leg.
        engine::GameObject* top = engine::GameObject::Create("TopBound");
        Play(0.2f);
        ASSERT_EQ(zapper->CurrentDirection(), Direction::MOVING_TOP_RIGHT);
        if (c.armed)
            zapper->OnScreenRebound(*top);
        // Its squash and its blink are over.
        Play(0.45f);
        const Zapper::State state = zapper->GetState();
        ASSERT_EQ(state, c.armed ? Zapper::State::WEAPON_READY : Zapper::State::CREATED);
        const engine::SpriteRenderer* closedEyes = zapper->Eyes.Get()->itemRenderer();
        const engine::Transform& body = zapper->BodyGameObject.Get()->transform();
        // The body's scale at rest, the reference for the squash.
        const float bodyScale = body.localScale().x;
        ASSERT_LT(closedEyes->color().a, 0.01f);
        // Filled by TouchedBounds, which returns how many entries it wrote. Exactly one, the left
        // bound, proves that the zapper is still inside that wall; without this the test would
        // show nothing.
        std::array<engine::GameObject*, 4> touched{};
        ASSERT_EQ(zapper->ReboundManagerGameObject.Get()->GetComponent<ZapperReboundManager>()->TouchedBounds(
                      touched),
                  1);
        ASSERT_EQ(touched[0]->name(), "LeftBound");
        // Swiped right, away from the wall it is still in.
        zapper->HandleSwipe({1.0f, 0.0f});
        // The largest deviations over half a second are kept, because a squash or a blink passes
        // and could be over by the last frame.
        float squash = 0.0f;
        float closed = 0.0f;
        for (int i = 0; i < 30; ++i) {
            engine.Tick(FRAME);
            squash = std::max(squash, std::fabs(body.localScale().x - bodyScale));
            closed = std::max(closed, closedEyes->color().a);
            // Both cases end on this heading: the entering zapper is turned from top right by the
            // swipe, while the armed one already flies bottom right after its bounce off the top.
            EXPECT_EQ(zapper->CurrentDirection(), Direction::MOVING_BOTTOM_RIGHT);
        }
        EXPECT_LT(squash, 1e-4f) << "no bounce squashes it";
        EXPECT_LT(closed, 0.01f) << "its eyes stay open";
        EXPECT_EQ(static_cast<int>(zapper->GetState()), static_cast<int>(state)) << "a swipe does not arm it";
        for (engine::GameObject* o : {top, &zapper->gameObject()})
            engine::Destroy(o);
        engine.Tick(FRAME);
    }
}

TEST_F(ZapperTest, InACornerBothBoundsReflectItBackIntoTheScreen) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        int framesBetween; // within the first bound's 0.15 s squash
    };
    const Case cases[] = {
        {"bottom then left in one frame", "BottomBound", "LeftBound", 0},
        {"left then bottom a few frames apart", "LeftBound", "BottomBound", 4},
    };
    // Two bounds met almost together must both count. From bottom left, the bottom bound gives top
    // left and the left one then top right; in the other order it is bottom right, then top right.
    // Both orders end on the same diagonal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zapper* zapper = Spawn("spawn2", {1.1f, 0.45f});
        engine::GameObject* right = engine::GameObject::Create("RightBound");
        zapper->OnScreenRebound(*right);
        Play(0.2f);
        engine::GameObject* top = engine::GameObject::Create("TopBound");
        zapper->OnScreenRebound(*top);
        Play(0.2f);
        ASSERT_EQ(zapper->CurrentDirection(), Direction::MOVING_BOTTOM_LEFT);
        // The bottom-left corner's two walls.
        engine::GameObject* first = engine::GameObject::Create(c.first);
        engine::GameObject* second = engine::GameObject::Create(c.second);
        zapper->OnScreenRebound(*first);
        // Four frames are about 0.07 s, so the second bound arrives while the zapper is still
        // squashed against the first.
        for (int i = 0; i < c.framesBetween; ++i)
            engine.Tick(FRAME);
        zapper->OnScreenRebound(*second);
        Play(0.2f);
        EXPECT_EQ(zapper->CurrentDirection(), Direction::MOVING_TOP_RIGHT) << "turned back by both walls";
        const engine::Vec3 end =
            cameraObject->transform().TransformPoint({zapper->LegEnd().x, zapper->LegEnd().y, 0});
        const engine::Vec2 v = ViewportUtils::GetWorldToViewportPoint(end);
        // Checks the leg as well as the heading: after two reflections its end has to lie on the
        // far side of the screen, not near the corner.
        EXPECT_TRUE(v.x >= 0.999f || v.y >= 0.999f) << "leg ends at " << v.x << ", " << v.y;
        for (engine::GameObject* o : {right, top, first, second, &zapper->gameObject()})
            engine::Destroy(o);
        engine.Tick(FRAME);
    }
}

TEST_F(ZapperTest, AnEmpHalvesItsSpeedAndHoldsItsFire) {
    Zapper* zapper = Spawn("spawn7", {-0.1f, 0.45f});
    engine::GameObject* left = engine::GameObject::Create("LeftBound");
    zapper->OnScreenRebound(*left);
    Play(0.2f);
    // The first contact sends the zapper off, this second one arms it. Without it, CanAttack would
    // be false for another reason than the EMP, and the check after OnEmpFinished would fail.
    zapper->OnScreenRebound(*left);
    Play(0.2f);
    zapper->OnEmpStarted();
    EXPECT_FALSE(zapper->CanAttack());
    EXPECT_FLOAT_EQ(zapper->CurrentTimeScale(), 0.5f);
    // Asks for a shot at the scaffolding's position. The request is dropped, not stored: no ball
    // is counted.
    zapper->OnShouldAttack({0.0f, -5.0f});
    EXPECT_EQ(zapper->BallsFired(), 0);
    zapper->OnEmpFinished();
    EXPECT_TRUE(zapper->CanAttack());
    EXPECT_FLOAT_EQ(zapper->CurrentTimeScale(), 1.0f);
}

TEST_F(ZapperTest, ABlastKillsIt) {
    Zapper* zapper = Spawn("spawn2", {-0.1f, 0.45f});
    zapper->OnHorlobombExploded();
    EXPECT_FALSE(zapper->IsAlive());
    EXPECT_EQ(listener.dead.size(), 1u);
    // The second blast hits a zapper that is already dead and must not add another report to the
    // list.
    zapper->OnHorlobombExploded();
    EXPECT_EQ(listener.dead.size(), 1u) << "a dead zapper dies once";
}

TEST_F(ZapperTest, ANextLifeForgetsTheBoundItsLastLifeDiedOn) {
    // How a fresh zapper takes its first bounce.
    Zapper* fresh = Spawn("spawn2", {-0.1f, 0.45f});
    engine::GameObject* top = engine::GameObject::Create("TopBound");
    fresh->OnScreenRebound(*top);
    Play(0.2f);
    const Side side = fresh->CurrentSide();
    const Direction direction = fresh->CurrentDirection();
    // Without a real heading here, two zappers that both failed to move would compare as equal.
    ASSERT_NE(direction, Direction::NONE);

    // Another one dies while squashed against the left bound, and its object lives again.
    Zapper* zapper = Spawn("spawn2", {-0.1f, 0.45f});
    engine::GameObject* left = engine::GameObject::Create("LeftBound");
    zapper->OnScreenRebound(*left);
    // One frame is well within the squash, so the zapper dies with its bounce off the left bound
    // still unfinished.
    engine.Tick(FRAME);
    zapper->OnHorlobombExploded();
    ASSERT_FALSE(zapper->IsAlive());
    Play(1.0f);
    // Init and activation run again on the same object. The left bound pending from the last life
    // must be dropped, or it would be reflected together with the top one.
    ASSERT_EQ(Spawn("spawn2", {-0.1f, 0.45f}, nullptr, zapper), zapper);
    zapper->OnScreenRebound(*top);
    Play(0.2f);
    EXPECT_EQ(zapper->CurrentSide(), side);
    EXPECT_EQ(zapper->CurrentDirection(), direction) << "only this life's bound turned it";
}

/// The hub's side of a zapper manager: counts the attacks that reach it.
struct RecordingHub : IZapperManagerListener {
    int attacks = 0;
    void OnEnemyAppeared(AbstractEnemy*) override {}
    void OnEnemyStillExists(AbstractEnemy*) override {}
    void OnEnemyDisappeared(AbstractEnemy*) override {}
    void OnZapperAttack(float, float) override { ++attacks; }
    void OnZapperKilled() override {}
};

TEST_F(ZapperTest, ABallStillFlyingWhenTheLevelEndsLandsAfterItsZapperIsGone) {
    engine::GameObject* siteObject = engine::GameObject::Create("Site");
    auto* manager = siteObject->AddComponent<ZapperManager>();
    RecordingHub hub;
    manager->SetListener(&hub);
    ExpectedEnemiesInventory inventory;
    // Tells the manager to expect a single Mk1, the one sent below.
    inventory.ExpectedMk1 = 1;
    manager->Init(inventory);
    EnemySpawnPointConfiguration spawn;
    spawn.Name = "spawn2";
    spawn.Coordinates = {1.1f, 0.9f};
    manager->SendEnemy(spawn, EnemyVersion::Mk1, nullptr, false);
    // Lets the announcement of the enemy pass; the checks below make sure that its zapper exists
    // and is active before any bound is reported to it.
    Play(2.2f);
    ASSERT_EQ(manager->Enemies().size(), 1u);
    auto* zapper = dynamic_cast<Zapper*>(manager->Enemies().front());
    ASSERT_NE(zapper, nullptr);
    ASSERT_TRUE(zapper->isActiveAndEnabled());
    // Two bounces arm it; then it fires down at the scaffolding from high up the screen.
    engine::GameObject* right = engine::GameObject::Create("RightBound");
    zapper->OnScreenRebound(*right);
    Play(0.2f);
    engine::GameObject* top = engine::GameObject::Create("TopBound");
    zapper->OnScreenRebound(*top);
    Play(0.2f);
    ASSERT_EQ(zapper->GetState(), Zapper::State::WEAPON_READY);
    zapper->OnShouldAttack({0.0f, -5.0f});
    // A handle and not a pointer, because the ball removes itself once it has landed: the handle
    // then turns false, where a pointer would be left dangling.
    engine::Handle<ZapperBall> ball;
    // The ball does not leave the gun in the call itself, so the handle is refreshed each frame
    // until it flies, for two seconds at most.
    for (int frame = 0; frame < 120 && !(ball && ball->IsFlying()); ++frame) {
        engine.Tick(FRAME);
        ball = zapper->BallInFlight();
    }
    ASSERT_TRUE(ball && ball->IsFlying()) << "the ball left the gun";
    // Read before the level ends, so the final check covers only what the landing of this ball
    // might add.
    const int attacksBefore = hub.attacks;

    // The level's end: the hub disables its kind managers, which drop their zappers into the pools and
    // release them, then stops listening.
    engine::Handle<Zapper> gone(zapper);
    // The listener is still connected while the manager shuts down and is taken away afterwards,
    // in the order described above.
    manager->SetEnabled(false);
    manager->SetListener(nullptr);
    engine.Tick(FRAME);
    ASSERT_FALSE(gone) << "the zapper is destroyed";
    ASSERT_TRUE(ball && ball->IsFlying()) << "its ball flies on";

    // Up to ten seconds, ending early as soon as the ball is gone. The ball lands with neither its
    // zapper nor a listener left, so the landing must not depend on either.
    for (int frame = 0; frame < 600 && ball; ++frame)
        engine.Tick(FRAME);
    EXPECT_FALSE(ball) << "the ball landed, showed its hit and went";
    EXPECT_EQ(hub.attacks, attacksBefore) << "nobody is told of a ball whose zapper is gone";
}

} // namespace
} // namespace game
