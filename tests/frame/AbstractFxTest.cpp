// The effect base: showing its animator state, the animation's named events, hiding and killing
// with the listener told; and the shared tap-ripple block.

#include "WidgetTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/fx/FxStateManager.h"
#include "frame/fx/IIntermediateTriggerFxListener.h"
#include "frame/fx/LoaderFx.h"

#include <vector>

namespace game::testing {
namespace {

// Keeps bare pointers. An effect that kills itself may be destroyed before the test looks, so
// compare or count the entries and do not dereference them.
struct RecordingListener : IFxListener {
    void OnFxEnded(AbstractFx* fx) override { ended.push_back(fx); }
    std::vector<AbstractFx*> ended;
};

// Both callbacks write to one list, so a test can check their order as well as their number. A
// null effect is recorded under a different text, which makes the comparison with "cue" or "ended"
// fail.
struct RecordingTriggerListener : IIntermediateTriggerFxListener {
    void OnFxEnded(AbstractFx* fx) override { events.push_back(fx == nullptr ? "ended?" : "ended"); }
    void OnFxFirstTriggerReached(AbstractFx* fx) override {
        events.push_back(fx == nullptr ? "cue?" : "cue");
    }
    std::vector<const char*> events;
};

// An effect that destroys itself at the end of its animation.
class OneShotFx : public AbstractFx {
public:
    void OnHitFxEnded() override { Kill(); }
    std::string GetFx() const override { return "FX_oneShot"; }
};

// The state names have to equal what each effect asks for: OneShotFx returns "FX_oneShot" from
// GetFx, and LoaderFx uses its FX constant. An end event sits at the full duration of its state,
// so it fires as the animation finishes. "Idle" has no events and is the pose a hidden effect
// returns to.
engine::AnimatorDefinition EffectAnimations() {
    engine::AnimatorDefinition d;
    d.states = {
        {.name = "Idle"},
        {.name = LoaderFx::FX, .duration = 0.5f, .events = {{0.5f, AbstractFx::HIT_FX_ENDED_EVENT}}},
        {.name = "FX_oneShot",
         .duration = 0.4f,
         .events = {{0.2f, AbstractFx::FIRST_TRIGGER_EVENT}, {0.4f, AbstractFx::HIT_FX_ENDED_EVENT}}},
    };
    return d;
}

class AbstractFxTest : public WidgetTest {
protected:
    // The renderer and animator are added before the effect, so they are already on the object
    // when it is created, and both start disabled so that a test can see Show enable them. The
    // sprite and animator fields point to the most recently built effect; without an animator that
    // field keeps its earlier value.
    template <class Fx> Fx* MakeFx(bool withAnimator = true) {
        engine::GameObject* go = engine::GameObject::Create("Fx");
        sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetEnabled(false);
        if (withAnimator) {
            animator = go->AddComponent<engine::Animator>();
            animator->Setup(EffectAnimations());
            animator->SetEnabled(false);
        }
        return go->AddComponent<Fx>();
    }

    engine::SpriteRenderer* sprite = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AbstractFxTest, ShowPlaysItsStateAndTheAnimationsEndHidesItAndTellsTheListener) {
    auto* fx = MakeFx<LoaderFx>();
    RecordingListener listener;
    fx->Listener = &listener;
    Frames(1);

    fx->Show();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->IsInState("Loader"));
    Seconds(0.3f);
    EXPECT_TRUE(listener.ended.empty());

    // 0.6 s in all, past the end event at 0.5 s; the check after 0.3 s came before it.
    Seconds(0.3f);
    ASSERT_EQ(listener.ended.size(), 1u);
    EXPECT_EQ(listener.ended[0], fx);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(animator->enabled());
    // Back to the default pose, ready to be shown again.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(fx->gameObject().activeSelf());

    // Hiding leaves the effect reusable: a second full run of 0.6 s must report a second end.
    fx->Show();
    Seconds(0.6f);
    EXPECT_EQ(listener.ended.size(), 2u);
}

TEST_F(AbstractFxTest, ShowWithoutAnAnimatorShowsNothing) {
    auto* fx = MakeFx<LoaderFx>(false);
    Frames(1);
    fx->Show();
    EXPECT_FALSE(sprite->enabled());
}

TEST_F(AbstractFxTest, ShowUsesTheImageWhenThereIsNoSprite) {
    engine::Canvas* canvas = MakeCanvas();
    // The object carries an Image and no SpriteRenderer, so the image is the only thing Show can
    // enable.
    engine::GameObject* go = &MakeRect("Fx", canvas->transform())->gameObject();
    auto* image = go->AddComponent<engine::Image>();
    image->SetEnabled(false);
    go->AddComponent<engine::Animator>()->Setup(EffectAnimations());
    auto* fx = go->AddComponent<LoaderFx>();
    Frames(1);
    fx->Show();
    EXPECT_TRUE(image->enabled());
    fx->Hide();
    EXPECT_FALSE(image->enabled());
}

TEST_F(AbstractFxTest, TheIntermediateCueReachesOnlyAListenerThatWantsItAndKillDestroysTheEffect) {
    auto* fx = MakeFx<OneShotFx>();
    RecordingTriggerListener listener;
    fx->Listener = &listener;
    // A handle instead of a pointer, because the effect destroys its object during the test and
    // the handle then yields null.
    engine::Handle<engine::GameObject> object = &fx->gameObject();
    Frames(1);
    fx->Show();
    // 0.3 s lies between the cue at 0.2 s and the end at 0.4 s, so exactly one event is due. The
    // next 0.2 s reach 0.5 s and bring the second.
    Seconds(0.3f);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_STREQ(listener.events[0], "cue");
    Seconds(0.2f);
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_STREQ(listener.events[1], "ended");
    Frames(1);
    EXPECT_EQ(object.Get(), nullptr);

    // A plain listener hears only the end.
    auto* other = MakeFx<OneShotFx>();
    RecordingListener plain;
    other->Listener = &plain;
    Frames(1);
    other->Show();
    Seconds(0.5f);
    EXPECT_EQ(plain.ended.size(), 1u);
}

TEST_F(AbstractFxTest, DeactivatingTheObjectHidesTheEffect) {
    auto* fx = MakeFx<LoaderFx>();
    Frames(1);
    fx->Show();
    ASSERT_TRUE(sprite->enabled());
    // No frame runs between this call and the checks, so the hiding has to happen within the
    // deactivation itself.
    fx->gameObject().SetActive(false);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(animator->enabled());
}

class FxStateManagerTest : public WidgetTest {};

TEST_F(FxStateManagerTest, BlockTapWaveForATenthOfASecondThenClearsItself) {
    FxStateManager& state = FxStateManager::Instance();
    EXPECT_FALSE(state.BlockTapWave());
    state.BlockTapWaveFor(FxStateManager::TAP_WAVE_BLOCK_DURATION);
    // One flag for everyone in the run.
    EXPECT_TRUE(FxStateManager::Instance().BlockTapWave());
    // 0.05 s is inside the 0.1 s block; the further 0.07 s make 0.12 s, just past it.
    Seconds(0.05f);
    EXPECT_TRUE(state.BlockTapWave());
    Seconds(0.07f);
    EXPECT_FALSE(state.BlockTapWave());
}

TEST_F(FxStateManagerTest, OverlappingBlocksLastUntilTheLatestEndsAndThePauseHoldsThem) {
    FxStateManager& state = FxStateManager::Instance();
    state.BlockTapWaveFor(0.1f);
    Seconds(0.05f);
    // The first block ends at 0.1 s and this one at 0.05 + 0.1 = 0.15 s. The check after 0.08 s
    // more is at 0.13 s, where only the second still holds.
    state.BlockTapWaveFor(0.1f);
    Seconds(0.08f);
    EXPECT_TRUE(state.BlockTapWave()); // the first one would have ended
    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_TRUE(state.BlockTapWave()); // game time stands still
    engine::Time::SetTimeScale(1.0f);
    // Only scaled time counts: 0.13 s before the pause plus 0.05 s now is 0.18 s, past the end at
    // 0.15 s.
    Seconds(0.05f);
    EXPECT_FALSE(state.BlockTapWave());
}

TEST_F(FxStateManagerTest, ASetFlagStaysUntilClearedAndEachRunStartsClear) {
    FxStateManager::Instance().SetBlockTapWave(true);
    Seconds(1.0f);
    EXPECT_TRUE(FxStateManager::Instance().BlockTapWave());
    FxStateManager::Instance().SetBlockTapWave(false);
    EXPECT_FALSE(FxStateManager::Instance().BlockTapWave());

    // Left set on purpose, so that the restart has something to clear.
    FxStateManager::Instance().SetBlockTapWave(true);
    Restart();
    EXPECT_FALSE(FxStateManager::Instance().BlockTapWave());
}

} // namespace
} // namespace game::testing
