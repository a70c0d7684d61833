// A clock the level lends to the input script fires the script's events on it whether the script
// is the run's only input (headless) or plays beside the window's own events (a window run).

#include "level/manager/ScriptedMusicClock.h"

#include "engine/input/CombinedInputSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>

namespace game {
namespace {

/// Stands for the window's event queue: it feeds nothing.
class SilentSource : public engine::IInputSource {
public:
    void Poll(engine::InputFrameBuilder&) override {}
};

struct Setup {
    const char* name;
    bool besideWindow;
};

class ScriptedMusicClockTest : public ::testing::TestWithParam<Setup> {};

TEST_P(ScriptedMusicClockTest, EventsOnALentClockFireWhenTheClockReachesThem) {
    testing::TestEngine engine({.input = true});
    auto script = std::make_unique<engine::ScriptedInputSource>();
    script->Key(engine::ScriptedInputSource::When::AtClock(ScriptedMusicClock::TRAINING_CLOCK_NAME, 0.5),
                engine::KeyCode::Space);
    script->Key(engine::ScriptedInputSource::When::AtClock(ScriptedMusicClock::CLOCK_NAME, 1.0),
                engine::KeyCode::Return);
    if (GetParam().besideWindow) {
        auto both = std::make_unique<engine::CombinedInputSource>();
        both->Add(std::make_unique<SilentSource>());
        both->Add(std::move(script));
        engine.inputSystem->SetSource(std::move(both));
    } else {
        engine.inputSystem->SetSource(std::move(script));
    }
    double clock = 0.0;
    int owner = 0;
    ScriptedMusicClock::Attach(&owner, ScriptedMusicClock::TRAINING_CLOCK_NAME, [&clock] { return clock; });
    ScriptedMusicClock::Attach(&owner, ScriptedMusicClock::CLOCK_NAME, [&clock] { return clock - 0.5; });
    int spaceFrame = -1;
    int returnFrame = -1;
    for (int frame = 0; frame < 120; ++frame) {
        clock = frame * 0.02;
        engine.Tick();
        if (engine::Input::GetKeyDown(engine::KeyCode::Space))
            spaceFrame = frame;
        if (engine::Input::GetKeyDown(engine::KeyCode::Return))
            returnFrame = frame;
    }
    ScriptedMusicClock::Detach(&owner);
    // The clock is read at the start of a frame: 0.5 is reached on frame 25, 1.0 + 0.5 on frame 75.
    EXPECT_NEAR(spaceFrame, 25, 1) << "the training clock's event";
    EXPECT_NEAR(returnFrame, 75, 1) << "the music clock's event";
}

INSTANTIATE_TEST_SUITE_P(Runs, ScriptedMusicClockTest,
                         ::testing::Values(Setup{"Headless", false}, Setup{"InAWindow", true}),
                         [](const ::testing::TestParamInfo<Setup>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace game
