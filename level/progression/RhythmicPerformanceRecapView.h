#pragma once
// The recap's rhythm grade of the whole level: the session's average period score, its grade in
// the levels' scoring table (a badge per grade) and the average as a percentage.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "rhythm/scoring/PerformanceGrade.h"

#include <string>

namespace game {

class RhythmicPerformanceRecapView : public engine::Component {
public:
    /// Set in the template: the grade image and the percentage text.
    engine::Handle<engine::GameObject> RhythmicScoreValueImageGameObject;
    engine::Handle<engine::GameObject> RhythmicScorePercentageTextGameObject;
    /// Sprite resource paths of the five grade badges.
    std::string MissPerformanceTextSprite;
    std::string BadPerformanceTextSprite;
    std::string GoodPerformanceTextSprite;
    std::string GreatPerformanceTextSprite;
    std::string PerfectPerformanceTextSprite;

    /// Reads the session's average and shows its grade and percentage.
    void Init();
    const std::string& GetPerformanceTextImage(PerformanceGrade grade) const;
};

} // namespace game
