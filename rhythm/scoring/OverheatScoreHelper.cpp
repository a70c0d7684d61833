#include "rhythm/scoring/OverheatScoreHelper.h"

namespace game {

OverheatScoreHelper::OverheatScoreHelper() : maximumScore(100) {}

void OverheatScoreHelper::IncreaseOverheat(int penalty) {
    if (penalty <= 0)
        return;
    // Compared before adding, so that no penalty can overflow the sum.
    if (currentScore < maximumScore)
        currentScore = penalty >= maximumScore - currentScore ? maximumScore : currentScore + penalty;
}

void OverheatScoreHelper::DecreaseOverheat(int bonus) {
    if (bonus <= 0)
        return;
    if (currentScore > 0)
        currentScore = bonus >= currentScore ? 0 : currentScore - bonus;
}

} // namespace game
