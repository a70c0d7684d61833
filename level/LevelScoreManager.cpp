/*
 * Keeps a level's score and the combo multiplier applied to each period's points. Grades move the
 * combo within bounds that fever mode scales up, and leaving fever scales both back down.
 */
#include "level/LevelScoreManager.h"

#include <algorithm>

namespace game {

LevelScoreManager::LevelScoreManager(const ScoringSystem& scoringSystem)
    : comboMultiplierMin(scoringSystem.ComboMultiplier.Min),
      comboMultiplierMax(scoringSystem.ComboMultiplier.Max), scoringSystem(scoringSystem) {
    ComboMultiplier = comboMultiplierMin;
}

void LevelScoreManager::Reset() {
    currentScore = 0;
    ComboMultiplier = comboMultiplierMin;
}

void LevelScoreManager::AddPeriodPerformanceScore(int periodRhythmicPerformanceScore) {
    currentScore += periodRhythmicPerformanceScore * ComboMultiplier;
    if (shouldUpgradeComboToFeverMode) {
        // Applied after the score is added, so the first period scored after the switch to fever
        // still uses the unscaled combo: with a fever multiplier of 2, 50 points at combo 3 add
        // 150, then the combo becomes 6.
        ComboMultiplier *= scoringSystem.ComboMultiplier.FeverModeMultiplier;
        shouldUpgradeComboToFeverMode = false;
    }
}

void LevelScoreManager::UpdateComboMultiplier(PerformanceGrade grade) {
    // Steps grow with the fever bounds: at a fever multiplier of 2, GREAT adds 2 and MISS takes 4.
    const int unit = levelMode == LevelMode::FEVER ? scoringSystem.ComboMultiplier.FeverModeMultiplier : 1;
    switch (grade) {
    case PerformanceGrade::MISS:
        ComboMultiplier -= 2 * unit;
        break;
    case PerformanceGrade::BAD:
        ComboMultiplier -= unit;
        break;
    case PerformanceGrade::GOOD:
        break;
    case PerformanceGrade::GREAT:
        ComboMultiplier += unit;
        break;
    case PerformanceGrade::PERFECT:
        ComboMultiplier += 2 * unit;
        break;
    }
    if (ComboMultiplier > comboMultiplierMax)
        ComboMultiplier = comboMultiplierMax;
    else if (ComboMultiplier < comboMultiplierMin)
        ComboMultiplier = comboMultiplierMin;
}

void LevelScoreManager::ChangeLevelMode(LevelMode mode) {
    levelMode = mode;
    const ComboMultiplierConfiguration& combo = scoringSystem.ComboMultiplier;
    if (mode == LevelMode::FEVER) {
        comboMultiplierMin = combo.Min * combo.FeverModeMultiplier;
        comboMultiplierMax = combo.Max * combo.FeverModeMultiplier;
        shouldUpgradeComboToFeverMode = true;
    } else {
        // Each call with a mode other than fever divides the combo, so make it only when leaving
        // fever.
        comboMultiplierMin = combo.Min;
        comboMultiplierMax = combo.Max;
        // The table guarantees a multiplier of at least 1; C++ division truncates toward zero.
        if (combo.FeverModeMultiplier != 0)
            ComboMultiplier /= combo.FeverModeMultiplier;
    }
}

void LevelScoreManager::AddLeftTimeBonusPoints(int seconds) {
    if (seconds > 0)
        currentScore += seconds * scoringSystem.ExtraSecondBonus;
}

// Expects the loss already multiplied by the combo; the score stops at zero.
void LevelScoreManager::RemoveScorePoints(int lostPointsMultipliedByCombo) {
    currentScore = std::max(0, currentScore - lostPointsMultipliedByCombo);
}

} // namespace game
