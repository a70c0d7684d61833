/*
 * Plays saboteurs through whole lives, frame by frame, and checks their walk, requests, weak
 * points, armour, shield, smokes and escape. Spawn instantiates a template directly, while Take
 * goes through the pool so that a second life of the same object can be examined. Both hand Init
 * the fixture's listener, which records what the saboteur reports, and session.controls keeps the
 * outcome. Tests that need special values edit a copy of a loaded configuration, then advance time
 * with engine.Tick or Play. Waiting loops have a time limit, so a saboteur that gets stuck fails a
 * check instead of hanging the run.
 */
#include "enemies/effects/EnemyEngine.h"
#include "enemies/effects/EnemyShield.h"
#include "enemies/effects/EnemySmokeFx.h"
#include "enemies/effects/ExplosionDeathFx.h"
#include "enemies/saboteur/AbstractSaboteur.h"
#include "enemies/saboteur/ISaboteurListener.h"
#include "enemies/saboteur/SaboteurAnimation.h"
#include "enemies/saboteur/SaboteurArmor.h"
#include "enemies/saboteur/SaboteurLightningFx.h"
#include "enemies/saboteur/SaboteurManager.h"
#include "enemies/saboteur/SaboteurMk3.h"
#include "enemies/saboteur/SaboteurMk4.h"
#include "enemies/saboteur/SaboteurMk5.h"
#include "enemies/saboteur/SaboteurPathManager.h"
#include "enemies/saboteur/SaboteurPathResource.h"
#include "enemies/saboteur/SaboteurSmokes.h"
#include "enemies/saboteur/SaboteurTemplates.h"
#include "enemies/saboteur/SaboteurWeakness.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/path/SplineMove.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/core/LoadException.h"
#include "frame/records/JsonResourceLoader.h"
#include "tests/support/game/EnemyTestFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using State = AbstractSaboteur::State;

// Keeps reports in the order they arrive, so tests can check sequence as well as number. The plain
// counters reveal a report sent twice, which a flag would hide.
struct RecordingListener : ISaboteurListener {
    std::vector<std::string> calls;
    std::vector<std::pair<SoundEffect, float>> effects;
    int dying = 0;
    int ranAway = 0;
    void OnAppeared(AbstractEnemy*) override {}
    void OnStillExists(AbstractEnemy*) override {}
    void OnDisappeared(AbstractEnemy*) override {}
    void OnSaboteurDying(engine::Vec2) override { ++dying; }
    void OnSaboteurRanAway() override { ++ranAway; }
    void OnEnemyCalled(const CalledEnemy& enemy) override {
        // Name and order are joined into one string so that a whole sequence can be compared at
        // once: point "c" with order 2 becomes "c#2".
        calls.push_back(enemy.SpawnPointName + "#" + std::to_string(enemy.CallingOrder));
    }
    void OnSoundEffectRequested(SoundEffect effect, float duration) override {
        effects.emplace_back(effect, duration);
    }
};

TEST(SaboteurPath, SegmentsRunFromAttackPointToAttackPointAndCloseTheLoopAtTheFirst) {
    // This test uses no fixture, so it creates its own engine before any object is built.
    engine::Engine engine;
    SaboteurPathResource resource;
    for (int i = 0; i < 12; ++i)
        resource.Waypoints.push_back({static_cast<float>(i), 0.0f});
    resource.AttackPoints = {3, 6, 9};
    resource.EscapePath = {{20.0f, 20.0f}};
    SaboteurPathManager* path = SaboteurPathManager::Build(resource, "Path", nullptr);
    path->SetIntroPath();
    EXPECT_EQ(path->SegmentIndices(), (std::vector<int>{0, 1, 2, 3}));
    // The first three segments make one round and the last two begin the next. The third runs from
    // 9 over 11 straight to 3, so waypoints 0 to 2 belong to the intro and are not walked again.
    // Neighbouring segments share their attack point, which keeps the walk unbroken.
    const std::vector<std::vector<int>> expected = {
        {3, 4, 5, 6}, {6, 7, 8, 9}, {9, 10, 11, 3}, {3, 4, 5, 6}, {6, 7, 8, 9}};
    for (const auto& segment : expected) {
        path->SetNextPath();
        EXPECT_EQ(path->SegmentIndices(), segment);
        EXPECT_EQ(path->Count(), segment.size());
    }
    // The escape starts at the position passed in, here (5, 6), and then follows the resource's
    // EscapePath, so one escape point gives a path of two.
    path->SetEscapePath(5.0f, 6.0f);
    ASSERT_EQ(path->Count(), 2u);
    EXPECT_FLOAT_EQ(path->Point(0).x, 5.0f);
    EXPECT_FLOAT_EQ(path->Point(1).x, 20.0f);
}

/// The Mk1 (and Mk4) templates under the level camera, the shipped Medium saboteur file, 120 beats
/// per minute.
class SaboteurTest : public testing::EnemyTestFixture {
protected:
    void SetUp() override {
        EnemyTestFixture::SetUp();
        // Must come before the first Spawn, which dereferences the result of Find for its template
        // key.
        SaboteurTemplates::Register();
        configuration = std::make_shared<const SaboteurConfiguration>(
            JsonResourceLoader::Instance().GetConfig<SaboteurConfiguration>("EnemiesConfig/Medium/",
                                                                            "Saboteur"));
    }
    // The instance hangs under the camera and is placed before Init runs. Init receives a raw
    // pointer to the fixture's listener, so the listener has to stay at its address as long as the
    // saboteur lives.
    AbstractSaboteur* Spawn(std::shared_ptr<const SaboteurMkConfiguration> mk,
                            const char* key = SaboteurManager::MK1_TEMPLATE) {
        engine::GameObject* object =
            engine::Instantiate(*engine::Templates::Instance().Find(key), &cameraObject->transform());
        object->transform().SetPosition({0.0f, 10.5f, 0.0f});
        auto* saboteur = object->GetComponent<AbstractSaboteur>();
        saboteur->Init(Position::RIGHT, "spawn11", configuration, std::move(mk), 120, &listener);
        return saboteur;
    }
    /// The template's instance from the pools, activated and set up as the manager does.
    AbstractSaboteur* Take(std::shared_ptr<const SaboteurMkConfiguration> mk) {
        engine::GameObject* taken = nullptr;
        PrefabsPoolsManager::Instance().GetPrefabInstance(SaboteurManager::MK1_TEMPLATE,
                                                          &cameraObject->transform(),
                                                          [&taken](engine::GameObject* o) { taken = o; });
        // The pool delivers through a callback that may come in a later frame, so up to ten frames
        // are played while waiting for it. Without a delivery the method records a failure and
        // returns null.
        for (int i = 0; i < 10 && taken == nullptr; ++i)
            engine.Tick(FRAME);
        EXPECT_NE(taken, nullptr);
        if (taken == nullptr)
            return nullptr;
        taken->transform().SetPosition({0.0f, 10.5f, 0.0f});
        taken->SetActive(true);
        auto* saboteur = taken->GetComponent<AbstractSaboteur>();
        saboteur->Init(Position::RIGHT, "spawn11", configuration, std::move(mk), 120, &listener);
        return saboteur;
    }
    /// Plays until the saboteur stands at its next attack point, showing its weak point.
    void PlayUntilWeakPoint(AbstractSaboteur* saboteur, float limit = 40.0f) {
        // Returns without playing a frame if a weak point is already showing. To wait for the next
        // one, a caller must first let the present one close. The ASSERT below leaves just this
        // helper, not the calling test.
        for (int i = 0; i < static_cast<int>(limit / FRAME) && !saboteur->Weakness()->IsShown; ++i)
            engine.Tick(FRAME);
        ASSERT_TRUE(saboteur->Weakness()->IsShown);
    }

    std::shared_ptr<const SaboteurConfiguration> configuration;
    RecordingListener listener;
};

// Returns positions in enemySmokeEffects, the same numbering that Drawn() uses, so the two can be
// compared directly.
std::set<int> ShownSmokes(const SaboteurSmokes& smokes) {
    std::set<int> shown;
    for (size_t i = 0; i < smokes.enemySmokeEffects.size(); ++i) {
        const EnemySmokeFx* smoke = smokes.enemySmokeEffects[i].Get();
        if (smoke->GetComponent<engine::SpriteRenderer>()->enabled() &&
            smoke->GetComponent<engine::Animator>()->IsInState(EnemySmokeFx::FX_STATE))
            shown.insert(static_cast<int>(i));
    }
    return shown;
}

TEST_F(SaboteurTest, ItCallsThenPlaysWithTheMusicInTurnWithTheCallingOrdersOneOneTwo) {
    // The loaded Mk1 is copied because the configuration is shared and const; changes to the copy
    // do not touch it.
    auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk1);
    CalledEnemy a, b, c;
    a.SpawnPointName = "a";
    a.CallingOrder = 1;
    b.SpawnPointName = "b";
    b.CallingOrder = 1;
    c.SpawnPointName = "c";
    c.CallingOrder = 2;
    // Two enemies share order 1 and must be called at the same stop; the third has to wait for the
    // next calling stop.
    mk->CalledEnemies = std::vector<CalledEnemy>{a, b, c};
    mk->SoundEffects = std::vector<SoundEffect>{SoundEffect::LOWPASS, SoundEffect::OFFBEAT};
    mk->WeakPoints = std::vector<WeakPointType>{WeakPointType::TAP};
    mk->LifePoints = 9;
    AbstractSaboteur* saboteur = Spawn(mk);
    // At 120 beats per minute a beat lasts 60 / 120 = 0.5 s, so 12 beats take 6 s and 4 beats take
    // 2 s.
    EXPECT_FLOAT_EQ(saboteur->SoundEffectDuration(), 6.0f) << "12 beats at 120 bpm";
    EXPECT_FLOAT_EQ(saboteur->IdleDuration(), 2.0f) << "4 beats at 120 bpm";
    std::vector<std::string> stops;
    size_t calls = 0, effects = 0;
    for (int i = 0; i < static_cast<int>(120.0f / FRAME) && stops.size() < 5; ++i) {
        engine.Tick(FRAME);
        // A stop is recognised by the recorded lists growing within one frame. Two enemies called
        // together lengthen the list by two but count as a single stop, which is why the sizes are
        // compared once per frame and then stored.
        if (listener.calls.size() != calls || listener.effects.size() != effects) {
            stops.push_back(listener.calls.size() != calls ? "call" : "music");
            calls = listener.calls.size();
            effects = listener.effects.size();
        }
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"call", "music", "call", "music", "call"}));
    // Three calling stops lie behind these five entries: order 1 calls a and b, order 2 calls c,
    // and then the orders start again from 1.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"a#1", "b#1", "c#2", "a#1", "b#1"}));
    ASSERT_GE(listener.effects.size(), 2u);
    EXPECT_EQ(listener.effects[0].first, SoundEffect::LOWPASS);
    EXPECT_EQ(listener.effects[1].first, SoundEffect::OFFBEAT);
    EXPECT_FLOAT_EQ(listener.effects[0].second, 6.0f);
}

TEST_F(SaboteurTest, AnEmptyCallListOrEffectListSkipsTheStopsRequestWithoutStalling) {
    auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk1);
    // With no enemies, effects or weak points there is nothing to do at a stop. The saboteur must
    // still leave it, or the count below would stay at one.
    mk->CalledEnemies = std::vector<CalledEnemy>{};
    mk->SoundEffects = std::vector<SoundEffect>{};
    mk->WeakPoints = std::vector<WeakPointType>{};
    AbstractSaboteur* saboteur = Spawn(mk);
    int stopsReached = 0;
    bool wasStopped = false;
    for (int i = 0; i < static_cast<int>(60.0f / FRAME); ++i) {
        engine.Tick(FRAME);
        const bool stopped = saboteur->GetState() != State::MOVE;
        // Counts changes from moving to not moving, so a stop lasting many frames is counted once.
        if (stopped && !wasStopped)
            ++stopsReached;
        wasStopped = stopped;
    }
    EXPECT_GE(stopsReached, 3) << "it walks on from stop to stop";
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(listener.effects.empty());
}

TEST_F(SaboteurTest, SwipesWithinThirtyDegreesOfTheLineDamageAndTapsOnALineDoNot) {
    auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk1);
    mk->WeakPoints = std::vector<WeakPointType>{WeakPointType::HORIZONTAL};
    mk->LifePoints = 5;
    AbstractSaboteur* saboteur = Spawn(mk);
    PlayUntilWeakPoint(saboteur);
    struct Case {
        float degrees;
        bool damages;
    };
    int life = saboteur->CurrentLifePoints();
    // A line has no direction, so the angle counts from the nearer end of the horizontal. 35
    // degrees is 35 off and misses; 205 is 25 beyond 180 and hits; -145 equals 215, 35 beyond 180,
    // and misses; 25 hits. The pairs lie five degrees either side of the 30 degree limit.
    for (const Case& c :
         {Case{35.0f, false}, Case{180.0f + 25.0f, true}, Case{-145.0f, false}, Case{25.0f, true}}) {
        // A swipe that does damage uses up the weak point, so each case waits until one is
        // showing.
        PlayUntilWeakPoint(saboteur);
        const float r = c.degrees * 3.14159265f / 180.0f;
        EXPECT_EQ(saboteur->HandleSwipe({std::cos(r), std::sin(r)}), c.damages) << c.degrees;
        // The expected life is carried from case to case: two of the four swipes count, so it
        // falls from 5 to 3 and a miss must leave it alone.
        if (c.damages)
            --life;
        EXPECT_EQ(saboteur->CurrentLifePoints(), life) << c.degrees;
    }
    PlayUntilWeakPoint(saboteur);
    saboteur->OnFingerTap();
    // Longer than the fifth of a second a tap is held back, so damage from a tap would have
    // arrived by the check.
    Play(0.3f);
    EXPECT_EQ(saboteur->CurrentLifePoints(), life) << "a tap on a line only plays the wrong sound";
}

TEST_F(SaboteurTest, ATapFollowedBySwipeWithinAFifthOfASecondCountsOnlyTheSwipe) {
    auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk1);
    mk->WeakPoints = std::vector<WeakPointType>{WeakPointType::TAP};
    mk->LifePoints = 5;
    AbstractSaboteur* saboteur = Spawn(mk);
    PlayUntilWeakPoint(saboteur);
    saboteur->OnFingerTap();
    // The swipe comes while the tap is still waiting and cancels it. The swipe itself does nothing
    // to a TAP point, so at 0.3 s after the tap the life is still 5.
    Play(0.1f);
    saboteur->HandleSwipe({1.0f, 0.0f});
    Play(0.2f);
    EXPECT_EQ(saboteur->CurrentLifePoints(), 5);
    // The same wait without a swipe: the tap is pending at 0.1 s and has taken its life point at
    // 0.3 s, which shows that the swipe was what stopped the first one.
    saboteur->OnFingerTap();
    Play(0.1f);
    EXPECT_EQ(saboteur->CurrentLifePoints(), 5) << "the tap waits a fifth of a second";
    Play(0.2f);
    EXPECT_EQ(saboteur->CurrentLifePoints(), 4);
}

TEST_F(SaboteurTest, BeatenThroughItsWeakPointsItReactsToNothingMoreAndIsReportedOnce) {
    auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk1);
    mk->WeakPoints = std::vector<WeakPointType>{WeakPointType::TAP};
    mk->LifePoints = 2;
    AbstractSaboteur* saboteur = Spawn(mk);
    for (int hit = 0; hit < 2; ++hit) {
        PlayUntilWeakPoint(saboteur);
        // HandleDamage applies the hit directly, without the delay of a tap. The 0.6 s after it
        // give the saboteur time to react before the next wait or the state check.
        saboteur->HandleDamage();
        Play(0.6f);
    }
    EXPECT_FALSE(saboteur->IsAlive());
    EXPECT_EQ(saboteur->GetState(), State::RUNNING_AWAY);
    // Defeated, it escapes at its walking speed and pace.
    EXPECT_EQ(saboteur->GetComponent<engine::SplineMove>()->GetEase(), engine::Ease::Linear);
    // The level ends and the tower is finished while it leaves: it goes on leaving.
    saboteur->StartMockery();
    saboteur->StartGrumble();
    saboteur->OnTowerBuilt();
    EXPECT_EQ(saboteur->GetState(), State::RUNNING_AWAY);
    // Stops at the first report of the escape; the limit of 40 s ends the loop if none comes.
    for (int i = 0; i < static_cast<int>(40.0f / FRAME) && listener.ranAway == 0; ++i)
        engine.Tick(FRAME);
    EXPECT_EQ(listener.dying, 1) << "its bonus once";
    EXPECT_EQ(listener.ranAway, 1);
    EXPECT_EQ(session.controls, (std::vector<std::string>{"controlled Saboteur Mk1"}));
    // A call that comes after the escape must not add a second entry to the session, neither a
    // lost one nor another controlled one.
    saboteur->StartMockery();
    EXPECT_EQ(session.controls.size(), 1u);
}

// An escape after mockery is not a defeat: ranAway is reported but dying is not, and the session
// notes the saboteur as lost.
TEST_F(SaboteurTest, StillThereWhenTheLevelIsLostItMocksAndEscapesReportedAsNotControlled) {
    AbstractSaboteur* saboteur = Spawn(configuration->Mk1);
    Play(3.0f);
    saboteur->StartMockery();
    EXPECT_EQ(saboteur->GetState(), State::FREEZING);
    // Frozen, it escapes at its running-away speed, setting off slowly.
    const engine::SplineMove* follower = saboteur->GetComponent<engine::SplineMove>();
    ASSERT_NE(follower, nullptr);
    // No frame has passed since StartMockery, so pace and speed must already be set for the escape
    // while the state is still FREEZING.
    EXPECT_EQ(follower->GetEase(), engine::Ease::InQuad);
    EXPECT_FLOAT_EQ(follower->Speed(), static_cast<float>(configuration->Mk1->Speed.RunningAway));
    for (int i = 0; i < static_cast<int>(40.0f / FRAME) && listener.ranAway == 0; ++i)
        engine.Tick(FRAME);
    EXPECT_EQ(listener.ranAway, 1);
    EXPECT_EQ(listener.dying, 0);
    EXPECT_EQ(session.controls, (std::vector<std::string>{"lost Saboteur Mk1"}));
}

// A run-away changes the follower's ease and speed, and a pooled object keeps its components.
// Without a reset, the next life would walk with the escape's values.
TEST_F(SaboteurTest, APooledNextLifeWalksAtItsWalkingPaceAfterARunAway) {
    AbstractSaboteur* saboteur = Take(configuration->Mk1);
    ASSERT_NE(saboteur, nullptr);
    Play(3.0f);
    saboteur->StartMockery();
    // This pointer is used again after the second Take. That works because the pool returns the
    // same object, as the ASSERT on its address confirms first.
    engine::SplineMove* follower = saboteur->GetComponent<engine::SplineMove>();
    ASSERT_EQ(follower->GetEase(), engine::Ease::InQuad);
    for (int i = 0; i < static_cast<int>(40.0f / FRAME) && listener.ranAway == 0; ++i)
        engine.Tick(FRAME);
    ASSERT_EQ(listener.ranAway, 1);

    engine::GameObject* object = &saboteur->gameObject();
    // The instance goes back under the same key it was taken with, so the next Take of that key
    // can hand it out again.
    PrefabsPoolsManager::Instance().DropInstance(SaboteurManager::MK1_TEMPLATE, object);
    saboteur = Take(configuration->Mk1);
    ASSERT_EQ(&saboteur->gameObject(), object) << "the pool hands the same saboteur back";
    Play(0.5f);
    ASSERT_EQ(saboteur->GetState(), State::MOVE);
    EXPECT_EQ(follower->GetEase(), engine::Ease::Linear) << "no longer setting off slowly";
    EXPECT_FLOAT_EQ(follower->Speed(), static_cast<float>(configuration->Mk1->Speed.Moving));
}

TEST_F(SaboteurTest, ItsAnimationsBlendIntoOneAnother) {
    AbstractSaboteur* saboteur = Spawn(configuration->Mk1);
    Play(1.0f);
    SaboteurAnimation* animation = saboteur->Animation();
    ASSERT_NE(animation, nullptr);
    engine::Armature* armature = animation->GetArmature();
    ASSERT_NE(armature, nullptr);
    // The places and turns of every bone and part, in tree order.
    auto pose = [armature] {
        std::vector<float> values;
        // A stack walks the tree without recursion. The order depends just on the hierarchy, so as
        // long as no bone is added or removed, the same position in two lists means the same value
        // of the same bone.
        std::vector<const engine::Transform*> open{&armature->transform()};
        while (!open.empty()) {
            const engine::Transform* t = open.back();
            open.pop_back();
            const engine::Vec3 p = t->localPosition();
            values.insert(values.end(), {p.x, p.y, t->localEulerAngles().z});
            open.insert(open.end(), t->children().begin(), t->children().end());
        }
        return values;
    };
    // Returns the largest single difference, not a sum, so one bone that jumps is enough to be
    // noticed however many stand still.
    auto distance = [](const std::vector<float>& a, const std::vector<float>& b) {
        float most = 0.0f;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            most = std::max(most, std::fabs(a[i] - b[i]));
        return most;
    };
    const std::vector<float> walking = pose();
    animation->PlayLaughAnimation();
    // Measured before any frame is played: a hard switch to the laugh would already show a
    // different pose here.
    EXPECT_LT(distance(pose(), walking), 1e-4f) << "the blend starts from the pose shown";
    // The extra 0.1 s takes the animation past the end of the blend.
    Play(SaboteurAnimation::FADE_DURATION + 0.1f);
    EXPECT_GT(distance(pose(), walking), 1e-2f) << "and ends in the new animation";
}

/// Its travel on the screen while `running` holds (at most `limit` seconds): the length covered in
/// x and y, and the frames in which it moved.
struct ScreenTravel {
    float length = 0.0f;
    int movingFrames = 0;
    std::vector<float> frameSpeeds;
};

TEST_F(SaboteurTest, ItWalksAndEscapesAtItsSpeedsOnTheScreenWhateverDepthItsPathsLieAt) {
    // Distances are taken from world x and y alone, so a change in depth adds nothing to the
    // length. The condition is tested before each frame, which means the frame that ends the walk
    // is still measured.
    auto travel = [this](AbstractSaboteur* saboteur, auto running, float limit) {
        ScreenTravel t;
        engine::Vec2 previous = saboteur->transform().position().xy();
        for (int i = 0; i < static_cast<int>(limit / FRAME) && running(); ++i) {
            engine.Tick(FRAME);
            const engine::Vec2 here = saboteur->transform().position().xy();
            const float step = engine::Vec2::Distance(previous, here);
            previous = here;
            // Frames in which it practically stands still are left out, so pauses lower neither
            // the typical speed nor the time counted for the way.
            if (step > 1e-5f) {
                t.length += step;
                ++t.movingFrames;
                t.frameSpeeds.push_back(step / FRAME);
            }
        }
        return t;
    };
    {
        SCOPED_TRACE("walking to its first attack point");
        AbstractSaboteur* saboteur = Spawn(configuration->Mk1);
        ScreenTravel walk = travel(
            saboteur, [saboteur] { return !saboteur->Weakness()->IsShown; }, 40.0f);
        // Also guarantees that the list of speeds is not empty before its middle element is read.
        ASSERT_GT(walk.movingFrames, 30);
        std::sort(walk.frameSpeeds.begin(), walk.frameSpeeds.end());
        // The middle value of the sorted speeds: with 101 frames it is the 51st. A few slow or
        // fast frames, such as those at the start or at a bend, hardly move it, as they would an
        // average.
        const float typical = walk.frameSpeeds[walk.frameSpeeds.size() / 2];
        EXPECT_NEAR(typical, static_cast<float>(configuration->Mk1->Speed.Moving),
                    0.03f * static_cast<float>(configuration->Mk1->Speed.Moving));
        // The first saboteur has to go before the second part, which waits for the shared
        // listener's ranAway to leave 0.
        engine::Destroy(&saboteur->gameObject());
        engine.Tick(FRAME);
    }
    {
        SCOPED_TRACE("frozen, running away");
        AbstractSaboteur* saboteur = Spawn(configuration->Mk1);
        Play(3.0f);
        saboteur->StartMockery();
        const ScreenTravel escape = travel(
            saboteur, [this] { return listener.ranAway == 0; }, 40.0f);
        ASSERT_EQ(listener.ranAway, 1);
        ASSERT_GT(escape.length, 1.0f);
        // Setting off slowly, it takes the time its speed gives for the way it covers.
        const float seconds = static_cast<float>(escape.movingFrames) * FRAME;
        // A way of 6 units at a speed of 2 should take 3 s. The check allows 5 percent, here 0.15
        // s, plus two frames for the start and end falling between frames.
        const float expected = escape.length / static_cast<float>(configuration->Mk1->Speed.RunningAway);
        EXPECT_NEAR(seconds, expected, 0.05f * expected + 2.0f * FRAME);
    }
}

TEST_F(SaboteurTest, TheClosedWeakPointShowsTheShareOfLifeLostAndAVersionZeroUsesTheMk1Sprites) {
    engine::GameObject* object = engine::GameObject::Create("Weakness");
    object->SetActive(false); // set up before it comes to life
    engine::GameObject* point = engine::GameObject::Create("Point", &object->transform());
    point->AddComponent<engine::SpriteRenderer>();
    object->AddComponent<engine::SpriteRenderer>();
    auto* weakness = object->AddComponent<SaboteurWeakness>();
    weakness->PointSpriteGameObject = point;
    object->SetActive(true);
    // Version 0 must resolve to the MK1 sprites, and three life points give three closed pictures,
    // numbered 000 to 002.
    weakness->Init(0, 3);
    const std::string stem = "Saboteur/Weaknesses/GP_saboteur_MK1_close_00";
    for (int hits = 0; hits < 3; ++hits) {
        EXPECT_EQ(weakness->PointSpriteKey(), stem + std::to_string(hits)) << hits;
        // One full hit: opening shows the button, and after ShowWeakerColor and Hide the closed
        // picture has moved on by one. After the third round no picture is left, so the key is
        // empty and the suffix is -1.
        weakness->Show(WeakPointType::TAP);
        EXPECT_EQ(weakness->PointSpriteKey(), "Saboteur/Weaknesses/GP_saboteur_button");
        weakness->ShowWeakerColor();
        weakness->Hide();
    }
    EXPECT_EQ(weakness->PointSpriteKey(), "") << "all life gone: no hatch";
    EXPECT_EQ(weakness->GetClosedSuffix(), -1);
}

TEST_F(SaboteurTest, ThreeBlastsBreakTheMk4sArmourAndEachTakesTheColliderAwayForHalfASecond) {
    AbstractSaboteur* saboteur = Spawn(configuration->Mk4, SaboteurManager::MK4_TEMPLATE);
    // The cast proves that the template really carries this kind of saboteur; the ASSERT stops the
    // test before a null pointer is used.
    auto* mk4 = dynamic_cast<SaboteurMk4*>(saboteur);
    ASSERT_NE(mk4, nullptr);
    Play(0.1f);
    EXPECT_TRUE(mk4->ArmorHolds());
    EXPECT_EQ(mk4->Animation()->ArmatureName(), "SaboteurMk4Armature-1");
    // The armature's number runs one ahead of the blasts: it starts at 1, and blast 1 leads to
    // armature 2, blast 3 to armature 4, where Solidity has reached 0.
    for (int blast = 1; blast <= 3; ++blast) {
        mk4->Armor()->OnHorlobombExploded();
        EXPECT_FALSE(saboteur->GetCollider()->enabled()) << blast;
        Play(0.3f);
        EXPECT_FALSE(saboteur->GetCollider()->enabled()) << "a second blast now would not reach it";
        // Together with the 0.3 s before, 0.6 s have passed since the blast, beyond the half
        // second for which the collider is off.
        Play(0.3f);
        EXPECT_TRUE(saboteur->GetCollider()->enabled());
        EXPECT_EQ(mk4->Animation()->ArmatureName(), "SaboteurMk4Armature-" + std::to_string(blast + 1));
    }
    EXPECT_FALSE(mk4->ArmorHolds());
    EXPECT_EQ(mk4->Armor()->Solidity, 0);
}

TEST_F(SaboteurTest, AMk4sEnginesLeanIntoItsWalkAndOnlyTheCentreOneRunsOnceItsArmourBroke) {
    AbstractSaboteur* saboteur = Spawn(configuration->Mk4, SaboteurManager::MK4_TEMPLATE);
    auto* mk4 = dynamic_cast<SaboteurMk4*>(saboteur);
    ASSERT_NE(mk4, nullptr);
    engine::GameObject* left = mk4->Engine1GameObject.Get();
    engine::GameObject* right = mk4->Engine2GameObject.Get();
    engine::GameObject* centre = mk4->EngineCenterGameObject.Get();
    ASSERT_TRUE(left != nullptr && right != nullptr && centre != nullptr);
    // Read before the first frame, while the engine has not leaned yet. The difference to it is
    // folded into the range from -180 to 180, so a turn from 0 to 350 degrees reads as -10.
    const float rest = centre->transform().localEulerAngles().z;
    // The centre engine's turn from its rest, the short way round.
    const auto lean = [&] { return std::remainder(centre->transform().localEulerAngles().z - rest, 360.0f); };
    // Plays while the condition holds and fails if it still does after 30 s, so a saboteur that
    // never stops or never sets off is reported here.
    const auto playWhile = [&](auto condition) {
        for (int i = 0; i < static_cast<int>(30.0f / FRAME) && condition(); ++i)
            engine.Tick(FRAME);
        ASSERT_FALSE(condition());
    };
    Play(0.1f);
    EXPECT_TRUE(left->activeSelf() && right->activeSelf());
    EXPECT_FALSE(centre->activeSelf());
    for (int blast = 0; blast < 3; ++blast) {
        mk4->Armor()->OnHorlobombExploded();
        // The same 0.6 s spacing as in the armour test, so the collider is back before the next
        // blast.
        Play(0.6f);
    }
    ASSERT_FALSE(mk4->ArmorHolds());
    EXPECT_FALSE(left->activeSelf() || right->activeSelf()) << "the side engines went with the armour";
    EXPECT_TRUE(centre->activeSelf());

    // At its attack point the centre engine stands straight; walking on, it leans and the side
    // engines stay off.
    playWhile([&] { return saboteur->GetState() == State::MOVE; });
    // Gives the lean time to settle; straight after the change of state the engine may still be
    // turning.
    Play(0.2f);
    EXPECT_NEAR(lean(), 0.0f, 0.01f) << "stopped";
    playWhile([&] { return saboteur->GetState() != State::MOVE; });
    Play(0.2f);
    EXPECT_FALSE(left->activeSelf() || right->activeSelf()) << "walking on does not bring them back";
    EXPECT_TRUE(centre->activeSelf());
    // The sign depends on which way the next segment leads, so the size of the lean is what is
    // compared.
    EXPECT_NEAR(std::fabs(lean()), EnemyEngine::LEAN_DEGREES, 0.01f) << "leaning into the walk";
}

TEST_F(SaboteurTest, TheMk3sShieldKeepsItsWeakPointFromTapsAndSwipesUntilAnEmpAndComesBackOnTheBeat) {
    auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk3);
    mk->WeakPoints = std::vector<WeakPointType>{WeakPointType::TAP, WeakPointType::HORIZONTAL};
    mk->LifePoints = 5;
    mk->Shield.IsFixable = true;
    mk->Shield.BeatsNeededToFix = 3;
    auto* mk3 = dynamic_cast<SaboteurMk3*>(Spawn(mk, SaboteurManager::MK3_TEMPLATE));
    ASSERT_NE(mk3, nullptr);
    ASSERT_NE(mk3->Shield(), nullptr);
    struct Case {
        WeakPointType shown;
        bool emp;
        bool damages;
    };
    // The weak points come in turn: a tap, a line, a tap, a line.
    int life = mk3->CurrentLifePoints();
    // The first two rounds meet each kind of weak point with the shield up, the last two with it
    // broken by an EMP. Life therefore goes 5, 5, 4, 3. The order must match WeakPoints, which is
    // used in rotation.
    for (const Case& c :
         {Case{WeakPointType::TAP, false, false}, Case{WeakPointType::HORIZONTAL, false, false},
          Case{WeakPointType::TAP, true, true}, Case{WeakPointType::HORIZONTAL, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "weak point " << static_cast<int>(c.shown) << ", emp " << c.emp);
        PlayUntilWeakPoint(mk3);
        ASSERT_EQ(mk3->Weakness()->CurrentType, c.shown);
        if (c.emp)
            mk3->OnEmpStarted();
        EXPECT_EQ(mk3->HasShield(), !c.emp);
        EXPECT_EQ(mk3->IsDamagedByTap(), c.damages && c.shown == WeakPointType::TAP);
        if (c.shown == WeakPointType::TAP) {
            mk3->OnFingerTap();
            // The tap is held back for a fifth of a second, so its effect can be read after 0.3 s;
            // a swipe gives its answer at once.
            Play(0.3f);
        } else {
            EXPECT_EQ(mk3->HandleSwipe({1.0f, 0.0f}), c.damages);
        }
        if (c.damages)
            --life;
        EXPECT_EQ(mk3->CurrentLifePoints(), life);
        // Broken, it mends after the beat that starts the repair and three more.
        for (int beat = 1; c.emp && beat <= 4; ++beat) {
            // Checked ahead of each beat: with three beats needed, the shield is still down before
            // the fourth and up after it. Rounds without an EMP skip the loop and find the shield
            // unbroken.
            EXPECT_FALSE(mk3->HasShield()) << "beat " << beat;
            mk3->OnBeat();
        }
        EXPECT_TRUE(mk3->HasShield());
        // Lets the present weak point close. Otherwise the next round's wait would end at once on
        // the old one and find the wrong type.
        for (int i = 0; i < static_cast<int>(5.0f / FRAME) && mk3->Weakness()->IsShown; ++i)
            engine.Tick(FRAME);
    }
}

TEST_F(SaboteurTest, TheMk3sShieldStandsAroundItsBodyWhereverItWalks) {
    auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk3);
    mk->Shield.IsFixable = true;
    // With no further beats needed, the single beat that starts the repair also completes it.
    mk->Shield.BeatsNeededToFix = 0;
    auto* mk3 = dynamic_cast<SaboteurMk3*>(Spawn(mk, SaboteurManager::MK3_TEMPLATE));
    ASSERT_NE(mk3, nullptr);
    const engine::SpriteRenderer* shield = mk3->Shield()->GetComponent<engine::SpriteRenderer>();
    enum class Moment { STANDING, WALKING, REGENERATED };
    // One saboteur goes through the three moments in this order, so the last checks a shield that
    // returns away from the place where it was first put up.
    for (Moment moment : {Moment::STANDING, Moment::WALKING, Moment::REGENERATED}) {
        SCOPED_TRACE(static_cast<int>(moment));
        if (moment == Moment::REGENERATED) {
            mk3->OnEmpStarted();
            Play(0.3f);
            ASSERT_FALSE(shield->isDrawableShown());
            mk3->OnBeat();
        }
        Play(moment == Moment::WALKING ? 2.0f : 0.1f);
        ASSERT_TRUE(shield->isDrawableShown());
        // The centre of the collider stands for the body; the saboteur's own position would lie at
        // its feet.
        const engine::Vec2 body = mk3->GetCollider()->bounds().center();
        const engine::Vec3 at = mk3->Shield()->transform().position();
        EXPECT_NEAR(at.x, body.x, 0.05f);
        EXPECT_NEAR(at.y, body.y, 0.05f) << "its feet are " << SaboteurTemplates::COLLIDER_HEIGHT << " lower";
    }
}

TEST_F(SaboteurTest, AnEmpDuringTheRepairBreaksTheShieldAgainAndTheRepairStartsOver) {
    auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk3);
    mk->Shield.IsFixable = true;
    mk->Shield.BeatsNeededToFix = 2;
    auto* mk3 = dynamic_cast<SaboteurMk3*>(Spawn(mk, SaboteurManager::MK3_TEMPLATE));
    ASSERT_NE(mk3, nullptr);
    Play(0.1f);
    mk3->OnEmpStarted();
    mk3->OnBeat();
    mk3->OnBeat();
    // Two beats of the three needed have passed. If the second EMP kept that count, the next beat
    // would bring the shield back and the loop below would fail at beat 2.
    mk3->OnEmpStarted();
    for (int beat = 1; beat <= 3; ++beat) {
        EXPECT_FALSE(mk3->HasShield()) << "beat " << beat;
        mk3->OnBeat();
    }
    EXPECT_TRUE(mk3->HasShield());
    // The saboteur is set up again with the changed configuration instead of being spawned anew;
    // the EMP then breaks a shield that no number of beats mends, ten being well past the three
    // needed before.
    mk->Shield.IsFixable = false;
    mk3->Init(Position::RIGHT, "spawn11", configuration, mk, 120, &listener);
    mk3->OnEmpStarted();
    for (int beat = 0; beat < 10; ++beat)
        mk3->OnBeat();
    EXPECT_FALSE(mk3->HasShield()) << "an unmendable shield stays broken";
}

TEST_F(SaboteurTest, TheFinishedTowerFreezesTheMk5AndItsLightningTakesALifePointWhateverItShows) {
    struct Case {
        int lifePoints;
        bool defeated;
    };
    for (const Case& c : {Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(::testing::Message() << c.lifePoints << " life points");
        // Assigning a fresh value clears the records but keeps the listener at its address, so the
        // counts of the first case do not leak into the second.
        listener = RecordingListener{};
        auto mk = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk5);
        mk->LifePoints = c.lifePoints;
        auto* mk5 = dynamic_cast<SaboteurMk5*>(Spawn(mk, SaboteurManager::MK5_TEMPLATE));
        ASSERT_NE(mk5, nullptr);
        Play(1.0f);
        EXPECT_FALSE(mk5->Weakness()->IsShown) << "no weak point to hit while walking";
        mk5->OnTowerBuilt();
        EXPECT_EQ(mk5->GetState(), State::FREEZING);
        EXPECT_FALSE(mk5->WasStruck()) << "the victory dance comes first";
        // The strike follows the dance after a time the test does not fix; it waits up to 10 s and
        // stops in the frame the strike happens, when the lightning can still be seen.
        for (int i = 0; i < static_cast<int>(10.0f / FRAME) && !mk5->WasStruck(); ++i)
            engine.Tick(FRAME);
        ASSERT_TRUE(mk5->WasStruck());
        EXPECT_TRUE(mk5->LightningFx->GetComponent<engine::SpriteRenderer>()->enabled());
        EXPECT_EQ(mk5->CurrentLifePoints(), c.lifePoints - 1);
        // Time for the strike to have its consequence: from 3 life points 2 remain and it is not
        // running away, while from 1 none remain, so it flees and its defeat is reported once.
        Play(3.0f);
        EXPECT_EQ(mk5->GetState() == State::RUNNING_AWAY, c.defeated);
        EXPECT_EQ(listener.dying, c.defeated ? 1 : 0);
        engine::Destroy(&mk5->gameObject());
        Play(FRAME);
    }
}

TEST_F(SaboteurTest, TheElectrocutionShowsFourSmokesUntilTheBlastAndAPooledNextLifeShowsNone) {
    auto one = std::make_shared<SaboteurMkConfiguration>(*configuration->Mk1);
    // A single life point makes the first hit the defeating one, which leads straight to the
    // electrocution.
    one->LifePoints = 1;
    one->WeakPoints = std::vector<WeakPointType>{WeakPointType::TAP};
    engine::Random::Instance().InitState(11);
    AbstractSaboteur* saboteur = Take(one);
    ASSERT_NE(saboteur, nullptr);
    SaboteurSmokes* smokes = saboteur->Smokes();
    ASSERT_NE(smokes, nullptr);
    // Four smokes can be drawn without repetition just if the template holds at least that many.
    EXPECT_GE(smokes->enemySmokeEffects.size(), 4u);
    PlayUntilWeakPoint(saboteur);
    EXPECT_TRUE(ShownSmokes(*smokes).empty());
    saboteur->HandleDamage();
    // The hit, the electrocution's first trigger and the last fade-in.
    std::set<int> most;
    for (int i = 0; i < static_cast<int>(2.5f / FRAME); ++i) {
        engine.Tick(FRAME);
        // Remembers the largest set seen, since the smokes join one by one and the frame in which
        // the last appears is not fixed here.
        if (ShownSmokes(*smokes).size() > most.size())
            most = ShownSmokes(*smokes);
    }
    EXPECT_EQ(most.size(), 4u);
    const std::vector<int> drawn = smokes->Drawn();
    EXPECT_EQ(most, std::set<int>(drawn.begin(), drawn.end()));
    auto* blast = saboteur->ExplosionDeathFxGameObject.Get()->GetComponent<ExplosionDeathFx>();
    ASSERT_NE(blast, nullptr) << "the enemies' shared explosion";
    bool blasted = false;
    for (int i = 0; i < static_cast<int>(2.5f / FRAME); ++i) {
        engine.Tick(FRAME);
        // The blast lasts several frames and the smokes must be gone in each of them, not merely
        // at its end.
        if (blast->GetComponent<engine::Animator>()->IsInState(ExplosionDeathFx::FX_STATE)) {
            blasted = true;
            ASSERT_TRUE(ShownSmokes(*smokes).empty()) << "the blast clears them";
        }
    }
    EXPECT_TRUE(blasted);
    EXPECT_TRUE(ShownSmokes(*smokes).empty());

    // The next life of the same object is electrocuted in turn, dropped mid-smoke and taken again.
    engine::GameObject* object = &saboteur->gameObject();
    PrefabsPoolsManager::Instance().DropInstance(SaboteurManager::MK1_TEMPLATE, object);
    saboteur = Take(one);
    ASSERT_EQ(&saboteur->gameObject(), object) << "the pool hands the same saboteur back";
    PlayUntilWeakPoint(saboteur);
    saboteur->HandleDamage();
    // Long enough into the second electrocution for smoke to be visible. A hide left over from the
    // first life would have emptied the set.
    Play(1.6f);
    ASSERT_FALSE(ShownSmokes(*smokes).empty()) << "the last life's callbacks do not cut this one short";
    // Dropped while smoke is showing, the case in which a visible sprite or a pending fade-in
    // could be carried into the next life.
    PrefabsPoolsManager::Instance().DropInstance(SaboteurManager::MK1_TEMPLATE, object);
    saboteur = Take(one);
    ASSERT_EQ(&saboteur->gameObject(), object);
    // Three seconds cover the fade-ins the dropped life still had ahead, and checking each frame
    // catches even a short flicker.
    for (int i = 0; i < static_cast<int>(3.0f / FRAME); ++i) {
        engine.Tick(FRAME);
        ASSERT_TRUE(ShownSmokes(*smokes).empty()) << "frame " << i;
    }
}

TEST_F(SaboteurTest, AManagerRefusesAFileWhosePathCannotBeWalked) {
    SaboteurManager* manager = cameraObject->AddComponent<SaboteurManager>();
    EXPECT_NO_THROW(manager->Init({}, 120.0f, Difficulty::Medium));
    EXPECT_EQ(SaboteurManager::ConfigurationResource(Difficulty::Hard), "EnemiesConfig/Hard/Saboteur");
    // Difficulty::None adds no folder to the path, whereas Hard adds its own.
    EXPECT_EQ(SaboteurManager::ConfigurationResource(Difficulty::None), "EnemiesConfig/Saboteur");
    try {
        manager->Init({}, 120.0f, Difficulty::None);
        // Reached when Init returns normally. The exception is caught by hand because its message
        // is checked too: it has to name the saboteur file, so that whoever reads the error knows
        // what could not be loaded.
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const LoadException& e) {
        EXPECT_NE(std::string(e.what()).find("Saboteur"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace game
