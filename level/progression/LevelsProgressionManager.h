#pragma once
// The campaign progression model (one per run, LevelsProgressionManager::Instance()): per loop,
// level and stage how far the player got, the best score and the medals; which stage or level a win
// unlocks, when the next loop opens, the one-shot achievement flags, and the narrative tutorial
// progress. Used by the home screen (Init), the map, the level, the tutorials and the recap.
//
// Expects: Init before use (the home screen; in debug builds the constructor calls it with the
// loader and persistence singletons). The progress goes through the game-status storage service
// ("gameStatus"); the analytics record and the in-game durations through the given persistence
// service. Configuration lookups by level number expect 1 <= number <= the number of levels.

#include "frame/records/Difficulty.h"
#include "frame/records/GameLoop.h"
#include "frame/records/LevelConfiguration.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/LevelReward.h"
#include "frame/records/LevelRewardType.h"
#include "frame/records/MultiPlayableConfig.h"
#include "frame/records/PlayableConfig.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/records/TowerDescription.h"
#include "frame/saves/GameAnalytics.h"
#include "frame/saves/GamePlayProgress.h"
#include "frame/saves/GameStatus.h"
#include "frame/saves/IGameStatusStorageManagerListener.h"
#include "level/interfaces/ILevelsProgression.h"
#include "level/progression/GameLoopStatusManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class AbstractGamesPlatformManager;
class AchievementsData;
class GameLoopHelper;
class GameStatusStorageManager;
class IPersistenceManager;
class ISessionManager;
class LevelData;
class LevelRewardsHelper;
class LogManager;
class NarrativeTutorialHelper;

class LevelsProgressionManager : public ILevelsProgression, public IGameStatusStorageManagerListener {
public:
    static constexpr const char* TAG = "LevelsProgressionManager";

    LevelsProgressionManager();
    ~LevelsProgressionManager() override;
    static LevelsProgressionManager& Instance();

    /// Towers earned so far; the model never adds to it, the tower reads it.
    std::vector<TowerDescription> EarnedTowersDescriptions;
    /// The current loop: 0 the regular campaign, the last one the hard mode.
    int GameLoopIndex = 0;

    // Start-up and saving.
    /// Loads the content summary, then the progress (through OnGameStatusLoaded) and the analytics.
    /// Installs the session's in-game duration saver.
    void Init(PlayableConfigLoader& loader, IPersistenceManager& persistence);
    /// A null record, or one without a loop list, starts a fresh progress. A saved loop index
    /// outside the content's loops is clamped into range with a warning.
    void OnGameStatusLoaded(std::shared_ptr<GameStatus> loaded) override;
    void SaveGameStatus();
    void SaveLevelStarted(const LevelData& levelData);
    void SaveShownLevelIfNeverShown(const LevelData& levelData);
    /// Every end of a level; wonRewards = the medals whose threshold the score reached.
    void SaveLevel(const LevelData& levelData, bool won, int score,
                   const std::vector<LevelRewardType>& wonRewards);
    void SaveStartedTutorial(int levelNumber);
    void SaveCompletedTutorial(int levelNumber);
    void SaveGamePlayProgress(GamePlayProgress progress, bool complete);
    void SaveInGameDuration(float duration);
    void SetHardModeShown();
    void SwitchToHardMode();
    void SwitchToRegularMode();
    void InitCurrentGameLoop();

    // Configuration access. May raise LoadException.
    template <class T>
    PlayableConfig GetPlayableConfig(const std::string& configFilename, Difficulty difficulty) {
        return RequireLoader().GetPlayableConfig<T>(configFilename, difficulty);
    }
    /// A level's configuration file at the stage.
    PlayableConfig GetPlayableConfig(const std::string& configFilename, Difficulty difficulty) override;
    PlayableConfig GetPlayableConfig(int levelNumber, Difficulty difficulty);
    /// The file at the level's current stage.
    PlayableConfig GetPlayableConfig(int levelNumber, const std::string& configFilename);
    /// Null below 1.
    std::shared_ptr<LevelDescription> GetLevel(int levelNumber);
    /// Null below 1, or when the gameplay has no rewards.
    std::optional<std::vector<LevelReward>> GetLevelRewards(int levelNumber, Difficulty difficulty);
    /// Entry levelIndex (from 0) for all the current loop's stages.
    MultiPlayableConfig GetMultiPlayableLevel(int levelIndex);
    const std::vector<GameLoop>& GetGameLoops() const { return gameLoops; }
    /// Null before the progress is loaded.
    GameStatus* GetGameStatus() const { return gameStatus.get(); }
    const std::vector<LevelConfiguration>& GetAllLevels() const { return allLevels; }
    const GameAnalytics* GetGameAnalytics() const { return gameAnalytics.get(); }
    /// Null before a loop is set up.
    GameLoopStatusManager* GetGameLoopStatusManager() const { return gameLoopStatusManager.get(); }

    // Queries.
    bool IsHardMode() const;
    int GetTotalWonRewards() const;
    int GetAbsoluteNeededRewardsToUnlockLevel(int levelNumber, int gameLoopIndex) const;
    int GetAbsoluteNeededRewardsToUnlockLevel(int levelNumber) const;
    int GetAbsoluteNeededRewardsToUnlockNextGameLoop() const;
    int GetNeededRewardsToUnlockNextGameLoop() const;
    bool HasNeededMedalsToUnlock(int levelNumber) const;
    int GetTotalRewardsCountForOneGameLoop() const;
    /// Three medals for every stage of every loop: what GetTotalWonRewards can reach.
    int GetTotalRewardsCount() const;
    /// -1 past the last level.
    int GetNextLevelNumber(int levelNumber) const;
    Difficulty GetCurrentDifficulty(int levelNumber) const;
    Difficulty GetHighestCompletedDifficulty(int gameLoopIndex, int levelNumber) const;
    Difficulty GetDifficultyToPlay(int levelNumber) const;
    int GetHighestDifficultyScore(int levelNumber) const;
    /// gameLoopIndex -1: the current loop.
    int GetScore(int levelNumber, Difficulty difficulty, int gameLoopIndex) const;
    LevelRewardType GetHighestWonReward(int levelNumber, Difficulty difficulty, int gameLoopIndex);
    bool IsGameLoopComplete() const;
    int GetLastPlayedLevelIndex() const;
    int GetLastUnlockedLevelIndex() const;
    bool ShouldShowNewlyUnlockedLevel(int levelNumber) const;
    bool HasLowerDifficulty(const LevelData& levelData) const;
    bool HasLevelAlreadyBeenStarted(const LevelData& levelData) const;
    bool HasGamePlayProgress(GamePlayProgress progress) const;
    bool HasStartedTutorial(GamePlayProgress progress) const;
    bool HasCompletedTutorial(GamePlayProgress progress) const;
    bool HasStartedOrCompletedTutorial(GamePlayProgress progress) override;
    bool HasValidatedGamePlayProgress(int levelNumber) const;
    bool HasMandatoryNarrativeTutorial(int levelNumber, Difficulty difficulty) const;
    bool HasMandatoryNarrativeTutorial(int levelNumber) const;
    bool IsFirstGamePlayProgressLock(int levelNumber) const;
    int GetFirstLevelLockedByTutorial() const;

private:
    PlayableConfigLoader& RequireLoader();
    /// The list entry of a level number, or null.
    const LevelConfiguration* FindLevel(int levelNumber) const;
    /// The level's description name, for unlocking it.
    std::string GetLevelName(int levelNumber);
    /// The rating popup counts one more won level.
    void IncrementLevelsCompletedForRating();

    std::shared_ptr<GameAnalytics> gameAnalytics;
    AchievementsData* achievements = nullptr;
    std::shared_ptr<GameStatus> gameStatus;
    std::vector<GameLoop> gameLoops;
    std::vector<LevelConfiguration> allLevels;
    PlayableConfigLoader* playableConfigLoader = nullptr;
    std::unique_ptr<GameLoopStatusManager> gameLoopStatusManager;
    GameLoopHelper& gameLoopHelper;
    LevelRewardsHelper& levelRewardsHelper;
    NarrativeTutorialHelper& narrativeTutorialHelper;
    AbstractGamesPlatformManager* gamesPlatformManager = nullptr;
    GameStatusStorageManager& gameStatusStorageManager;
    LogManager& logManager;
    IPersistenceManager* persistenceManager = nullptr;
    ISessionManager* sessionManager = nullptr;
    /// Lets the session's duration saver, which may outlive this model, tell that it is gone.
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true);
};

} // namespace game
