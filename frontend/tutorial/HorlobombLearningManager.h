#pragma once
// The horlobomb's scenario: two bombs to swipe away, so that they explode far from the site.

#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include <string_view>

namespace game {

class HorlobombLearningManager : public AbstractEnemyLearningManager {
public:
    static constexpr std::string_view TAG = "HorlobombLearningManager";

    HorlobombLearningManager();
};

} // namespace game
