#pragma once
// The bonus text shown where a destroyed saboteur was: "+ " and the bonus, popping in and out.
//
// Scene set-up: a RectTransform under a canvas whose parent's origin is the screen's centre; a
// RichText on the same object.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RichText.h"

#include <memory>

namespace game {

class ScoreGainFromSaboteurFeedbackView : public engine::Component {
public:
    void OnCreate() override;
    /// Every call plays the animation again from the start.
    void Show(engine::Vec2 worldPosition, int saboteurRanAwayBonus);

    engine::RichText* text() const { return text_.Get(); }
    const std::shared_ptr<engine::Sequence>& sequence() const { return sequence_; }

private:
    engine::Handle<engine::RichText> text_;
    std::shared_ptr<engine::Sequence> sequence_;
};

} // namespace game
