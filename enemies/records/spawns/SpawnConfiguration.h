#pragma once
// A wave of enemies: how many, and the beats between two of them.

#include <nlohmann/json.hpp>
#include <vector>

namespace game {

class SpawnConfiguration {
public:
    /// Most enemies of one wave: the dummies around one worker.
    static constexpr int MAX_ENEMIES = 10;
    /// Enemies in one wave, at least 1.
    int numberOfEnemies = 0;
    /// Entry k: beats between the (k+1)-th and the (k+2)-th enemy; at least numberOfEnemies - 1 entries.
    std::vector<int> beatsBetweenEnemies{};

    /// A wave of no enemy, or with fewer gaps than it needs, does not fit.
    void FromJson(const nlohmann::json& json);
};

} // namespace game
