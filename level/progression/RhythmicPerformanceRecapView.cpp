/*
 * Shows how well the whole level was played in rhythm, as a badge and a percentage. Init reads the
 * session's average once, so both come from the same number. It only overwrites what is shown, so
 * ScoreRecapView can call it again when a running reveal is cut short.
 */
#include "level/progression/RhythmicPerformanceRecapView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "rhythm/scoring/LevelsScoringSystemHelper.h"

#include <string>

namespace game {

void RhythmicPerformanceRecapView::Init() {
    const int average = SessionManagerProvider::Instance().GetSessionManager().GetPerformanceAverage();
    const PerformanceGrade grade =
        LevelsScoringSystemHelper::Instance().GetPerformanceThreshold(average).Grade;
    if (RhythmicScoreValueImageGameObject) {
        RhythmicScoreValueImageGameObject->SetActive(true);
        if (auto* image = RhythmicScoreValueImageGameObject->GetComponent<engine::Image>()) {
            image->SetSprite(GetPerformanceTextImage(grade));
            // The template leaves the object active but its image disabled, so activating the
            // object alone would show nothing.
            image->SetEnabled(true);
        }
    }
    if (RhythmicScorePercentageTextGameObject) {
        RhythmicScorePercentageTextGameObject->SetActive(true);
        if (auto* text = RhythmicScorePercentageTextGameObject->GetComponentInChildren<engine::Text>(true)) {
            text->SetText(std::to_string(average) + "%");
            text->SetEnabled(true);
        }
    }
}

// Returns a reference to the view's own member, valid as long as the view lives. A value outside
// the enum falls back to the miss badge.
const std::string& RhythmicPerformanceRecapView::GetPerformanceTextImage(PerformanceGrade grade) const {
    switch (grade) {
    case PerformanceGrade::PERFECT:
        return PerfectPerformanceTextSprite;
    case PerformanceGrade::GREAT:
        return GreatPerformanceTextSprite;
    case PerformanceGrade::GOOD:
        return GoodPerformanceTextSprite;
    case PerformanceGrade::BAD:
        return BadPerformanceTextSprite;
    case PerformanceGrade::MISS:
    default:
        return MissPerformanceTextSprite;
    }
}

} // namespace game
