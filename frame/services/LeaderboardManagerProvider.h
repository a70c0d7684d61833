#pragma once
// Hands out the run's leaderboard manager (AndroidLeaderboardManager); tests may put another in
// its place for the current run.

namespace game {

class AbstractLeaderboardManager;

class LeaderboardManagerProvider {
public:
    static LeaderboardManagerProvider& Instance();

    AbstractLeaderboardManager& GetLeaderboardManager();
    /// Null puts the default back.
    void SetLeaderboardManager(AbstractLeaderboardManager* manager) { replacement = manager; }

private:
    AbstractLeaderboardManager* replacement = nullptr;
};

} // namespace game
