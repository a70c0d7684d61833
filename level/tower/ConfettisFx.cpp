/*
 * Animates confetti purely from the elapsed time: the drive function works out scale, tilt and
 * opacity afresh on each call, and the animator definition ties it to the effect's state and end
 * event.
 */
#include "level/tower/ConfettisFx.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float BURST_TIME = 0.25f;
constexpr float FADE_START = 0.6f;

// Bursts out, sways a little as it falls, fades over the last part.
void DriveConfettis(engine::Animator& animator, float seconds) {
    // Reaches 1 after a quarter of a second and stays there. The scale grows from 0.3 to 1, going
    // briefly above 1 because OutBack overshoots before it settles.
    const float burst = std::clamp(seconds / BURST_TIME, 0.0f, 1.0f);
    const float scale = 0.3f + 0.7f * engine::EaseValue(engine::Ease::OutBack, burst);
    // Swings up to 8 degrees either way, 1.2 full swings a second.
    const float sway = 8.0f * std::sin(seconds * 6.2831853f * 1.2f);
    // Stays 0 until 0.6 s, then rises evenly: at 0.8 s it is 0.5, which leaves half the opacity.
    const float fade = std::clamp((seconds - FADE_START) / (ConfettisFx::DURATION - FADE_START), 0.0f, 1.0f);
    engine::Transform& t = animator.transform();
    t.SetLocalScale({scale, scale, 1.0f});
    t.SetLocalEulerAngles({0.0f, 0.0f, sway});
    if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>())
        sprite->SetColor(sprite->color().WithAlpha(1.0f - fade));
    else if (auto* image = animator.GetComponent<engine::Image>())
        image->SetColor(image->color().WithAlpha(1.0f - fade));
}

} // namespace

std::shared_ptr<const engine::AnimatorDefinition> ConfettisFx::Animations() {
    // Built on the first call and shared by every later caller, which is why it is handed out as
    // const.
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states = {{.name = IDLE},
                     {.name = FX,
                      .duration = DURATION,
                      .drive = DriveConfettis,
                      .events = {{DURATION, AbstractFx::HIT_FX_ENDED_EVENT}}}};
        return d;
    }();
    return definition;
}

} // namespace game
