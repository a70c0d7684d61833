/*
 * Binds every leaderboard manager, at construction, to the platform manager handed out at that
 * moment; later provider changes don't reach it.
 */
#include "frame/services/AbstractLeaderboardManager.h"

#include "frame/core/LogManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"

namespace game {

AbstractLeaderboardManager::AbstractLeaderboardManager()
    : gamesPlatformManager(GamesPlatformManagerProvider::Instance().GetGamesPlatformManager()),
      logManager(LogManager::Instance()) {}

} // namespace game
