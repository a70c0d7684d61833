#pragma once
// Shared by the armature tests: content roots pointed at a folder for one test, the log captured,
// and every armature event written down as "type:animation[:name]".

#include "engine/anim/Armature.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace animtest {

inline std::filesystem::path FixtureRoot() {
    return game::testing::SourceDir() / "tests/engine/anim/data";
}

class ScopedRoots {
public:
    explicit ScopedRoots(std::vector<std::filesystem::path> roots) : saved_(engine::Resources::Roots()) {
        engine::Resources::SetRoots(std::move(roots));
    }
    ~ScopedRoots() { engine::Resources::SetRoots(saved_); }
    ScopedRoots(const ScopedRoots&) = delete;
    ScopedRoots& operator=(const ScopedRoots&) = delete;

private:
    std::vector<std::filesystem::path> saved_;
};

struct LogLine {
    engine::LogLevel level;
    std::string tag;
    std::string message;
};

class LogCapture {
public:
    LogCapture() {
        previous_ =
            engine::Log::SetSink([this](engine::LogLevel level, std::string_view tag, std::string_view msg) {
                lines.push_back({level, std::string(tag), std::string(msg)});
            });
    }
    ~LogCapture() { engine::Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines at this level or above whose message contains every given piece.
    int Count(engine::LogLevel atLeast, std::initializer_list<std::string_view> pieces = {}) const {
        int n = 0;
        for (const LogLine& l : lines) {
            if (static_cast<int>(l.level) < static_cast<int>(atLeast))
                continue;
            bool all = true;
            for (std::string_view p : pieces)
                all = all && l.message.find(p) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }

    std::vector<LogLine> lines;

private:
    engine::Log::Sink previous_;
};

class EventRecorder {
public:
    explicit EventRecorder(engine::Armature& armature) {
        for (std::string_view type :
             {engine::ArmatureEvent::START, engine::ArmatureEvent::COMPLETE,
              engine::ArmatureEvent::LOOP_COMPLETE, engine::ArmatureEvent::FRAME_EVENT})
            armature.AddEventListener(type, [this](const engine::ArmatureEvent& e) {
                std::string s = std::string(e.type) + ":" + std::string(e.animationName);
                if (!e.name.empty())
                    s += ":" + std::string(e.name);
                events.push_back(std::move(s));
            });
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : events)
            n += e == entry ? 1 : 0;
        return n;
    }

    std::vector<std::string> events;
};

} // namespace animtest
