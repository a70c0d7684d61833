/*
 * Shows the training's count images and scales its caption. Both display methods set the caption's
 * scale and then let ShowCount pick a sprite from their own array, counting from its end. A
 * missing caption or image object skips only its own part, so the caller's timing is unaffected.
 */
#include "rhythm/training/TrainingView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "frame/fx/TweenHelper.h"

#include <string>

namespace game {

void TrainingView::OnCreate() {
    if (engine::GameObject* count = CountGameObject.Get())
        countImage = count->GetComponent<engine::Image>();
    if (!countImage)
        engine::Log::Error(TAG, "no count image in " + gameObject().name());
}

engine::Image* TrainingView::GetCountImage() const {
    return countImage.Get();
}

void TrainingView::ScaleCaption(float scale) {
    engine::GameObject* caption = TextGameObject.Get();
    if (caption == nullptr)
        return;
    // Each step calls this again, often before the last 0.5 s tween is over; stopping that one
    // keeps two tweens from driving the same scale.
    TweenHelper::KillTweenIfPlaying(captionTween);
    captionTween = engine::Tweens::Scale(caption->transform(), scale, CAPTION_SCALE_DURATION)
                       ->SetEase(engine::Ease::OutBack);
}

void TrainingView::ShowCount(const std::vector<std::string>& sprites, int stepIndex, const char* arrayName) {
    engine::Image* image = countImage.Get();
    if (image == nullptr)
        return;
    // With 4 sprites, step 4 gives index 0 and step 1 gives index 3. With 3 sprites, step 4 gives
    // -1 and shows nothing. The size is made signed first, as an unsigned subtraction would wrap
    // round instead of going negative.
    const long index = static_cast<long>(sprites.size()) - stepIndex;
    if (index < 0 || index >= static_cast<long>(sprites.size())) {
        // A measure longer than the array: this step shows no number, the timing goes on.
        engine::Log::Warning(TAG, std::string("no image for step ") + std::to_string(stepIndex) + " in " +
                                      arrayName + " (" + std::to_string(sprites.size()) + " images)");
        image->SetEnabled(false);
        return;
    }
    image->SetSprite(sprites[static_cast<size_t>(index)]);
    // Needed on every step, because HideImage or a step without a sprite may have switched the
    // image off.
    image->SetEnabled(true);
}

void TrainingView::DisplayIntroductionStep(int stepIndex) {
    ScaleCaption(1.0f);
    ShowCount(StartTrainingSprites, stepIndex, "StartTrainingSprites");
}

void TrainingView::DisplayFinalCountdownStep(int stepIndex) {
    ScaleCaption(0.0f);
    ShowCount(EndTrainingSprites, stepIndex, "EndTrainingSprites");
}

void TrainingView::HideImage() {
    if (engine::Image* image = countImage.Get())
        image->SetEnabled(false);
}

} // namespace game
