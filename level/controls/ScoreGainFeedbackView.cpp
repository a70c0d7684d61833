/*
 * Dresses a score pop-in according to a performance grade. Show stores the grade and hands over to
 * the base class; the overrides here supply the score text, the colours and the extra tween, and
 * the grade's sprites are set last. Colours and sprites are picked from performanceGrade_ at the
 * moment they are asked for, so the grade has to be stored before any of them is read. A grade
 * outside the five known ones falls back to plain colours and leaves the sprites alone.
 */
#include "level/controls/ScoreGainFeedbackView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// Hex colours for one grade: the score's upper gradient colour, the outline, and the two ends of
// the grade text's gradient. The score's lower colour is missing here because all grades share
// SCORE_BOTTOM.
struct GradeColors {
    const char* scoreTop;
    const char* outline;
    const char* textTop;
    const char* textBottom;
};

// Returns a pointer into static tables, so it stays valid and nobody has to free it. The result is
// null for a value outside the five cases, and each caller has its own fallback for that.
const GradeColors* ColorsOf(PerformanceGrade grade) {
    // In each of these rows the score's top colour is also the grade text's bottom colour; change
    // both together to keep them matched.
    static constexpr GradeColors MISS{"#C32943", "#2E0A0F", "#ED8DF0", "#C32943"};
    static constexpr GradeColors BAD{"#2B62C4", "#0A102E", "#6ED9F7", "#2B62C4"};
    static constexpr GradeColors GOOD{"#338BA1", "#0A262E", "#94EEE5", "#338BA1"};
    static constexpr GradeColors GREAT{"#E04F2E", "#2E1007", "#FDCA6A", "#E04F2E"};
    static constexpr GradeColors PERFECT{"#CCA404", "#291E12", "#FBFB62", "#CCA404"};
    switch (grade) {
    case PerformanceGrade::MISS:
        return &MISS;
    case PerformanceGrade::BAD:
        return &BAD;
    case PerformanceGrade::GOOD:
        return &GOOD;
    case PerformanceGrade::GREAT:
        return &GREAT;
    case PerformanceGrade::PERFECT:
        return &PERFECT;
    }
    return nullptr;
}

constexpr const char* SCORE_BOTTOM = "#FFFF78";

// Does nothing when the path is empty, the object is gone or it has no Image, so a partly set-up
// scene still works.
void SetSpriteIfGiven(const engine::Handle<engine::GameObject>& object, const std::string& sprite) {
    if (sprite.empty())
        return;
    if (engine::GameObject* o = object.Get())
        if (auto* image = o->GetComponent<engine::Image>())
            image->SetSprite(sprite);
}

} // namespace

void ScoreGainFeedbackView::Show(LevelMode levelMode, PerformanceGrade grade, int score, int multiplier,
                                 engine::Vec2 position, std::function<void()> onScoreMovedUpCallback) {
    // Stored before the base class runs, because the overrides choose their colours by it.
    performanceGrade_ = grade;
    AbstractScoreUpdateFeedbackView::Show(levelMode, score, multiplier, position,
                                          std::move(onScoreMovedUpCallback));
    SetSpriteIfGiven(PerformanceGradeGameObject, GetBackgroundSprite());
    SetSpriteIfGiven(PerformanceTextGameObject, GetPerformanceTextSprite());
}

void ScoreGainFeedbackView::ShowAndMove(engine::Vec2 localPosition, std::function<void()> callback) {
    // The grade group is put at its large scale before the base class starts the animation; the
    // tween from GetChildAdditionalTweensToJoinDuringShow then shrinks it to regularScale.
    if (engine::GameObject* grade = PerformanceGradeGameObject.Get())
        grade->transform().SetLocalScale({GRADE_START_SCALE, GRADE_START_SCALE, GRADE_START_SCALE});
    AbstractScoreUpdateFeedbackView::ShowAndMove(localPosition, std::move(callback));
}

void ScoreGainFeedbackView::SetupTexts(int score, int multiplier) {
    // The plus sign is put in front of the unformatted number, so 1250 becomes "+1250" without
    // separators.
    if (engine::RichText* text = scoreText())
        text->SetText("+" + std::to_string(score));
    AbstractScoreUpdateFeedbackView::SetupTexts(score, multiplier);
}

std::pair<engine::Color, engine::Color> ScoreGainFeedbackView::GetScoreTextGradientColor() {
    const GradeColors* colors = ColorsOf(performanceGrade_);
    // Another grade has no gradient: the text stays white.
    if (colors == nullptr)
        return {engine::Color::White(), engine::Color::White()};
    // For GREAT this gives #E04F2E at the top and #FFFF78 at the bottom.
    return {GetColorFromHex(colors->scoreTop), GetColorFromHex(SCORE_BOTTOM)};
}

engine::Color ScoreGainFeedbackView::GetOutlineColor() {
    const GradeColors* colors = ColorsOf(performanceGrade_);
    return colors != nullptr ? GetColorFromHex(colors->outline) : engine::Color::Black();
}

std::pair<engine::Color, engine::Color> ScoreGainFeedbackView::GetPerformanceTextGradientColor() const {
    const GradeColors* colors = ColorsOf(performanceGrade_);
    if (colors == nullptr)
        return {engine::Color::White(), engine::Color::White()};
    return {GetColorFromHex(colors->textTop), GetColorFromHex(colors->textBottom)};
}

std::vector<std::shared_ptr<engine::Tween>>
ScoreGainFeedbackView::GetChildAdditionalTweensToJoinDuringShow() {
    std::vector<std::shared_ptr<engine::Tween>> tweens;
    // With no grade object the list stays empty and the show phase gets no extra tween from here.
    if (engine::GameObject* grade = PerformanceGradeGameObject.Get())
        tweens.push_back(engine::Tweens::Scale(grade->transform(), regularScale, GROW_DURATION));
    return tweens;
}

// Returns a reference to the member, so a path changed later is seen by whoever holds it.
const std::string& ScoreGainFeedbackView::GetBackgroundSprite() const {
    switch (performanceGrade_) {
    case PerformanceGrade::MISS:
        return MissPerformanceBackgroundSprite;
    case PerformanceGrade::BAD:
        return BadPerformanceBackgroundSprite;
    case PerformanceGrade::GOOD:
        return GoodPerformanceBackgroundSprite;
    case PerformanceGrade::GREAT:
        return GreatPerformanceBackgroundSprite;
    case PerformanceGrade::PERFECT:
        return PerfectPerformanceBackgroundSprite;
    }
    // A static string is needed because the function returns a reference, which a local would
    // leave dangling. Being empty, it makes SetSpriteIfGiven keep the current sprite.
    static const std::string none;
    return none;
}

const std::string& ScoreGainFeedbackView::GetPerformanceTextSprite() const {
    switch (performanceGrade_) {
    case PerformanceGrade::MISS:
        return MissPerformanceTextSprite;
    case PerformanceGrade::BAD:
        return BadPerformanceTextSprite;
    case PerformanceGrade::GOOD:
        return GoodPerformanceTextSprite;
    case PerformanceGrade::GREAT:
        return GreatPerformanceTextSprite;
    case PerformanceGrade::PERFECT:
        return PerfectPerformanceTextSprite;
    }
    static const std::string none;
    return none;
}

} // namespace game
