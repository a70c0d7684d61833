#include "frame/services/AndroidLeaderboardManager.h"

#include "engine/core/Engine.h"
#include "frame/core/LogManager.h"
#include "frame/services/AbstractGamesPlatformManager.h"

namespace game {

AndroidLeaderboardManager& AndroidLeaderboardManager::Instance() {
    return engine::Engine::Current().Local<AndroidLeaderboardManager>();
}

void AndroidLeaderboardManager::ReportLevelScore(int levelNumber, bool isHardMode, int /*playerScore*/) {
    // Nobody can be signed in and no leaderboard is configured, so nothing is ever posted.
    if (gamesPlatformManager.IsAuthenticated() && GetLeaderboardId(levelNumber, isHardMode))
        logManager.LogWarning(TAG, "Scores cannot be posted without a games-platform service");
}

void AndroidLeaderboardManager::ShowLeaderboardUI(int /*levelNumber*/, bool /*hardMode*/) {}

void AndroidLeaderboardManager::GetRank(int levelNumber, bool hardMode, RankAction rankAction) {
    if (!rankAction)
        return;
    if (!gamesPlatformManager.IsAuthenticated()) {
        rankAction(UNAVAILABLE);
        return;
    }
    // Without a configured leaderboard the level has none.
    if (!GetLeaderboardId(levelNumber, hardMode))
        rankAction(UNKNOWN);
}

std::optional<std::string> AndroidLeaderboardManager::GetLeaderboardId(int /*levelNumber*/,
                                                                       bool /*hardMode*/) {
    // The identifiers are the games-platform project's configuration; none is configured here.
    return std::nullopt;
}

} // namespace game
