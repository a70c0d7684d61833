// The overheat smoke fades in and billows until hidden; the blast reaches its widest, ends, and can
// be shown again by the next life of its enemy.

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/effects/EnemySmokeFx.h"
#include "enemies/effects/ExplosionDeathFx.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/fx/IIntermediateTriggerFxListener.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game::testing {
namespace {

/// The cues of an effect, with the frame's game time of each.
struct CueListener : IIntermediateTriggerFxListener {
    explicit CueListener(engine::Engine& engine) : engine(engine) {}
    void OnFxEnded(AbstractFx*) override { cues.push_back({"ended", engine.GameTime()}); }
    void OnFxFirstTriggerReached(AbstractFx*) override { cues.push_back({"trigger", engine.GameTime()}); }
    struct Cue {
        std::string name;
        double at;
    };
    engine::Engine& engine;
    std::vector<Cue> cues;
};

class EnemyBlastAndSmokeTest : public ::testing::Test {
protected:
    // T has to be the component that the chosen branch puts on its object, EnemySmokeFx for smoke
    // and ExplosionDeathFx otherwise. A mismatch would hand back no usable component, which is why
    // both tests assert on the result first.
    template <class T> T* Build(bool smoke) {
        engine.BeginConstruction();
        engine::GameObject* enemy = engine::GameObject::Create("Enemy");
        engine::GameObject* object = smoke ? EnemiesTemplates::BuildSmoke(*enemy, {0.3f, 0.4f}, 10)
                                           : EnemiesTemplates::BuildExplosion(*enemy, 2.0f, 10);
        engine.EndConstruction();
        return object->GetComponent<T>();
    }
    static engine::SpriteRenderer* Sprite(AbstractFx* fx) {
        return fx->GetComponent<engine::SpriteRenderer>();
    }

    // Must stay declared before the engine reference, which is bound by dereferencing it.
    TestEngine run{{.tweens = true}};
    engine::Engine& engine = *run;
};

TEST_F(EnemyBlastAndSmokeTest, TheSmokeFadesInOverASecondAndBillowsUntilHidden) {
    auto* smoke = Build<EnemySmokeFx>(true);
    ASSERT_NE(smoke, nullptr);
    // The handle tells later whether the object still exists; the raw smoke pointer cannot, and
    // must not be used once the object is destroyed.
    engine::Handle<engine::GameObject> object = &smoke->gameObject();
    EXPECT_FALSE(Sprite(smoke)->enabled());
    EXPECT_FLOAT_EQ(Sprite(smoke)->color().a, 0.0f);

    smoke->FadeIn();
    EXPECT_TRUE(Sprite(smoke)->enabled());
    EXPECT_TRUE(smoke->GetComponent<engine::Animator>()->IsInState(EnemySmokeFx::FX_STATE));
    // Half of a one-second linear fade gives alpha 0.5. At 60 frames a second one frame moves it
    // by about 0.017, so the 0.03 tolerance absorbs a frame of rounding.
    run.TickSeconds(0.5f);
    EXPECT_NEAR(Sprite(smoke)->color().a, 0.5f, 0.03f) << "a linear fade";
    // Brings the total to 1.1 s, past the end of the fade, so the alpha can be compared with
    // exactly 1.
    run.TickSeconds(0.6f);
    EXPECT_FLOAT_EQ(Sprite(smoke)->color().a, 1.0f);

    // The loop never ends the smoke by itself: a saboteur shows the same smokes at every defeat.
    run.TickSeconds(3.0f);
    ASSERT_TRUE(object);
    EXPECT_TRUE(Sprite(smoke)->enabled());
    EXPECT_TRUE(smoke->GetComponent<engine::Animator>()->IsInState(EnemySmokeFx::FX_STATE));

    // Hiding only switches the renderer off; the object stays alive, as the handle shows.
    smoke->Hide();
    EXPECT_FALSE(Sprite(smoke)->enabled());
    ASSERT_TRUE(object);
    // The end of its animation destroys it.
    smoke->OnHitFxEnded();
    // The handle is checked after a frame has passed, giving the destruction time to take effect.
    run.Tick(1);
    EXPECT_FALSE(object);
}

TEST_F(EnemyBlastAndSmokeTest, TheBlastReachesItsWidestThenHidesAndPlaysAgain) {
    auto* blast = Build<ExplosionDeathFx>(false);
    ASSERT_NE(blast, nullptr);
    CueListener listener(engine);
    blast->Listener = &listener;
    // The second pass shows the same object again without rebuilding it, so anything left over
    // from the first blast would spoil its cues.
    for (int life = 0; life < 2; ++life) {
        listener.cues.clear();
        const double start = engine.GameTime();
        blast->Show();
        EXPECT_TRUE(blast->GetComponent<engine::Animator>()->IsInState(ExplosionDeathFx::FX_STATE));
        run.TickSeconds(ExplosionDeathFx::DURATION + 0.1f);
        // An assertion rather than an expectation, because the lines below index both cues.
        ASSERT_EQ(listener.cues.size(), 2u) << "life " << life;
        EXPECT_EQ(listener.cues[0].name, "trigger");
        // Game time runs on from one life to the next, so each cue is measured from its own start.
        // The 0.02 s tolerance is a little more than one frame at 60 frames a second.
        EXPECT_NEAR(listener.cues[0].at - start, ExplosionDeathFx::FIRST_TRIGGER_TIME, 0.02);
        EXPECT_EQ(listener.cues[1].name, "ended");
        EXPECT_NEAR(listener.cues[1].at - start, ExplosionDeathFx::DURATION, 0.02);
        EXPECT_FALSE(Sprite(blast)->enabled());
        run.Tick(1);
    }
    // The listener is a local that dies before the fixture's engine does, so the blast must not
    // keep its address.
    blast->Listener = nullptr;
}

} // namespace
} // namespace game::testing
