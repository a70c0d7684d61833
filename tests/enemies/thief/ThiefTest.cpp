/*
 * Plays a Mk1 thief without its manager and checks its round: it arrives, circles the scaffolding,
 * steals on beats, slows as its loot grows, then escapes or dies. StartLife sets up the one object
 * and activates it, PlayUntilCircling brings it to the scaffolding, and the tests then feed it
 * loot, taps, blasts and EMP calls in the manager's place. What it reports goes to a recording
 * listener, and the outcome for the player to session.controls. A second life on the same object
 * needs it deactivated first, as a pool would do.
 */
#include "enemies/effects/EnemyDustFx.h"
#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/IThiefListener.h"
#include "enemies/thief/ThiefDeathFx.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/thief/ThiefTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/records/JsonResourceLoader.h"
#include "tests/support/game/EnemyTestFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

/// What a thief tells its manager, in order.
struct RecordingThiefListener : IThiefListener {
    std::vector<std::string> calls;
    // -1 means that no destruction was reported; 0 would be a real value, a thief killed without
    // loot.
    int pointsAtDestruction = -1;
    void OnAppeared(AbstractEnemy*) override { calls.push_back("OnAppeared"); }
    void OnStillExists(AbstractEnemy*) override { calls.push_back("OnStillExists"); }
    void OnDisappeared(AbstractEnemy*) override { calls.push_back("OnDisappeared"); }
    void OnThiefAttackingOnBeat(AbstractThief*, float, float) override {
        calls.push_back("OnThiefAttackingOnBeat");
    }
    void OnThiefWillBeDestroyedByPlayer(AbstractThief* thief) override {
        calls.push_back("OnThiefWillBeDestroyedByPlayer");
        // Read inside the call, so the tests see the loot as the manager would at that moment, not
        // what is left after the death.
        pointsAtDestruction = thief->StolenConstructionPoints();
    }
    void OnThiefEscaped(AbstractThief*) override { calls.push_back("OnThiefEscaped"); }
};

/// A Mk1 thief from its template under a site root at the origin, a scaffolding at (0, -4), the
/// level's camera, and the shipped "EnemiesConfig/Thief".
class ThiefTest : public testing::EnemyTestFixture {
protected:
    void SetUp() override {
        EnemyTestFixture::SetUp();
        // Has to come before the lookup of MK1_TEMPLATE below, whose result is dereferenced
        // without a check.
        ThiefTemplates::Register();
        site = engine::GameObject::Create("Site");
        scaffolding = engine::GameObject::Create("Scaffolding", &site->transform());
        scaffolding->transform().SetLocalPosition({0.0f, -4.0f, 0.0f});
        configuration = std::make_shared<const ThiefConfiguration>(
            JsonResourceLoader::Instance().GetConfig<ThiefConfiguration>("EnemiesConfig/", "Thief"));
        engine::GameObject* object = engine::Instantiate(
            *engine::Templates::Instance().Find(ThiefManager::MK1_TEMPLATE), &site->transform());
        // Kept inactive until StartLife has called Init, so that no life begins without settings.
        object->SetActive(false);
        thief = object->GetComponent<AbstractThief>();
    }

    /// A life from the left spawn point at viewport (-0.1, 0.75), activated at once.
    void StartLife(int requiredPointsToBuildAFloor = 100) {
        EnemySpawnPointConfiguration spawn;
        spawn.Name = "spawn8";
        spawn.Coordinates = {-0.1f, 0.75f};
        const EnemySpawnSettings settings(spawn);
        // Turns the viewport point into a world position, here a tenth of the screen width left of
        // the screen at three quarters of its height. It can be used as a local position because
        // the site root stands at the origin.
        const engine::Vec2 at = settings.GetSpawnPosition();
        thief->transform().SetLocalPosition({at.x, at.y, 0.0f});
        thief->Init(Position::LEFT, settings, scaffolding, &listener, configuration, configuration->Mk1,
                    requiredPointsToBuildAFloor);
        // Comes after Init, so the thief wakes up with its spawn point, target and listener in
        // place.
        thief->gameObject().SetActive(true);
    }
    /// Plays until the thief circles (the arrival of Mk1 takes about 2 s).
    void PlayUntilCircling() {
        // Gives up after 600 frames, so a thief stuck in its arrival fails the check below instead
        // of hanging the run. That check returns from this helper only; the calling test goes on.
        for (int i = 0; i < 600 && thief->GetState() == AbstractThief::State::ARRIVING; ++i)
            engine.Tick(FRAME);
        ASSERT_NE(thief->GetState(), AbstractThief::State::ARRIVING);
    }

    RecordingThiefListener listener;
    engine::GameObject* site = nullptr;
    engine::GameObject* scaffolding = nullptr;
    std::shared_ptr<const ThiefConfiguration> configuration;
    AbstractThief* thief = nullptr;
};

TEST_F(ThiefTest, ThresholdsAreShareOfAFloorTruncated) {
    struct Case {
        int required, loaded, heavy, escape;
    };
    // The thresholds are 10, 15 and 20 percent of a floor, rounded down. For a floor of 7 that is
    // 0.7, 1.05 and 1.4, so 0, 1 and 1: a small floor can make two thresholds equal, and the first
    // one zero.
    for (const Case& c : {Case{100, 10, 15, 20}, Case{7, 0, 1, 1}, Case{340, 34, 51, 68}}) {
        StartLife(c.required);
        EXPECT_EQ(thief->LoadedThreshold(), c.loaded) << c.required;
        EXPECT_EQ(thief->HeavyThreshold(), c.heavy) << c.required;
        EXPECT_EQ(thief->EscapeThreshold(), c.escape) << c.required;
        // Ends this life so that the next case can set the same object up again with another
        // floor.
        thief->gameObject().SetActive(false);
    }
}

TEST_F(ThiefTest, ItArrivesOnTheNearCornerCirclesAndStealsOnlyWhileCircling) {
    StartLife();
    EXPECT_EQ(thief->GetDirection(), AbstractThief::Direction::CLOCKWISE);
    // The beat reaches a thief that is still on its way, so the list holds nothing but its
    // appearance.
    thief->OnBeat();
    EXPECT_TRUE(listener.calls == std::vector<std::string>{"OnAppeared"}) << "no theft while arriving";
    PlayUntilCircling();
    // From the left at three quarters of the height: the top-left corner, then the top side.
    EXPECT_EQ(thief->GetState(), AbstractThief::State::ATTACKING_TOP_SIDE);
    const engine::Vec3 p = thief->transform().localPosition();
    // With the scaffolding at (0, -4), the near corner lies about 2.5 to its left and 0.7 above
    // it; the tolerance covers the way it has already gone along the top side.
    EXPECT_NEAR(p.x, -2.5f, 0.2f);
    EXPECT_NEAR(p.y, -3.3f, 0.2f);
    thief->OnBeat();
    EXPECT_EQ(listener.calls.back(), "OnThiefAttackingOnBeat");
    Play(2.0f);
    EXPECT_EQ(thief->GetState(), AbstractThief::State::ATTACKING_RIGHT_SIDE)
        << "top right, then down the right";
}

TEST_F(ThiefTest, LootPastTheEscapeThresholdIsHeldAtItAndAKillGivesOnlyThatBack) {
    StartLife();
    PlayUntilCircling();
    // The default floor of 100 gives thresholds of 10, 15 and 20. The steals add up to 12
    // (loaded), 16 (heavy) and 25, which is cut to 20 and starts the escape.
    thief->AddStolenConstructionPoints(12);
    EXPECT_FLOAT_EQ(thief->CurrentTimeScale(), 0.8f) << "loaded: 20 % slower";
    thief->AddStolenConstructionPoints(4);
    EXPECT_FLOAT_EQ(thief->CurrentTimeScale(), 0.6f) << "heavy: 40 % slower";
    thief->AddStolenConstructionPoints(9);
    EXPECT_EQ(thief->StolenConstructionPoints(), 20);
    EXPECT_EQ(thief->GetState(), AbstractThief::State::ESCAPING_FIRST_STEP);
    // The index counts the steals that were heard: the first two played sounds 1 and 2, the third
    // none.
    EXPECT_EQ(thief->LastStealSoundFxIndex(), 2) << "the steal past the threshold plays no sound";
    // Score loot is kept apart from construction loot and is still accepted after the escape has
    // begun.
    thief->AddStolenScorePoints(30);

    for (int tap = 0; tap < 2; ++tap)
        thief->OnFingerTap();
    EXPECT_TRUE(thief->IsAlive()) << "Mk1 has 3 life points";
    thief->OnFingerTap();
    EXPECT_FALSE(thief->IsAlive());
    // The listener hears of the destruction during the death, not in the tap itself, so time has
    // to pass first.
    Play(2.0f);
    EXPECT_EQ(listener.pointsAtDestruction, 20);
    EXPECT_EQ(thief->StolenScorePoints(), 30);
    // Guards the index size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[listener.calls.size() - 2], "OnThiefWillBeDestroyedByPlayer");
    EXPECT_EQ(listener.calls.back(), "OnDisappeared");
    EXPECT_EQ(session.controls, (std::vector<std::string>{"controlled Thief Mk1"}));
}

TEST_F(ThiefTest, AStealThatEndsExactlyOnTheEscapeThresholdIsStillShown) {
    StartLife();
    PlayUntilCircling();
    thief->AddStolenConstructionPoints(12);
    const int before = thief->LastStealSoundFxIndex();
    thief->AddStolenConstructionPoints(8);
    ASSERT_EQ(thief->StolenConstructionPoints(), thief->EscapeThreshold());
    // The sounds go round 1, 2, 3, 1: after 1 comes 1 % 3 + 1 = 2, after 3 comes 3 % 3 + 1 = 1.
    EXPECT_EQ(thief->LastStealSoundFxIndex(), before % 3 + 1) << "the steal plays its sound";
    EXPECT_EQ(thief->GetState(), AbstractThief::State::ESCAPING_FIRST_STEP);
}

TEST_F(ThiefTest, AThiefThatReachesItsEscapeKeepsItsLootAndIsReportedLost) {
    StartLife();
    PlayUntilCircling();
    // Takes the whole escape threshold in one steal, so the thief turns from circling straight to
    // its escape.
    thief->AddStolenConstructionPoints(20);
    EXPECT_EQ(thief->GetState(), AbstractThief::State::ESCAPING_FIRST_STEP);
    thief->OnBeat();
    EXPECT_NE(listener.calls.back(), "OnThiefAttackingOnBeat") << "no theft while escaping";
    Play(8.0f);
    EXPECT_EQ(listener.calls.back(), "OnThiefEscaped");
    // Still the starting value: an escape does not pass through the destruction report, so no loot
    // is offered back.
    EXPECT_EQ(listener.pointsAtDestruction, -1);
    EXPECT_EQ(session.controls, (std::vector<std::string>{"lost Thief Mk1"}));
    EXPECT_GT(thief->transform().position().y, 9.5f) << "gone above the screen";
}

TEST_F(ThiefTest, EveryPooledLifeStartsAfreshWithItsBellyAndDeathEffect) {
    StartLife();
    PlayUntilCircling();
    // Heavy, but short of the 20 that start the escape, so the life ends with loot, a slower time
    // scale and a changed belly for the next one to clear.
    thief->AddStolenConstructionPoints(16);
    thief->OnHorlobombExploded();
    Play(2.0f);
    ASSERT_EQ(listener.calls.back(), "OnDisappeared");
    ThiefDeathFx* death = thief->BellyGameObject.Get()->GetComponentInChildren<ThiefDeathFx>(true);
    ASSERT_NE(death, nullptr) << "the death effect survives its animation";
    // Plays the pool's part: the object is switched off between its lives, not destroyed.
    thief->gameObject().SetActive(false);

    // Forgets the first life, so the last call checked at the end can only come from the second.
    listener.calls.clear();
    StartLife();
    EXPECT_EQ(thief->StolenConstructionPoints(), 0);
    EXPECT_EQ(thief->StolenScorePoints(), 0);
    EXPECT_EQ(thief->CurrentLifePoints(), configuration->Mk1->LifePoints);
    EXPECT_FLOAT_EQ(thief->CurrentTimeScale(), 1.0f);
    EXPECT_EQ(thief->GetState(), AbstractThief::State::ARRIVING);
    EXPECT_FLOAT_EQ(thief->BellyGameObject.Get()->transform().localScale().x,
                    AbstractThief::BELLY_INITIAL_SCALE);
    EXPECT_TRUE(thief->IsAlive());
    EXPECT_EQ(thief->CumulatedOverheatPenalty(), 0);
    PlayUntilCircling();
    // Three taps, one for each of a Mk1's life points; a count not restored from the first life
    // would show here as well.
    thief->OnFingerTap();
    thief->OnFingerTap();
    thief->OnFingerTap();
    Play(2.0f);
    EXPECT_EQ(listener.calls.back(), "OnDisappeared") << "the second life dies with its own death effect";
}

TEST_F(ThiefTest, AThiefKilledByTapsPlaysItsOwnDeathThenTheDust) {
    StartLife();
    PlayUntilCircling();
    // The effect the thief plays, whatever object of the template carries it.
    ThiefDeathFx* death = thief->BellyGameObject.Get()->GetComponentInChildren<ThiefDeathFx>(true);
    EnemyDustFx* dust = thief->GetComponentInChildren<EnemyDustFx>(true);
    ASSERT_NE(death, nullptr);
    ASSERT_NE(dust, nullptr);
    for (int tap = 0; tap < configuration->Mk1->LifePoints; ++tap)
        thief->OnFingerTap();
    ASSERT_FALSE(thief->IsAlive());
    // The death has two stages, each with its own animator: this one runs first, and at its
    // explosion it gives way to the dust, which has to finish before the thief reports that it is
    // gone.
    engine::Animator* deathAnimator = death->GetComponent<engine::Animator>();
    EXPECT_TRUE(deathAnimator->enabled());
    EXPECT_TRUE(deathAnimator->IsInState(std::string(ThiefDeathFx::DEATH_FX) + "1"));
    EXPECT_TRUE(deathAnimator->GetBool(std::string(ThiefDeathFx::ANIM_PARAM_IS_KILLED) + "1"));
    EXPECT_FALSE(dust->GetComponent<engine::Animator>()->enabled()) << "the dust waits for the explosion";
    // Just past the explosion frame, when the dust has started and the thief's own effect is
    // already hidden.
    Play(ThiefTemplates::DEATH_EXPLOSION_TIME + 0.05f);
    EXPECT_TRUE(dust->GetComponent<engine::Animator>()->IsInState(EnemyDustFx::FX_STATE));
    EXPECT_FALSE(deathAnimator->enabled()) << "hidden at its explosion frame";
    EXPECT_NE(listener.calls.back(), "OnDisappeared") << "not gone before the dust has played";
    Play(2.0f);
    EXPECT_EQ(listener.calls.back(), "OnDisappeared");
}

TEST_F(ThiefTest, ItsFirstTwoTapsBlinkEverySpriteAndTheirOwnColoursComeBackWithinTheHalfSecond) {
    StartLife();
    PlayUntilCircling();
    const std::vector<engine::SpriteRenderer*> sprites =
        thief->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    ASSERT_FALSE(sprites.empty());
    // With three life points, both taps below hurt the thief without killing it, so no death
    // effect mixes with the blink.
    ASSERT_EQ(configuration->Mk1->LifePoints, 3);
    const engine::Color blink = thief->BlinkedMaterial;
    ASSERT_LT(blink.g, 1.0f) << "a blink that shows";
    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE(tap);
        // Taken anew before each tap, so the second blink is measured from the colours that the
        // first one gave back.
        std::vector<engine::Color> own;
        for (const engine::SpriteRenderer* sprite : sprites)
            own.push_back(sprite->color());
        thief->OnFingerTap();
        ASSERT_TRUE(thief->IsAlive());
        for (size_t i = 0; i < sprites.size(); ++i) {
            const engine::Color c = sprites[i]->color();
            // The blink multiplies each colour channel: a green of 0.8 under a blink green of 0.5
            // shows as 0.4. Opacity is left alone.
            EXPECT_FLOAT_EQ(c.r, own[i].r * blink.r) << sprites[i]->gameObject().name();
            EXPECT_FLOAT_EQ(c.g, own[i].g * blink.g) << sprites[i]->gameObject().name();
            EXPECT_FLOAT_EQ(c.b, own[i].b * blink.b) << sprites[i]->gameObject().name();
            EXPECT_FLOAT_EQ(c.a, own[i].a) << "the blink keeps the opacity";
        }
        // Looks 0.05 s before the end of the blink and, after the next Play, 0.05 s past it.
        Play(AbstractEnemy::RECEIVED_DAMAGES_FREEZE_DURATION - 0.05f);
        EXPECT_FLOAT_EQ(sprites.front()->color().g, own.front().g * blink.g) << "still blinking";
        Play(0.1f);
        for (size_t i = 0; i < sprites.size(); ++i)
            EXPECT_EQ(sprites[i]->color(), own[i]) << sprites[i]->gameObject().name();
    }
}

TEST_F(ThiefTest, AnEmpHalvesItsSpeedUntilItEnds) {
    StartLife();
    PlayUntilCircling();
    // The start and end calls are made by hand, so no timer is involved. The thief carries no
    // loot, which makes its normal scale exactly 1.
    thief->OnEmpStarted();
    EXPECT_FLOAT_EQ(thief->CurrentTimeScale(), 0.5f);
    thief->OnEmpFinished();
    EXPECT_FLOAT_EQ(thief->CurrentTimeScale(), 1.0f);
}

} // namespace
} // namespace game
