// In a window the touches are stamped when SDL queues them, on the clock the audio clock is
// interpolated with, not when the frame notices them: touches pushed into SDL's queue from another
// thread while the level scene draws carry their own instants, within a millisecond.

#include "app/CommandLine.h"
#include "app/GameDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/InstantClock.h"
#include "engine/input/Input.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/VirtualDisplay.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace game {
namespace {

struct Pushed {
    double before = 0.0; // the clock just before SDL_PushEvent
    double after = 0.0;  // and just after it
};

Pushed PushFinger(Uint32 type, SDL_FingerID finger) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = finger;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.6f;
    Pushed pushed;
    pushed.before = engine::InstantClock::Now();
    SDL_PushEvent(&event);
    pushed.after = engine::InstantClock::Now();
    return pushed;
}

TEST(WindowTouchStampTest, TouchesPushedFromAnotherThreadWhileTheLevelDrawsCarryTheirOwnInstants) {
    testing::VirtualDisplay display(640, 1100);
    if (!display.available())
        GTEST_SKIP() << display.reason();
    testing::TempDataFolder folder("window-stamps");
    GameDriver::RegisterContent();
    CommandLine::Result parsed = CommandLine::Parse(
        {"--scene", "LevelScene", "--level", "0:1:Easy", "--fps", "60", "--data-dir", folder.File("data")});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    GameDriver driver(parsed.options);
    driver.Start();

    constexpr int TOUCHES = 12;
    std::vector<Pushed> downs(TOUCHES), ups(TOUCHES);
    std::atomic<bool> done{false};
    // Gaps of no whole number of frames, so that the touches fall all over the frames.
    std::thread finger([&] {
        for (int k = 0; k < TOUCHES; ++k) {
            std::this_thread::sleep_for(std::chrono::microseconds(23000 + 7300 * (k % 5)));
            downs[static_cast<size_t>(k)] = PushFinger(SDL_FINGERDOWN, k);
            std::this_thread::sleep_for(std::chrono::microseconds(31000 + 4100 * (k % 3)));
            ups[static_cast<size_t>(k)] = PushFinger(SDL_FINGERUP, k);
        }
        done = true;
    });

    std::vector<double> began, ended, frames;
    const double giveUp = engine::InstantClock::Now() + 20.0;
    while ((!done || began.size() < TOUCHES || ended.size() < TOUCHES) &&
           engine::InstantClock::Now() < giveUp) {
        if (!driver.Step())
            break;
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            if (touch.phase == engine::TouchPhase::Began) {
                began.push_back(touch.instant);
                frames.push_back(driver.engine().FrameInstant());
            }
            if (touch.phase == engine::TouchPhase::Ended)
                ended.push_back(touch.instant);
        }
    }
    finger.join();
    engine::Application::ResetQuitRequest();

    ASSERT_EQ(began.size(), static_cast<size_t>(TOUCHES));
    ASSERT_EQ(ended.size(), static_cast<size_t>(TOUCHES));
    constexpr double MS = 0.001;
    double farthestFromItsFrame = 0.0;
    for (size_t k = 0; k < static_cast<size_t>(TOUCHES); ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(began[k], downs[k].before - MS);
        EXPECT_LE(began[k], downs[k].after + MS);
        EXPECT_GE(ended[k], ups[k].before - MS);
        EXPECT_LE(ended[k], ups[k].after + MS);
        farthestFromItsFrame = std::max(farthestFromItsFrame, std::fabs(frames[k] - began[k]));
    }
    // Stamps taken at the frames would lie on the frames' instants.
    EXPECT_GT(farthestFromItsFrame, 2 * MS);
}

} // namespace
} // namespace game
