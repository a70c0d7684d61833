#pragma once
// An interface pop-in: it appears at a point of the canvas, swells, drifts toward the top centre of
// its root interface object and fades out, then runs the caller's callback. The heads-up display's
// fever text uses it. Every tween runs on game time.
//
// Scene set-up: on a RectTransform object under a canvas; its child images fade with it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Sequence;
class Tween;
} // namespace engine

namespace game {

class PopInFeedbackView : public engine::Component {
public:
    engine::Handle<engine::GameObject> BackgroundGameObject;
    float startScale = 1.0f;
    float showScale = 1.5f;
    float showMaxScale = 1.5f;
    float regularScale = 1.0f;
    float endScale = 1.0f;
    bool moveToShowPosition = true;
    float startMoveDuration = 0.5f;
    engine::Ease startMoveEase = engine::Ease::OutCubic;
    float showAtCenterMoveDuration = 1.3f;
    engine::Ease showAtCenterMoveEase = engine::Ease::Linear;
    float endMoveDuration = 0.2f;
    engine::Ease endMoveEase = engine::Ease::InCubic;
    engine::Ease fadeOutEase = engine::Ease::InExpo;

    /// Collects the child images.
    void OnCreate() override;
    /// Starts a new sequence from `localPosition` (the previous one is killed); the callback may be empty.
    virtual void ShowAndMove(engine::Vec2 localPosition, std::function<void()> callback);
    /// Tweens joined to the show phase; none here.
    virtual std::vector<std::shared_ptr<engine::Tween>> GetAdditionalTweensToJoinDuringShow();

    /// After startMoveDuration of game time the sequence holds at the swollen size until Unfreeze.
    void FreezeWhenBig();
    void Unfreeze();

    const std::shared_ptr<engine::Sequence>& showAndMoveSequence() const { return showAndMoveSequence_; }

protected:
    std::vector<engine::Handle<engine::Image>> images;

private:
    std::shared_ptr<engine::Sequence> showAndMoveSequence_;
    std::shared_ptr<engine::Tween> freezeTimer;
};

} // namespace game
