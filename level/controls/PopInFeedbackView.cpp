/*
 * Plays a pop-in as one tween sequence on the view's own transform: a short move while growing, a
 * settling of the scale, a slow drift, then a fast exit with a fade. ShowAndMove builds the whole
 * sequence up front from the start point and a target on the root canvas, and a derived class can
 * add tweens to the drift. FreezeWhenBig and Unfreeze act on the stored sequence through its time
 * scale, so they have an effect only after ShowAndMove has made one.
 */
#include "level/controls/PopInFeedbackView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float SHOW_SCALE_DURATION = 0.2f;
constexpr float END_SCALE_DURATION = 0.2f;
constexpr float START_MOVE_SHARE = 0.1f;
constexpr float SHOW_MOVE_SHARE = 0.3f;
constexpr float END_MOVE_FACTOR = 1.2f;

} // namespace

void PopInFeedbackView::OnCreate() {
    // Handles are kept rather than pointers, so an image destroyed later is skipped when the alpha
    // is reset or faded.
    images.clear();
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true))
        images.emplace_back(image);
}

std::vector<std::shared_ptr<engine::Tween>> PopInFeedbackView::GetAdditionalTweensToJoinDuringShow() {
    return {};
}

void PopInFeedbackView::ShowAndMove(engine::Vec2 localPosition, std::function<void()> callback) {
    if (showAndMoveSequence_)
        showAndMoveSequence_->Kill();
    for (const auto& handle : images)
        if (engine::Image* image = handle.Get())
            image->SetColor(image->color().WithAlpha(1.0f));
    engine::Transform& self = transform();
    // The position is set before the target is worked out, because the comparison with the canvas
    // centre below reads the world position that follows from it.
    self.SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    self.SetLocalScale({startScale, startScale, startScale});

    // The target: the top centre of the root interface object, in the space the view moves in.
    engine::Vec2 target = localPosition;
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    if (canvas != nullptr)
        canvas = canvas->rootCanvas();
    engine::RectTransform* root = canvas != nullptr ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (root != nullptr) {
        const engine::Rect rect = root->rect();
        engine::Vec2 top{rect.center().x, rect.yMax()};
        const engine::Transform::Affine rootToWorld = root->transform().LocalToWorld();
        const float centreWorldY = rootToWorld.Apply({rect.center().x, rect.center().y, 0.0f}).y;
        // A view that starts below the centre gets a nearer target, halved in the root's own
        // coordinates: with a rect from -300 to 300 it aims at y 150 instead of 300.
        if (self.position().y < centreWorldY)
            top = top * 0.5f;
        engine::Vec3 world = rootToWorld.Apply({top.x, top.y, 0.0f});
        engine::Transform* parent = self.parent();
        // The target goes from root space to world space and then into the parent's space, as the
        // moves below set local positions.
        engine::Vec3 local = parent != nullptr ? parent->LocalToWorld().Inverse().Apply(world) : world;
        target = local.xy();
    }

    const engine::Vec2 delta = target - localPosition;
    const engine::Vec2 startMoveEnd = localPosition + delta * START_MOVE_SHARE;
    const engine::Vec2 showMoveEnd =
        localPosition + delta * (moveToShowPosition ? SHOW_MOVE_SHARE : START_MOVE_SHARE);
    // This scales the target itself, not the way to it, so the exit runs past the target, away
    // from the parent's origin. From (0, 0) to a target at (0, 400) the three moves end at y 40,
    // 120 and 480.
    const engine::Vec2 endMoveEnd = target * END_MOVE_FACTOR;

    // Append starts a new phase and Join runs beside the last one appended. With the default
    // durations the phases take 0.5 + 0.2 + 1.3 + 0.2 = 2.2 seconds, unless a joined tween is
    // longer.
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(&gameObject());
    sequence->Append(
        engine::Tweens::MoveLocal(self, {startMoveEnd.x, startMoveEnd.y, 0.0f}, startMoveDuration)
            ->SetEase(startMoveEase));
    sequence->Join(engine::Tweens::Scale(self, showMaxScale, startMoveDuration));
    sequence->Append(engine::Tweens::Scale(self, showScale, SHOW_SCALE_DURATION));
    sequence->Append(
        engine::Tweens::MoveLocal(self, {showMoveEnd.x, showMoveEnd.y, 0.0f}, showAtCenterMoveDuration)
            ->SetEase(showAtCenterMoveEase));
    for (auto& tween : GetAdditionalTweensToJoinDuringShow())
        if (tween)
            sequence->Join(tween);
    sequence->Append(engine::Tweens::MoveLocal(self, {endMoveEnd.x, endMoveEnd.y, 0.0f}, endMoveDuration)
                         ->SetEase(endMoveEase));
    for (const auto& handle : images)
        if (engine::Image* image = handle.Get())
            sequence->Join(engine::Tweens::Fade(*image, 0.0f, endMoveDuration)->SetEase(fadeOutEase));
    sequence->Join(engine::Tweens::Scale(self, endScale, END_SCALE_DURATION));
    if (callback)
        sequence->AppendCallback(std::move(callback));
    showAndMoveSequence_ = sequence;
}

void PopInFeedbackView::FreezeWhenBig() {
    if (freezeTimer)
        freezeTimer->Kill();
    // The timer holds the sequence current at this call, and only weakly: it does not keep it
    // alive, and it does not freeze one that a later ShowAndMove creates.
    std::weak_ptr<engine::Sequence> sequence = showAndMoveSequence_;
    freezeTimer = engine::Tweens::Float(0.0f, 1.0f, startMoveDuration, [](float) {})
                      ->SetTarget(&gameObject())
                      ->OnComplete([sequence] {
                          if (auto s = sequence.lock())
                              s->SetTimeScale(0.0f);
                      });
}

void PopInFeedbackView::Unfreeze() {
    // The timer goes first, so a freeze still pending cannot stop the sequence after this call.
    if (freezeTimer)
        freezeTimer->Kill();
    freezeTimer.reset();
    if (showAndMoveSequence_)
        showAndMoveSequence_->SetTimeScale(1.0f);
}

} // namespace game
