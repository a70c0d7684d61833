#pragma once
// A silent session that keeps the enemy reports it is sent, in order, as "controlled Sniffer Mk1"
// or "lost Sniffer Mk1", for tests that check what a kind tells the session.

#include "frame/services/SilentSessionManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {

struct EnemyReportsSession : SilentSessionManager {
    std::vector<std::string> controls;

    void OnEnemyControlledSuccessfully(const std::string& name, const std::string& version, float) override {
        controls.push_back("controlled " + name + " " + version);
    }
    void OnEnemyControlLost(const std::string& name, const std::string& version, float) override {
        controls.push_back("lost " + name + " " + version);
    }
    int Count(const std::string& report) const {
        return static_cast<int>(std::count(controls.begin(), controls.end(), report));
    }
};

} // namespace game::testing
