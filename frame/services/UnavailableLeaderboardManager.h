#pragma once
// The leaderboards the provider hands out while start-up has installed none: nobody is signed in
// and no level has a leaderboard, so nothing is posted or shown and the rank is UNAVAILABLE.

#include "frame/services/AbstractLeaderboardManager.h"

namespace game {

class UnavailableLeaderboardManager : public AbstractLeaderboardManager {
public:
    static UnavailableLeaderboardManager& Instance();

    void ReportLevelScore(int, bool, int) override {}
    void ShowLeaderboardUI(int, bool) override {}
    void GetRank(int levelNumber, bool hardMode, RankAction rankAction) override;
    std::optional<std::string> GetLeaderboardId(int, bool) override { return std::nullopt; }
};

} // namespace game
