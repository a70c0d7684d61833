#pragma once
// Applies the campaign rules to the current loop's status. Works on the status object held in the
// progression model's record (it keeps a pointer: the model makes a new manager whenever that
// record's list may have moved).

#include "frame/records/Difficulty.h"
#include "frame/records/GameLoop.h"
#include "frame/records/LevelRewardType.h"
#include "frame/saves/GameLoopStatus.h"
#include "frame/saves/LevelDifficultyState.h"
#include "frame/saves/LevelStatus.h"

#include <string>
#include <vector>

namespace game {

class GameLoopHelper;
class LevelData;

class GameLoopStatusManager {
public:
    static constexpr const char* TAG = "GameLoopStatusManager";

    GameLoopStatusManager(GameLoop gameLoop, GameLoopStatus& gameLoopStatus);

    /// The current loop's status.
    GameLoopStatus& GetGameLoopStatus() { return *gameLoopStatus; }
    const GameLoopStatus& GetGameLoopStatus() const { return *gameLoopStatus; }
    const GameLoop& GetGameLoop() const { return gameLoop; }

    // Rules.
    /// Raises the stage to the state when higher (unlocking it first when absent); states never go
    /// down. Notes the level as the last played.
    void UpdateLevelDifficultyStateIfHigher(const LevelData& levelData, LevelDifficultyState state);
    /// Creates the level's and the stage's entries where missing and raises the stage to Unlocked
    /// from Locked; a stage already Shown, Started or Completed keeps its state. Nothing for None.
    void Unlock(const LevelData& levelData);
    void Unlock(const std::string& levelName, int levelNumber, Difficulty difficulty);
    /// Unlocks the level at the loop's first stage.
    void AddAndUnlockLevel(const std::string& levelName, int levelNumber);
    /// Only when the stage has an entry: Completed, the best score kept, the longer medal list kept.
    void UpdateWonLevel(const LevelData& levelData, int score,
                        const std::vector<LevelRewardType>& wonRewards);

    // Queries.
    bool IsLevelUnlocked(int levelNumber) const;
    /// The level is in the map and has an entry for the stage.
    bool IsLevelUnlocked(const LevelData& levelData) const;
    /// Locked when absent.
    LevelDifficultyState GetLevelDifficultyState(const LevelStatus& levelStatus, Difficulty difficulty) const;
    bool HasLevelDifficultyState(int levelNumber, Difficulty difficulty, LevelDifficultyState state) const;
    bool IsLevelShownAndNotStarted(const LevelData& levelData) const;
    bool IsLevelCompleted(const LevelData& levelData) const;
    /// The state is above Shown.
    bool HasLevelAlreadyBeenStarted(const LevelData& levelData) const;
    const std::vector<Difficulty>& GetDifficulties() const;
    /// -1 for a level not in the map.
    int GetHighestCompletedDifficultyIndex(int levelNumber) const;
    /// None outside the list.
    Difficulty GetDifficultyAtIndex(int index) const;
    /// The stage after the highest completed one (None when all are completed).
    Difficulty GetCurrentDifficulty(int levelNumber) const;
    Difficulty GetHighestCompletedDifficulty(int levelNumber) const;
    /// None after the last; the first stage for a difficulty not in the list.
    Difficulty GetNextDifficulty(Difficulty difficulty) const;
    bool HasHigherDifficulty(const LevelData& levelData) const;
    /// No stage follows the highest completed one.
    bool IsLevelFullyCompleted(int levelNumber) const;
    /// NO_SCORE for a level not in the map.
    int GetScore(int levelNumber, Difficulty difficulty) const;
    /// The best score at the last stage, at least 0.
    int GetHighestDifficultyScore(int levelNumber) const;
    int GetLastPlayedLevelIndex() const;
    int GetLastUnlockedLevelIndex() const;

private:
    /// The stage's entry, or null.
    const LevelDifficultyStatus* FindStage(int levelNumber, Difficulty difficulty) const;

    GameLoop gameLoop;
    GameLoopStatus* gameLoopStatus;
    GameLoopHelper& gameLoopHelper;
};

} // namespace game
