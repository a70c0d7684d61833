#pragma once
// A fresh engine with a tween runner per test, and small recorders for callback timing.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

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

    Engine engine;
    TweenRunner* runner = engine.AddSystem(std::make_unique<TweenRunner>());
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

/// Captures log lines while it lives.
struct LogCapture {
    LogCapture() {
        previous = Log::SetSink([this](LogLevel level, std::string_view, std::string_view message) {
            lines.push_back({level, std::string(message)});
        });
    }
    ~LogCapture() { Log::SetSink(previous); }
    bool Has(LogLevel level) const {
        for (const auto& l : lines)
            if (l.first == level)
                return true;
        return false;
    }
    Log::Sink previous;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

} // namespace engine
