#pragma once
// A level's score and combo multiplier, fed with every step result, bonus and loss. The combo moves
// by the step's grade within the limits of the mode; fever multiplies the limits, the moves and (at
// the next period score) the combo itself by the table's fever multiplier.

#include "frame/records/LevelMode.h"
#include "level/LevelScore.h"
#include "rhythm/scoring/PerformanceGrade.h"
#include "rhythm/scoring/ScoringSystem.h"

namespace game {

class LevelScoreManager {
public:
    static constexpr const char* TAG = "LevelScoreManager";

    /// Normal limits, combo at the minimum, score 0.
    explicit LevelScoreManager(const ScoringSystem& scoringSystem);

    /// The current combo; between updates it may lie outside the limits.
    int ComboMultiplier = 0;

    LevelScore GetLevelScore() const { return LevelScore{currentScore, ComboMultiplier}; }
    /// Score 0, combo at the current minimum.
    void Reset();
    /// Score += score x combo (the combo before this step's move); then a pending fever upgrade multiplies
    /// the combo.
    void AddPeriodPerformanceScore(int periodRhythmicPerformanceScore);
    /// Moves the combo by the grade (MISS -2, BAD -1, GOOD 0, GREAT +1, PERFECT +2, times the fever
    /// multiplier in FEVER), then clamps it into the limits.
    void UpdateComboMultiplier(PerformanceGrade periodRhythmicPerformanceGrade);
    /// FEVER: limits multiplied, the combo upgraded at the next period score. NORMAL: limits back,
    /// the combo divided (truncated), not clamped until the next update.
    void ChangeLevelMode(LevelMode levelMode);
    void AddFloorBonusPoints() { currentScore += scoringSystem.FloorBonus; }
    void AddSaboteurRanAwayBonus() { currentScore += scoringSystem.SaboteurRanAwayBonus; }
    /// Only positive seconds count.
    void AddLeftTimeBonusPoints(int seconds);
    void AddScorePoints(int points) { currentScore += points; }
    /// The score never drops below 0.
    void RemoveScorePoints(int lostPointsMultipliedByCombo);

    int ComboMultiplierMin() const { return comboMultiplierMin; }
    int ComboMultiplierMax() const { return comboMultiplierMax; }
    LevelMode CurrentLevelMode() const { return levelMode; }

private:
    int comboMultiplierMin = 0;
    int comboMultiplierMax = 0;
    ScoringSystem scoringSystem;
    int currentScore = 0;
    LevelMode levelMode = LevelMode::NORMAL;
    bool shouldUpgradeComboToFeverMode = false;
};

} // namespace game
