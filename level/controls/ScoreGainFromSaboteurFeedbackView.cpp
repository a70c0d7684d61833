/*
 * Shows a bonus as a text that fades in, holds and fades out while growing. Show sets the text,
 * places it at the height of a world point and replaces the running sequence with a new one of
 * 0.15 + 0.5 + 0.15 = 0.8 seconds. OnCreate must come first to find the label; without a label
 * only the scaling plays, with the same timing.
 */
#include "level/controls/ScoreGainFromSaboteurFeedbackView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/Formatter.h"

namespace game {
namespace {

constexpr float POP_DURATION = 0.15f;
constexpr float HOLD_DURATION = 0.5f;
constexpr float POP_IN_SCALE = 0.9f;
constexpr float POP_OUT_SCALE = 2.0f;

} // namespace

void ScoreGainFromSaboteurFeedbackView::OnCreate() {
    text_ = GetComponent<engine::RichText>();
}

void ScoreGainFromSaboteurFeedbackView::Show(engine::Vec2 worldPosition, int saboteurRanAwayBonus) {
    engine::RichText* label = text_.Get();
    if (label != nullptr)
        label->SetText("+ " + Formatter::FormatScore(saboteurRanAwayBonus));
    const float screenY = ViewportUtils::GetWorldToScreenPoint({worldPosition.x, worldPosition.y, 0.0f}).y;
    const float screenHeight = ViewportUtils::GetCameraScreenSize().y;
    engine::Transform& self = transform();
    // Only the height follows the world point; x stays on the parent's origin. Screen y counts
    // from the edge and local y from the centre: 700 on a screen 1000 high gives 200.
    self.SetLocalPosition({0.0f, screenY - screenHeight / 2.0f, 0.0f});

    if (sequence_)
        sequence_->Kill();
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(&gameObject());
    if (label != nullptr) {
        label->SetAlpha(0.0f);
        sequence->Append(engine::Tweens::Fade(*label, 1.0f, POP_DURATION)->SetEase(engine::Ease::Linear));
        // The scale is not reset first, so a replay after a full run shrinks from POP_OUT_SCALE,
        // 2.0, to 0.9.
        sequence->Join(engine::Tweens::Scale(self, POP_IN_SCALE, POP_DURATION));
    } else {
        sequence->Append(engine::Tweens::Scale(self, POP_IN_SCALE, POP_DURATION));
    }
    sequence->Append(engine::Tweens::Scale(self, 1.0f, HOLD_DURATION));
    if (label != nullptr) {
        sequence->Append(engine::Tweens::Fade(*label, 0.0f, POP_DURATION)->SetEase(engine::Ease::Linear));
        sequence->Join(engine::Tweens::Scale(self, POP_OUT_SCALE, POP_DURATION));
    } else {
        sequence->Append(engine::Tweens::Scale(self, POP_OUT_SCALE, POP_DURATION));
    }
    sequence_ = sequence;
}

} // namespace game
