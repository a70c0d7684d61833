/*
 * Checks when routines resume, what stops them and what they release when they end. A test hangs
 * routines on a Host component, ticks the engine frame by frame and looks at locals that the
 * routine bodies change. StartRoutine runs a body up to its first wait at once, so counters
 * already stand at 1 before the first tick. Bodies that capture are named lambdas, because a
 * coroutine reaches captures through the lambda object, which must outlive the routine's last
 * resume.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Has no hooks, so what a test observes comes from the routines it owns.
class Host : public Component {};

constexpr float FRAME = 1.0f / 60.0f;

// Returns how many ticks it took until the flag was seen set, or -1 if the limit ran out. The flag
// is a reference because a routine sets it during Tick. A flag that is already set gives 1, not 0,
// so it must be cleared before reuse.
int FramesUntil(Engine& engine, const bool& flag, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
        engine.Tick(FRAME);
        if (flag)
            return i;
    }
    return -1;
}

TEST(RoutineTest, WaitForSecondsUsesGameTimeAndStopsAtTimeScaleZero) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    bool done = false;
    auto wait = [&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        done = true;
    };
    host->StartRoutine(wait());
    // 0.5 s at 60 fps: resumes on the frame where game time reaches 0.5.
    EXPECT_EQ(FramesUntil(engine, done), 30);

    done = false;
    host->StartRoutine(wait());
    engine.SetTimeScale(0.0f);
    // 100 frames are about 1.67 s of real time, over three times the wait, so a wait on the wrong
    // clock would end here.
    for (int i = 0; i < 100; ++i)
        engine.Tick(FRAME);
    EXPECT_FALSE(done);
    engine.SetTimeScale(1.0f);
    // No game time passed at scale 0, so the whole 0.5 s, 30 frames, is still to come.
    EXPECT_EQ(FramesUntil(engine, done), 30);
}

TEST(RoutineTest, RealtimeWaitRunsThroughTimeScaleZero) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    bool done = false;
    auto wait = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.25f};
        done = true;
    };
    engine.SetTimeScale(0.0f);
    host->StartRoutine(wait());
    // 0.25 s at 60 frames per second is 15 frames, counted although game time stands still.
    EXPECT_EQ(FramesUntil(engine, done), 15);
}

TEST(RoutineTest, PredicatesAreCheckedOncePerFrame) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int checks = 0;
    bool open = false;
    bool passedUntil = false;
    bool passedWhile = false;
    auto body0 = [&]() -> Routine {
        co_await WaitUntil{[&] {
            ++checks;
            return open;
        }};
        passedUntil = true;
        co_await WaitWhile{[&] { return open; }};
        passedWhile = true;
    };
    host->StartRoutine(body0());
    for (int i = 0; i < 5; ++i)
        engine.Tick(FRAME);
    // One check per tick and none from StartRoutine, which would have made it 6.
    EXPECT_EQ(checks, 5);
    EXPECT_FALSE(passedUntil);
    open = true;
    engine.Tick(FRAME);
    EXPECT_TRUE(passedUntil);
    // The routine has moved on to WaitWhile, and `open` is still true, so it holds until the flag
    // falls.
    engine.Tick(FRAME);
    EXPECT_FALSE(passedWhile);
    open = false;
    engine.Tick(FRAME);
    EXPECT_TRUE(passedWhile);
}

// A predicate's captures go once its wait is over, and the waits after it read only their own clocks.
TEST(RoutineTest, APredicateIsLetGoWhenItsWaitEndsAndLaterWaitsKeepTheirOwnClocks) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    auto token = std::make_shared<int>(0);
    bool open = false;
    int untilChecks = 0;
    // Made outside the routine; each wait is given its own copy, which holds the token once more.
    const std::function<bool()> until = [&open, &untilChecks, token] {
        ++untilChecks;
        return open;
    };
    const std::function<bool()> never = [token] { return false; };
    // Those three are token itself and the captures in `until` and `never`. What goes beyond this
    // number is held by a wait.
    const long held = token.use_count(); // the test's own three
    std::vector<int> resumedAt;          // frame counts
    auto body = [&]() -> Routine {
        co_await WaitUntil{until};
        resumedAt.push_back(static_cast<int>(Engine::Current().FrameCount()));
        co_await NextFrame{};
        resumedAt.push_back(static_cast<int>(Engine::Current().FrameCount()));
        co_await WaitForSeconds{0.1f};
        resumedAt.push_back(static_cast<int>(Engine::Current().FrameCount()));
        co_await WaitWhile{never};
        resumedAt.push_back(static_cast<int>(Engine::Current().FrameCount()));
    };
    host->StartRoutine(body());
    // The routine already stands in its first wait, which holds one copy of `until`.
    EXPECT_EQ(token.use_count(), held + 1);
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    open = true;
    engine.Tick(FRAME); // frame 3: the predicate passes
    EXPECT_EQ(untilChecks, 3);
    // The copy is gone as soon as the wait passes, while the routine itself is still alive in its
    // next wait.
    EXPECT_EQ(token.use_count(), held);
    // Runs on to frame 15, past the latest frame at which the last wait can pass, which is 12.
    for (int i = 0; i < 12; ++i)
        engine.Tick(FRAME);
    EXPECT_EQ(untilChecks, 3);
    ASSERT_EQ(resumedAt.size(), 4u);
    EXPECT_EQ(resumedAt[0], 3);
    EXPECT_EQ(resumedAt[1], 4);
    // 0.1 s of game time from frame 4, then the false WaitWhile passes on the frame after.
    EXPECT_GE(static_cast<double>(resumedAt[2]) * static_cast<double>(FRAME),
              4.0 * static_cast<double>(FRAME) + 0.1 - 1e-6);
    // 0.1 s is 6 frames, so from frame 4 the wait ends at frame 10; 11 allows one frame for
    // rounding.
    EXPECT_LE(resumedAt[2], 11);
    EXPECT_EQ(resumedAt[3], resumedAt[2] + 1);
    EXPECT_EQ(token.use_count(), held);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(RoutineTest, NextPhysicsStepResumesAfterTheStep) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    uint64_t resumedAtStep = 0;
    bool resumedInFixed = false;
    auto body1 = [&]() -> Routine {
        co_await NextPhysicsStep{};
        resumedAtStep = Engine::Current().PhysicsStepCount();
        resumedInFixed = Engine::Current().InFixedStep();
    };
    host->StartRoutine(body1());
    // Half of a 0.02 s step. The second tick brings the sum to 0.02 and so makes the first step.
    engine.Tick(0.01f); // no step yet
    EXPECT_EQ(resumedAtStep, 0u);
    engine.Tick(0.01f);
    // The step is counted before the routine resumes, so the routine reads 1, and the engine still
    // reports being inside the fixed step.
    EXPECT_EQ(resumedAtStep, 1u);
    EXPECT_TRUE(resumedInFixed);
}

TEST(RoutineTest, NestedRoutineRunsToItsEnd) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    std::vector<int> order;
    auto inner = [&]() -> Routine {
        order.push_back(1);
        co_await NextFrame{};
        order.push_back(2);
    };
    auto body2 = [&]() -> Routine {
        co_await inner();
        order.push_back(3);
    };
    host->StartRoutine(body2());
    // StartRoutine goes through the outer body into the inner one and comes back at the inner
    // one's first wait.
    EXPECT_EQ(order, (std::vector<int>{1}));
    engine.Tick(FRAME);
    // The end of the inner routine lets the outer one go on in the same tick, with no extra frame
    // between 2 and 3.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(RoutineTest, StopAllFromInsideARoutineEndsEveryRoutineOfTheComponent) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    auto* other = GameObject::Create("o")->AddComponent<Host>();
    int aSteps = 0;
    int bSteps = 0;
    int otherSteps = 0;
    bool afterStop = false;
    auto loop = [](int& counter) -> Routine {
        for (;;) {
            ++counter;
            co_await NextFrame{};
        }
    };
    host->StartRoutine(loop(bSteps));
    other->StartRoutine(loop(otherSteps));
    auto body3 = [&]() -> Routine {
        ++aSteps;
        co_await NextFrame{};
        ++aSteps;
        // Called from a routine that this call also stops. Its code is still running, so it cannot
        // be cut off here; it ends at its next co_await, and the last ++aSteps is not reached.
        host->StopAllRoutines();
        afterStop = true; // the stopping routine runs on to its next wait
        co_await NextFrame{};
        ++aSteps;
    };
    host->StartRoutine(body3());
    engine.Tick(FRAME);
    EXPECT_EQ(aSteps, 2);
    EXPECT_TRUE(afterStop);
    // Read after the stop, because the loop was started earlier and may have taken its step in
    // this frame already. From here on it must not move.
    int bAtStop = bSteps;
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_EQ(aSteps, 2);
    EXPECT_EQ(bSteps, bAtStop);
    // One from the start and one for each of three ticks.
    EXPECT_EQ(otherSteps, 4);
    EXPECT_EQ(engine.routines().Count(), 1u); // only the other component's loop
}

TEST(RoutineTest, StopAllFromARoutineStartedByAnotherOfTheSameComponent) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    bool outerResumed = false;
    auto body4 = [&]() -> Routine {
        // The inner one runs at once, inside this routine, and stops both.
        auto body5 = [&]() -> Routine {
            // The outer routine is still inside its StartRoutine call and has not reached a wait.
            // The stop must therefore be remembered until it does, or it would come back in the
            // next frame.
            host->StopAllRoutines();
            co_return;
        };
        host->StartRoutine(body5());
        co_await NextFrame{};
        outerResumed = true;
    };
    host->StartRoutine(body4());
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_FALSE(outerResumed);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(RoutineTest, RoutineEndsWithItsComponent) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int steps = 0;
    auto body6 = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    host->StartRoutine(body6());
    // Takes effect only in the next tick, in which the routine may still run. That is why the
    // count to compare with is taken after that tick.
    Destroy(&host->gameObject());
    engine.Tick(FRAME);
    int atDestroy = steps;
    engine.Tick(FRAME);
    EXPECT_EQ(steps, atDestroy);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(RoutineTest, StoppingOneRoutineOrOneComponentLeavesTheOthersRunning) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    auto* other = GameObject::Create("o")->AddComponent<Host>();
    int a = 0;
    int b = 0;
    int c = 0;
    int o = 0;
    auto loop = [](int& counter) -> Routine {
        for (;;) {
            ++counter;
            co_await NextFrame{};
        }
    };
    auto twice = [](int& counter) -> Routine {
        ++counter;
        co_await NextFrame{};
        ++counter;
    };
    host->StartRoutine(twice(a)); // ends by itself, from the far end of the owner's list
    RoutineHandle middle = host->StartRoutine(loop(b));
    other->StartRoutine(loop(o));
    host->StartRoutine(loop(c));
    engine.Tick(FRAME);
    host->StopRoutine(middle);
    engine.Tick(FRAME);
    EXPECT_EQ(a, 2);
    // One from the start and one from the first tick; StopRoutine came before the second.
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    // What is left is loop(c) on host and loop(o) on the other component.
    EXPECT_EQ(engine.routines().Count(), 2u);
    Destroy(&host->gameObject());
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_EQ(c, 4); // ran in the frame of the destroy, not after
    EXPECT_EQ(o, 5);
    EXPECT_EQ(engine.routines().Count(), 1u);
}

TEST(RoutineTest, DestroyingEveryOtherObjectStopsExactlyTheirRoutinesAndKeepsTheOrder) {
    Engine engine;
    constexpr int N = 40;
    // Full size from the start: the routines keep references to its elements, which a later growth
    // would leave dangling.
    std::vector<int> ticks(N, 0);
    std::vector<GameObject*> objects;
    for (int i = 0; i < N; ++i) {
        objects.push_back(GameObject::Create("o" + std::to_string(i)));
        auto* host = objects.back()->AddComponent<Host>();
        // This lambda is a temporary and is gone after the statement, while the routine runs on.
        // So it captures nothing and takes the counter as a parameter, which the coroutine keeps
        // in its own frame.
        host->StartRoutine([](int& counter) -> Routine {
            for (;;) {
                ++counter;
                co_await NextFrame{};
            }
        }(ticks[static_cast<size_t>(i)]));
    }
    for (int i = 0; i < N; i += 2)
        Destroy(objects[static_cast<size_t>(i)]);
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    std::vector<std::string> names;
    for (GameObject* root : engine.scenes().GetActiveScene().GetRootGameObjects())
        names.push_back(root->name());
    std::vector<std::string> expected;
    for (int i = 0; i < N; ++i) {
        // Even objects count 1 at the start and 1 in the frame of their destroy, which makes 2.
        // Odd ones count 1 at the start and 1 in both ticks, which makes 3.
        EXPECT_EQ(ticks[static_cast<size_t>(i)], i % 2 == 0 ? 2 : 3) << i;
        if (i % 2 == 1)
            expected.push_back("o" + std::to_string(i));
    }
    // The roots that remain keep their order of creation; filling a gap with the last object would
    // break this.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(GameObject::Find("o7"), objects[7]);
    EXPECT_EQ(GameObject::Find("o8"), nullptr);
    EXPECT_EQ(engine.routines().Count(), static_cast<size_t>(N / 2));
}

TEST(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
    Engine engine;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    std::string logged; // the last error line
    {
        game::testing::LogCapture log;
        // Throws only after a wait, so the exception arises inside Tick and not inside
        // StartRoutine. It must not leave Tick, or the test would end there.
        host->StartRoutine([]() -> Routine {
            co_await NextFrame{};
            throw std::runtime_error("boom");
        }());
        engine.Tick(FRAME);
        for (const auto& line : log.Errors())
            logged = line.message;
    }
    EXPECT_NE(logged.find("boom"), std::string::npos);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

} // namespace
} // namespace engine
