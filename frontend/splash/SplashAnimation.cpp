/*
 * Plays the splash as a function of elapsed time: each frame adds the frame's duration, redraws
 * every element from the total and tells the controller which moments were passed. Drawing keeps
 * no state of its own, so a slow frame skips ahead without drifting. Events come after the
 * drawing, so the controller is called with the picture up to date.
 */
#include "frontend/splash/SplashAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/splash/SplashManager.h"

#include <algorithm>

namespace game {

namespace {

// Share of the span from one time to the other, held between 0 and 1: at 1.1 in a span from 1.0 to
// 1.4 it gives 0.25. The two ends must differ, as their difference is the divisor.
float Progress(float t, float from, float to) {
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image == nullptr)
        return;
    engine::Color color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

void SetAlpha(engine::Text* text, float alpha) {
    if (text == nullptr)
        return;
    engine::Color color = text->color();
    color.a = alpha;
    text->SetColor(color);
}

void SetScale(engine::Image* image, float scale) {
    if (image != nullptr)
        image->transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace

void SplashAnimation::OnStart() {
    Draw();
}

void SplashAnimation::OnUpdate() {
    const float before = elapsed_;
    elapsed_ += engine::Time::deltaTime();
    Draw();
    RaiseEvents(before, elapsed_);
}

void SplashAnimation::Draw() const {
    const float t = elapsed_;
    // The logo swipes in from the left, stays, and swipes out to the right.
    const float in = Progress(t, START_SHOWING_LOGO, LOGO_TOTALLY_SHOWN);
    const float out = Progress(t, LOGO_HIDDEN - 0.4f, LOGO_HIDDEN);
    if (engine::Image* logo = LogoImage.Get()) {
        // Starts at -1200, reaches 0 when fully in and ends at 1200. OutBack goes past its end
        // before it settles, so the logo slides slightly beyond the centre and comes back.
        const float x = -1200.0f * (1.0f - engine::EaseValue(engine::Ease::OutBack, in)) +
                        1200.0f * engine::EaseValue(engine::Ease::InCubic, out);
        if (auto* rect = logo->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({x, 120.0f});
        const float alpha = t < START_SHOWING_LOGO || out >= 1.0f ? 0.0f : 1.0f;
        SetAlpha(logo, alpha);
        SetAlpha(LogoText.Get(), alpha);
    }
    // The product of a 0.4 s fade-in and a 0.3 s fade-out: either factor at 0 hides the sponsors.
    SetAlpha(SponsorsImage.Get(), Progress(t, LOGO_HIDDEN, LOGO_HIDDEN + 0.4f) *
                                      (1.0f - Progress(t, ANIMATION_DONE - 0.3f, ANIMATION_DONE)));
    const float star = Progress(t, STAR_SHOWN - 0.3f, STAR_SHOWN);
    SetAlpha(StarImage.Get(), star);
    // Grows from 0.2 to full size, briefly passing 1 because of OutBack.
    SetScale(StarImage.Get(), 0.2f + 0.8f * engine::EaseValue(engine::Ease::OutBack, star));
    SetAlpha(NameImage.Get(), Progress(t, NAME_SHOWN - 0.3f, NAME_SHOWN));
    SetAlpha(NameText.Get(), Progress(t, NAME_SHOWN - 0.3f, NAME_SHOWN));
}

void SplashAnimation::RaiseEvents(float before, float after) const {
    SplashManager* controller = Controller.Get();
    if (controller == nullptr)
        return;
    // The start is excluded and the end included, so a moment that falls exactly on a frame's time
    // is raised once: a frame from 0.98 to 1.0 raises 1.0, and the next, starting at 1.0, does
    // not. A long frame can raise several, in the order of the checks below.
    auto due = [&](float moment) { return before < moment && moment <= after; };
    if (due(START_SHOWING_LOGO))
        controller->OnStartShowingKorvellLogo();
    if (due(LOGO_HALF_SHOWN))
        controller->OnKorvellLogoHalfShown();
    if (due(LOGO_TOTALLY_SHOWN))
        controller->OnKorvellLogoTotallyShown();
    if (due(LOGO_HIDDEN))
        controller->OnKorvellLogoHidden();
    if (due(STAR_SHOWN))
        controller->OnDunmarrowStarShown();
    if (due(NAME_SHOWN))
        controller->OnDunmarrowNameShown();
    if (due(ANIMATION_DONE))
        controller->OnAnimationDone();
}

} // namespace game
