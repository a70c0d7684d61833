/*
 * Fills and plays the score pop-in. Show writes the texts, picks the colours and then hands over
 * to ShowAndMove, which shrinks the score-and-combo group to nothing before the base class starts
 * its sequence; the tweens handed back by GetAdditionalTweensToJoinDuringShow grow it again. The
 * two rich texts are looked up in OnCreate, so that must have run before Show, and a part that is
 * absent is skipped.
 */
#include "level/controls/AbstractScoreUpdateFeedbackView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/VertexGradient.h"
#include "frame/text/TextUtils.h"

#include <string>

namespace game {
namespace {

// Null both when the object is gone and when it carries no RichText; callers check only the
// component.
engine::RichText* RichTextOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o != nullptr ? o->GetComponent<engine::RichText>() : nullptr;
}

void ApplyColors(engine::RichText& text, engine::Color outline, engine::Color top, engine::Color bottom) {
    TextUtils::ChangeOutline(text, outline);
    text.SetColor(engine::Color::White());
    text.SetEnableVertexGradient(true);
    text.SetColorGradient(engine::VertexGradient::Vertical(top, bottom));
}

} // namespace

void AbstractScoreUpdateFeedbackView::OnCreate() {
    PopInFeedbackView::OnCreate();
    scoreText_ = RichTextOf(ScoreTextGameObject);
    comboValueText_ = RichTextOf(ComboValueGameObject);
}

void AbstractScoreUpdateFeedbackView::ShowAndMove(engine::Vec2 localPosition,
                                                  std::function<void()> callback) {
    // After an earlier show the group still has its regular size, so without this reset it would
    // be visible before its grow tween begins.
    if (engine::GameObject* group = ScoreAndComboGameObject.Get())
        group->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    PopInFeedbackView::ShowAndMove(localPosition, std::move(callback));
}

std::vector<std::shared_ptr<engine::Tween>>
AbstractScoreUpdateFeedbackView::GetAdditionalTweensToJoinDuringShow() {
    std::vector<std::shared_ptr<engine::Tween>> tweens;
    if (engine::GameObject* group = ScoreAndComboGameObject.Get())
        tweens.push_back(engine::Tweens::Scale(group->transform(), regularScale, GROW_DURATION));
    for (auto& tween : GetChildAdditionalTweensToJoinDuringShow())
        tweens.push_back(std::move(tween));
    return tweens;
}

void AbstractScoreUpdateFeedbackView::Show(LevelMode levelMode, int score, int multiplier,
                                           engine::Vec2 position,
                                           std::function<void()> onScoreMovedUpCallback) {
    SetupTexts(score, multiplier);
    SetupColors(levelMode, multiplier);
    ShowAndMove(position, std::move(onScoreMovedUpCallback));
}

// The base writes only the multiplier, 3 giving "x3"; a kind that shows the score has to override
// this to write it.
void AbstractScoreUpdateFeedbackView::SetupTexts(int /*score*/, int multiplier) {
    if (engine::RichText* combo = comboValueText_.Get())
        combo->SetText("x" + std::to_string(multiplier));
}

void AbstractScoreUpdateFeedbackView::SetupColors(LevelMode levelMode, int multiplier) {
    const engine::Color outline = GetOutlineColor();
    if (engine::RichText* score = scoreText_.Get()) {
        const auto [top, bottom] = GetScoreTextGradientColor();
        ApplyColors(*score, outline, top, bottom);
    }
    if (engine::RichText* combo = comboValueText_.Get())
        ApplyColors(*combo, outline, GetColorFromHex("#FFFF78"), GetComboBottomColor(levelMode, multiplier));
}

// "#FFFF78" has seven characters and passes; "FFFF78" and "#FFFF78FF" both give the transparent
// colour.
engine::Color AbstractScoreUpdateFeedbackView::GetColorFromHex(std::string_view text) {
    // Only "#RRGGBB": the shared parser would also take an alpha pair or no hash sign.
    if (text.size() != 7 || text[0] != '#')
        return engine::Color::Clear();
    return engine::Color::TryFromHex(text).value_or(engine::Color::Clear());
}

// In FEVER a multiplier of 8 counts as 4 and takes the second colour, while 8 in another mode
// takes the last. The halving drops the remainder, so 7 counts as 3. A result of 0 also falls
// through to the last colour.
engine::Color AbstractScoreUpdateFeedbackView::GetComboBottomColor(LevelMode levelMode, int multiplier) {
    const int m = levelMode == LevelMode::FEVER ? multiplier / 2 : multiplier;
    if (m >= 1 && m <= 3)
        return GetColorFromHex("#EB8516");
    if (m >= 4 && m <= 6)
        return GetColorFromHex("#EDF80B");
    return GetColorFromHex("#4AC63C");
}

} // namespace game
