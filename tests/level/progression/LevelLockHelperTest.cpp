/*
 * Checks whether a level can be played and, if not, which lock holds it: too few medals or a
 * pending tutorial. Each table row names a saved progress, which the test builds through the real
 * LevelsProgressionManager before handing it to a LevelLockHelper. The helper is then asked about
 * one level, and its answers are compared with the row. The two reasons are checked apart from
 * playability, since a level can carry the tutorial lock and still be playable.
 */
#include "level/progression/LevelLockHelper.h"

#include "ProgressionTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::ProgressionTest;
using testing::Stage;
using D = Difficulty;
using M = LevelRewardType;

enum class Setup {
    // Level 1's tutorial done, level 2's (THIEF_MK1) not, no medal: level 2 holds the tutorial lock.
    TutorialLockOnLevel2WithoutMedals,
    // The same with the one medal level 2 needs.
    TutorialLockOnLevel2WithMedals,
    // Every tutorial up to level 3 done, one medal: level 5 holds the lock.
    TutorialLockOnLevel5,
    // The hard loop: no level is locked by a tutorial.
    HardMode,
    // The "unlocked" edition: everything can be played.
    UnlockedEdition,
};

struct LockCase {
    const char* name;
    Setup setup;
    int level;
    bool playable;
    bool lockedByMedals;
    bool lockedByTutorial;
    // Number of the level holding the tutorial lock, or -1 when there is none. It belongs to the
    // whole progress, not to the level asked about.
    int firstLocked;
};

class LevelLockHelperTest : public ProgressionTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockHelperTest, PlayableAndWhyLocked) {
    const LockCase& c = GetParam();
    // The edition has to be chosen before Start sets the manager up.
    if (c.setup == Setup::UnlockedEdition)
        UseEdition("com.example.hallowgrit.unlocked");
    LevelsProgressionManager& manager = Start();
    // Without this, level 1 itself would have its tutorial pending; with it, the first lock moves
    // to level 2.
    manager.SaveCompletedTutorial(1);
    switch (c.setup) {
    case Setup::TutorialLockOnLevel2WithoutMedals:
    case Setup::UnlockedEdition:
        break;
    case Setup::TutorialLockOnLevel2WithMedals:
        manager.SaveLevel(Stage(1, D::Training), true, 1200, {M::BRONZE});
        break;
    case Setup::TutorialLockOnLevel5:
        manager.SaveCompletedTutorial(2);
        manager.SaveCompletedTutorial(3);
        // Tutorials 2 and 3 are done and level 4 has none, so the lock skips from level 3 to level
        // 5.
        manager.SaveLevel(Stage(1, D::Training), true, 1200, {M::BRONZE});
        break;
    case Setup::HardMode:
        manager.SwitchToHardMode();
        break;
    }
    LevelLockHelper helper(manager);
    EXPECT_EQ(manager.GetFirstLevelLockedByTutorial(), c.firstLocked);
    EXPECT_EQ(helper.IsPlayable(c.level), c.playable);
    EXPECT_EQ(helper.IsLockedByMedals(c.level), c.lockedByMedals);
    EXPECT_EQ(helper.IsLockedByTutorial(c.level), c.lockedByTutorial);
    // True for the one level that holds the lock, not for those behind it. In hard mode
    // firstLocked is -1, so no level number matches.
    EXPECT_EQ(helper.IsFirstGamePlayProgressLock(c.level), c.level == c.firstLocked);
}

// With the lock on level 2 and no medal, level 2 reports both reasons, but level 3 reports the
// tutorial alone. The unlocked edition changes playability and the medal answer, while the
// tutorial lock is still reported.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelLockHelperTest,
    ::testing::Values(
        LockCase{"LevelBelowTheLockIsPlayable", Setup::TutorialLockOnLevel2WithoutMedals, 1, true, false,
                 false, 2},
        LockCase{"FirstLockedLevelWithoutMedals", Setup::TutorialLockOnLevel2WithoutMedals, 2, false, true,
                 true, 2},
        LockCase{"FirstLockedLevelWithMedalsIsPlayable", Setup::TutorialLockOnLevel2WithMedals, 2, true,
                 false, true, 2},
        LockCase{"AfterTheLockIsNotLockedByMedalsItLacks", Setup::TutorialLockOnLevel2WithoutMedals, 3, false,
                 false, true, 2},
        LockCase{"LevelWithoutTutorialBelowTheLock", Setup::TutorialLockOnLevel5, 4, true, false, false, 5},
        LockCase{"FirstLockedLevelWithPendingTutorial", Setup::TutorialLockOnLevel5, 5, true, false, true, 5},
        LockCase{"EveryLevelAfterTheLock", Setup::TutorialLockOnLevel5, 13, false, false, true, 5},
        LockCase{"HardModeHasNoTutorialLock", Setup::HardMode, 4, true, false, false, -1},
        LockCase{"UnlockedEditionPlaysAnything", Setup::UnlockedEdition, 2, true, false, true, 2},
        LockCase{"UnlockedEditionIgnoresTheLock", Setup::UnlockedEdition, 9, true, false, true, 2}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

} // namespace
} // namespace game
