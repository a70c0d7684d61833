#pragma once
// The step-score pop-in above the scaffolding: the step's grade (its own text sprite and
// background), "+" and the score won, and the combo multiplier, coloured by the grade.
//
// Scene set-up: as AbstractScoreUpdateFeedbackView, plus PerformanceGradeGameObject (the grade
// group, whose Image is the background) and PerformanceTextGameObject (an Image); the ten sprite
// paths may stay empty, which leaves the image's sprite as it was.

#include "level/controls/AbstractScoreUpdateFeedbackView.h"
#include "rhythm/scoring/PerformanceGrade.h"

#include <string>

namespace game {

class ScoreGainFeedbackView : public AbstractScoreUpdateFeedbackView {
public:
    /// The grade group's scale before it shrinks to its regular size.
    static constexpr float GRADE_START_SCALE = 1.6f;

    engine::Handle<engine::GameObject> PerformanceGradeGameObject;
    engine::Handle<engine::GameObject> PerformanceTextGameObject;
    std::string MissPerformanceTextSprite;
    std::string BadPerformanceTextSprite;
    std::string GoodPerformanceTextSprite;
    std::string GreatPerformanceTextSprite;
    std::string PerfectPerformanceTextSprite;
    std::string MissPerformanceBackgroundSprite;
    std::string BadPerformanceBackgroundSprite;
    std::string GoodPerformanceBackgroundSprite;
    std::string GreatPerformanceBackgroundSprite;
    std::string PerfectPerformanceBackgroundSprite;

    void Show(LevelMode levelMode, PerformanceGrade grade, int score, int multiplier, engine::Vec2 position,
              std::function<void()> onScoreMovedUpCallback);
    void ShowAndMove(engine::Vec2 localPosition, std::function<void()> callback) override;
    void SetupTexts(int score, int multiplier) override;
    std::pair<engine::Color, engine::Color> GetScoreTextGradientColor() override;
    engine::Color GetOutlineColor() override;
    std::vector<std::shared_ptr<engine::Tween>> GetChildAdditionalTweensToJoinDuringShow() override;
    /// Offered for the grade text; the pop-in does not apply it.
    std::pair<engine::Color, engine::Color> GetPerformanceTextGradientColor() const;

    const std::string& GetBackgroundSprite() const;
    const std::string& GetPerformanceTextSprite() const;
    PerformanceGrade performanceGrade() const { return performanceGrade_; }

private:
    PerformanceGrade performanceGrade_ = PerformanceGrade::MISS;
};

} // namespace game
