#pragma once
// How many enemies of one kind may be on screen together: at first, and at most.

#include <nlohmann/json_fwd.hpp>

namespace game {

class EnemyQuantityConfiguration {
public:
    explicit EnemyQuantityConfiguration(int initial = 1, int max = 1)
        : InitialSimultaneousNumberAllowed(initial), MaxSimultaneousAllowedNumber(max) {}

    int InitialSimultaneousNumberAllowed;
    int MaxSimultaneousAllowedNumber;

    /// Missing keys keep the constructor's numbers; fewer than 1, or a start above the maximum,
    /// does not fit.
    void FromJson(const nlohmann::json& json);
};

} // namespace game
