/*
 * Plays horlobombs through whole lives on simulated frames and checks their countdown, effects,
 * blasts, movement and drawing. Spawn and SendFrom follow the same order: take a new or used
 * object, switch it off, place it, call Init, switch it on; only then does a life begin. Tests
 * move time with engine.Tick or Play and then read the bomb, its body, or the shared listener that
 * gathers the blasts. The occurrence counter goes up with each bomb sent in a test and sets how
 * far back that bomb is drawn.
 */
#include "enemies/horlobomb/Horlobomb.h"

#include "enemies/effects/EnemySmokeFx.h"
#include "enemies/effects/ExplosionDeathFx.h"
#include "enemies/horlobomb/HorlobombBody.h"
#include "enemies/horlobomb/HorlobombBodyMk2.h"
#include "enemies/horlobomb/HorlobombCountdownText.h"
#include "enemies/horlobomb/HorlobombManager.h"
#include "enemies/horlobomb/HorlobombTemplates.h"
#include "enemies/horlobomb/IHorlobombListener.h"
#include "enemies/managers/AbstractEnemyManager.h"
#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "enemies/records/spawns/EnemySpawnSettings.h"
#include "enemies/targets/IHorlobombTarget.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/AbstractTargetToFollow.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/JsonResourceLoader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/EnemyTestFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using ExplosionState = HorlobombBody::ExplosionState;

// What the tests need from one explosion report; its position and its last value are dropped by
// the listener.
struct Blast {
    Horlobomb* bomb;
    bool damaging;
    float construction;
};

struct RecordingListener : IHorlobombListener {
    std::vector<Blast> blasts;
    int disappeared = 0;
    void OnAppeared(AbstractEnemy*) override {}
    void OnStillExists(AbstractEnemy*) override {}
    void OnDisappeared(AbstractEnemy*) override { ++disappeared; }
    void OnHorlobombExploded(Horlobomb* bomb, engine::Vec2, bool damaging, float construction,
                             float) override {
        blasts.push_back({bomb, damaging, construction});
    }
};

/// Something a blast can reach, such as a worker or another enemy.
struct Bystander : engine::Component, IHorlobombTarget {
    int hits = 0;
    void OnHorlobombExploded() override { ++hits; }
};

/// Where the scaffolding tells its followers to go.
struct FollowPoint : AbstractTargetToFollow {
    // Calls the base's setter from inside the class, so the fixture can fix by hand the place that
    // followers head for.
    void Place(engine::Vec3 at) { SetTargetPositionForFollower(at); }
};

/// Horlobombs from their Mk1 template, held where they are put (no spawn point with a path), a
/// scaffolding tagged "Scaffolding" at (0, -4) and the shipped "EnemiesConfig/Horlobomb".
class HorlobombTest : public testing::EnemyTestFixture {
protected:
    // The scaffolding's 2 x 2 box around (0, -4) reaches up to y = -3. A bomb at (0, -2.6) is thus
    // 0.4 above it and its blast does damage, while one at (4, 4) goes off too far away to count.
    void SetUp() override {
        EnemyTestFixture::SetUp();
        HorlobombTemplates::Register();
        scaffolding = engine::GameObject::Create("Scaffolding");
        scaffolding->SetTag("Scaffolding");
        scaffolding->transform().SetPosition({0.0f, -4.0f, 0.0f});
        scaffolding->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 2.0f});
        configuration = std::make_shared<const HorlobombConfiguration>(
            JsonResourceLoader::Instance().GetConfig<HorlobombConfiguration>("EnemiesConfig/", "Horlobomb"));
    }

    /// A Mk1 bomb at `at`, enabled, with its block changed by `tune`: a new one, or the next life of
    /// `reused`'s object, as a pool hands it out again.
    Horlobomb* Spawn(engine::Vec2 at, void (*tune)(HorlobombMkConfiguration&) = nullptr,
                     const char* templateKey = HorlobombManager::MK1_TEMPLATE, Horlobomb* reused = nullptr,
                     Position origin = Position::LEFT) {
        engine::GameObject* object =
            reused != nullptr
                ? &reused->gameObject()
                : engine::Instantiate(*engine::Templates::Instance().Find(templateKey), nullptr);
        // The object stays off while it is placed and given its values, so that switching it on at
        // the end starts a life with all of them set. For a reused bomb this is also what ends the
        // life before, if it was still on.
        object->SetActive(false);
        object->transform().SetPosition({at.x, at.y, 0.0f});
        // A copy, because the configuration is shared by the bombs of a test and its Mk1 values
        // are what several tests compare with; tuning the original would change both sides of the
        // comparison.
        auto mk = std::make_shared<HorlobombMkConfiguration>(*configuration->Mk1);
        if (tune != nullptr)
            tune(*mk);
        auto* bomb = object->GetComponent<Horlobomb>();
        // The first bomb of a test gets occurrence 0, the next 1, and a reused object takes a new
        // number too. The block handed over is Mk1's even when templateKey asks for a Mk2 or Mk3,
        // so those differ by their template and not by their values.
        bomb->Init(origin, nullptr, "nowhere", configuration, mk, occurrences++, &listener);
        object->SetActive(true);
        return bomb;
    }
    /// A Mk1 bomb sent from `spawnPoint` of "Common/Enemies" as its manager sends one, toward a
    /// scaffolding whose followers go to (0, -3): a new one, or the next life of `reused`'s object.
    Horlobomb* SendFrom(const std::string& spawnPoint, Horlobomb* reused = nullptr) {
        const auto common =
            JsonResourceLoader::Instance().GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>();
        const auto spawn =
            std::find_if(common.SpawnPoints.begin(), common.SpawnPoints.end(),
                         [&](const EnemySpawnPointConfiguration& p) { return p.Name == spawnPoint; });
        // An unknown name is reported and answered with null, since a helper that returns a value
        // cannot use a fatal assertion; the caller has to check the pointer.
        if (spawn == common.SpawnPoints.end()) {
            ADD_FAILURE() << "no spawn point " << spawnPoint;
            return nullptr;
        }
        // Added once per test, so that the first life and the next ones head for the same place
        // and their times can be compared.
        if (followPoint == nullptr) {
            followPoint = scaffolding->AddComponent<FollowPoint>();
            followPoint->Place({0.0f, -3.0f, 0.0f});
        }
        engine::GameObject* object =
            reused != nullptr
                ? &reused->gameObject()
                : engine::Instantiate(*engine::Templates::Instance().Find(HorlobombManager::MK1_TEMPLATE),
                                      nullptr);
        object->SetActive(false);
        // The start is worked out from the spawn point for each life, so a reused bomb does not
        // begin where its last life blew up. The side it comes from is then taken from this
        // position instead of being passed in.
        const engine::Vec2 at = EnemySpawnSettings(*spawn).GetSpawnPosition();
        object->transform().SetPosition({at.x, at.y, 0.0f});
        auto* bomb = object->GetComponent<Horlobomb>();
        bomb->Init(AbstractEnemyManager::GetOrigin(at), followPoint, spawnPoint, configuration,
                   configuration->Mk1, occurrences++, &listener);
        object->SetActive(true);
        return bomb;
    }
    // The circle of radius 0.3 gives a blast something to touch. Bystander sits on the same object
    // as the circle, and counts the blasts that reach it without dying from them, so a second hit
    // would be seen.
    Bystander* BystanderAt(engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create("Bystander");
        object->transform().SetPosition({at.x, at.y, 0.0f});
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        circle->SetRadius(0.3f);
        return object->AddComponent<Bystander>();
    }

    RecordingListener listener;
    engine::GameObject* scaffolding = nullptr;
    FollowPoint* followPoint = nullptr;
    std::shared_ptr<const HorlobombConfiguration> configuration;
    int occurrences = 0;
};

TEST_F(HorlobombTest, TheCountdownBeepsEachWholeSecondThenPreparesShakesAndOverheats) {
    Horlobomb* bomb = Spawn({4.0f, 4.0f});
    HorlobombBody* body = bomb->Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Text()->Text(), "10");
    struct Seen {
        float preparedAt = -1.0f, shakingAt = -1.0f, overheatAt = -1.0f;
        int beepsBefore4 = 0;
        std::vector<std::string> textsAbove4;
    } seen;
    // Twelve seconds at 60 frames each leave room for a 10 s countdown and its explosion, and keep
    // a bomb that never goes off from hanging the test.
    for (int i = 0; i < 60 * 12 && body->GetExplosionState() != ExplosionState::EXPLODED; ++i) {
        engine.Tick(FRAME);
        const float r = body->Countdown();
        // -1 stands for "not seen yet", so each moment is recorded once, with the seconds left at
        // the first frame that showed it.
        if (seen.preparedAt < 0 && body->GetExplosionState() == ExplosionState::PREPARING_TO_EXPLOSE)
            seen.preparedAt = r;
        if (seen.shakingAt < 0 && body->IsShaking())
            seen.shakingAt = r;
        if (seen.overheatAt < 0 && body->IsOverheating())
            seen.overheatAt = r;
        // Readings stop at 4.2 s, a little before the next whole second, so the change at 4 s
        // cannot slip into the list or the count. A text is added only when it differs from the
        // last one, so the 60 or so frames of "9" make a single entry.
        if (r > 4.2f) {
            seen.beepsBefore4 = body->BeepCount();
            if (seen.textsAbove4.empty() || seen.textsAbove4.back() != body->Text()->Text())
                seen.textsAbove4.push_back(body->Text()->Text());
        }
    }
    EXPECT_EQ(body->GetExplosionState(), ExplosionState::EXPLODED);
    EXPECT_EQ(seen.textsAbove4, (std::vector<std::string>{"10", "9", "8", "7", "6", "5"}))
        << "whole seconds only, down to 4";
    EXPECT_EQ(seen.beepsBefore4, 5) << "9, 8, 7, 6 and 5";
    // The five beeps counted above 4.2 s and those of 4, 3, 2 and 1 make nine; the "10" shown at
    // the start has none.
    EXPECT_EQ(body->BeepCount(), 9) << "9 down to 1: a beep each whole second while more than 1 s remains";
    // Each moment has an upper and a lower bound. A moment that never came is still -1 and would
    // pass the upper one alone; the lower one catches it.
    EXPECT_LT(seen.preparedAt, 4.0f);
    EXPECT_GT(seen.preparedAt, 3.9f) << "at the first tick under 4 s";
    EXPECT_GE(seen.shakingAt, 4.0f);
    EXPECT_LT(seen.shakingAt, 5.0f);
    EXPECT_GE(seen.overheatAt, 3.0f);
    EXPECT_LT(seen.overheatAt, 4.0f);
    ASSERT_EQ(listener.blasts.size(), 1u);
    EXPECT_FALSE(listener.blasts[0].damaging) << "far from the scaffolding";
    // A single entry, and "controlled": a bomb that goes off without harming the site counts for
    // the player. The blast test below sees "lost" for one that does harm it.
    EXPECT_EQ(session.controls, (std::vector<std::string>{"controlled Horlobomb Mk1"}));
}

TEST_F(HorlobombTest, TheOverheatFadesInTwoSmokesThatTheSharedExplosionPutsOut) {
    // With 5 s instead of the usual countdown, the overheat, due between 4 and 3 s left, comes 1
    // to 2 s after the start, inside the 3 s that the first loop allows.
    Horlobomb* bomb = Spawn({4.0f, 4.0f}, [](HorlobombMkConfiguration& mk) { mk.Duration = 5.0f; });
    HorlobombBody* body = bomb->Body();
    ASSERT_NE(body, nullptr);
    EnemySmokeFx* smokes[] = {body->SmokeLeft(), body->SmokeRight()};
    ASSERT_TRUE(smokes[0] != nullptr && smokes[1] != nullptr);
    const auto sprite = [](EnemySmokeFx* smoke) { return smoke->GetComponent<engine::SpriteRenderer>(); };
    // Shown needs both an enabled sprite and an animator in the smoke's state. The alpha is left
    // out on purpose: at the start of the fade a smoke is shown while still almost clear.
    const auto shown = [&](EnemySmokeFx* smoke) {
        return sprite(smoke)->enabled() &&
               smoke->GetComponent<engine::Animator>()->IsInState(EnemySmokeFx::FX_STATE);
    };
    auto* death = body->DeathGameObject.Get()->GetComponent<ExplosionDeathFx>();
    ASSERT_NE(death, nullptr) << "the enemies' shared explosion";
    // The smokes are checked before each tick, so the frame that starts the overheat ends the loop
    // without being checked for their absence.
    for (int i = 0; i < 60 * 3 && !body->IsOverheating(); ++i) {
        for (EnemySmokeFx* smoke : smokes)
            ASSERT_FALSE(shown(smoke)) << "no smoke before the overheat, at " << body->Countdown();
        engine.Tick(FRAME);
    }
    ASSERT_TRUE(body->IsOverheating());
    const float from = body->Countdown();
    EXPECT_GE(from, 3.0f);
    EXPECT_LT(from, 4.0f);
    for (EnemySmokeFx* smoke : smokes)
        EXPECT_TRUE(shown(smoke));
    // Half of a one-second fade gives an alpha of 0.5; the margin of 0.05 is worth three frames.
    Play(0.5f);
    for (EnemySmokeFx* smoke : smokes)
        EXPECT_NEAR(sprite(smoke)->color().a, 0.5f, 0.05f) << "a linear fade over a second";
    // 0.5 and 0.6 make 1.1 s, past the end of the fade, so the alpha must have stopped at exactly
    // 1.
    Play(0.6f);
    for (EnemySmokeFx* smoke : smokes)
        EXPECT_FLOAT_EQ(sprite(smoke)->color().a, 1.0f);
    // The loop stops at the first frame of EXPLODING, not at EXPLODED: the explosion's animation
    // and the blast's reach, checked next, exist only in between.
    for (int i = 0; i < 60 * 4 && body->GetExplosionState() != ExplosionState::EXPLODING; ++i)
        engine.Tick(FRAME);
    ASSERT_EQ(body->GetExplosionState(), ExplosionState::EXPLODING);
    for (EnemySmokeFx* smoke : smokes) {
        EXPECT_FALSE(shown(smoke)) << "hidden at the explosion";
        EXPECT_FLOAT_EQ(sprite(smoke)->color().a, 0.0f) << "and clear for the next life";
    }
    EXPECT_TRUE(death->GetComponent<engine::Animator>()->IsInState(ExplosionDeathFx::FX_STATE));
    EXPECT_TRUE(bomb->IsExplosionColliderEnabled());
    // The 0.05 s on top are three frames of margin past the trigger. Playing a whole DURATION
    // after that certainly goes beyond the end of the animation.
    Play(ExplosionDeathFx::FIRST_TRIGGER_TIME + 0.05f);
    EXPECT_FALSE(bomb->IsExplosionColliderEnabled()) << "the reach ends at the explosion's first trigger";
    Play(ExplosionDeathFx::DURATION);
    EXPECT_EQ(body->GetExplosionState(), ExplosionState::EXPLODED);
    ASSERT_EQ(listener.blasts.size(), 1u);
}

TEST_F(HorlobombTest, ABlastOnTheSiteDamagesItKillsBystandersAndSetsOffTheNextBombAtOnce) {
    // The second bomb is 1.6 across and 1.2 up from the first, so exactly 2 units away, inside its
    // blast. The near bystander is about 1.3 from the first bomb but about 2.9 from the second,
    // and the far one is more than 9 from both.
    Horlobomb* first = Spawn({0.0f, -2.6f}, [](HorlobombMkConfiguration& mk) { mk.Duration = 1.5f; });
    Horlobomb* second = Spawn({1.6f, -1.4f}, [](HorlobombMkConfiguration& mk) { mk.Duration = 60.0f; });
    Bystander* near = BystanderAt({-1.2f, -2.0f});
    Bystander* far = BystanderAt({-4.5f, 6.0f});
    // At 1 s the first bomb still has half a second to go, which shows that the second one was not
    // dying by itself. At 2.5 s the first has gone off, and the last 1.5 s let the second bomb's
    // own explosion run to its report.
    Play(1.0f);
    EXPECT_TRUE(second->IsAlive());
    Play(1.5f);
    EXPECT_FALSE(second->IsAlive()) << "the chain: its 60 s countdown did not matter";
    Play(1.5f);
    ASSERT_EQ(listener.blasts.size(), 2u);
    EXPECT_EQ(listener.blasts[0].bomb, first);
    EXPECT_TRUE(listener.blasts[0].damaging);
    EXPECT_FLOAT_EQ(listener.blasts[0].construction,
                    configuration->Mk1->Damages.ConstructionPointsPercentage);
    EXPECT_EQ(listener.blasts[1].bomb, second);
    EXPECT_EQ(near->hits, 1) << "once per blast that reaches it";
    EXPECT_EQ(far->hits, 0);
    EXPECT_FALSE(first->IsExplosionColliderEnabled()) << "the blast's reach ends with its first trigger";
    // The object may live again, and its next blast has to grow from the template's radius and not
    // from the size this one reached.
    EXPECT_FLOAT_EQ(first->ExplosionRadius(), HorlobombTemplates::BLAST_RADIUS) << "radius given back";
    EXPECT_EQ(session.controls.front(), "lost Horlobomb Mk1");
    EXPECT_EQ(listener.disappeared, 2);
}

TEST_F(HorlobombTest, ASwipeKnocksItFourUnitsAndAfterItsStunItFliesBackToTheScaffolding) {
    Horlobomb* bomb = Spawn({0.0f, 0.0f});
    Play(0.1f);
    // The swipe is 3 long but the push is 4: only its direction counts. From (0, 0) along x this
    // gives (4, 0).
    bomb->OnPushedAway({3.0f, 0.0f});
    EXPECT_EQ(bomb->GetState(), Horlobomb::State::STAYING_STILL);
    EXPECT_NEAR(bomb->PushedTargetPosition().x, 4.0f, 1e-4f)
        << "4 units along the swipe, whatever its length";
    EXPECT_NEAR(bomb->PushedTargetPosition().y, 0.0f, 1e-4f);
    Play(1.0f);
    EXPECT_NEAR(bomb->transform().position().x, 4.0f, 0.05f);
    // A new swipe during the stun pushes it again at once, from where it stands.
    bomb->OnPushedAway({0.0f, 1.0f});
    // The second push starts from where the bomb is, about (4, 0), so 4 units up lead to (4, 4).
    // Measured from its first place it would be (0, 4), and added to the old target it would move
    // on x as well.
    EXPECT_NEAR(bomb->PushedTargetPosition().x, 4.0f, 0.05f);
    EXPECT_NEAR(bomb->PushedTargetPosition().y, 4.0f, 0.05f);
    // One second covers the flight, as it did for the first push, and the rest is a full stun,
    // since the second swipe started a new one.
    Play(1.0f + bomb->StunStateDuration());
    EXPECT_EQ(bomb->GetState(), Horlobomb::State::FOLLOW_SCAFFOLDING);
    const float before = bomb->transform().position().y;
    Play(0.5f);
    EXPECT_LT(bomb->transform().position().y, before) << "back toward the scaffolding's follower point";
}

TEST_F(HorlobombTest, AnEmpHoldsTheCountdownButABlastStillSetsItOff) {
    Horlobomb* bomb = Spawn({3.0f, 3.0f});
    Play(0.5f);
    bomb->OnEmpStarted();
    // Read after the EMP has started. The later comparison is for equality, not for nearness, so
    // even one frame of countdown during the two seconds would fail it.
    const float held = bomb->Body()->Countdown();
    Play(2.0f);
    EXPECT_FLOAT_EQ(bomb->Body()->Countdown(), held);
    // The EMP also halves the speed at which a swipe pushes the bomb, and does so for as long as
    // it lasts.
    EXPECT_FLOAT_EQ(bomb->MovingAwaySpeed(), configuration->Mk1->PushedSpeed * 0.5f);
    bomb->OnEmpFinished();
    Play(0.5f);
    EXPECT_LT(bomb->Body()->Countdown(), held);
    // A second EMP holds the bomb again, and the blast must end it within the same call: no frame
    // runs before the check.
    bomb->OnEmpStarted();
    bomb->OnHorlobombExploded();
    EXPECT_FALSE(bomb->IsAlive());
}

TEST_F(HorlobombTest, DefaultsStandInForValuesOutOfRange) {
    struct Case {
        float multiplier, stun, duration;
        float wantMultiplier, wantStun;
        std::string wantText;
    };
    // In the first row all three values are out of range and become 4, 2 and 10 s; a multiplier of
    // 1 would not enlarge the blast at all. The second row's values are in range and must come
    // through unchanged.
    for (const Case& c :
         {Case{1.0f, 0.0f, 0.0f, 4.0f, 2.0f, "10"}, Case{6.0f, 1.5f, 7.0f, 6.0f, 1.5f, "7"}}) {
        // Spawn takes a plain function pointer, so the lambda that tunes the block cannot capture
        // the row. A static can be read without a capture, and is assigned anew for each row
        // because its initialisation would happen only once.
        static Case current;
        current = c;
        Horlobomb* bomb = Spawn({0.0f, 5.0f}, [](HorlobombMkConfiguration& mk) {
            mk.ExplosionScaleMultiplier = current.multiplier;
            mk.StunStateDuration = current.stun;
            mk.Duration = current.duration;
        });
        EXPECT_FLOAT_EQ(bomb->ExplosionScaleMultiplier(), c.wantMultiplier) << c.multiplier;
        EXPECT_FLOAT_EQ(bomb->StunStateDuration(), c.wantStun) << c.stun;
        EXPECT_EQ(bomb->Body()->Text()->Text(), c.wantText) << c.duration;
    }
}

TEST_F(HorlobombTest, LaterBombsDrawBehindAndAReusedOneDoesNotSinkFurther) {
    // Every renderer a bomb draws, the eyes and the trail under their own lifecycle handlers
    // included, sits 10 x its occurrence below the template's order on every life.
    const auto orders = [](Horlobomb* bomb) {
        std::vector<std::pair<std::string, int>> found;
        for (auto* renderer : bomb->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            found.emplace_back(renderer->gameObject().name(), renderer->sortingOrder());
        return found;
    };
    for (const char* key :
         {HorlobombManager::MK1_TEMPLATE, HorlobombManager::MK2_TEMPLATE, HorlobombManager::MK3_TEMPLATE}) {
        SCOPED_TRACE(key);
        std::vector<std::pair<std::string, int>> templateOrders;
        {
            // This bomb never gets an Init, and so no occurrence: its orders are the template's
            // own, the base from which the others are measured.
            engine::GameObject* fresh =
                engine::Instantiate(*engine::Templates::Instance().Find(key), nullptr);
            templateOrders = orders(fresh->GetComponent<Horlobomb>());
            fresh->SetActive(false);
            engine::Destroy(fresh);
        }
        // Makes sure that the lists hold the two parts this test is about; without them the
        // comparison below would pass and prove nothing.
        for (const char* part : {"Eyes", "Trail"})
            ASSERT_TRUE(std::any_of(templateOrders.begin(), templateOrders.end(), [&](const auto& seen) {
                return seen.first == part;
            })) << part;
        const auto expectLowered = [&](Horlobomb* bomb, const std::string& life) {
            SCOPED_TRACE(life + ", occurrence " + std::to_string(bomb->OccurenceNumber()));
            const auto seen = orders(bomb);
            ASSERT_EQ(seen.size(), templateOrders.size());
            // The counter runs on from one template to the next. The first takes occurrences 0 to
            // 3, so the second template's first bomb is number 4 and must sit 40 below its
            // template.
            for (size_t i = 0; i < seen.size(); ++i)
                EXPECT_EQ(seen[i].second, templateOrders[i].second - 10 * bomb->OccurenceNumber())
                    << seen[i].first;
        };
        std::vector<Horlobomb*> bombs;
        for (float x : {-3.0f, 0.0f, 3.0f}) {
            bombs.push_back(Spawn({x, 3.0f}, nullptr, key));
            expectLowered(bombs.back(), "a new bomb");
        }
        // The next life of the first bomb's object, as the pool hands it out to a later occurrence,
        // after its trail has shown along a swipe.
        bombs.front()->OnPushedAway({1.0f, 0.0f});
        Play(0.2f);
        // For the second template this object goes from occurrence 4 to 7, so it must sit 70 below
        // the template. If the new offset were taken from the lowered orders of its last life, it
        // would sit 110 below.
        Horlobomb* reused = Spawn({-3.0f, 3.0f}, nullptr, key, bombs.front());
        expectLowered(reused, "a reused bomb");
        // The same object enabled again for the same occurrence.
        reused->gameObject().SetActive(false);
        // There is no Init in between, so switching on alone must neither apply the offset a
        // second time nor lose it.
        reused->gameObject().SetActive(true);
        expectLowered(reused, "enabled again");
    }
}

TEST_F(HorlobombTest, EveryLifeFromASpawnPointEntersAsTheFirstAndIsOnTheScreenWithinASecond) {
    // Every spawn point a level, a saboteur's call or the horlobomb tutorial sends a horlobomb from.
    for (const char* spawnPoint : {"spawn1", "spawn2", "spawn6", "spawn8", "spawn11"}) {
        SCOPED_TRACE(spawnPoint);
        struct Entry {
            engine::Vec3 start;
            float toTheScreen = -1.0f;
        };
        std::vector<Entry> lives;
        Horlobomb* bomb = nullptr;
        // The first round passes null and gets a new object; the second hands the same bomb back
        // and gets its next life.
        for (int life = 0; life < 2; ++life) {
            bomb = SendFrom(spawnPoint, bomb);
            ASSERT_NE(bomb, nullptr);
            Entry entry{bomb->transform().position()};
            // The place is checked before the first tick, so a bomb that starts on the screen
            // counts as 0 s and one seen after 30 frames as 0.5 s. -1 remains when four seconds
            // were not enough.
            for (int frame = 0; frame <= 60 * 4 && entry.toTheScreen < 0.0f; ++frame) {
                if (!ViewportUtils::IsWorldPointOutOfScreen(bomb->transform().position()))
                    entry.toTheScreen = static_cast<float>(frame) * FRAME;
                engine.Tick(FRAME);
            }
            lives.push_back(entry);
            // Set off where it stands, and back to the pool.
            bomb->OnHorlobombExploded();
            // The explosion is played to its end before the object is switched off, so the second
            // life starts from one that finished, as it would from the pool.
            Play(ExplosionDeathFx::DURATION + 0.1f);
            bomb->gameObject().SetActive(false);
        }
        for (const Entry& entry : lives) {
            EXPECT_GE(entry.toTheScreen, 0.0f) << "never came on the screen";
            EXPECT_LE(entry.toTheScreen, 1.0f) << "seconds from its appearance to the screen";
        }
        EXPECT_NEAR(lives[1].start.x, lives[0].start.x, 1e-3f) << "a reused bomb starts where a new one does";
        EXPECT_NEAR(lives[1].start.y, lives[0].start.y, 1e-3f);
        // One and a half frames let the two lives differ by one frame of rounding, but not by two.
        EXPECT_NEAR(lives[1].toTheScreen, lives[0].toTheScreen, 1.5f * FRAME)
            << "and reaches the screen with it";
    }
}

TEST_F(HorlobombTest, ABombFromTheRightIsDrawnMirroredWithItsDigitsAndJokesReadable) {
    // The sign of the x scale an object is drawn with.
    const auto drawnX = [](engine::GameObject* object) { return object->transform().lossyScale().x; };
    // `side` is the one the checked life comes from. `firstSide` matters only when `reused` is
    // set, for the life that leaves its mirroring behind.
    struct Row {
        const char* name;
        Position firstSide;
        bool reused;
        Position side;
    };
    for (const Row& row : {Row{"first life from the left", Position::LEFT, false, Position::LEFT},
                           Row{"first life from the right", Position::RIGHT, false, Position::RIGHT},
                           Row{"from the left, then the right", Position::LEFT, true, Position::RIGHT},
                           Row{"from the right, then the left", Position::RIGHT, true, Position::LEFT}}) {
        SCOPED_TRACE(row.name);
        auto fiveSeconds = [](HorlobombMkConfiguration& mk) { mk.Duration = 5.0f; };
        Horlobomb* bomb =
            Spawn({0.0f, 5.0f}, fiveSeconds, HorlobombManager::MK2_TEMPLATE, nullptr, row.firstSide);
        if (row.reused) {
            bomb->OnHorlobombExploded();
            Play(ExplosionDeathFx::DURATION + 0.1f);
            bomb->gameObject().SetActive(false);
            bomb = Spawn({0.0f, 5.0f}, fiveSeconds, HorlobombManager::MK2_TEMPLATE, bomb, row.side);
        }
        auto* body = dynamic_cast<HorlobombBodyMk2*>(bomb->Body());
        ASSERT_NE(body, nullptr);
        // The factor turns the mirrored case into a positive number: a bomb from the right is
        // drawn at a negative x scale, and times -1 it passes the same check as one from the left.
        // The digits and jokes get no factor, as they must read the same from both sides.
        const float facing = row.side == Position::RIGHT ? -1.0f : 1.0f;
        // Just after its appearance, and while the overheat squeezes the body.
        for (float wait : {0.1f, 2.5f}) {
            // The waits add up: the first look is 0.1 s into the life, the second 2.6 s into it,
            // with about 2.4 s of the 5 left.
            Play(wait);
            SCOPED_TRACE("at " + std::to_string(body->Countdown()) + " s left");
            EXPECT_GT(drawnX(body->BombGameObject.Get()) * facing, 0.0f) << "the bomb faces its way in";
            EXPECT_GT(drawnX(&body->Text()->gameObject()), 0.0f) << "the digits read left to right";
            EXPECT_GT(drawnX(body->TextSpriteGameObject.Get()), 0.0f) << "and so do the jokes";
        }
    }
}

TEST_F(HorlobombTest, AMk2ShowsBothJokesEvenWhenTheFirstIsDueAsItsCountdownStarts) {
    testing::LogCapture log;
    // A countdown of 9 s: a first joke second drawn as 9 is due on the countdown's first reading.
    bool drawnAtTheStart = false;
    // The second of the first joke is drawn anew for each life, so a dozen lives are played to
    // have a 9 among them. Each bomb runs to its end before the next one comes, so no blast cuts
    // another's jokes short.
    for (int life = 0; life < 12; ++life) {
        auto* mk2 = dynamic_cast<HorlobombBodyMk2*>(
            Spawn(
                {-3.0f, 4.0f}, [](HorlobombMkConfiguration& mk) { mk.Duration = 9.0f; },
                HorlobombManager::MK2_TEMPLATE)
                ->Body());
        ASSERT_NE(mk2, nullptr);
        SCOPED_TRACE("first joke at " + std::to_string(mk2->FirstInterruption()));
        drawnAtTheStart = drawnAtTheStart || mk2->FirstInterruption() == 9;
        for (int i = 0; i < 60 * 12 && mk2->GetExplosionState() != ExplosionState::EXPLODED; ++i)
            engine.Tick(FRAME);
        EXPECT_EQ(mk2->JokesShown(), 2);
    }
    // Checks the test itself: if no life drew a 9, the case it is named after was not played.
    EXPECT_TRUE(drawnAtTheStart) << "no life drew its first joke at the countdown's start";
    EXPECT_TRUE(log.Warnings().empty() && log.Errors().empty()) << log.Text();
}

TEST_F(HorlobombTest, AJokeDueAsALifeStartsIsNotCarriedIntoTheNextLife) {
    auto nineSeconds = [](HorlobombMkConfiguration& mk) { mk.Duration = 9.0f; };
    Horlobomb* bomb = nullptr;
    bool dropped = false;
    int livesAfterADrop = 0;
    for (int life = 0; life < 16; ++life) {
        bomb = Spawn({-3.0f, 4.0f}, nineSeconds, HorlobombManager::MK2_TEMPLATE, bomb);
        auto* mk2 = dynamic_cast<HorlobombBodyMk2*>(bomb->Body());
        ASSERT_NE(mk2, nullptr);
        SCOPED_TRACE("life " + std::to_string(life) + ", first joke at " +
                     std::to_string(mk2->FirstInterruption()));
        // Only a life that follows a dropped one, and has a later first joke itself, is worth
        // playing. With draws of 7, 9, 9 and 5, the first three lives are skipped, the two 9s as
        // dropped ones, and the fourth is played. A skipped life gets no frame, since the next
        // Spawn switches its object off at once.
        if (!dropped || mk2->FirstInterruption() == 9) {
            // Dropped by the level at once; a first joke due at the start waits for a frame the
            // bomb never gets.
            dropped = mk2->FirstInterruption() == 9;
            continue;
        }
        dropped = false;
        ++livesAfterADrop;
        // After one frame the countdown is still close to 9 s, so an image shown now could only
        // come from the life before.
        engine.Tick(FRAME);
        EXPECT_TRUE(mk2->ShownImage().empty()) << "no joke before its second";
        for (int i = 0; i < 60 * 12 && mk2->GetExplosionState() != ExplosionState::EXPLODED; ++i)
            engine.Tick(FRAME);
        EXPECT_EQ(mk2->JokesShown(), 2);
    }
    // Checks the test itself, as all its other expectations sit behind the draws.
    EXPECT_GT(livesAfterADrop, 0) << "no life followed a dropped one with a later first joke";
}

TEST_F(HorlobombTest, AMk2TwiceShowsAJokeForTwoSecondsAndAMk3ShowsOnlyJokes) {
    for (int life = 0; life < 3; ++life) {
        auto* mk2 = dynamic_cast<HorlobombBodyMk2*>(
            Spawn({-3.0f, 4.0f}, nullptr, HorlobombManager::MK2_TEMPLATE)->Body());
        ASSERT_NE(mk2, nullptr);
        // A joke lasts 2 s, so 3 s between the two let the first end before the second begins, and
        // a second joke at 3 or more can end before the countdown does. 9 and 6 would fit, 9 and 7
        // would not.
        EXPECT_GE(mk2->FirstInterruption() - mk2->SecondInterruption(), 3);
        EXPECT_GE(mk2->SecondInterruption(), 3);
        EXPECT_LE(mk2->FirstInterruption(), 9);
        float jokeSeconds = 0.0f;
        for (int i = 0; i < 60 * 12 && mk2->GetExplosionState() != ExplosionState::EXPLODED; ++i) {
            engine.Tick(FRAME);
            if (!mk2->ShownImage().empty()) {
                // Adds up the frames that show an image: two jokes of 2 s make 4 s, and the margin
                // of 0.1 s is six frames.
                jokeSeconds += FRAME;
                EXPECT_FALSE(mk2->Text()->IsVisible()) << "the joke stands in for the digits";
            }
        }
        EXPECT_EQ(mk2->JokesShown(), 2);
        EXPECT_NEAR(jokeSeconds, 4.0f, 0.1f) << "two jokes of 2 s";
    }

    auto* mk3 =
        dynamic_cast<HorlobombBodyMk2*>(Spawn({3.0f, 4.0f}, nullptr, HorlobombManager::MK3_TEMPLATE)->Body());
    ASSERT_NE(mk3, nullptr);
    int framesWithoutJoke = 0;
    // Runs only while the body is NOT_READY, so the preparation and the explosion, where the jokes
    // may give way, are not counted as frames without one.
    for (int i = 0; i < 60 * 12 && mk3->GetExplosionState() == ExplosionState::NOT_READY; ++i) {
        engine.Tick(FRAME);
        EXPECT_FALSE(mk3->Text()->IsVisible());
        if (mk3->ShownImage().empty())
            ++framesWithoutJoke;
    }
    EXPECT_EQ(framesWithoutJoke, 0);
    EXPECT_GE(mk3->JokesShown(), 3) << "one at the start, then every other second";
}

} // namespace
} // namespace game
