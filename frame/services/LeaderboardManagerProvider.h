#pragma once
// Hands out the run's leaderboard manager: the one start-up installs (services/ holds it), else
// one without leaderboards. Tests may put another in its place for the current run.

#include <functional>
#include <utility>

namespace game {

class AbstractLeaderboardManager;

class LeaderboardManagerProvider {
public:
    using Lookup = std::function<AbstractLeaderboardManager&()>;

    static LeaderboardManagerProvider& Instance();

    AbstractLeaderboardManager& GetLeaderboardManager();
    /// Null puts the installed one back.
    void SetLeaderboardManager(AbstractLeaderboardManager* manager) { replacement = manager; }
    /// Start-up; an empty lookup puts the one without leaderboards back.
    void SetLeaderboardManagerLookup(Lookup lookup) { installed = std::move(lookup); }

private:
    AbstractLeaderboardManager* replacement = nullptr;
    Lookup installed;
};

} // namespace game
