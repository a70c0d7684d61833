#pragma once
// A fresh engine with a tween runner per test (the shared test engine), and small recorders for
// callback timing; the log is seen through the shared log capture.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TweenFixture : public ::testing::Test {
protected:
    void Tick(float delta, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(delta);
    }
    double Now() const { return engine.GameTime(); }

    game::testing::TestEngine run{{.tweens = true}};
    Engine& engine = *run;
    TweenRunner* runner = run.tweens;
};

/// Records "name@time" (game time) for each event, in order.
struct EventLog {
    explicit EventLog(const Engine& e) : engine(&e) {}
    std::function<void()> Mark(std::string name) {
        return
            [this, name] { events.push_back(name + "@" + std::to_string(engine->GameTime()).substr(0, 5)); };
    }
    const Engine* engine;
    std::vector<std::string> events;
};

using game::testing::LogCapture;

} // namespace engine
