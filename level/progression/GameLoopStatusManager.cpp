/*
 * Moves stages of one game loop forward through their states and answers what is unlocked,
 * completed or next. It owns a copy of the loop, which gives the stage order, but writes straight
 * into a status owned by the caller, so changes are visible there at once and saving is left to
 * the caller. A stage needs an entry before a win can be recorded, which is why Unlock or
 * UpdateLevelDifficultyStateIfHigher has to come before UpdateWonLevel. Stage steps are computed
 * as indexes into DifficultyStages, where an index outside the list turns into None.
 */
#include "level/progression/GameLoopStatusManager.h"

#include "frame/scenes/LevelData.h"
#include "level/progression/GameLoopHelper.h"

#include <algorithm>
#include <utility>

namespace game {

// The status is kept by address and must outlive this object, without being moved in memory.
GameLoopStatusManager::GameLoopStatusManager(GameLoop gameLoop, GameLoopStatus& gameLoopStatus)
    : gameLoop(std::move(gameLoop)), gameLoopStatus(&gameLoopStatus),
      gameLoopHelper(GameLoopHelper::Instance()) {}

void GameLoopStatusManager::UpdateLevelDifficultyStateIfHigher(const LevelData& levelData,
                                                               LevelDifficultyState state) {
    // Unlocking first gives the lookup below an entry to raise. For Difficulty None, Unlock
    // creates nothing, so no state changes, yet the level is still noted as last played.
    if (!IsLevelUnlocked(levelData))
        Unlock(levelData);
    auto level = gameLoopStatus->LevelsStatusMap.find(levelData.LevelNumber);
    if (level != gameLoopStatus->LevelsStatusMap.end()) {
        auto stage = level->second.LevelDifficultyStatusMap.find(levelData.Difficulty);
        // The comparison depends on the declared order of the LevelDifficultyState values;
        // reordering them would let progress go backwards.
        if (stage != level->second.LevelDifficultyStatusMap.end() &&
            stage->second.LevelDifficultyState < state)
            stage->second.LevelDifficultyState = state;
    }
    gameLoopStatus->LastPlayedLevelNumber = levelData.LevelNumber;
}

void GameLoopStatusManager::Unlock(const LevelData& levelData) {
    if (levelData.Difficulty == Difficulty::None)
        return;
    // Indexing creates missing entries, and an entry alone already makes IsLevelUnlocked(int) true
    // for the level.
    LevelStatus& level = gameLoopStatus->LevelsStatusMap[levelData.LevelNumber];
    LevelDifficultyStatus& stage = level.LevelDifficultyStatusMap[levelData.Difficulty];
    // Replaying a lower stage unlocks nothing new and must never relock progress already made.
    if (stage.LevelDifficultyState == LevelDifficultyState::Locked)
        stage.LevelDifficultyState = LevelDifficultyState::Unlocked;
}

void GameLoopStatusManager::Unlock(const std::string& levelName, int levelNumber, Difficulty difficulty) {
    LevelData levelData;
    levelData.LevelName = levelName;
    levelData.LevelNumber = levelNumber;
    levelData.Difficulty = difficulty;
    Unlock(levelData);
}

void GameLoopStatusManager::AddAndUnlockLevel(const std::string& levelName, int levelNumber) {
    // In a loop without stages, index 0 gives None and Unlock returns without adding the level.
    Unlock(levelName, levelNumber, GetDifficultyAtIndex(0));
}

void GameLoopStatusManager::UpdateWonLevel(const LevelData& levelData, int score,
                                           const std::vector<LevelRewardType>& wonRewards) {
    auto level = gameLoopStatus->LevelsStatusMap.find(levelData.LevelNumber);
    if (level == gameLoopStatus->LevelsStatusMap.end())
        return;
    auto stage = level->second.LevelDifficultyStatusMap.find(levelData.Difficulty);
    if (stage == level->second.LevelDifficultyStatusMap.end())
        return;
    LevelDifficultyStatus& status = stage->second;
    status.LevelDifficultyState = LevelDifficultyState::Completed;
    // Score and medals are kept independently, so the stored pair may come from two different
    // runs. A medal list of equal length does not replace the stored one.
    if (score > status.BestScore)
        status.BestScore = score;
    // A run with fewer medals never replaces a run with more.
    if (!status.WonMedals || wonRewards.size() > status.WonMedals->size())
        status.WonMedals = wonRewards;
}

bool GameLoopStatusManager::IsLevelUnlocked(int levelNumber) const {
    // Having an entry is what counts here, whatever state its stages are in.
    return gameLoopStatus->LevelsStatusMap.count(levelNumber) > 0;
}

bool GameLoopStatusManager::IsLevelUnlocked(const LevelData& levelData) const {
    return FindStage(levelData.LevelNumber, levelData.Difficulty) != nullptr;
}

LevelDifficultyState GameLoopStatusManager::GetLevelDifficultyState(const LevelStatus& levelStatus,
                                                                    Difficulty difficulty) const {
    auto stage = levelStatus.LevelDifficultyStatusMap.find(difficulty);
    return stage == levelStatus.LevelDifficultyStatusMap.end() ? LevelDifficultyState::Locked
                                                               : stage->second.LevelDifficultyState;
}

bool GameLoopStatusManager::HasLevelDifficultyState(int levelNumber, Difficulty difficulty,
                                                    LevelDifficultyState state) const {
    auto level = gameLoopStatus->LevelsStatusMap.find(levelNumber);
    // A level without an entry matches no state, not even Locked, whereas a missing stage of a
    // known level does read as Locked.
    return level != gameLoopStatus->LevelsStatusMap.end() &&
           GetLevelDifficultyState(level->second, difficulty) == state;
}

bool GameLoopStatusManager::IsLevelShownAndNotStarted(const LevelData& levelData) const {
    return HasLevelDifficultyState(levelData.LevelNumber, levelData.Difficulty, LevelDifficultyState::Shown);
}

bool GameLoopStatusManager::IsLevelCompleted(const LevelData& levelData) const {
    return HasLevelDifficultyState(levelData.LevelNumber, levelData.Difficulty,
                                   LevelDifficultyState::Completed);
}

bool GameLoopStatusManager::HasLevelAlreadyBeenStarted(const LevelData& levelData) const {
    const LevelDifficultyStatus* stage = FindStage(levelData.LevelNumber, levelData.Difficulty);
    // Relies on the same enum order as the raising of states: anything that compares above Shown
    // counts as started.
    return stage != nullptr && stage->LevelDifficultyState > LevelDifficultyState::Shown;
}

const std::vector<Difficulty>& GameLoopStatusManager::GetDifficulties() const {
    return gameLoop.DifficultyStages;
}

int GameLoopStatusManager::GetHighestCompletedDifficultyIndex(int levelNumber) const {
    if (!IsLevelUnlocked(levelNumber))
        return -1;
    return gameLoopHelper.GetGameLoopHighestCompletedDifficultyIndex(gameLoop, *gameLoopStatus, levelNumber);
}

Difficulty GameLoopStatusManager::GetDifficultyAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(gameLoop.DifficultyStages.size()))
        return Difficulty::None;
    return gameLoop.DifficultyStages[static_cast<size_t>(index)];
}

Difficulty GameLoopStatusManager::GetCurrentDifficulty(int levelNumber) const {
    // With three stages and nothing completed this is -1 + 1 = 0, the first stage. With index 1
    // completed it is 2, and with index 2 completed it is 3, which lies outside the list and gives
    // None.
    return GetDifficultyAtIndex(GetHighestCompletedDifficultyIndex(levelNumber) + 1);
}

Difficulty GameLoopStatusManager::GetHighestCompletedDifficulty(int levelNumber) const {
    return GetDifficultyAtIndex(GetHighestCompletedDifficultyIndex(levelNumber));
}

Difficulty GameLoopStatusManager::GetNextDifficulty(Difficulty difficulty) const {
    const auto& stages = gameLoop.DifficultyStages;
    auto it = std::find(stages.begin(), stages.end(), difficulty);
    if (it == stages.end())
        return GetDifficultyAtIndex(0);
    // The iterator distance is the stage's index; adding one at the last stage leaves the list, so
    // the answer is None.
    return GetDifficultyAtIndex(static_cast<int>(it - stages.begin()) + 1);
}

bool GameLoopStatusManager::HasHigherDifficulty(const LevelData& levelData) const {
    // In a loop that has stages, a difficulty the loop lacks also gives true, since
    // GetNextDifficulty answers the first stage for it. SaveLevel depends on this.
    return GetNextDifficulty(levelData.Difficulty) != Difficulty::None;
}

bool GameLoopStatusManager::IsLevelFullyCompleted(int levelNumber) const {
    // A loop without stages makes this true for any level number.
    return GetCurrentDifficulty(levelNumber) == Difficulty::None;
}

int GameLoopStatusManager::GetScore(int levelNumber, Difficulty difficulty) const {
    if (!IsLevelUnlocked(levelNumber))
        return GameLoopHelper::NO_SCORE;
    return gameLoopHelper.GetScore(*gameLoopStatus, levelNumber, difficulty);
}

int GameLoopStatusManager::GetHighestDifficultyScore(int levelNumber) const {
    // Turns NO_SCORE, which is -1, into 0 for a level or stage without an entry.
    return std::max(0, GetScore(levelNumber, gameLoopHelper.GetGameLoopLastDifficulty(gameLoop)));
}

int GameLoopStatusManager::GetLastPlayedLevelIndex() const {
    // Level numbers start at 1 and indexes at 0, so last played level 4 gives index 3.
    return gameLoopStatus->LastPlayedLevelNumber - 1;
}

int GameLoopStatusManager::GetLastUnlockedLevelIndex() const {
    return gameLoopHelper.GetLastLevelNumber(*gameLoopStatus) - 1;
}

// The pointer leads into the live status map, so use it at once and do not keep it across changes
// to the map.
const LevelDifficultyStatus* GameLoopStatusManager::FindStage(int levelNumber, Difficulty difficulty) const {
    auto level = gameLoopStatus->LevelsStatusMap.find(levelNumber);
    if (level == gameLoopStatus->LevelsStatusMap.end())
        return nullptr;
    auto stage = level->second.LevelDifficultyStatusMap.find(difficulty);
    return stage == level->second.LevelDifficultyStatusMap.end() ? nullptr : &stage->second;
}

} // namespace game
