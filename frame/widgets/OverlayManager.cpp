#include "frame/widgets/OverlayManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "frame/fx/FadeUtils.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/IOverlayManagerListener.h"

namespace game {

void OverlayManager::FindParts() {
    if (image_.Get() == nullptr)
        image_ = GetComponent<engine::Image>();
    if (button_.Get() == nullptr)
        button_ = GetComponent<FastMenuButton>();
}

void OverlayManager::OnEnable() {
    FindParts();
    if (engine::Image* i = image_.Get())
        i->SetEnabled(true);
    if (FastMenuButton* b = button_.Get())
        b->Listener = this;
}

void OverlayManager::OnDisable() {
    if (engine::Image* i = image_.Get())
        i->SetEnabled(false);
}

void OverlayManager::OnDestroy() {
    if (FastMenuButton* b = button_.Get(); b != nullptr && b->Listener == this)
        b->Listener = nullptr;
}

void OverlayManager::OnClicked() {
    engine::Image* i = image_.Get();
    if (i != nullptr && i->enabled() && Listener != nullptr)
        Listener->OnOverlayClicked();
}

void OverlayManager::ShowFlash() {
    FindParts();
    engine::Image* i = image_.Get();
    if (i == nullptr)
        return;
    const engine::Color own = i->color();
    if (FlashColor)
        i->SetColor(FlashColor->WithAlpha(own.a));
    // The flash only lights the screen: a tap made during it still reaches the level, whichever
    // frames the flash happens to cover. The overlay catches taps again once it is over.
    i->SetRaycastTarget(false);
    // Both fades are linked to the image, on this same object, so `this` outlives them.
    flash = FadeUtils::FadeImageIn(*i, FLASH_IN_DURATION, engine::Ease::Linear, [this, own] {
        engine::Image* img = image_.Get();
        if (img == nullptr)
            return;
        flash = FadeUtils::FadeImageOut(*img, FLASH_OUT_DURATION, engine::Ease::Linear, [this, own] {
            if (engine::Image* restored = image_.Get()) {
                restored->SetColor(own);
                restored->SetRaycastTarget(true);
                restored->SetEnabled(false);
            }
            SetEnabled(false);
        });
    });
}

void OverlayManager::MultiplyAlpha(float factor) {
    FindParts();
    if (engine::Image* i = image_.Get())
        i->SetColor(i->color().WithAlpha(i->color().a * factor));
}

void OverlayManager::DivideAlpha() {
    MultiplyAlpha(0.5f);
}
void OverlayManager::DoubleAlpha() {
    MultiplyAlpha(2.0f);
}

} // namespace game
