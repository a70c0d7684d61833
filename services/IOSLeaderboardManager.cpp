/*
 * Builds leaderboard identifiers with a level number padded to at least two digits.
 */
#include "services/IOSLeaderboardManager.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

namespace game {

IOSLeaderboardManager& IOSLeaderboardManager::Instance() {
    return engine::Engine::Current().Local<IOSLeaderboardManager>();
}

std::optional<std::string> IOSLeaderboardManager::GetLeaderboardId(int levelNumber, bool hardMode) {
    // Level 3 in hard mode gives "hallowgrit.leaderboard.level03.hard".
    return fmt::format("{}{:02}{}", ID_PREFIX, levelNumber, hardMode ? HARD_SUFFIX : "");
}

} // namespace game
