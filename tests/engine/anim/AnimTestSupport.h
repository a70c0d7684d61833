/*
 * Points the global resource roots at test content for as long as a ScopedRoots lives, and turns
 * armature events into plain strings a test can compare or count. The two are independent: roots
 * have to be in place before content is looked up, and a recorder hears only what is raised after
 * it is built.
 */
#pragma once
// Shared by the armature tests: content roots pointed at a folder for one test, and every armature
// event written down as "type:animation[:name]". The log is seen through game::testing::LogCapture.

#include "engine/anim/Armature.h"
#include "engine/assets/Resources.h"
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
    // The old list is copied in the initializer, before the body replaces it; the other order
    // would save the new roots.
    explicit ScopedRoots(std::vector<std::filesystem::path> roots) : saved_(engine::Resources::Roots()) {
        engine::Resources::SetRoots(std::move(roots));
    }
    ~ScopedRoots() { engine::Resources::SetRoots(saved_); }
    ScopedRoots(const ScopedRoots&) = delete;
    ScopedRoots& operator=(const ScopedRoots&) = delete;

private:
    std::vector<std::filesystem::path> saved_;
};

class EventRecorder {
public:
    // The listeners keep this recorder's address, so it must outlive the last event the armature
    // raises.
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
