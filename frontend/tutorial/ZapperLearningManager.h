#pragma once
// The zapper's scenario: two zappers to swipe down while they bounce and shoot at the site.

#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include <string_view>

namespace game {

class ZapperLearningManager : public AbstractEnemyLearningManager {
public:
    static constexpr std::string_view TAG = "ZapperLearningManager";

    ZapperLearningManager();
};

} // namespace game
