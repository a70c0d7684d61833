/*
 * Checks the behaviour of a single tween: when it reads its start value, how delay, ease, loops,
 * speed and time scales shape its clock, and in what order its callbacks run. Tests create tweens
 * through Tweens, which hands them to the current engine's runner, then call Tick to advance them
 * and compare the written values. Later tests cover tweens that are killed from callbacks, lose
 * their target or outlive their engine, and the builders for transforms, colours, punches and
 * paths. The tweened variables are mostly locals held by reference, so they must outlive the
 * tween's last update.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

class TweenerTest : public TweenFixture {
protected:
    // The value is captured by reference and must outlive the tween. Because the ease is linear,
    // expected values are start + change * elapsed / duration.
    std::shared_ptr<Tweener> Linear(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }
};

TEST_F(TweenerTest, MovesFromTheValueAtItsStartToTheEndAlongTheEase) {
    float value = 2.0f;
    auto tween =
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 6.0f, 1.0f)->SetEase(Ease::InQuad);
    EXPECT_EQ(tween->GetEase(), Ease::InQuad);
    Tick(0.25f);
    // InQuad squares the progress: 0.25 becomes 0.0625 of the 4 units of change, and in the next
    // frame 0.5 becomes 0.25, which gives 3.
    EXPECT_FLOAT_EQ(value, 2.0f + 4.0f * 0.0625f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    Tick(0.25f, 2);
    // An exact comparison: the last frame has to land on the end value itself and not merely near
    // it.
    EXPECT_EQ(value, 6.0f);
    EXPECT_TRUE(tween->IsComplete());
    // The shared pointer keeps the object readable after the runner has dropped it, so a finished
    // tween can still be asked about its state.
    EXPECT_FALSE(tween->IsActive()); // auto-killed
    EXPECT_EQ(runner->ActiveCount(), 0u);
}

TEST_F(TweenerTest, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    auto tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_EQ(tween->GetEase(), DEFAULT_EASE);
    Tick(0.25f, 2);
    // OutQuad is 1 - (1 - t) squared, so halfway in time gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenerTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItBegins) {
    float value = 0.0f;
    int starts = 0;
    int updates = 0;
    int completes = 0;
    auto tween = Linear(value, 10.0f, 1.0f)
                     ->SetDelay(0.5f)
                     ->OnStart([&] { ++starts; })
                     ->OnUpdate([&] { ++updates; })
                     ->OnComplete([&] { ++completes; });
    Tick(0.125f, 3); // 0.375 s: still waiting
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(updates, 0);
    // Waiting out the delay counts as playing but not as started.
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_FALSE(tween->HasStarted());
    value = 4.0f; // moved by someone else during the delay
    Tick(0.125f); // 0.5 s: begins now, from 4
    EXPECT_EQ(starts, 1);
    // The frame that ends the delay already makes an update, at zero progress, which writes the
    // start value back.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(value, 4.0f);
    Tick(0.125f, 4); // 0.5 s into the tween
    // Halfway from 4 to 10. A start value read when the tween was made would give 5 instead.
    EXPECT_FLOAT_EQ(value, 7.0f);
    Tick(0.125f, 3);
    EXPECT_EQ(completes, 0);
    Tick(0.125f); // 1.5 s: delay plus duration
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    // One update at the start plus one for each of the eight frames of 0.125 s that make up the
    // duration.
    EXPECT_EQ(updates, 9);
    Tick(0.125f, 4);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenerTest, LoopsRestartYoyoAndIncrementAtKnownTimes) {
    struct Case {
        LoopType type;
        // The types differ at the loop ends. On the frame that lands on 1 s, Restart already shows
        // the next loop's start, Yoyo shows the turning point, and Incremental carries on from the
        // end reached. After the last loop Restart stays at the end value.
        float expected[12]; // every 0.25 s over three 1 s loops
    };
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {LoopType::Incremental,
         {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0.0f;
        int completes = 0;
        auto tween = Linear(value, 1.0f, 1.0f)->SetLoops(3, c.type)->OnComplete([&] { ++completes; });
        for (int i = 0; i < 12; ++i) {
            Tick(0.25f);
            EXPECT_FLOAT_EQ(value, c.expected[i]) << "at " << (i + 1) * 0.25f << " s";
        }
        EXPECT_EQ(completes, 1);
        // The loop count can still be read after the tween has been killed, and it includes the
        // last loop.
        EXPECT_EQ(tween->CompletedLoops(), 3);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(TweenerTest, YoyoPlaysTheEaseBackwardsAndAnEvenCountEndsAtTheStart) {
    float value = 0.0f;
    auto tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                     ->SetEase(Ease::InQuad)
                     ->SetLoops(2, LoopType::Yoyo);
    Tick(0.25f, 5); // 0.25 s into the way back: the mirror of 0.75 s forward
    // The way back retraces the same curve, so the value is 0.75 squared. Applying the ease afresh
    // to the return trip would give 1 - 0.0625 = 0.9375.
    EXPECT_FLOAT_EQ(value, 0.5625f);
    Tick(0.25f, 3);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenerTest, InfiniteLoopsNeverComplete) {
    float value = 0.0f;
    int completes = 0;
    auto tween = Linear(value, 1.0f, 0.5f)->SetLoops(-1)->OnComplete([&] { ++completes; });
    // 81 frames of 0.125 s are 10.125 s: 20 whole loops of 0.5 s, and 0.125 s into the next, a
    // quarter of the way.
    Tick(0.125f, 81); // ten seconds and a bit
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(tween->CompletedLoops(), 20);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenerTest, SpeedBasedDurationComesFromTheDistanceAtTheStart) {
    GameObject* go = GameObject::Create("mover");
    auto tween = Tweens::MoveLocal(go->transform(), {3.0f, 4.0f, 0.0f}, 5.0f)
                     ->SetSpeedBased()
                     ->SetEase(Ease::Linear)
                     ->SetDelay(0.25f);
    // From here the way is 6 by 8, length 10, which at 5 per second takes 2 s. Measured when the
    // tween was made, from the origin, it would have been 5 units and 1 s.
    go->transform().SetLocalPosition({-3.0f, -4.0f, 0.0f}); // before the start: 10 units to go
    Tick(0.25f);
    EXPECT_FLOAT_EQ(tween->Duration(), 2.0f);
    Tick(0.25f, 4);
    Vec3 p = go->transform().localPosition();
    // After the delay 1 s of the 2 s has passed, so the object is at the midpoint between (-3, -4)
    // and (3, 4).
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_TRUE(tween->IsPlaying());
    Tick(0.25f, 4);
    EXPECT_EQ(go->transform().localPosition(), (Vec3{3.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenerTest, SpeedBasedMovesAndPathsMeasureTheirTravelOnTheScreensPlane) {
    // 3 by 4 across the screen while 10 units of depth go by: 5 units of travel at 5 per second.
    GameObject* mover = GameObject::Create("mover");
    mover->transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto move = Tweens::MoveLocal(mover->transform(), {3.0f, 4.0f, 0.0f}, 5.0f)
                    ->SetSpeedBased()
                    ->SetEase(Ease::Linear);
    GameObject* walker = GameObject::Create("walker");
    // The walker also starts 10 units of depth away from its path, so the first stretch has depth
    // to cover that must not add to the length.
    walker->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto path = Tweens::Path(walker->transform(), {{1, 0, 0}, {2, 0, 0}}, 2.0f)
                    ->SetSpeedBased()
                    ->SetEase(Ease::Linear);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(move->Duration(), 1.0f);
    EXPECT_NEAR(path->Duration(), 1.0f, 1e-4f); // 2 units at 2 per second
    Tick(0.25f);
    EXPECT_NEAR(mover->transform().localPosition().x, 1.5f, 1e-4f);
    // Depth is left out of the measured distance only, not out of the motion: halfway in time z is
    // halfway from 10 to 0.
    EXPECT_NEAR(mover->transform().localPosition().z, 5.0f, 1e-4f) << "the depth goes with the travel";
    EXPECT_NEAR(walker->transform().position().x, 1.0f, 1e-3f);
}

// The distance a speed-based tween covers is its whole change, whatever the value: every component
// of a number, a 2D value or a colour; only a 3D move leaves out its depth. Each row covers its
// distance in 2 s: 5 units at 2.5 per second, or a colour's 1 at 0.5.
TEST_F(TweenerTest, SpeedBasedDurationsMeasureEveryComponentButAMovesDepth) {
    // Holds the start values for one row. A new instance is made for each case, so no row begins
    // where another ended.
    struct Values {
        float number = 1.0f;
        Vec2 flat{0.0f, 0.0f};
        Vec3 move{0.0f, 0.0f, 0.0f};
        Color colour{0.0f, 0.0f, 0.0f, 0.0f};
        Color faded{0.3f, 0.6f, 0.9f, 0.0f};
    };
    struct Case {
        const char* name;
        // Returns the tween with its accessors bound to the given Values, which therefore has to
        // stay alive as long as the tween does.
        std::function<std::shared_ptr<Tweener>(Values&)> make;
    };
    const Case cases[] = {
        {"a number",
         [](Values& v) {
             // From 1 to 6 is 5 units; the distance is the change, not the end value.
             return Tweens::To([&v] { return v.number; }, [&v](float x) { v.number = x; }, 6.0f, 2.5f);
         }},
        {"a 2D value",
         [](Values& v) {
             return Tweens::To([&v] { return v.flat; }, [&v](Vec2 x) { v.flat = x; }, Vec2{3.0f, 4.0f}, 2.5f);
         }},
        {"a 3D move, whose depth costs no time",
         [](Values& v) {
             // With the depth counted the length would be 13 and the duration 5.2 s; without it, 3
             // by 4 gives 5 units and 2 s.
             return Tweens::To([&v] { return v.move; }, [&v](Vec3 x) { v.move = x; }, Vec3{3.0f, 4.0f, 12.0f},
                               2.5f);
         }},
        // Red and green alone would be under half the way.
        {"a colour, over its four values",
         [](Values& v) {
             // The squares 0.04 + 0.16 + 0.16 + 0.64 add up to 1, so the distance is 1 and takes 2
             // s at 0.5 per second.
             return Tweens::To([&v] { return v.colour; }, [&v](Color x) { v.colour = x; },
                               Color{0.2f, 0.4f, 0.4f, 0.8f}, 0.5f);
         }},
        {"an alpha alone",
         [](Values& v) {
             // The other three components start away from zero and do not change, so only the
             // alpha's way from 0 to 1 may count.
             return Tweens::ToAlpha([&v] { return v.faded; }, [&v](Color x) { v.faded = x; }, 1.0f, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values values;
        auto tween = c.make(values)->SetSpeedBased()->SetEase(Ease::Linear);
        Tick(0.25f);
        EXPECT_NEAR(tween->Duration(), 2.0f, 1e-5f);
        // Seven frames make 1.75 s, just short of the 2 s; the eighth must finish the tween. This
        // pins the real running time and not only the reported duration.
        Tick(0.25f, 6);
        EXPECT_TRUE(tween->IsPlaying()) << "done before its distance was covered";
        Tick(0.25f);
        EXPECT_TRUE(tween->IsComplete());
        // The accessors refer to the Values of this pass. A failed expectation does not end the
        // loop, so a tween still running is removed before its Values go out of scope.
        Tweens::KillAll();
    }
}

TEST_F(TweenerTest, SpeedBasedRotationTurnsAtItsAngularSpeed) {
    GameObject* go = GameObject::Create("sun");
    float lastZ = 0.0f;
    // 180 degrees at 20 per second make a loop of 9 s. The duration argument is read as a speed
    // because of SetSpeedBased.
    Tweens::RotateZ(go->transform(), 180.0f, 20.0f)->SetSpeedBased()->SetEase(Ease::Linear)->SetLoops(-1);
    Tick(0.25f, 8); // 2 s at 20 degrees per second
    lastZ = go->transform().eulerAngles().z;
    EXPECT_FLOAT_EQ(lastZ, 40.0f);
    Tick(0.25f, 28); // 9 s in all: one 9 s loop done, the next begins from the start
    // 36 frames of 0.25 s land on the loop boundary, where a restarting loop shows its start angle
    // and not 180.
    EXPECT_NEAR(go->transform().eulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(TweenerTest, TimeScaleZeroStopsGameTimeTweensButNotRealTimeOnes) {
    float game = 0.0f;
    float real = 0.0f;
    auto gameTween = Linear(game, 1.0f, 1.0f);
    auto realTween = Linear(real, 1.0f, 1.0f)->SetRealTime();
    EXPECT_TRUE(realTween->IsRealTime());
    Tick(0.25f);
    Time::SetTimeScale(0.0f);
    // Half a second passes in real time and none in game time.
    Tick(0.25f, 2);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    Time::SetTimeScale(0.5f);
    Tick(0.25f);
    // At scale 0.5 the frame of 0.25 s is worth 0.125 to the game tween, but the full 0.25 to the
    // real-time one, which thereby completes.
    EXPECT_FLOAT_EQ(game, 0.375f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_TRUE(gameTween->IsPlaying());
    EXPECT_FALSE(realTween->IsActive());
}

TEST_F(TweenerTest, OwnTimeScaleMultipliesItsClock) {
    float fast = 0.0f;
    float frozen = 0.0f;
    auto a = Linear(fast, 1.0f, 1.0f)->SetTimeScale(2.0f);
    auto b = Linear(frozen, 1.0f, 1.0f)->SetTimeScale(0.0f);
    int starts = 0;
    // The callback is set after creation, before the first frame, so it would be seen if a tween
    // with scale 0 were to begin.
    b->OnStart([&] { ++starts; });
    Tick(0.25f);
    EXPECT_FLOAT_EQ(fast, 0.5f);
    Tick(0.25f);
    EXPECT_EQ(fast, 1.0f);
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(frozen, 0.0f);
    EXPECT_EQ(starts, 0); // a held tween does not begin
    b->SetTimeScale(1.0f);
    Tick(0.25f);
    // None of the held time is made up: the tween begins at 0 and advances by this frame alone.
    EXPECT_FLOAT_EQ(frozen, 0.25f);
}

// A plain Kill leaves the value where the last frame put it, drops the tween from the runner's
// count and skips OnComplete.
TEST_F(TweenerTest, KillWithoutCompletingStopsWhereItIs) {
    float value = 0.0f;
    int completes = 0;
    auto tween = Linear(value, 1.0f, 1.0f)->OnComplete([&] { ++completes; });
    Tick(0.25f);
    tween->Kill();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
    Tick(0.25f, 8);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(runner->ActiveCount(), 0u);
}

TEST_F(TweenerTest, KillWithCompleteJumpsToTheEndOnce) {
    float value = 0.0f;
    int completes = 0;
    auto tween =
        Linear(value, 1.0f, 1.0f)->SetLoops(3, LoopType::Incremental)->OnComplete([&] { ++completes; });
    Tick(0.25f);
    tween->Kill(true);
    // Completing means the end of the last loop: three incremental loops of 1 each, not just the
    // end of the loop under way.
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween->IsActive());
    // The repeated calls on the dead tween must neither write the value again nor fire a second
    // completion.
    tween->Kill(true);
    tween->Complete();
    Tick(0.25f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenerTest, CompleteBeforeTheStartRunsStartThenComplete) {
    float value = 5.0f;
    std::vector<std::string> order;
    auto tween = Linear(value, 1.0f, 1.0f)
                     ->SetDelay(3.0f)
                     ->SetAutoKill(false)
                     ->OnStart([&] { order.push_back("start"); })
                     ->OnComplete([&] { order.push_back("complete"); });
    // Called during a delay of 3 s, before any frame. Complete skips the wait and fires OnStart
    // first, so code that relies on the start having run before the completion still works.
    tween->Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "complete"}));
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_TRUE(tween->IsActive()); // kept: auto-kill is off
    EXPECT_FALSE(tween->IsPlaying());
    Tick(0.25f, 4);
    // More frames add no callbacks: a completed tween that is kept alive stays at rest until it is
    // restarted.
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(TweenerTest, CompleteOfAnInfiniteLoopEndsTheLoopUnderWay) {
    float value = 0.0f;
    int completes = 0;
    auto tween =
        Linear(value, 1.0f, 1.0f)->SetLoops(-1, LoopType::Incremental)->OnComplete([&] { ++completes; });
    // 2.25 s is a quarter into the third loop, where the value runs from 2 to 3. With no last loop
    // to jump to, Complete goes to the end of this one.
    Tick(0.25f, 9); // in the third loop
    tween->Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenerTest, RestartGoesBackToTheStartValuesAndFiresAgain) {
    float value = 0.0f;
    int starts = 0;
    int completes = 0;
    auto tween = Linear(value, 1.0f, 1.0f)
                     ->SetDelay(0.25f)
                     ->SetAutoKill(false)
                     ->OnStart([&] { ++starts; })
                     ->OnComplete([&] { ++completes; });
    // The first 0.25 s is the delay, so the tween itself is 0.5 s in.
    Tick(0.25f, 3);
    EXPECT_FLOAT_EQ(value, 0.5f);
    value = 9.0f; // the start value was read once, at the first start
    tween->Restart();
    // Restart puts back the stored start value immediately. The 9 written from outside is
    // overwritten and does not become a new start.
    EXPECT_EQ(value, 0.0f);
    Tick(0.25f); // the delay again
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(value, 0.0f);
    Tick(0.25f, 4);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
    // SetAutoKill(false) is what makes this possible, since Restart does nothing on a dead tween.
    // With false the first frame already moves the value, where the delay would have used it up.
    tween->Restart(false); // a completed tween kept alive plays again, now without the delay
    EXPECT_FALSE(tween->IsComplete());
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(starts, 3);
}

TEST_F(TweenerTest, RestartInsideItsOwnCompletionKeepsItGoing) {
    // The halo pattern: at the end, start over while a flag holds.
    float value = 0.0f;
    int completes = 0;
    std::shared_ptr<Tweener> tween = Linear(value, 1.0f, 0.5f);
    // The tween is captured by reference, so the variable has to be assigned before the callback
    // can run and must stay in scope while the engine ticks.
    tween->OnComplete([&] {
        if (++completes < 3)
            tween->Restart();
    });
    Tick(0.25f, 2);
    EXPECT_EQ(completes, 1);
    // Auto-kill must not remove a tween that its own callback has just restarted. The value shows
    // 0 and not 1 because the rewind took place inside the completion.
    EXPECT_TRUE(tween->IsActive());
    EXPECT_EQ(value, 0.0f);
    Tick(0.25f, 4);
    // Four more frames play two further passes of 0.5 s. The third completion does not restart, so
    // the tween is killed as usual and the value stays at 1.
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(value, 1.0f);
    tween->OnComplete(nullptr); // break the capture cycle of this test
}

// A paused tween stays active but is not playing. The second spent in pause is not caught up
// afterwards: one frame after Play the value is 0.5.
TEST_F(TweenerTest, PauseHoldsAndPlayResumes) {
    float value = 0.0f;
    auto tween = Linear(value, 1.0f, 1.0f);
    Tick(0.25f);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_TRUE(tween->IsActive());
    Tick(0.25f, 4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween->Play();
    EXPECT_TRUE(tween->IsPlaying());
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenerTest, ATweenMadeDuringAFrameFirstMovesInTheNextOne) {
    float a = 0.0f;
    float b = 0.0f;
    std::shared_ptr<Tweener> second;
    // The second tween is created while the runner is in the middle of a frame. Its clock must not
    // take any of that frame's time, or it would run ahead of tweens made between frames.
    Linear(a, 1.0f, 0.5f)->OnComplete([&] { second = Linear(b, 1.0f, 0.5f); });
    Tick(0.25f, 2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->HasStarted());
    EXPECT_EQ(b, 0.0f);
    Tick(0.25f);
    // One frame of 0.25 s out of 0.5 s.
    EXPECT_FLOAT_EQ(b, 0.5f);
    Tick(0.25f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenerTest, KillingOtherTweensFromACallbackIsSafe) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int bCompletes = 0;
    int cUpdates = 0;
    std::shared_ptr<Tweener> ta, tb, tc;
    // Creation order is update order here, and it decides the numbers below: in a frame c moves
    // first, then a, whose callback does the killing, and b last.
    tc = Linear(c, 1.0f, 1.0f)->OnUpdate([&] { ++cUpdates; }); // before the killer in the list
    ta = Linear(a, 1.0f, 1.0f);
    tb = Linear(b, 1.0f, 1.0f)->OnComplete([&] { ++bCompletes; }); // after it
    ta->OnUpdate([&] {
        if (a >= 0.5f) {
            tb->Kill();
            // By now c has made its move for this frame, to 0.5. Completing it from here writes 1
            // and gives it a third update within the same frame.
            tc->Kill(true);
            ta->Kill(); // and itself
        }
    });
    Tick(0.25f, 2);
    EXPECT_FALSE(ta->IsActive());
    EXPECT_FALSE(tb->IsActive());
    EXPECT_FALSE(tc->IsActive());
    EXPECT_FLOAT_EQ(b, 0.25f); // killed before its move of that frame
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(bCompletes, 0);
    EXPECT_EQ(cUpdates, 3); // two frames and its completion
    Tick(0.25f, 4);
    // The tween that killed itself keeps the value it had written just before its callback ran.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_EQ(runner->ActiveCount(), 0u);
}

TEST_F(TweenerTest, KillAllFromACallbackStopsEveryTween) {
    float a = 0.0f, b = 0.0f;
    int completes = 0;
    // The first tween in the list clears the whole list on the first frame, so the second must not
    // move even once, although it was due later in that same frame.
    Linear(a, 1.0f, 1.0f)->OnUpdate([&] { Tweens::KillAll(); });
    Linear(b, 1.0f, 1.0f)->OnComplete([&] { ++completes; });
    Tick(0.25f, 3);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenerTest, KillAllAndKillByTargetCountWhatTheyKill) {
    GameObject* one = GameObject::Create("one");
    GameObject* two = GameObject::Create("two");
    int completes = 0;
    Tweens::MoveLocal(one->transform(), {1, 0, 0}, 1.0f)->OnComplete([&] { ++completes; });
    // The second tween on the same object; Kill by target has to find both this one and the move.
    Tweens::Scale(one->transform(), 2.0f, 1.0f);
    Tweens::MoveLocal(two->transform(), {1, 0, 0}, 1.0f);
    float loose = 0.0f;
    // Has no target, so it is not touched by Kill(one) and is left for KillAll to count.
    Linear(loose, 1.0f, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 4u);
    Tick(0.25f);
    EXPECT_EQ(Tweens::Kill(one, true), 2);
    EXPECT_EQ(completes, 1);
    // Passing true finishes both tweens at their end values, after only a quarter of their time.
    EXPECT_EQ(one->transform().localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(one->transform().localScale(), (Vec3{2, 2, 2}));
    // Tweens already killed are not counted again.
    EXPECT_EQ(Tweens::Kill(one), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    EXPECT_EQ(Tweens::KillAll(), 2);
    // A kill without completing leaves it where the default ease had it: 1 - 0.75 squared =
    // 0.4375.
    EXPECT_FLOAT_EQ(two->transform().localPosition().x, 0.4375f); // OutQuad at 0.25
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenerTest, ATweenDiesSilentlyWithItsTarget) {
    GameObject* go = GameObject::Create("doomed");
    int updates = 0;
    int completes = 0;
    auto tween = Tweens::MoveLocal(go->transform(), {4, 0, 0}, 1.0f)
                     ->SetEase(Ease::Linear)
                     ->OnUpdate([&] { ++updates; })
                     ->OnComplete([&] { ++completes; });
    // MoveLocal links the tween to the game object that owns the transform, with no SetTarget
    // needed.
    EXPECT_EQ(tween->Target(), go);
    Tick(0.25f);
    Destroy(go);
    Tick(0.25f); // still there during this frame
    EXPECT_EQ(updates, 2);
    Tick(0.25f, 4); // gone: the setter must not run again
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(tween->IsActive());
    // Target gives null once the object is gone, so a caller holding the tween never gets a
    // dangling pointer from it.
    EXPECT_EQ(tween->Target(), nullptr);
    EXPECT_EQ(runner->ActiveCount(), 0u);
    // Calls on the dead tween do nothing.
    tween->Complete();
    tween->Restart();
    tween->Play();
    tween->Kill(true);
    // Setters on a dead tween still return it, so a chain of calls goes through without effect.
    tween->SetEase(Ease::OutBack)->SetLoops(3)->SetDelay(1.0f);
    Tick(0.25f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(updates, 2);
}

// The accessors read and write through a raw component pointer, so the link made by SetTarget is
// what keeps them from running after the component is destroyed.
TEST_F(TweenerTest, ATweenLinkedToAComponentDiesWithTheComponent) {
    struct Volume : Component {
        float volume = 1.0f;
    };
    GameObject* go = GameObject::Create("speaker");
    auto* source = go->AddComponent<Volume>();
    int completes = 0;
    auto tween =
        Tweens::To([source] { return source->volume; }, [source](float v) { source->volume = v; }, 0.0f, 1.0f)
            ->SetTarget(source)
            ->OnComplete([&] { ++completes; });
    Tick(0.25f);
    // Only the component goes; its game object lives on, so watching the object alone would not be
    // enough.
    Destroy(source);
    Tick(0.25f, 6);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_NE(go->GetComponent<Volume>(), source);
}

TEST_F(TweenerTest, WithoutARunnerMakingATweenThrowsALogicError) {
    Engine bare; // becomes the current engine, with no runner
    float value = 0.0f;
    EXPECT_THROW(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f),
                 std::logic_error);
    EXPECT_THROW(Tweens::NewSequence(), std::logic_error);
    EXPECT_THROW(Tweens::KillAll(), std::logic_error);
    // Find reports a lacking runner with null, where the Tweens calls above throw.
    EXPECT_EQ(TweenRunner::Find(), nullptr);
    try {
        Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {});
    } catch (const std::logic_error& e) {
        // The message has to name TweenRunner, so that the reader of the error learns which system
        // to add.
        EXPECT_NE(std::string(e.what()).find("TweenRunner"), std::string::npos);
    }
}

// Tweens finds its runner through the current engine. Making a second engine switches the current
// one, and destroying it must bring the first back with its tween untouched.
TEST_F(TweenerTest, EveryEngineHasItsOwnRunner) {
    float value = 0.0f;
    auto tween = Linear(value, 1.0f, 1.0f);
    {
        Engine other;
        TweenRunner* second = other.AddSystem(std::make_unique<TweenRunner>());
        EXPECT_EQ(&TweenRunner::Instance(), second);
        // The tween made above belongs to the first engine's runner and must not show up in this
        // count.
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
    EXPECT_EQ(&TweenRunner::Instance(), runner);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TweenerTest, TweensLeftWhenTheRunnerGoesAreDeadButSafe) {
    float value = 0.0f;
    // Declared outside the inner scope so that the handle outlives the engine whose runner drove
    // it.
    std::shared_ptr<Tweener> tween;
    {
        Engine other;
        other.AddSystem(std::make_unique<TweenRunner>());
        tween = Linear(value, 1.0f, 1.0f);
        other.Tick(0.25f);
    }
    EXPECT_FALSE(tween->IsActive());
    tween->Complete();
    tween->Restart();
    // Still the result of the one frame that ran: neither Complete nor Restart on the orphaned
    // tween wrote to the variable.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenerTest, WorldAndLocalMovesOnAChild) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child", &parent->transform());
    Tweens::Move(child->transform(), {12, 2, 0}, 1.0f)->SetEase(Ease::Linear);
    Tick(0.25f, 2);
    // Halfway from world x 10 to 12. With the parent at 10 this is a local x of 1, so the world
    // move is converted into the child's own space.
    EXPECT_FLOAT_EQ(child->transform().position().x, 11.0f);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 1.0f);
    Tick(0.25f, 2);
    // The child now stands at local (2, 2, 0). The two moves have different lengths, so at 0.25 s
    // x is a quarter done at 1.5 and y half done at 1.
    Tweens::MoveLocalY(child->transform(), 0.0f, 0.5f)->SetEase(Ease::Linear);
    Tweens::MoveLocalX(child->transform(), 0.0f, 1.0f)->SetEase(Ease::Linear);
    Tick(0.25f);
    // The two single-axis moves run together on the same transform.
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(child->transform().localPosition().y, 1.0f);
    Tick(0.25f, 3);
    EXPECT_EQ(child->transform().localPosition(), (Vec3{0, 0, 0}));
    Tweens::MoveX(child->transform(), 0.0f, 0.5f)->SetEase(Ease::Linear);
    Tweens::MoveY(child->transform(), 4.0f, 0.5f)->SetEase(Ease::Linear);
    Tick(0.25f, 2);
    // The end values are world coordinates, so reaching x 0 puts the child 10 to the left of its
    // parent.
    EXPECT_EQ(child->transform().position(), (Vec3{0, 4, 0}));
}

TEST_F(TweenerTest, ScaleBuilders) {
    GameObject* go = GameObject::Create("bar");
    go->transform().SetLocalScale({1, 3, 1});
    Tweens::ScaleX(go->transform(), 0.5f, 0.5f)->SetEase(Ease::Linear);
    Tick(0.25f);
    // Only x changes, halfway from 1 to 0.5; y must keep its 3.
    EXPECT_EQ(go->transform().localScale(), (Vec3{0.75f, 3, 1}));
    Tick(0.25f);
    Tweens::Scale(go->transform(), 2.0f, 0.5f)->SetEase(Ease::Linear);
    Tick(0.25f);
    // The uniform scale starts from (0.5, 3, 1) and takes each axis halfway to 2, so x and z grow
    // while y shrinks.
    EXPECT_EQ(go->transform().localScale(), (Vec3{1.25f, 2.5f, 1.5f}));
    Tick(0.25f);
    Tweens::ScaleY(go->transform(), 1.0f, 0.5f)->SetEase(Ease::Linear);
    Tick(0.25f);
    EXPECT_EQ(go->transform().localScale(), (Vec3{2.0f, 1.5f, 2.0f}));
}

TEST_F(TweenerTest, AbsoluteRotationTakesTheShortWayAndRelativeTurnsTheFullAmount) {
    GameObject* go = GameObject::Create("arm");
    go->transform().SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotateZ(go->transform(), 10.0f, 1.0f)->SetEase(Ease::Linear);
    Tick(0.25f, 2);
    // From 350 to 10 the short way is 20 degrees up, so the midpoint is 360. The angle is not
    // wrapped back into 0 to 360 and ends at 370, the same direction as 10.
    EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, 360.0f);
    Tick(0.25f, 2);
    EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, 370.0f);

    go->transform().SetLocalEulerAngles({0, 0, 0});
    // A full turn ends in the direction it started from, so the short way would be no turn at all;
    // SetRelative makes the -360 an amount to add.
    auto turn = Tweens::LocalRotateZ(go->transform(), -360.0f, 1000.0f)
                    ->SetRelative()
                    ->SetSpeedBased()
                    ->SetEase(Ease::Linear)
                    ->SetLoops(-1, LoopType::Incremental);
    Tick(0.125f, 3);
    EXPECT_FLOAT_EQ(turn->Duration(), 0.36f);
    // 0.36 s completes one turn, and the remaining 0.015 s adds another 15 degrees, because
    // incremental loops carry on from the angle reached.
    EXPECT_NEAR(go->transform().localEulerAngles().z, -375.0f, 1e-3f); // 0.375 s at 1000 degrees/s
}

TEST_F(TweenerTest, ColourAndAlphaOfAnythingWithAColour) {
    // Fade and ColorTo work on this local type through color() and SetColor alone; it shares no
    // colour base class with anything.
    struct Tinted : Component {
        Color c{1.0f, 0.5f, 0.0f, 1.0f};
        Color color() const { return c; }
        void SetColor(Color value) { c = value; }
    };
    GameObject* go = GameObject::Create("sprite");
    auto* sprite = go->AddComponent<Tinted>();
    auto fade = Tweens::Fade(*sprite, 0.0f, 1.0f)->SetEase(Ease::Linear);
    EXPECT_EQ(fade->Target(), sprite);
    Tick(0.25f);
    // Written from outside in mid-fade. The next update must keep this red, so the fade has to
    // take the current colour and replace just its alpha.
    sprite->c.r = 0.0f; // the fade touches only the alpha
    Tick(0.25f);
    EXPECT_EQ(sprite->c, (Color{0.0f, 0.5f, 0.0f, 0.5f}));
    // Stops the fade before the colour tween starts, as both would otherwise write the alpha.
    fade->Kill();
    Tweens::ColorTo(*sprite, Color{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f)->SetEase(Ease::Linear);
    Tick(0.25f, 2);
    // Halfway to white from (0, 0.5, 0, 0.5), the colour as the killed fade left it.
    EXPECT_FLOAT_EQ(sprite->c.r, 0.5f);
    EXPECT_FLOAT_EQ(sprite->c.g, 0.75f);
    EXPECT_FLOAT_EQ(sprite->c.a, 0.75f);
}

TEST_F(TweenerTest, VectorAndColourAccessors) {
    Vec2 anchored{0, 0};
    Color tint = Color::Black();
    Tweens::To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{4, -8}, 1.0f)
        ->SetEase(Ease::Linear);
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Clear(), 1.0f)->SetEase(Ease::Linear);
    Tick(0.25f);
    // A quarter of the way to (4, -8); negative components follow the same rule.
    EXPECT_EQ(anchored, (Vec2{1, -2}));
    EXPECT_EQ(tint, (Color{0, 0, 0, 0.75f}));
}

TEST_F(TweenerTest, FloatFromAGivenValueThroughASetterAlone) {
    float volume = -1.0f;
    // There is no getter, so the start is the given 1 and the -1 in the variable is simply
    // overwritten by the first update.
    Tweens::Float(1.0f, 0.0f, 1.0f, [&](float v) { volume = v; })->SetEase(Ease::Linear);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(volume, 0.75f);
    Tick(0.25f, 3);
    EXPECT_EQ(volume, 0.0f);
}

TEST_F(TweenerTest, RelativeEndIsAnOffsetFromTheStart) {
    float value = 10.0f;
    // The -4 is added to the 10 found at the start, so the end is 6.
    Linear(value, -4.0f, 1.0f)->SetRelative();
    Tick(0.25f, 4);
    EXPECT_EQ(value, 6.0f);
}

// With one swing the value goes out to the full punch and returns within each 0.5 s loop. The
// quarter points are only bounded between rest and peak, while the peak at 0.25 s and the return
// at 0.5 s are fixed.
TEST_F(TweenerTest, OneSwingPunchReachesThePunchAtHalfTimeAndEndsOnTheStart) {
    Vec2 anchored{10, 20};
    auto punch =
        Tweens::Punch([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{0, -4}, 0.5f, 1, 0.0f)
            ->SetLoops(-1);
    Tick(0.125f);
    EXPECT_LT(anchored.y, 20.0f);
    EXPECT_GT(anchored.y, 16.0f);
    Tick(0.125f);
    EXPECT_FLOAT_EQ(anchored.y, 16.0f);
    EXPECT_EQ(anchored.x, 10.0f);
    Tick(0.125f);
    EXPECT_GT(anchored.y, 16.0f);
    EXPECT_LT(anchored.y, 20.0f);
    Tick(0.125f);
    EXPECT_EQ(anchored, (Vec2{10, 20})); // the next loop starts from the start again
    Tick(0.25f);
    // The second loop peaks at the same 16: looping adds no drift to the start value.
    EXPECT_FLOAT_EQ(anchored.y, 16.0f);
    punch->Kill();
}

TEST_F(TweenerTest, PunchScaleWithElasticitySwingsToTheOtherSide) {
    GameObject* go = GameObject::Create("pop");
    // Three swings with full elasticity: the first reaches 1 + 1 = 2, the second about 1 - 2/3 =
    // 0.33 on the other side, and the last frame comes to rest on the start.
    Tweens::PunchScale(go->transform(), {1, 1, 0}, 1.0f, 3, 1.0f);
    float lowest = 1.0f;
    float highest = 1.0f;
    for (int i = 0; i < 64; ++i) {
        Tick(1.0f / 64.0f);
        lowest = std::min(lowest, go->transform().localScale().x);
        highest = std::max(highest, go->transform().localScale().x);
    }
    EXPECT_FLOAT_EQ(highest, 2.0f);
    EXPECT_LT(lowest, 0.5f); // the second swing goes two thirds as far the other way
    EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenerTest, PathRunsAtConstantSpeedThroughItsPoints) {
    GameObject* go = GameObject::Create("walker");
    auto path =
        Tweens::Path(go->transform(), {{1, 0, 0}, {2, 0, 0}}, 2.0f)->SetSpeedBased()->SetEase(Ease::Linear);
    Tick(0.25f);
    // The path begins at the object's own position, so the stretch from the origin to the first
    // point counts: 1 + 1 = 2 units.
    EXPECT_FLOAT_EQ(path->Duration(), 1.0f); // 2 units at 2 per second
    EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-4f);
    Tick(0.25f);
    EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-4f);
    Tick(0.25f, 2);
    EXPECT_EQ(go->transform().position(), (Vec3{2, 0, 0}));
}

TEST_F(TweenerTest, CurvedPathPassesThroughEveryPoint) {
    GameObject* go = GameObject::Create("robot");
    go->transform().SetLocalPosition({0, 0, 1});
    const std::vector<Vec3> points{{1, 1, 1}, {2, 0, 1}, {3, 2, 1}};
    Tweens::LocalPath(go->transform(), points, 1.0f)->SetEase(Ease::Linear);
    // Starts far above any distance on this path, so the first frame replaces it.
    std::vector<float> closest(points.size(), 1e9f);
    for (int i = 0; i < 400; ++i) {
        Tick(1.0f / 400.0f);
        Vec3 p = go->transform().localPosition();
        // The start and the given points share a depth of 1, so the curve between them must not
        // leave it.
        EXPECT_EQ(p.z, 1.0f);
        for (size_t k = 0; k < points.size(); ++k)
            closest[k] = std::min(closest[k], Vec3::Distance(p, points[k]));
    }
    // Frames sample the curve and may step just past a point, hence the tolerance. The last point
    // is left out here because the tween has to end on it exactly, which is checked below.
    for (size_t k = 0; k + 1 < points.size(); ++k)
        EXPECT_LT(closest[k], 0.02f) << "point " << k;
    EXPECT_EQ(go->transform().localPosition(), points.back());
}

TEST_F(TweenerTest, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    float value = 0.0f;
    int completes = 0;
    // The exception is thrown at the very start; the tween still has to run its course, reach its
    // end value and call its other callback.
    Linear(value, 1.0f, 0.5f)->OnStart([] { throw std::runtime_error("boom"); })->OnComplete([&] {
        ++completes;
    });
    Tick(0.25f, 2);
    EXPECT_TRUE(log.Has(LogLevel::Error));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenerTest, ZeroDurationCompletesOnTheFirstFrame) {
    float value = 0.0f;
    int completes = 0;
    // A duration of zero must not be divided by: the first frame, however short, writes the end
    // value and completes.
    Linear(value, 1.0f, 0.0f)->OnComplete([&] { ++completes; });
    Tick(1.0f / 60.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
}

// Gameplay code may start a tween and a routine wait of equal length in the same update and expect
// them to end in the same frame.
TEST_F(TweenerTest, ATweenMadeInAnUpdateHookFinishesWithARoutineWaitStartedThere) {
    struct Starter : Component {
        void OnUpdate() override {
            // Limits the hook to a single frame; without this a new tween and a new wait would
            // start in each update.
            if (Time::frameCount() != 3)
                return;
            Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
                ->SetEase(Ease::Linear)
                ->OnComplete([this] { tweenFrame = Time::frameCount(); });
            StartRoutine(Wait());
        }
        Routine Wait() {
            co_await WaitForSeconds{0.5f};
            routineFrame = Time::frameCount();
        }
        float value = 0.0f;
        uint64_t tweenFrame = 0;
        uint64_t routineFrame = 0;
    };
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    Tick(0.125f, 3);
    EXPECT_EQ(starter->value, 0.0f); // made in this frame's update: it has not moved yet
    Tick(0.125f);
    EXPECT_FLOAT_EQ(starter->value, 0.25f);
    // The 0.5 s are frames 4 to 7 at 0.125 each. One frame more is run, to 8, so that a late
    // finish of either would show up as a different frame number.
    Tick(0.125f, 4);
    EXPECT_EQ(starter->tweenFrame, 7u);
    EXPECT_EQ(starter->routineFrame, starter->tweenFrame);
}

TEST_F(TweenerTest, FramesOfASixtiethCompleteWithTheGameClock) {
    // As with a routine's WaitForSeconds: a 0.5 s tween made now completes on frame 30.
    float value = 0.0f;
    bool done = false;
    Linear(value, 1.0f, 0.5f)->OnComplete([&] { done = true; });
    int frames = 0;
    // The limit ends the loop with a failed expectation, rather than a hang, if the tween never
    // completes.
    while (!done && frames < 100) {
        engine.Tick(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    // The frame length is a rounded float, so the summed game time is allowed to miss 0.5 by a
    // tiny amount.
    EXPECT_GE(Now(), 0.5 - 1e-6);
}

// Every frame of a looping linear tween shows exactly start + change * (place in the loop), the
// place being (elapsed - loops done * loop) / loop in double precision: replays and saved results
// rely on tweens landing on the same bits, in the first loop as in the later ones.
TEST_F(TweenerTest, EveryLoopLandsOnTheExactPlaceInItsLoop) {
    struct Case {
        float duration;
        float frame;
        LoopType type;
    };
    // The durations are not whole multiples of their frame lengths in floating point, so loop ends
    // mostly fall within frames and leave a remainder to carry into the next loop.
    const Case cases[] = {{0.7f, 1.0f / 60.0f, LoopType::Restart},
                          {0.3f, 1.0f / 30.0f, LoopType::Yoyo},
                          {1.1f, 0.05f, LoopType::Restart},
                          {0.45f, 1.0f / 60.0f, LoopType::Yoyo}};
    for (const Case& c : cases) {
        float value = 0.0f;
        auto tween = Linear(value, 3.0f, c.duration)->SetLoops(-1, c.type);
        Tick(c.frame); // made this frame: moves from the next
        int checked = 0;
        for (int i = 0; i < 200; ++i) {
            Tick(c.frame);
            // Elapsed runs on across the loops and is not reset at each one, which is why the loop
            // number has to be divided out of it.
            const double position = tween->Elapsed();
            const double loop = c.duration;
            const double k = std::floor(position / loop);
            // The subtraction and division are done in double and narrowed once at the end.
            // Narrowing earlier would round differently and break the exact comparison below.
            const float t = static_cast<float>((position - k * loop) / loop);
            // Odd loops, counted from 0, run backwards. With a loop of 0.3 s, an elapsed 0.4 s is
            // in loop 1 at a third of it, so the place is two thirds and the value 2.
            const bool backward = c.type == LoopType::Yoyo && static_cast<int>(k) % 2 == 1;
            const float place = backward ? 1.0f - t : t;
            // Compares for equality and not within a tolerance, so a change in the order of the
            // tween's arithmetic can fail here even when the result is mathematically the same.
            ASSERT_EQ(value, 0.0f + 3.0f * (place + 0.0f)) << c.duration << " frame " << i;
            ++checked;
        }
        EXPECT_EQ(checked, 200);
        // Makes sure the 200 frames reached beyond the first loops; in the slowest case they cover
        // about 3.3 s of 0.7 s loops.
        EXPECT_GT(tween->CompletedLoops(), 2) << c.duration;
        // The loop is infinite and writes to a float local to this pass, so the tween has to be
        // ended before that float goes out of scope.
        tween->Kill();
    }
}

} // namespace
} // namespace engine
