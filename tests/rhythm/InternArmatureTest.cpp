// The intern's armature as shipped: built from its skeleton and atlas with every animation the
// game plays, timed by the art rules, and drawn with the tambourine only while the instrument is up.

#include "engine/anim/Armature.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/ViewportUtils.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/training/TrainingInternAssistantAnimation.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/rhythm/InternTestFixture.h"

#include <functional>
#include <string>

namespace game::testing {
namespace {

// The animation component is tested here without its manager: each test reads the armature it
// built and calls the animation's own methods.
class InternArmatureTest : public InternTest {
protected:
    // The armature is ready only after the frame ticked here. Anything that affects how it is
    // built, such as the resource roots, must be set before this call.
    InternAssistantAnimation* MakeIntern() {
        engine::GameObject* go = engine::GameObject::Create("Intern");
        auto* animation = go->AddComponent<InternAssistantAnimation>();
        Tick();
        return animation;
    }
};

TEST_F(InternArmatureTest, BuildsWithEveryAnimationAtTheArtsTimings) {
    AddMainCamera();
    InternAssistantAnimation* intern = MakeIntern();
    engine::Armature* body = intern->GetArmature();
    ASSERT_NE(body, nullptr) << "built from " << InternAssistantAnimation::SKELETON_DATA;
    EXPECT_EQ(body->gameObject().name(), InternAssistantAnimation::ARMATURE_NAME);
    EXPECT_EQ(body->transform().parent(), &intern->transform());
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.8f);
    EXPECT_EQ(body->sortingOrder(), 100);
    // Animations are found by name in the skeleton data, so one that is missing or renamed there
    // shows up here rather than during play.
    for (const char* name :
         {InternAssistantAnimation::ANIM_IDLE, InternAssistantAnimation::ANIM_IDLE_BORED,
          InternAssistantAnimation::ANIM_RHYTHM, InternAssistantAnimation::ANIM_RHYTHM_SETBACK,
          InternAssistantAnimation::ANIM_START, InternAssistantAnimation::ANIM_END})
        EXPECT_TRUE(body->HasAnimation(name)) << name;

    const engine::ArmatureData& data = body->data();
    // Idles loop 2 to 4 beats at 100 beats per minute.
    for (const char* idle :
         {InternAssistantAnimation::ANIM_IDLE, InternAssistantAnimation::ANIM_IDLE_BORED}) {
        const engine::AnimationData* a = data.FindAnimation(idle);
        ASSERT_NE(a, nullptr);
        // Zero play times means looping without end, where the closing animation checked below
        // plays once.
        EXPECT_EQ(a->playTimes, 0) << idle;
        // At 100 beats per minute a beat is 0.6 s, so 2 beats give 1.2 s and 4 beats give 2.4 s.
        EXPECT_GE(a->duration, 1.2f) << idle;
        EXPECT_LE(a->duration, 2.4f) << idle;
    }
    // One stroke per second of animation time: at time scale bpm / 60 it lasts one beat, and the
    // stick is up at 0.7 with the stroke's fall to come.
    const engine::AnimationData* rhythm = data.FindAnimation(InternAssistantAnimation::ANIM_RHYTHM);
    ASSERT_NE(rhythm, nullptr);
    // At 90 BPM the time scale is 1.5, so this one second of animation lasts 0.667 s, exactly one
    // beat. Any other length would make the stroke drift from the clicks.
    EXPECT_FLOAT_EQ(rhythm->duration, 1.0f);
    EXPECT_EQ(rhythm->playTimes, 0);
    // The tambourine is up before ShowInstrument stops it.
    EXPECT_LE(data.FindAnimation(InternAssistantAnimation::ANIM_START)->duration,
              InternAssistantAnimation::SHOW_INSTRUMENT_DURATION);
    EXPECT_EQ(data.FindAnimation(InternAssistantAnimation::ANIM_END)->playTimes, 1);
}

TEST_F(InternArmatureTest, TheTambourineShowsOnlyWhileTheInstrumentIsUp) {
    AddRenderer(540, 960);
    AddMainCamera();
    InternAssistantAnimation* intern = MakeIntern();
    engine::Armature* body = intern->GetArmature();
    ASSERT_NE(body, nullptr);
    // Puts the body in the camera's view. Off screen the pixel count would be 0 whether the
    // tambourine was hidden or not.
    body->transform().SetPosition({0.0f, -3.0f, 1.0f});
    engine::test::TempDir dir;
    // The drum skin's colour, found nowhere else on the intern.
    auto skinPixels = [&](const std::string& name) {
        const std::string file = dir.File(name);
        // The request has to come before the tick, as the frame drawn by that tick is the one
        // saved.
        renderer->RequestScreenshot(file);
        Tick();
        engine::test::Picture shot(file);
        EXPECT_TRUE(shot.ok());
        // A picture that cannot be read gives -1, which satisfies neither the check for 0 nor the
        // one for more than 800, so it cannot pass for a hidden tambourine.
        return shot.ok() ? shot.CountNear(0, 0, 540, 960, 255, 243, 224, 8) : -1;
    };

    intern->PlayIdleAnimation();
    TickSeconds(0.5f);
    EXPECT_FALSE(body->GetSlotRenderer("tambourine")->enabled());
    EXPECT_EQ(skinPixels("idle.png"), 0);

    intern->ShowInstrument(true, {});
    TickSeconds(1.0f);
    EXPECT_TRUE(body->GetSlotRenderer("tambourine")->enabled());
    EXPECT_TRUE(body->GetSlotRenderer("stick")->enabled());
    EXPECT_GT(skinPixels("up.png"), 800) << "the tambourine is drawn";

    intern->HideInstrument();
    // The slot was on a moment ago, so a count of 0 now shows that hiding takes the tambourine
    // away again.
    TickSeconds(1.0f);
    EXPECT_EQ(skinPixels("hidden.png"), 0);
}

// A stroke played while the intern waits to hold a pose (the tambourine up, or the stick up after
// the get-ready) replaces that wait: the old wait never stops the new stroke.
TEST_F(InternArmatureTest, PlayRhythmStrikesFromTheStartOncePerBeatAndDropsThePendingWait) {
    // `wait` starts the pose the intern is to hold, and `shown` counts the callbacks of the case
    // that has one.
    struct Case {
        const char* name;
        std::function<void(InternAssistantAnimation&, int& shown)> wait;
    };
    const Case cases[] = {
        {"the tambourine coming up", [](InternAssistantAnimation& intern,
                                        int& shown) { intern.ShowInstrument(true, [&shown] { ++shown; }); }},
        // It would stop 0.7 beat (0.47 s) after it began.
        {"the get-ready", [](InternAssistantAnimation& intern, int&) { intern.GetReadyToTap(90.0f); }},
    };
    AddMainCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InternAssistantAnimation* intern = MakeIntern();
        engine::Armature* body = intern->GetArmature();
        ASSERT_NE(body, nullptr);
        // Captured by reference in the first case's callback, so it has to outlive the intern,
        // which is destroyed before the end of this pass.
        int shown = 0;
        c.wait(*intern, shown);
        // Short enough that both waits are still pending: the get-ready would stop at 0.47 s and
        // the tambourine later still.
        TickSeconds(0.2f);
        intern->PlayRhythm(90.0f);
        EXPECT_EQ(body->lastAnimationName(), InternAssistantAnimation::ANIM_RHYTHM);
        EXPECT_NEAR(body->currentTime(), 0.0f, 1e-4f);
        TickSeconds(0.2f);
        // 0.2 s of game time at a time scale of 90 / 60 = 1.5 is 0.3 s of animation time.
        EXPECT_NEAR(body->currentTime(), 0.3f, 0.03f) << "one stroke per beat: 1.5 a second at 90 BPM";
        // By now 2.4 s have passed since the wait began, beyond the end of either wait, so one
        // that had survived would have stopped the stroke.
        TickSeconds(2.0f);
        EXPECT_TRUE(body->IsPlaying()) << "the old wait stopped the stroke";
        EXPECT_EQ(body->lastAnimationName(), InternAssistantAnimation::ANIM_RHYTHM);
        EXPECT_EQ(shown, 0) << "the tambourine's wait was dropped";
        // The next case gets a fresh intern, with no wait or animation left over from this one.
        engine::Destroy(&intern->gameObject());
        Tick();
    }
}

TEST_F(InternArmatureTest, AMissingSkeletonLeavesAnInvisibleInternAndSaysWhy) {
    AddMainCamera();
    // The roots are shared by the whole program. They are saved here and put back as soon as the
    // intern is made, so later tests still find their resources.
    const std::vector<std::filesystem::path> saved = engine::Resources::Roots();
    engine::test::TempDir empty;
    // An empty directory as the only root leaves the skeleton nowhere to be found.
    engine::Resources::SetRoots({empty.root()});
    InternAssistantAnimation* intern = MakeIntern();
    engine::Resources::SetRoots(saved);
    EXPECT_EQ(intern->GetArmature(), nullptr);
    EXPECT_TRUE(Logged("could not be built"));
    int arrived = 0;
    intern->MoveIn([&] { ++arrived; });
    // No frame passes between the call and this check: with no body to move, MoveIn has to call
    // back at once.
    EXPECT_EQ(arrived, 1) << "the flows waiting on the intern go on";
    // Nothing is checked after this. The call and the frame that follows only have to get through
    // without an armature.
    intern->PlayRhythmFromProgress(90.0f, 0.0f);
    Tick();
}

TEST_F(InternArmatureTest, TrainingVariantHoversInWithTheStickUp) {
    AddMainCamera();
    auto* intern = engine::GameObject::Create("Intern")->AddComponent<TrainingInternAssistantAnimation>();
    Tick();
    engine::Armature* body = intern->GetArmature();
    ASSERT_NE(body, nullptr);
    intern->Show(100.0f);
    EXPECT_EQ(body->lastAnimationName(), InternAssistantAnimation::ANIM_RHYTHM);
    TickSeconds(0.45f); // 0.7 of a 0.6 s beat is 0.42 s
    EXPECT_FALSE(body->IsPlaying()) << "stopped in the prepared position";
    EXPECT_NEAR(body->currentTime(), InternAssistantAnimation::TAMBOURIN_STICK_UP_PROGRESS, 0.05f);
    // Brings the time since Show to 1.05 s, by which the body has to have reached its hovering
    // place.
    TickSeconds(0.6f);
    const engine::Vec2 target = ViewportUtils::GetViewportToWorldPoint({0.5f, 0.55f});
    EXPECT_NEAR(body->transform().position().x, target.x, 1e-3f);
    EXPECT_NEAR(body->transform().position().y, target.y, 1e-2f);
    // Both start on the wrong side on purpose, so only a real sample can satisfy the checks: a
    // body that never moved would leave `lowest` at the target and fail.
    float lowest = target.y, highest = target.y - 1.0f;
    // 4 s hold one full hover, 2 s down and 2 s up, so both ends are seen wherever in it the loop
    // begins.
    for (int i = 0; i < static_cast<int>(4.0f / FRAME); ++i) {
        Tick();
        lowest = std::fmin(lowest, body->transform().position().y);
        highest = std::fmax(highest, body->transform().position().y);
    }
    EXPECT_NEAR(lowest, target.y - 0.2f, 1e-3f) << "down 0.2 in 2 s";
    EXPECT_NEAR(highest, target.y, 1e-2f) << "and back up";
}

} // namespace
} // namespace game::testing
