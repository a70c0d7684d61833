#pragma once
// Whether a level of the current loop can be played on the map, and why it is locked.
// Asks the progression model (LevelsProgressionManager::Instance() unless given one).

namespace game {

class LevelsProgressionManager;

class LevelLockHelper {
public:
    static constexpr const char* TAG = "LevelLockHelper";

    LevelLockHelper();
    explicit LevelLockHelper(LevelsProgressionManager& levelsProgressionManager);
    static LevelLockHelper& Instance();

    /// Medals won (all loops) reach the level's need in the current loop, or the "unlocked" edition.
    bool HasEnoughMedalsToBeUnlocked(int levelNumber) const;
    /// The level is the first one locked by a narrative tutorial.
    bool IsFirstGamePlayProgressLock(int levelNumber) const;
    /// A first tutorial-locked level exists below this one.
    bool HasPreviousLevelWithTutorial(int levelNumber) const;
    bool IsPlayable(int levelNumber) const;
    bool IsLockedByMedals(int levelNumber) const;
    /// A first tutorial-locked level exists at or below this one.
    bool IsLockedByTutorial(int levelNumber) const;

private:
    LevelsProgressionManager& levelsProgressionManager;
};

} // namespace game
