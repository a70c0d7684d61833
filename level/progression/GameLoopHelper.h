#pragma once
// Answers questions about any game loop's status against that loop's stages.

#include "frame/records/Difficulty.h"
#include "frame/records/GameLoop.h"
#include "frame/saves/GameLoopStatus.h"

#include <vector>

namespace game {

class GameLoopHelper {
public:
    static constexpr const char* TAG = "GameLoopHelper";
    /// A stage never won, or a loop beyond the content.
    static constexpr int NO_SCORE = -1;

    static GameLoopHelper& Instance();

    /// -1 when the level is not in the map; else the largest stage index whose entry is Completed,
    /// -1 if none.
    int GetGameLoopHighestCompletedDifficultyIndex(const GameLoop& gameLoop, const GameLoopStatus& status,
                                                   int levelNumber) const;
    /// The stage at that index; None for -1.
    Difficulty GetGameLoopHighestCompletedDifficulty(const GameLoop& gameLoop, const GameLoopStatus& status,
                                                     int levelNumber) const;
    /// The loop's last stage; None for a loop without stages.
    Difficulty GetGameLoopLastDifficulty(const GameLoop& gameLoop) const;
    /// The largest level key, at least 1.
    int GetLastLevelNumber(const GameLoopStatus& status) const;
    /// The map holds maxLevels levels and the highest-numbered one has the last stage Completed.
    bool IsGameLoopComplete(const GameLoop& gameLoop, const GameLoopStatus& status, int maxLevels) const;
    /// The stage's best score, or NO_SCORE.
    int GetScore(const GameLoopStatus& status, int levelNumber, Difficulty difficulty) const;
    /// The sizes of every stage's medal list, summed (absent lists count 0).
    int GetWonRewardsCount(const GameLoopStatus& status) const;
    const std::vector<Difficulty>& GetDifficulties(const GameLoop& gameLoop) const;
};

} // namespace game
