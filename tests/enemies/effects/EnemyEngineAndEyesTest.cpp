// An enemy's engine leans into its direction of travel and puffs smoke at its pace, the puffs
// living on after it; its eyes blink every few seconds, once more on request, or stay closed.

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/effects/EnemyEngine.h"
#include "enemies/effects/EnemyEyes.h"
#include "enemies/effects/Puff.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace game::testing {
namespace {

// Builds a single enemy with an engine effect and observes it frame by frame, either through its
// local angle or through the puffs it leaves in the scene. Puffs are found by scanning the live
// components, since they are not children of the enemy, and are held by handles because they may
// vanish during a test. The puff list and the time list grow together, so an index means the same
// puff in both.
class EnemyEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnemiesTemplates::Register();
        // The generator is a shared instance, so reseeding it before each test keeps the random
        // sequence independent of the tests that ran earlier.
        engine::Random::Instance() = engine::Random(11);
    }

    /// An engine turned to `angle` on an active enemy.
    EnemyEngine* MakeEngine(float angle, bool adjustToDirection, bool hasPuff) {
        // The angle and both flags are set while construction is still open, so the engine effect
        // already has them when construction ends.
        engine.BeginConstruction();
        enemy = engine::GameObject::Create("Enemy");
        engine::GameObject* object = EnemiesTemplates::BuildEngine(*enemy, {0.0f, -0.5f}, 10);
        object->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
        auto* engineFx = object->GetComponent<EnemyEngine>();
        engineFx->AdjustToDirection = adjustToDirection;
        engineFx->HasPuff = hasPuff;
        engine.EndConstruction();
        return engineFx;
    }

    static float Angle(EnemyEngine* engineFx) { return engineFx->transform().localEulerAngles().z; }

    /// Live puffs; a new one is remembered with the game time of its first sight.
    void NotePuffs() {
        // The callback's returns skip one component, not the whole scan. Handles of dead puffs
        // stay in the list, which keeps it aligned with the times.
        engine.ForEachLiveComponent([this](engine::Component& c) {
            auto* puff = dynamic_cast<Puff*>(&c);
            if (puff == nullptr)
                return;
            for (const engine::Handle<Puff>& known : puffs)
                if (known == puff)
                    return;
            puffs.emplace_back(puff);
            puffTimes.push_back(engine.GameTime());
        });
    }
    // Advances one frame at a time so that a puff is noted in the frame it appears. Adding 0.5
    // rounds to the nearest frame: 3.0 s gives 180 ticks and 0.5 s gives 30.
    void PlayNotingPuffs(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            run.Tick(1);
            NotePuffs();
        }
    }

    TestEngine run{{.tweens = true}};
    engine::Engine& engine = *run;
    engine::GameObject* enemy = nullptr;
    std::vector<engine::Handle<Puff>> puffs;
    std::vector<double> puffTimes;
};

TEST_F(EnemyEngineTest, LeansTenDegreesIntoItsDirectionAndBackWhenItStops) {
    struct Case {
        HorizontalDirection direction;
        bool adjust;
        float leaned;
    };
    for (const Case& c :
         {Case{HorizontalDirection::LEFT, true, 25.0f}, Case{HorizontalDirection::RIGHT, true, 5.0f},
          Case{HorizontalDirection::LEFT, false, 15.0f}}) {
        // From a rest angle of 15 degrees, left adds 10 to reach 25 and right takes 10 away to
        // reach 5. Without adjustment the angle stays at 15.
        EnemyEngine* engineFx = MakeEngine(15.0f, c.adjust, false);
        run.Tick(1);
        engineFx->OnHorizontalDirectionChanged(c.direction);
        // The extra 0.02 s is just over one frame, so the lean has finished when the angle is
        // read.
        run.TickSeconds(EnemyEngine::LEAN_DURATION + 0.02f);
        EXPECT_NEAR(Angle(engineFx), c.leaned, 1e-3f) << static_cast<int>(c.direction) << " " << c.adjust;
        engineFx->OnStoppedMoving();
        run.TickSeconds(EnemyEngine::LEAN_DURATION + 0.02f);
        EXPECT_NEAR(Angle(engineFx), 15.0f, 1e-3f);
        // Each case builds its own enemy, so the old one is removed before the next is made.
        engine::Destroy(enemy);
        run.Tick(1);
    }
}

TEST_F(EnemyEngineTest, PuffsComeAtItsPaceAndOutliveIt) {
    EnemyEngine* engineFx = MakeEngine(180.0f, false, true);
    engineFx->DelayBetweenTwoPuffs = 0.4f;
    // Looks once before the first tick, so a puff that already exists is given its true time
    // instead of one frame later.
    NotePuffs();
    PlayNotingPuffs(3.0f);
    // At the longest gap of 0.4 s, 3 s hold seven full gaps, hence at least seven puffs. This also
    // guarantees that the list is not empty when its last entry is taken below.
    ASSERT_GE(puffTimes.size(), 7u);
    for (size_t i = 1; i < puffTimes.size(); ++i) {
        const double gap = puffTimes[i] - puffTimes[i - 1];
        // Gaps may vary between 0.3 and 0.4 s. One frame is allowed on either side because times
        // are only sampled once per frame.
        EXPECT_GE(gap, 0.3 - 1.0 / 60.0) << "puff " << i;
        EXPECT_LE(gap, 0.4 + 1.0 / 60.0) << "puff " << i;
    }
    for (const engine::Handle<Puff>& puff : puffs) {
        // Early puffs may already have faded out, which leaves their handles empty.
        if (puff) {
            EXPECT_EQ(puff->transform().parent(), nullptr) << "a puff is not a child of its enemy";
        }
    }

    // The enemy goes: its engine stops puffing, and its last puff fades out on its own.
    enemy->SetActive(false);
    const size_t made = puffTimes.size();
    engine::Handle<Puff> last = puffs.back();
    // Half a second is longer than the widest gap of 0.4 s, so an engine still running would have
    // added a puff by now.
    PlayNotingPuffs(0.5f);
    EXPECT_EQ(puffTimes.size(), made);
    EXPECT_TRUE(last);
    PlayNotingPuffs(3.0f);
    EXPECT_FALSE(last);
}

// The sprite under test shows the closed eyes, so alpha 0 means open and alpha 1 means closed.
// SetUp runs one frame, after which each test begins with open eyes and the wait before the first
// blink under way.
class EnemyEyesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create("Eyes");
        // The sprite is added before the eyes component, so it is already on the object when that
        // component arrives.
        closed = EnemiesTemplates::AddSprite(*object, "", {0.5f, 0.2f}, 5);
        eyes = object->AddComponent<EnemyEyes>();
        engine.EndConstruction();
        run.Tick(1);
    }
    float Alpha() const { return closed->color().a; }

    TestEngine run{{.tweens = true}};
    engine::Engine& engine = *run;
    engine::SpriteRenderer* closed = nullptr;
    EnemyEyes* eyes = nullptr;
};

TEST_F(EnemyEyesTest, BlinksEveryFourSeconds) {
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "open at enabling";
    for (int blink = 0; blink < 2; ++blink) {
        // The three waits of a pass add up to exactly one cycle: delay, closing fade, closed time
        // and opening fade. The 0.1 and 0.05 s offsets cancel out, so the second pass starts at
        // the same phase as the first.
        run.TickSeconds(EnemyEyes::CLOSE_DELAY - 0.1f);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "blink " << blink;
        run.TickSeconds(0.1f + EnemyEyes::CLOSE_FADE + 0.05f);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "blink " << blink;
        run.TickSeconds(EnemyEyes::CLOSE_TIME - 0.05f + EnemyEyes::OPEN_FADE);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "blink " << blink;
    }
}

TEST_F(EnemyEyesTest, CloseBlinksAtOnceThenTheLoopGoesOn) {
    // Lands in the middle of the open wait, so the closing that follows can only come from the
    // request.
    run.TickSeconds(1.0f);
    eyes->Close();
    run.TickSeconds(EnemyEyes::CLOSE_FADE + 0.05f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    run.TickSeconds(EnemyEyes::CLOSE_TIME - 0.05f + EnemyEyes::OPEN_FADE);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // The next blink waits its four seconds again, counted from the end of this one.
    run.TickSeconds(EnemyEyes::CLOSE_DELAY - 0.1f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    run.TickSeconds(0.1f + EnemyEyes::CLOSE_FADE + 0.05f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(EnemyEyesTest, TheEyesCloseAndOpenAtAnEvenPace) {
    // The closed-eyes alpha of each frame strictly between its two ends.
    auto fade = [this](float seconds) {
        std::vector<float> between;
        // Two extra frames cover the truncation of the division and a fade that starts or ends a
        // frame late.
        for (int frame = 0; frame < static_cast<int>(seconds / run.frameStep) + 2; ++frame) {
            run.Tick(1);
            // Frames at either end are dropped, because a step that is cut short on reaching 0 or
            // 1 would not match the even pace.
            if (Alpha() > 1e-3f && Alpha() < 1.0f - 1e-3f)
                between.push_back(Alpha());
        }
        return between;
    };
    // Keeping the eyes closed, rather than asking for a blink, stops them from opening by
    // themselves before the second fade is sampled.
    eyes->KeepClosed();
    const std::vector<float> closing = fade(EnemyEyes::CLOSE_FADE);
    eyes->Open();
    const std::vector<float> opening = fade(EnemyEyes::OPEN_FADE);
    // The expected change per frame is the frame time divided by the fade time, positive while
    // closing and negative while opening.
    for (const auto& [name, alphas, step] :
         {std::tuple{"closing", closing, run.frameStep / EnemyEyes::CLOSE_FADE},
          std::tuple{"opening", opening, -run.frameStep / EnemyEyes::OPEN_FADE}}) {
        // Without a minimum of samples the loop below could pass without comparing anything.
        ASSERT_GE(alphas.size(), 3u) << name;
        for (size_t i = 1; i < alphas.size(); ++i)
            EXPECT_NEAR(alphas[i] - alphas[i - 1], step, 1e-3f) << name << ", frame " << i;
    }
}

TEST_F(EnemyEyesTest, KeptClosedUntilOpened) {
    eyes->KeepClosed();
    run.TickSeconds(EnemyEyes::CLOSE_FADE + 0.02f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // Waits a second longer than the blink delay, so a blink loop still running would have had
    // time to start.
    run.TickSeconds(EnemyEyes::CLOSE_DELAY + 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "no blink opens them";
    eyes->Open();
    run.TickSeconds(EnemyEyes::OPEN_FADE + 0.02f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    run.TickSeconds(EnemyEyes::CLOSE_DELAY + EnemyEyes::CLOSE_FADE);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the loop started again";
}

} // namespace
} // namespace game::testing
