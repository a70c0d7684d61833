#pragma once
// The desolderer's scenario: two desolderers whose shield a worker's EMP breaks before a tap ends them.

#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include <string_view>

namespace game {

class DesoldererLearningManager : public AbstractEnemyLearningManager {
public:
    static constexpr std::string_view TAG = "DesoldererLearningManager";

    DesoldererLearningManager();
};

} // namespace game
