#pragma once
// The overheat gauge of endless play: penalties raise it up to its maximum, bonuses lower it to 0.

namespace game {

class OverheatScoreHelper {
public:
    OverheatScoreHelper();

    /// Nothing for a penalty of 0 or less; never above MaximumScore().
    void IncreaseOverheat(int penalty);
    /// Nothing for a bonus of 0 or less; never below 0.
    void DecreaseOverheat(int bonus);

    int CurrentScore() const { return currentScore; }
    int MaximumScore() const { return maximumScore; }

private:
    int maximumScore;
    int currentScore = 0;
};

} // namespace game
