#pragma once
// The score pop-in: a PopInFeedbackView with a score and a combo multiplier in a group that grows
// in while the pop-in holds. Kinds give the score text's gradient and the outline colour.
//
// Scene set-up: ScoreAndComboGameObject holds the group; ScoreTextGameObject and
// ComboValueGameObject carry RichTexts, each with a font material of its own (the outline colour
// is set on the material).

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/ui/RichText.h"
#include "frame/records/LevelMode.h"
#include "level/controls/PopInFeedbackView.h"

#include <string_view>
#include <utility>

namespace game {

class AbstractScoreUpdateFeedbackView : public PopInFeedbackView {
public:
    /// Seconds the group and the grade take to grow to their regular size.
    static constexpr float GROW_DURATION = 0.4f;

    engine::Handle<engine::GameObject> ScoreAndComboGameObject;
    engine::Handle<engine::GameObject> ScoreTextGameObject;
    engine::Handle<engine::GameObject> ComboValueGameObject;

    void OnCreate() override;
    void ShowAndMove(engine::Vec2 localPosition, std::function<void()> callback) override;
    std::vector<std::shared_ptr<engine::Tween>> GetAdditionalTweensToJoinDuringShow() override;

    /// Texts, colours, then the pop-in from `position` (a local point of the view's parent).
    void Show(LevelMode levelMode, int score, int multiplier, engine::Vec2 position,
              std::function<void()> onScoreMovedUpCallback);
    virtual void SetupTexts(int score, int multiplier);
    virtual void SetupColors(LevelMode levelMode, int multiplier);
    /// Top and bottom colours of the score text.
    virtual std::pair<engine::Color, engine::Color> GetScoreTextGradientColor() = 0;
    virtual engine::Color GetOutlineColor() = 0;
    virtual std::vector<std::shared_ptr<engine::Tween>> GetChildAdditionalTweensToJoinDuringShow() = 0;

    /// "#RRGGBB"; anything else is transparent black.
    static engine::Color GetColorFromHex(std::string_view text);
    /// The bottom colour of the combo text's gradient; FEVER halves the multiplier first.
    static engine::Color GetComboBottomColor(LevelMode levelMode, int multiplier);

    engine::RichText* scoreText() const { return scoreText_.Get(); }
    engine::RichText* comboValueText() const { return comboValueText_.Get(); }

private:
    engine::Handle<engine::RichText> scoreText_;
    engine::Handle<engine::RichText> comboValueText_;
};

} // namespace game
