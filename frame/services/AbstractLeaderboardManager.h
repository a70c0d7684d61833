#pragma once
// The per-level leaderboards (one per level and campaign) of the games platform.

#include <functional>
#include <optional>
#include <string>

namespace game {

class AbstractGamesPlatformManager;
class LogManager;

class AbstractLeaderboardManager {
public:
    /// The level has no leaderboard.
    static constexpr int UNKNOWN = -1;
    /// Not signed in.
    static constexpr int UNAVAILABLE = -2;

    using RankAction = std::function<void(int rank)>;

    AbstractLeaderboardManager();
    virtual ~AbstractLeaderboardManager() = default;

    virtual void ReportLevelScore(int levelNumber, bool isHardMode, int playerScore) = 0;
    virtual void ShowLeaderboardUI(int levelNumber, bool hardMode) = 0;
    /// The player's rank (from 1), UNKNOWN or UNAVAILABLE, possibly before the call returns.
    virtual void GetRank(int levelNumber, bool hardMode, RankAction rankAction) = 0;
    /// None for a level without a leaderboard.
    virtual std::optional<std::string> GetLeaderboardId(int levelNumber, bool hardMode) = 0;

protected:
    AbstractGamesPlatformManager& gamesPlatformManager;
    LogManager& logManager;
};

} // namespace game
