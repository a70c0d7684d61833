/*
 * Answers read-only questions by looking a level up in a status map, then a stage in that level's
 * own map. The helper holds no state: the caller passes in the loop and its status, and the loop's
 * DifficultyStages supplies the stage order that the status maps do not carry. Missing entries are
 * ordinary input and give -1, NO_SCORE, None or false instead of an error.
 */
#include "level/progression/GameLoopHelper.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace game {

GameLoopHelper& GameLoopHelper::Instance() {
    return engine::Engine::Current().Local<GameLoopHelper>();
}

int GameLoopHelper::GetGameLoopHighestCompletedDifficultyIndex(const GameLoop& gameLoop,
                                                               const GameLoopStatus& status,
                                                               int levelNumber) const {
    auto level = status.LevelsStatusMap.find(levelNumber);
    if (level == status.LevelsStatusMap.end())
        return -1;
    const auto& stages = gameLoop.DifficultyStages;
    // Walks from the last stage down, so the first hit is the highest. With three stages of which
    // 0 and 2 are Completed the answer is 2: a gap below does not matter.
    for (int i = static_cast<int>(stages.size()) - 1; i >= 0; --i) {
        auto stage = level->second.LevelDifficultyStatusMap.find(stages[static_cast<size_t>(i)]);
        if (stage != level->second.LevelDifficultyStatusMap.end() &&
            stage->second.LevelDifficultyState == LevelDifficultyState::Completed)
            return i;
    }
    return -1;
}

Difficulty GameLoopHelper::GetGameLoopHighestCompletedDifficulty(const GameLoop& gameLoop,
                                                                 const GameLoopStatus& status,
                                                                 int levelNumber) const {
    int index = GetGameLoopHighestCompletedDifficultyIndex(gameLoop, status, levelNumber);
    // The index must be tested before the cast, since -1 as a size_t would index far past the
    // list.
    return index < 0 ? Difficulty::None : gameLoop.DifficultyStages[static_cast<size_t>(index)];
}

Difficulty GameLoopHelper::GetGameLoopLastDifficulty(const GameLoop& gameLoop) const {
    return gameLoop.DifficultyStages.empty() ? Difficulty::None : gameLoop.DifficultyStages.back();
}

int GameLoopHelper::GetLastLevelNumber(const GameLoopStatus& status) const {
    int last = 1;
    // Relies on the map being sorted by level number, which makes its last key the largest.
    if (!status.LevelsStatusMap.empty())
        last = std::max(last, status.LevelsStatusMap.rbegin()->first);
    return last;
}

bool GameLoopHelper::IsGameLoopComplete(const GameLoop& gameLoop, const GameLoopStatus& status,
                                        int maxLevels) const {
    // Counts entries, not completed levels. With maxLevels 13, thirteen entries and the last stage
    // of the highest one Completed are enough, whatever the stages of the other twelve say.
    if (static_cast<int>(status.LevelsStatusMap.size()) != maxLevels)
        return false;
    auto level = status.LevelsStatusMap.find(GetLastLevelNumber(status));
    // Reached with an empty map when maxLevels is 0: the last number is then 1, which has no
    // entry.
    if (level == status.LevelsStatusMap.end())
        return false;
    auto stage = level->second.LevelDifficultyStatusMap.find(GetGameLoopLastDifficulty(gameLoop));
    return stage != level->second.LevelDifficultyStatusMap.end() &&
           stage->second.LevelDifficultyState == LevelDifficultyState::Completed;
}

int GameLoopHelper::GetScore(const GameLoopStatus& status, int levelNumber, Difficulty difficulty) const {
    auto level = status.LevelsStatusMap.find(levelNumber);
    if (level == status.LevelsStatusMap.end())
        return NO_SCORE;
    auto stage = level->second.LevelDifficultyStatusMap.find(difficulty);
    return stage == level->second.LevelDifficultyStatusMap.end() ? NO_SCORE : stage->second.BestScore;
}

int GameLoopHelper::GetWonRewardsCount(const GameLoopStatus& status) const {
    int count = 0;
    // Counts medals in each stage that has a list, so the same medal type won at two stages counts
    // twice.
    for (const auto& [number, level] : status.LevelsStatusMap)
        for (const auto& [difficulty, stage] : level.LevelDifficultyStatusMap)
            if (stage.WonMedals)
                count += static_cast<int>(stage.WonMedals->size());
    return count;
}

const std::vector<Difficulty>& GameLoopHelper::GetDifficulties(const GameLoop& gameLoop) const {
    return gameLoop.DifficultyStages;
}

} // namespace game
