#pragma once
// The leaderboards of the other phones. No provider hands them out: posting, showing and ranks
// do nothing (GetRank never answers); the identifiers follow the other store's naming.

#include "frame/services/AbstractLeaderboardManager.h"

namespace game {

class IOSLeaderboardManager : public AbstractLeaderboardManager {
public:
    static constexpr const char* TAG = "IOSLeaderboardManager";
    static constexpr const char* ID_PREFIX = "hallowgrit.leaderboard.level";
    static constexpr const char* HARD_SUFFIX = ".hard";

    static IOSLeaderboardManager& Instance();

    void ReportLevelScore(int, bool, int) override {}
    void ShowLeaderboardUI(int, bool) override {}
    void GetRank(int, bool, RankAction) override {}
    std::optional<std::string> GetLeaderboardId(int levelNumber, bool hardMode) override;
};

} // namespace game
