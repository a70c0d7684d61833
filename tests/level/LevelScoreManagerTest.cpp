/*
 * Exercises how the score and the combo multiplier work on each other: a period score is
 * multiplied by the current combo, and a grade moves that combo inside limits set by the level
 * mode. Entering fever doubles the limits at once but the combo only at the next period score,
 * while leaving fever halves the combo. Tests write ComboMultiplier directly to choose their
 * starting point.
 */
#include "level/LevelScoreManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

// With these values the combo runs from 1 to 4 in normal mode and from 2 to 8 in fever, as the
// multiplier of 2 scales both ends.
ScoringSystem Table() {
    ScoringSystem table;
    table.FloorBonus = 100;
    table.SaboteurRanAwayBonus = 150;
    table.ExtraSecondBonus = 10;
    table.ComboMultiplier.Min = 1;
    table.ComboMultiplier.Max = 4;
    table.ComboMultiplier.FeverModeMultiplier = 2;
    return table;
}

TEST(LevelScoreManagerTest, StartsAtTheMinimumComboWithNoScore) {
    LevelScoreManager manager(Table());
    EXPECT_EQ(manager.GetLevelScore().Score, 0);
    EXPECT_EQ(manager.GetLevelScore().ComboMultiplier, 1);
    EXPECT_EQ(manager.CurrentLevelMode(), LevelMode::NORMAL);
}

struct ComboCase {
    LevelMode mode;
    int before;
    PerformanceGrade grade;
    int after;
};

TEST(LevelScoreManagerTest, ComboMovesByGradeWithinTheModesLimits) {
    // MISS drops to the mode's minimum, BAD takes one step off, GOOD keeps the value, GREAT adds
    // one step. A step is 1 in normal mode and 2 in fever, so GREAT takes 4 to 6 there. Results
    // stop at the maximum: PERFECT takes 1 to 3, but 3 only to 4.
    const std::vector<ComboCase> cases{
        {LevelMode::NORMAL, 3, PerformanceGrade::MISS, 1},
        {LevelMode::NORMAL, 1, PerformanceGrade::MISS, 1},
        {LevelMode::NORMAL, 3, PerformanceGrade::BAD, 2},
        {LevelMode::NORMAL, 3, PerformanceGrade::GOOD, 3},
        {LevelMode::NORMAL, 3, PerformanceGrade::GREAT, 4},
        {LevelMode::NORMAL, 3, PerformanceGrade::PERFECT, 4},
        {LevelMode::NORMAL, 1, PerformanceGrade::PERFECT, 3},
        {LevelMode::FEVER, 6, PerformanceGrade::MISS, 2},
        {LevelMode::FEVER, 6, PerformanceGrade::BAD, 4},
        {LevelMode::FEVER, 6, PerformanceGrade::GOOD, 6},
        {LevelMode::FEVER, 4, PerformanceGrade::GREAT, 6},
        {LevelMode::FEVER, 6, PerformanceGrade::PERFECT, 8},
    };
    for (const ComboCase& c : cases) {
        LevelScoreManager manager(Table());
        if (c.mode == LevelMode::FEVER)
            manager.ChangeLevelMode(LevelMode::FEVER);
        // Written after the mode change, so the case starts from exactly this value whatever the
        // change did to the combo.
        manager.ComboMultiplier = c.before;
        manager.UpdateComboMultiplier(c.grade);
        EXPECT_EQ(manager.ComboMultiplier, c.after)
            << EnumName(c.mode) << " " << c.before << " " << EnumName(c.grade);
    }
}

TEST(LevelScoreManagerTest, WorkedFeverExample) {
    LevelScoreManager manager(Table());
    manager.ComboMultiplier = 3;
    manager.ChangeLevelMode(LevelMode::FEVER);
    EXPECT_EQ(manager.ComboMultiplierMin(), 2);
    EXPECT_EQ(manager.ComboMultiplierMax(), 8);
    EXPECT_EQ(manager.ComboMultiplier, 3);
    manager.AddPeriodPerformanceScore(80);
    // 80 x 3: the score uses the combo from before the pending doubling, which then raises it to
    // 6.
    EXPECT_EQ(manager.GetLevelScore().Score, 240);
    EXPECT_EQ(manager.ComboMultiplier, 6);
    manager.UpdateComboMultiplier(PerformanceGrade::GREAT);
    EXPECT_EQ(manager.ComboMultiplier, 8);
    manager.ChangeLevelMode(LevelMode::NORMAL);
    // 8 / 2 = 4, which is also the normal maximum.
    EXPECT_EQ(manager.ComboMultiplier, 4);
    EXPECT_EQ(manager.ComboMultiplierMin(), 1);
    EXPECT_EQ(manager.ComboMultiplierMax(), 4);
    // The upgrade happens once: the next period score keeps the combo.
    manager.AddPeriodPerformanceScore(10);
    EXPECT_EQ(manager.ComboMultiplier, 4);
    // 240 + 10 x 4.
    EXPECT_EQ(manager.GetLevelScore().Score, 280);
}

TEST(LevelScoreManagerTest, FeverOnAndOffBeforeAnyPeriodDividesThenMultipliesThenClamps) {
    ScoringSystem table = Table();
    LevelScoreManager manager(table);
    manager.ComboMultiplier = 3;
    manager.ChangeLevelMode(LevelMode::FEVER);
    manager.ChangeLevelMode(LevelMode::NORMAL);
    EXPECT_EQ(manager.ComboMultiplier, 1); // 3 / 2 truncated
    manager.ComboMultiplier = 4;
    manager.AddPeriodPerformanceScore(50); // pending upgrade still set: 4 x 2
    EXPECT_EQ(manager.GetLevelScore().Score, 200);
    // The doubling is not held to the normal maximum of 4. The next grade update brings the combo
    // back, even with GOOD, which adds nothing itself.
    EXPECT_EQ(manager.ComboMultiplier, 8);
    manager.UpdateComboMultiplier(PerformanceGrade::GOOD);
    EXPECT_EQ(manager.ComboMultiplier, 4);
}

TEST(LevelScoreManagerTest, BonusesAndLosses) {
    LevelScoreManager manager(Table());
    // Zero or negative seconds add nothing, while 3 seconds give 3 x 10 = 30.
    manager.AddLeftTimeBonusPoints(0);
    manager.AddLeftTimeBonusPoints(-5);
    EXPECT_EQ(manager.GetLevelScore().Score, 0);
    manager.AddLeftTimeBonusPoints(3);
    EXPECT_EQ(manager.GetLevelScore().Score, 30);
    manager.AddFloorBonusPoints();
    manager.AddSaboteurRanAwayBonus();
    manager.AddScorePoints(20);
    // 30 + 100 for the floor + 150 for the saboteur + 20.
    EXPECT_EQ(manager.GetLevelScore().Score, 300);
    manager.RemoveScorePoints(120);
    EXPECT_EQ(manager.GetLevelScore().Score, 180);
    // Removing more than is left stops at 0: 180 - 500 does not go negative.
    manager.RemoveScorePoints(500);
    EXPECT_EQ(manager.GetLevelScore().Score, 0);
    manager.AddScorePoints(10);
    manager.ComboMultiplier = 4;
    manager.Reset();
    EXPECT_EQ(manager.GetLevelScore().Score, 0);
    EXPECT_EQ(manager.ComboMultiplier, 1);
}

} // namespace
} // namespace game
