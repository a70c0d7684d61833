/*
 * Gives leaderboard managers their shared start: the current games platform manager, taken once at
 * construction, and the log.
 */
#include "services/AbstractLeaderboardManager.h"

#include "frame/LogManager.h"
#include "services/GamesPlatformManagerProvider.h"

namespace game {

AbstractLeaderboardManager::AbstractLeaderboardManager()
    : gamesPlatformManager(GamesPlatformManagerProvider::Instance().GetGamesPlatformManager()),
      logManager(LogManager::Instance()) {}

} // namespace game
