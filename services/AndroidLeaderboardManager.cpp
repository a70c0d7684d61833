/*
 * Maps a level and campaign to a leaderboard name and passes scores, rank queries and the
 * leaderboard screen on to the service. The names are built once in the constructor, and
 * GetLeaderboardId is the single way to them, so its range check covers all the requests. Each
 * request also checks the sign-in state before it calls the service.
 */
#include "services/AndroidLeaderboardManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/GamesPlatformService.h"
#include "frame/core/LogManager.h"
#include "frame/services/AbstractGamesPlatformManager.h"

#include <fmt/format.h>

namespace game {

// Levels count from 1 and the arrays from 0: level 7 fills index 6 with "Level_07" and
// "Level_07_Hard".
AndroidLeaderboardManager::AndroidLeaderboardManager() {
    for (int level = 1; level <= LEVELS_WITH_LEADERBOARD; ++level) {
        regularIds[static_cast<size_t>(level - 1)] = fmt::format("Level_{:02}", level);
        hardIds[static_cast<size_t>(level - 1)] = fmt::format("Level_{:02}_Hard", level);
    }
}

AndroidLeaderboardManager& AndroidLeaderboardManager::Instance() {
    return engine::Engine::Current().Local<AndroidLeaderboardManager>();
}

std::optional<std::string> AndroidLeaderboardManager::GetLeaderboardId(int levelNumber, bool hardMode) {
    // Guards the index below: level 0 would wrap to a huge size_t, and level 33 would lie one past
    // the last entry.
    if (levelNumber < 1 || levelNumber > LEVELS_WITH_LEADERBOARD)
        return std::nullopt;
    return (hardMode ? hardIds : regularIds)[static_cast<size_t>(levelNumber - 1)];
}

void AndroidLeaderboardManager::ReportLevelScore(int levelNumber, bool isHardMode, int playerScore) {
    const std::optional<std::string> id = GetLeaderboardId(levelNumber, isHardMode);
    // Without a signed-in player or a leaderboard the score is dropped; it is not queued for a
    // later sign-in.
    if (!gamesPlatformManager.IsAuthenticated() || !id)
        return;
    LogManager& log = logManager;
    engine::GamesPlatformService::Instance().ReportScore(
        *id, static_cast<int64_t>(playerScore), [&log](bool success) {
            log.LogInfo(TAG,
                        std::string("Reported score with success ? ==> ") + (success ? "True" : "False"));
        });
}

void AndroidLeaderboardManager::ShowLeaderboardUI(int levelNumber, bool hardMode) {
    if (gamesPlatformManager.IsAuthenticated())
        engine::GamesPlatformService::Instance().ShowLeaderboardUI(GetLeaderboardId(levelNumber, hardMode));
}

void AndroidLeaderboardManager::GetRank(int levelNumber, bool hardMode, RankAction rankAction) {
    // Nobody would receive the rank, and calling an empty std::function throws.
    if (!rankAction)
        return;
    // Checked before the level, so a signed-out player gets UNAVAILABLE even for a level that has
    // no leaderboard.
    if (!gamesPlatformManager.IsAuthenticated()) {
        rankAction(UNAVAILABLE);
        return;
    }
    const std::optional<std::string> id = GetLeaderboardId(levelNumber, hardMode);
    if (!id) {
        rankAction(UNKNOWN);
        return;
    }
    LogManager& log = logManager;
    engine::GamesPlatformService::Instance().LoadPlayerCenteredScores(
        *id, RANK_PAGE_ROWS,
        [&log, rankAction, id](engine::GamesPlatformService::Status status,
                               const engine::GamesPlatformService::ScorePage& page) {
            if (status != engine::GamesPlatformService::Status::Success) {
                log.LogWarning(TAG, "Couldn't load the scores of " + *id + ": " +
                                        engine::GamesPlatformService::StatusName(status));
                rankAction(UNKNOWN);
                return;
            }
            // The player's entry is optional: a successfully loaded page without one still gives
            // UNKNOWN.
            rankAction(page.player ? page.player->rank : UNKNOWN);
        });
}

} // namespace game
