/*
 * Combines two independent locks, medals and narrative tutorials, into one answer per level. Both
 * facts come from LevelsProgressionManager on every call and nothing is cached, so answers follow
 * a save immediately. The first tutorial-locked level, or -1 for none, splits the levels: those
 * above it stay closed whatever the medals.
 */
#include "level/progression/LevelLockHelper.h"

#include "engine/core/Engine.h"
#include "frame/core/BuildConfig.h"
#include "level/progression/LevelsProgressionManager.h"

namespace game {

LevelLockHelper::LevelLockHelper() : LevelLockHelper(LevelsProgressionManager::Instance()) {}

LevelLockHelper::LevelLockHelper(LevelsProgressionManager& levelsProgressionManager)
    : levelsProgressionManager(levelsProgressionManager) {}

LevelLockHelper& LevelLockHelper::Instance() {
    return engine::Engine::Current().Local<LevelLockHelper>();
}

bool LevelLockHelper::HasEnoughMedalsToBeUnlocked(int levelNumber) const {
    return levelsProgressionManager.HasNeededMedalsToUnlock(levelNumber) || BuildConfig::IsUnlockedVersion();
}

bool LevelLockHelper::IsFirstGamePlayProgressLock(int levelNumber) const {
    return levelNumber == levelsProgressionManager.GetFirstLevelLockedByTutorial();
}

bool LevelLockHelper::HasPreviousLevelWithTutorial(int levelNumber) const {
    int first = levelsProgressionManager.GetFirstLevelLockedByTutorial();
    return first != -1 && first < levelNumber;
}

bool LevelLockHelper::IsPlayable(int levelNumber) const {
    if (BuildConfig::IsUnlockedVersion())
        return true;
    const int first = levelsProgressionManager.GetFirstLevelLockedByTutorial();
    const bool enough = HasEnoughMedalsToBeUnlocked(levelNumber);
    // The first locked level itself stays playable, given enough medals, because playing it is how
    // its tutorial gets completed. If it is level 5, level 6 is closed even with every medal.
    if (levelNumber == first)
        return enough;
    const bool previous = first != -1 && first < levelNumber;
    if (previous || !enough)
        return false;
    return !levelsProgressionManager.HasMandatoryNarrativeTutorial(levelNumber);
}

bool LevelLockHelper::IsLockedByMedals(int levelNumber) const {
    // Levels above the tutorial lock are left out, so they report the tutorial alone as their
    // reason. The IsPlayable test keeps the unlocked edition from reporting a medal lock.
    return !levelsProgressionManager.HasNeededMedalsToUnlock(levelNumber) && !IsPlayable(levelNumber) &&
           !HasPreviousLevelWithTutorial(levelNumber);
}

bool LevelLockHelper::IsLockedByTutorial(int levelNumber) const {
    int first = levelsProgressionManager.GetFirstLevelLockedByTutorial();
    return first != -1 && levelNumber >= first;
}

} // namespace game
