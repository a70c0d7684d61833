/*
 * Counts the enemies over a frame part and fades the images and texts collected at creation when
 * the count leaves 0 or returns to it. Further enemies change the count alone, so they don't
 * restart the fade.
 */
#include "level/controls/MachineInterfaceCollidingView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void MachineInterfaceCollidingView::OnCreate() {
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true))
        images.emplace_back(image);
    for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true))
        texts.emplace_back(text);
    alphaTweens.clear();
}

void MachineInterfaceCollidingView::AddOverlappingEnemy() {
    if (overlappingEnemiesCount_ == 0)
        SetAlpha(OVERLAPPED_ALPHA);
    ++overlappingEnemiesCount_;
}

void MachineInterfaceCollidingView::RemoveOverlappingEnemy() {
    // An exit without its enter (an enemy already inside when the view was made) must not push
    // the count below zero, or the next enemy would never fade the part.
    if (overlappingEnemiesCount_ <= 0)
        return;
    --overlappingEnemiesCount_;
    if (overlappingEnemiesCount_ == 0)
        SetAlpha(1.0f);
}

void MachineInterfaceCollidingView::SetAlpha(float alpha) {
    // Stops fades still running, since an old one would go on pulling the alpha towards its own
    // target.
    for (const auto& tween : alphaTweens)
        if (tween && tween->IsPlaying())
            tween->Kill();
    alphaTweens.clear();
    auto fade = [this, alpha](auto& graphic) {
        // Chosen for each graphic from its present alpha: going from 1 to 0.5 takes 0.1 s, from
        // 0.5 to 1 takes 0.2 s.
        const float duration = alpha < graphic.color().a ? FADE_DOWN_DURATION : FADE_UP_DURATION;
        alphaTweens.push_back(engine::Tweens::Fade(graphic, alpha, duration)->SetEase(engine::Ease::Linear));
    };
    // Images disabled at this moment keep their alpha; texts fade whether enabled or not.
    for (const auto& handle : images)
        if (engine::Image* image = handle.Get(); image != nullptr && image->enabled())
            fade(*image);
    for (const auto& handle : texts)
        if (engine::Text* text = handle.Get())
            fade(*text);
}

} // namespace game
