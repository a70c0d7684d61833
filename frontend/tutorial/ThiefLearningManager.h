#pragma once
// The thief's scenario: an alarm opening, then two thieves to tap down before they escape with their loot.

#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include <string_view>

namespace game {

class ThiefLearningManager : public AbstractEnemyLearningManager {
public:
    static constexpr std::string_view TAG = "ThiefLearningManager";

    ThiefLearningManager();
};

} // namespace game
