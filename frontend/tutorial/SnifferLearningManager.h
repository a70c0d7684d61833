#pragma once
// The sniffer's scenario: two sniffers to swipe in flight before they crash on the site.

#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include <string_view>

namespace game {

class SnifferLearningManager : public AbstractEnemyLearningManager {
public:
    static constexpr std::string_view TAG = "SnifferLearningManager";

    SnifferLearningManager();
};

} // namespace game
