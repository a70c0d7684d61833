/*
 * Holds the player's campaign: the level and loop lists from the configuration loader, the saved
 * game status, and a GameLoopStatusManager pointing at the current loop's entry in that status.
 * Init fills the lists, then loads the status; OnGameStatusLoaded picks the loop and has the
 * manager built. Level and tutorial events enter through the Save methods, which change the status
 * and hand it to storage, and SaveLevel also decides what opens next. Queries read the same state
 * and have fallback answers for when no manager exists. GameLoopIndex is the live loop choice,
 * copied into the status on saving.
 */
#include "level/progression/LevelsProgressionManager.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/saves/GameStatusStorageManager.h"
#include "frame/saves/IPersistenceManager.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/saves/RateStateManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "level/progression/AchievementsData.h"
#include "level/progression/GameLoopHelper.h"
#include "level/progression/LevelRewardsHelper.h"
#include "level/progression/NarrativeTutorialHelper.h"

#include <algorithm>
#include <stdexcept>

namespace game {

LevelsProgressionManager::LevelsProgressionManager()
    : gameLoopHelper(GameLoopHelper::Instance()), levelRewardsHelper(LevelRewardsHelper::Instance()),
      narrativeTutorialHelper(NarrativeTutorialHelper::Instance()),
      gameStatusStorageManager(GameStatusStorageManager::Instance()), logManager(LogManager::Instance()) {
    // Only a debug run sets itself up here. Otherwise Init has to be called before levels, loops
    // and status are available.
    if (DebugUtils::IsDebugEnabled())
        Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
}

LevelsProgressionManager::~LevelsProgressionManager() {
    // The storage manager keeps a raw pointer to its listener, which would dangle after this model
    // is gone. The comparison leaves the slot alone when another model has taken it over.
    if (gameStatusStorageManager.Listener == this)
        gameStatusStorageManager.Listener = nullptr;
}

LevelsProgressionManager& LevelsProgressionManager::Instance() {
    return engine::Engine::Current().Local<LevelsProgressionManager>();
}

// ---- Start-up and saving ----

void LevelsProgressionManager::Init(PlayableConfigLoader& loader, IPersistenceManager& persistence) {
    // Fetched first because loading the status can lead through InitCurrentGameLoop into
    // SaveLevel, which writes these flags without a null check.
    achievements = &engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    playableConfigLoader = &loader;
    persistenceManager = &persistence;
    sessionManager = &SessionManagerProvider::Instance().GetSessionManager();
    gamesPlatformManager = &GamesPlatformManagerProvider::Instance().GetGamesPlatformManager();
    // The session reports each level's in-game duration here. The slot outlives a model made for
    // a test, so the saver checks that this model still exists.
    std::weak_ptr<bool> alive = aliveToken;
    SessionManagerProvider::Instance().SetInGameDurationSaver([this, alive](float duration) {
        if (!alive.expired())
            SaveInGameDuration(duration);
    });

    GameContentSummary summary = loader.GetGameContentSummary();
    // Levels and loops must be in place before the status is loaded: OnGameStatusLoaded checks the
    // saved index against gameLoops, and the first level is unlocked only if allLevels is not
    // empty.
    allLevels = summary.Levels;
    gameLoops = summary.GameLoops;

    gameStatusStorageManager.Listener = this;
    gameStatusStorageManager.LoadGameStatus();

    gameAnalytics.reset();
    persistence.LoadGameAnalytics([this](std::shared_ptr<GameAnalytics> analytics) {
        gameAnalytics = analytics ? std::move(analytics) : std::make_shared<GameAnalytics>();
    });
    // Guarantees a record after Init even when the callback above has not been called by now.
    if (!gameAnalytics)
        gameAnalytics = std::make_shared<GameAnalytics>();
}

void LevelsProgressionManager::OnGameStatusLoaded(std::shared_ptr<GameStatus> loaded) {
    // The old manager points into the old status, so it is dropped before that status is replaced.
    gameLoopStatusManager.reset();
    if (loaded && !loaded->HasGameLoopStatusList) {
        // Its loop index and tutorials would open a campaign with no level status behind them.
        engine::Log::Warning(TAG,
                             "The saved game status has no \"gameLoopStatusList\"; a new progress starts");
        loaded.reset();
    }
    // A null result, whether passed in or made by the reset above, becomes an empty status, and
    // InitCurrentGameLoop then seeds it with level 1.
    gameStatus = loaded ? std::move(loaded) : std::make_shared<GameStatus>();
    GameLoopIndex = gameStatus->SelectedGameLoopIndex;
    // A loop index the content does not have would leave no current loop at all.
    const int loops = static_cast<int>(gameLoops.size());
    // With two loops a saved index of 5 becomes 1 and -3 becomes 0. Without any loops there is no
    // valid range to clamp to, so the index is left as it is.
    if (loops > 0 && (GameLoopIndex < 0 || GameLoopIndex >= loops)) {
        int clamped = std::clamp(GameLoopIndex, 0, loops - 1);
        logManager.LogWarning(TAG, "Saved game loop " + std::to_string(GameLoopIndex) + " is outside the " +
                                       std::to_string(loops) + " game loops; using " +
                                       std::to_string(clamped));
        GameLoopIndex = clamped;
    }
    InitCurrentGameLoop();
}

// Builds the manager for GameLoopIndex and makes sure the loop has something to play. It must run
// after every change of GameLoopIndex, or the manager would go on editing the previous loop's
// status.
void LevelsProgressionManager::InitCurrentGameLoop() {
    if (!gameStatus) {
        logManager.LogWarning(TAG, "No game status to set the current game loop up");
        return;
    }
    if (GameLoopIndex >= 0 && GameLoopIndex < static_cast<int>(gameLoops.size())) {
        const GameLoop& gameLoop = gameLoops[static_cast<size_t>(GameLoopIndex)];
        // Growing the list may move its entries, and the manager keeps a pointer into them, so a
        // new manager is made after the growth. Going to index 2 with one stored loop appends two
        // empty ones.
        auto& list = gameStatus->GameLoopStatusList;
        // Grow to the index, not by one: switching to a hard mode two loops ahead must not read past the
        // list.
        while (static_cast<int>(list.size()) <= GameLoopIndex)
            list.emplace_back();
        gameLoopStatusManager =
            std::make_unique<GameLoopStatusManager>(gameLoop, list[static_cast<size_t>(GameLoopIndex)]);
    }
    if (!gameLoopStatusManager)
        return;
    // A loop entered for the first time has no levels yet. This gives it level 1 at its first
    // stage, and a loop with saved progress is left untouched.
    if (gameLoopStatusManager->GetGameLoopStatus().LevelsStatusMap.empty() && !allLevels.empty())
        gameLoopStatusManager->AddAndUnlockLevel(GetLevelName(1), 1);

    // In this edition level 1 does not start with Training: that stage is recorded as won with
    // score 0 and no medals, which makes SaveLevel unlock the stage after it.
    if (BuildConfig::IsVeltraneVersion() && !allLevels.empty()) {
        LevelData nextStage;
        nextStage.GameLoopIndex = GameLoopIndex;
        nextStage.LevelNumber = 1;
        nextStage.LevelName = GetLevelName(1);
        nextStage.Difficulty = gameLoopStatusManager->GetNextDifficulty(Difficulty::Training);
        // Once the following stage has been started the step is skipped, so later set-ups of the
        // loop do not record the Training win again.
        if (!gameLoopStatusManager->HasLevelAlreadyBeenStarted(nextStage)) {
            LevelData training = nextStage;
            training.Difficulty = Difficulty::Training;
            SaveLevel(training, true, 0, {});
        }
    }
}

void LevelsProgressionManager::SwitchToHardMode() {
    // Hard mode is the last loop of the content: with two loops that is index 1.
    GameLoopIndex = static_cast<int>(gameLoops.size()) - 1;
    InitCurrentGameLoop();
}

void LevelsProgressionManager::SwitchToRegularMode() {
    GameLoopIndex = 0;
    InitCurrentGameLoop();
}

void LevelsProgressionManager::SaveGameStatus() {
    if (!gameStatus) {
        logManager.LogWarning(TAG, "No game status to save");
        return;
    }
    // The switch methods and SaveLevel change only the live index, so it has to be copied here or
    // the next start would open the old loop.
    gameStatus->SelectedGameLoopIndex = GameLoopIndex;
    // The current loop's manager works on the status inside the list, so the list already holds it.
    gameStatusStorageManager.SaveGameStatus(*gameStatus);
}

void LevelsProgressionManager::SaveLevelStarted(const LevelData& levelData) {
    if (!gameLoopStatusManager) {
        logManager.LogWarning(TAG, "No current game loop: started level not saved");
        return;
    }
    // Creates the stage's entry if needed and notes the level as last played. A replayed stage
    // that is already Completed stays Completed.
    gameLoopStatusManager->UpdateLevelDifficultyStateIfHigher(levelData, LevelDifficultyState::Started);
    SaveGameStatus();
}

void LevelsProgressionManager::SaveShownLevelIfNeverShown(const LevelData& levelData) {
    if (!gameLoopStatusManager) {
        logManager.LogWarning(TAG, "No current game loop: shown level not saved");
        return;
    }
    // Shown is below Started, so calling this for a stage already begun changes no state. The last
    // played level is still updated and the status still saved.
    gameLoopStatusManager->UpdateLevelDifficultyStateIfHigher(levelData, LevelDifficultyState::Shown);
    SaveGameStatus();
}

// Records the end of a level. A lost level changes no stage and only triggers the save; a win
// updates the flags, the stage and then whatever opens next, in that order, because each step
// reads what the one before left behind.
void LevelsProgressionManager::SaveLevel(const LevelData& levelData, bool won, int score,
                                         const std::vector<LevelRewardType>& wonRewards) {
    if (!gameLoopStatusManager) {
        logManager.LogWarning(TAG, "No current game loop: ended level not saved");
        return;
    }
    if (won) {
        IncrementLevelsCompletedForRating();

        auto has = [&wonRewards](LevelRewardType type) {
            return std::find(wonRewards.begin(), wonRewards.end(), type) != wonRewards.end();
        };
        // Has to be read before UpdateWonLevel marks the stage Completed; afterwards the
        // first-time flags could never be true.
        const bool wasCompleted = gameLoopStatusManager->IsLevelCompleted(levelData);
        const bool medium = levelData.Difficulty == Difficulty::Medium;
        AchievementsData& flags = *achievements;
        flags.HasJustWonGoldOrSilver = has(LevelRewardType::GOLD) || has(LevelRewardType::SILVER);
        flags.HasJustWonGoldForLevel4AtFirstAttempt =
            levelData.LevelNumber == 4 && medium && has(LevelRewardType::GOLD) && !wasCompleted;
        flags.HasJustFinishedLevel13ForFirstTime = levelData.LevelNumber == 13 && medium && !wasCompleted;

        // Measured before and after the win to catch the moment the need is met. If the next loop
        // needs 30 medals and the total goes from 28 to 31, the values are 2 and -1 and the flag
        // is raised. The next win starts from -1, so it does not raise the flag again. Without a
        // next loop the need is 0 and the flag stays false.
        const int before = GetNeededRewardsToUnlockNextGameLoop();
        gameLoopStatusManager->UpdateWonLevel(levelData, score, wonRewards);
        flags.HasJustUnlockedHardMode = before > 0 && GetNeededRewardsToUnlockNextGameLoop() <= 0;
        if (flags.HasJustUnlockedHardMode && sessionManager != nullptr)
            sessionManager->FirstGameLoopCompleted(gameAnalytics ? gameAnalytics->FirstGameLoopDuration
                                                                 : 0.0f);

        // The stage that follows as the loop's set-up sees it: a stage the loop lacks (the research
        // edition's Training in the hard loop) is followed by the loop's first, not by the next level.
        if (gameLoopStatusManager->HasHigherDifficulty(levelData)) {
            // The copy keeps the level's number and name, so only the stage differs.
            LevelData nextStage = levelData;
            nextStage.Difficulty = gameLoopStatusManager->GetNextDifficulty(levelData.Difficulty);
            gameLoopStatusManager->Unlock(nextStage);
        } else {
            // No stage is left in this level, so the choice is between the next level and the next
            // loop. With 13 levels, level 12 gives 13 and level 13 gives -1.
            const int next = GetNextLevelNumber(levelData.LevelNumber);
            if (next == -1 && GameLoopIndex + 1 < static_cast<int>(gameLoops.size())) {
                // The next loop opens after the last stage of the last level, whatever the medals.
                ++GameLoopIndex;
                // Replaces gameLoopStatusManager with one for the new loop, so no reference into
                // the old manager may be used from here on. The save at the end then stores the
                // new index.
                InitCurrentGameLoop();
            } else if (next != -1 && !gameLoopStatusManager->IsLevelUnlocked(next) &&
                       HasNeededMedalsToUnlock(next)) {
                // A level short of medals gets no entry here. It can still receive one later, when
                // it is saved as shown or started.
                gameLoopStatusManager->AddAndUnlockLevel(GetLevelName(next), next);
            }
        }
    }
    SaveGameStatus();
}

// Writes the value as given, even over an existing one, so a caller passing false must first make
// sure the tutorial is not already completed.
void LevelsProgressionManager::SaveGamePlayProgress(GamePlayProgress progress, bool complete) {
    if (!gameStatus) {
        logManager.LogWarning(TAG, "No game status: tutorial progress not saved");
        return;
    }
    // The map is optional in the saved record and is created at the first tutorial written.
    if (!gameStatus->GamePlayProgressMap)
        gameStatus->GamePlayProgressMap.emplace();
    (*gameStatus->GamePlayProgressMap)[progress] = complete;
    SaveGameStatus();
}

void LevelsProgressionManager::SaveStartedTutorial(int levelNumber) {
    GamePlayProgress progress = narrativeTutorialHelper.GetGamePlayProgress(levelNumber);
    // A completed tutorial must never go back to started: that would lock its levels again.
    if (HasStartedOrCompletedTutorial(progress))
        return;
    SaveGamePlayProgress(progress, false);
}

// Needs no earlier start: the entry is created, or changed from started to completed.
void LevelsProgressionManager::SaveCompletedTutorial(int levelNumber) {
    SaveGamePlayProgress(narrativeTutorialHelper.GetGamePlayProgress(levelNumber), true);
}

void LevelsProgressionManager::SaveInGameDuration(float duration) {
    if (!gameAnalytics)
        gameAnalytics = std::make_shared<GameAnalytics>();
    // Durations add up over calls, and the sum is what SaveLevel reports when the next loop's
    // medal need is met.
    gameAnalytics->FirstGameLoopDuration += duration;
    if (persistenceManager != nullptr)
        persistenceManager->SaveGameAnalytics(*gameAnalytics);
    else
        logManager.LogWarning(TAG, "No persistence service: in-game duration not saved");
}

void LevelsProgressionManager::SetHardModeShown() {
    // The pointer is null until Init has run, and there is nothing to clear then.
    if (achievements != nullptr)
        achievements->HasJustUnlockedHardMode = false;
}

void LevelsProgressionManager::IncrementLevelsCompletedForRating() {
    RateStateManager::Instance().IncrementNumberOfLevelsCompletedSinceLastPopup();
}

// ---- Configuration access ----

PlayableConfigLoader& LevelsProgressionManager::RequireLoader() {
    // Lets configurations be read before Init by falling back to the shared loader. Init later
    // replaces it with the one it is given.
    if (playableConfigLoader == nullptr)
        playableConfigLoader = &PlayableConfigLoader::Instance();
    return *playableConfigLoader;
}

// Level numbers start at 1: level 1 is allLevels[0], and both 0 and size + 1 give null. The
// pointer leads into allLevels and must not be kept across another Init.
const LevelConfiguration* LevelsProgressionManager::FindLevel(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > static_cast<int>(allLevels.size()))
        return nullptr;
    return &allLevels[static_cast<size_t>(levelNumber - 1)];
}

// Prefers the name in the level's description and falls back to the one in the level list. A
// LoadException is logged and not passed on, so unlocking a level continues when its description
// cannot be loaded.
std::string LevelsProgressionManager::GetLevelName(int levelNumber) {
    const LevelConfiguration* entry = FindLevel(levelNumber);
    if (entry == nullptr)
        return {};
    try {
        if (auto description = GetLevel(levelNumber))
            return description->Name;
    } catch (const LoadException& e) {
        // The name is only carried while unlocking; a broken description shows when the level loads.
        engine::Log::Error(TAG,
                           std::string("Level ") + std::to_string(levelNumber) + " description: " + e.what());
    }
    return entry->Name;
}

PlayableConfig LevelsProgressionManager::GetPlayableConfig(const std::string& configFilename,
                                                           Difficulty difficulty) {
    return RequireLoader().GetPlayableConfig<LevelDescription>(configFilename, difficulty);
}

PlayableConfig LevelsProgressionManager::GetPlayableConfig(int levelNumber, Difficulty difficulty) {
    const LevelConfiguration* entry = FindLevel(levelNumber);
    // Throws for an unknown level, where GetLevel and GetLevelRewards return an empty result
    // instead.
    if (entry == nullptr)
        throw std::out_of_range("no level " + std::to_string(levelNumber) + " in the level list");
    return GetPlayableConfig(entry->ConfigurationFile, difficulty);
}

PlayableConfig LevelsProgressionManager::GetPlayableConfig(int levelNumber,
                                                           const std::string& configFilename) {
    // The level number only selects the stage, its current one; the file read is the one named by
    // the caller.
    return GetPlayableConfig(configFilename, GetCurrentDifficulty(levelNumber));
}

std::shared_ptr<LevelDescription> LevelsProgressionManager::GetLevel(int levelNumber) {
    const LevelConfiguration* entry = FindLevel(levelNumber);
    if (entry == nullptr)
        return nullptr;
    PlayableConfig config = GetPlayableConfig(entry->Name, GetCurrentDifficulty(levelNumber));
    // The cast gives null when the playable is not a LevelDescription, so callers must check the
    // result even for a valid level number.
    return std::dynamic_pointer_cast<LevelDescription>(config.PlayableDescription);
}

std::optional<std::vector<LevelReward>> LevelsProgressionManager::GetLevelRewards(int levelNumber,
                                                                                  Difficulty difficulty) {
    const LevelConfiguration* entry = FindLevel(levelNumber);
    if (entry == nullptr)
        return std::nullopt;
    PlayableConfig config = GetPlayableConfig(entry->Name, difficulty);
    // An empty optional means no such level or no gameplay configuration, which differs from a
    // configuration whose reward list is empty.
    if (!config.GamePlayConfig)
        return std::nullopt;
    return config.GamePlayConfig->LevelRewards;
}

MultiPlayableConfig LevelsProgressionManager::GetMultiPlayableLevel(int levelIndex) {
    // Takes an index starting at 0, unlike the level numbers used by the methods above: level 1 is
    // index 0.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(allLevels.size()))
        throw std::out_of_range("no level at index " + std::to_string(levelIndex) + " in the level list");
    std::vector<Difficulty> stages;
    // Without a current loop the loader is given an empty stage list.
    if (gameLoopStatusManager)
        stages = gameLoopStatusManager->GetDifficulties();
    return RequireLoader().GetMultiPlayableConfig(
        allLevels[static_cast<size_t>(levelIndex)].ConfigurationFile, stages);
}

// ---- Queries ----

bool LevelsProgressionManager::IsHardMode() const {
    // With a single loop, index 0 is also the last one and counts as hard mode.
    return !gameLoops.empty() && GameLoopIndex == static_cast<int>(gameLoops.size()) - 1;
}

int LevelsProgressionManager::GetTotalWonRewards() const {
    if (!gameStatus)
        return 0;
    int total = 0;
    // Adds up all loops, so medals from earlier loops keep counting towards needs in later ones.
    for (const GameLoopStatus& loop : gameStatus->GameLoopStatusList)
        total += gameLoopHelper.GetWonRewardsCount(loop);
    return total;
}

int LevelsProgressionManager::GetAbsoluteNeededRewardsToUnlockLevel(int levelNumber,
                                                                    int gameLoopIndex) const {
    const LevelConfiguration* entry = FindLevel(levelNumber);
    // An unknown level or a loop without a listed need costs 0 medals, so medals do not hold it
    // back.
    if (entry == nullptr || gameLoopIndex < 0 ||
        gameLoopIndex >= static_cast<int>(entry->MedalsNeededToUnlockByGameLoop.size()))
        return 0;
    return entry->MedalsNeededToUnlockByGameLoop[static_cast<size_t>(gameLoopIndex)];
}

int LevelsProgressionManager::GetAbsoluteNeededRewardsToUnlockLevel(int levelNumber) const {
    return GetAbsoluteNeededRewardsToUnlockLevel(levelNumber, GameLoopIndex);
}

int LevelsProgressionManager::GetAbsoluteNeededRewardsToUnlockNextGameLoop() const {
    // The need of a loop is the need of its level 1. After the last loop there is normally no such
    // entry and the result is 0.
    return GetAbsoluteNeededRewardsToUnlockLevel(1, GameLoopIndex + 1);
}

int LevelsProgressionManager::GetNeededRewardsToUnlockNextGameLoop() const {
    // Turns negative once there are medals to spare: a need of 30 with 31 won gives -1. Callers
    // therefore compare with 0 and do not test for equality.
    return GetAbsoluteNeededRewardsToUnlockNextGameLoop() - GetTotalWonRewards();
}

bool LevelsProgressionManager::HasNeededMedalsToUnlock(int levelNumber) const {
    return GetTotalWonRewards() >= GetAbsoluteNeededRewardsToUnlockLevel(levelNumber);
}

int LevelsProgressionManager::GetTotalRewardsCountForOneGameLoop() const {
    // Three medals per level, counting one stage for each: 13 levels give 39.
    return static_cast<int>(allLevels.size()) * 3;
}

int LevelsProgressionManager::GetTotalRewardsCount() const {
    int stages = 0;
    for (const GameLoop& loop : gameLoops)
        stages += static_cast<int>(gameLoopHelper.GetDifficulties(loop).size());
    // Here every stage of every loop counts. With 13 levels and two loops of three stages and one
    // stage, that is 13 * 4 * 3 = 156.
    return static_cast<int>(allLevels.size()) * stages * 3;
}

int LevelsProgressionManager::GetNextLevelNumber(int levelNumber) const {
    return levelNumber + 1 <= static_cast<int>(allLevels.size()) ? levelNumber + 1 : -1;
}

Difficulty LevelsProgressionManager::GetCurrentDifficulty(int levelNumber) const {
    return gameLoopStatusManager ? gameLoopStatusManager->GetCurrentDifficulty(levelNumber)
                                 : Difficulty::None;
}

Difficulty LevelsProgressionManager::GetHighestCompletedDifficulty(int gameLoopIndex, int levelNumber) const {
    // Both lists are checked because the status list grows only as far as the loops that were
    // opened. Content with two loops can meet a status holding one.
    if (!gameStatus || gameLoopIndex < 0 || gameLoopIndex >= static_cast<int>(gameLoops.size()) ||
        gameLoopIndex >= static_cast<int>(gameStatus->GameLoopStatusList.size()))
        return Difficulty::None;
    return gameLoopHelper.GetGameLoopHighestCompletedDifficulty(
        gameLoops[static_cast<size_t>(gameLoopIndex)],
        gameStatus->GameLoopStatusList[static_cast<size_t>(gameLoopIndex)], levelNumber);
}

Difficulty LevelsProgressionManager::GetDifficultyToPlay(int levelNumber) const {
    if (!gameLoopStatusManager)
        return Difficulty::None;
    Difficulty current = gameLoopStatusManager->GetCurrentDifficulty(levelNumber);
    // A level with all its stages completed has no current stage, so its highest completed one is
    // offered for replay.
    return current != Difficulty::None ? current
                                       : gameLoopStatusManager->GetHighestCompletedDifficulty(levelNumber);
}

int LevelsProgressionManager::GetHighestDifficultyScore(int levelNumber) const {
    return gameLoopStatusManager ? gameLoopStatusManager->GetHighestDifficultyScore(levelNumber) : 0;
}

int LevelsProgressionManager::GetScore(int levelNumber, Difficulty difficulty, int gameLoopIndex) const {
    // Only -1 stands for the current loop; any other index outside the lists gives NO_SCORE.
    if (gameLoopIndex == -1)
        gameLoopIndex = GameLoopIndex;
    if (!gameStatus || gameLoopIndex < 0 || gameLoopIndex >= static_cast<int>(gameLoops.size()) ||
        gameLoopIndex >= static_cast<int>(gameStatus->GameLoopStatusList.size()))
        return GameLoopHelper::NO_SCORE;
    return gameLoopHelper.GetScore(gameStatus->GameLoopStatusList[static_cast<size_t>(gameLoopIndex)],
                                   levelNumber, difficulty);
}

LevelRewardType LevelsProgressionManager::GetHighestWonReward(int levelNumber, Difficulty difficulty,
                                                              int gameLoopIndex) {
    // Answered before any configuration is loaded, since these stages never show a medal.
    if (difficulty == Difficulty::None ||
        (difficulty == Difficulty::Training && BuildConfig::IsVeltraneVersion()))
        return LevelRewardType::NONE;
    std::optional<std::vector<LevelReward>> rewards = GetLevelRewards(levelNumber, difficulty);
    if (!rewards)
        return LevelRewardType::NONE;
    // A stage never won passes NO_SCORE, -1, which stays below any threshold of 0 or more and so
    // gives NONE.
    return levelRewardsHelper.GetHighestWonReward(GetScore(levelNumber, difficulty, gameLoopIndex), *rewards);
}

bool LevelsProgressionManager::IsGameLoopComplete() const {
    if (!gameLoopStatusManager)
        return false;
    // Uses the loop and status held by the current manager, so the answer always concerns the
    // current loop.
    return gameLoopHelper.IsGameLoopComplete(gameLoopStatusManager->GetGameLoop(),
                                             gameLoopStatusManager->GetGameLoopStatus(),
                                             static_cast<int>(allLevels.size()));
}

int LevelsProgressionManager::GetLastPlayedLevelIndex() const {
    // Without a manager this gives -1, no level, while the last unlocked index below falls back to
    // 0, the first level.
    return gameLoopStatusManager ? gameLoopStatusManager->GetLastPlayedLevelIndex() : -1;
}

int LevelsProgressionManager::GetLastUnlockedLevelIndex() const {
    return gameLoopStatusManager ? gameLoopStatusManager->GetLastUnlockedLevelIndex() : 0;
}

bool LevelsProgressionManager::ShouldShowNewlyUnlockedLevel(int levelNumber) const {
    // Tests for exactly Unlocked at the loop's first stage. Once SaveShownLevelIfNeverShown has
    // raised that stage to Shown this turns false, so the unlock is presented as new only until
    // then.
    return gameLoopStatusManager &&
           gameLoopStatusManager->HasLevelDifficultyState(
               levelNumber, gameLoopStatusManager->GetDifficultyAtIndex(0), LevelDifficultyState::Unlocked);
}

bool LevelsProgressionManager::HasLowerDifficulty(const LevelData& levelData) const {
    // Compares with the first stage only, so a stage the loop does not contain also counts as
    // having a lower one.
    return gameLoopStatusManager && levelData.Difficulty != gameLoopStatusManager->GetDifficultyAtIndex(0);
}

bool LevelsProgressionManager::HasLevelAlreadyBeenStarted(const LevelData& levelData) const {
    return gameLoopStatusManager && gameLoopStatusManager->HasLevelAlreadyBeenStarted(levelData);
}

bool LevelsProgressionManager::HasGamePlayProgress(GamePlayProgress progress) const {
    // NONE asks for no tutorial, so it counts as reached even without a status. For the others an
    // entry is enough, started or completed.
    if (progress == GamePlayProgress::NONE)
        return true;
    return gameStatus && gameStatus->GamePlayProgressMap &&
           gameStatus->GamePlayProgressMap->count(progress) > 0;
}

bool LevelsProgressionManager::HasStartedTutorial(GamePlayProgress progress) const {
    if (!gameStatus || !gameStatus->GamePlayProgressMap)
        return false;
    auto it = gameStatus->GamePlayProgressMap->find(progress);
    // The stored value is false while a tutorial is started and true once it is completed. No
    // entry means it was never begun, so neither this nor HasCompletedTutorial holds.
    return it != gameStatus->GamePlayProgressMap->end() && !it->second;
}

bool LevelsProgressionManager::HasCompletedTutorial(GamePlayProgress progress) const {
    if (!gameStatus || !gameStatus->GamePlayProgressMap)
        return false;
    auto it = gameStatus->GamePlayProgressMap->find(progress);
    return it != gameStatus->GamePlayProgressMap->end() && it->second;
}

bool LevelsProgressionManager::HasStartedOrCompletedTutorial(GamePlayProgress progress) {
    return HasStartedTutorial(progress) || HasCompletedTutorial(progress);
}

bool LevelsProgressionManager::HasValidatedGamePlayProgress(int levelNumber) const {
    return HasCompletedTutorial(narrativeTutorialHelper.GetGamePlayProgress(levelNumber));
}

bool LevelsProgressionManager::HasMandatoryNarrativeTutorial(int levelNumber, Difficulty difficulty) const {
    // A tutorial stops being mandatory once completed; having merely started it is not enough.
    return narrativeTutorialHelper.HasNarrativeTutorial(levelNumber, difficulty) &&
           !HasValidatedGamePlayProgress(levelNumber);
}

bool LevelsProgressionManager::HasMandatoryNarrativeTutorial(int levelNumber) const {
    Difficulty stage = GetCurrentDifficulty(levelNumber);
    // This edition judges the level by the stage after Training, or the loop's first stage if it
    // has no Training, whatever stage the player has reached.
    if (BuildConfig::IsVeltraneVersion() && gameLoopStatusManager)
        stage = gameLoopStatusManager->GetNextDifficulty(Difficulty::Training);
    return HasMandatoryNarrativeTutorial(levelNumber, stage);
}

bool LevelsProgressionManager::IsFirstGamePlayProgressLock(int levelNumber) const {
    GamePlayProgress progress = narrativeTutorialHelper.GetGamePlayProgress(levelNumber);
    // The level counts only when the tutorial it still lacks is its own, not one that belongs to
    // another level.
    return HasMandatoryNarrativeTutorial(levelNumber) && !HasCompletedTutorial(progress) &&
           progress == narrativeTutorialHelper.GetLastNarrativeTutorialCompletionNeeded(levelNumber);
}

int LevelsProgressionManager::GetFirstLevelLockedByTutorial() const {
    // Tutorials lock nothing in hard mode. LevelLockHelper reads -1 as no tutorial lock at all.
    if (IsHardMode())
        return -1;
    // Scans upwards, so the lowest matching level is returned and the levels above it can be
    // treated as closed.
    for (int levelNumber = 1; levelNumber <= static_cast<int>(allLevels.size()); ++levelNumber)
        if (IsFirstGamePlayProgressLock(levelNumber))
            return levelNumber;
    return -1;
}

} // namespace game
