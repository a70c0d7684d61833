/*
 * Builds the animator definitions for the map's lightning and smoke out of drive functions that
 * compute the look from the time in the state. Lightning makes a new definition for each call,
 * since the state name and the peak differ, and shapes its alpha with FlashLevel. Smoke builds a
 * single definition and hands the same one to each caller. Both write the alpha through SetAlpha,
 * which leaves an object without an image alone.
 */
#include "frontend/map/MapFxAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"
#include "frontend/map/HardModeMapSmokeFx.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
constexpr float TWO_PI = 6.2831853f;

// Replaces the alpha and keeps the image's colour, so a tint set elsewhere survives the animation.
void SetAlpha(engine::Animator& animator, float alpha) {
    if (auto* image = animator.GetComponent<engine::Image>())
        image->SetColor(image->color().WithAlpha(alpha));
}
} // namespace

float MapFxAnimations::FlashLevel(float t) {
    if (t <= 0.0f)
        return 0.0f;
    // The rise is linear: 0.075 s into a flash the level is 0.075 / 0.15 = 0.5.
    if (t < FLASH_RISE)
        return t / FLASH_RISE;
    // The fade squares what is left, so it drops fast and then lingers: at 0.675 s out is 0.525 /
    // 1.05 = 0.5 and the level 0.25. The clamp holds the level at 0 past FLASH_DURATION, where the
    // square would otherwise grow again.
    const float out = std::clamp((t - FLASH_RISE) / (FLASH_DURATION - FLASH_RISE), 0.0f, 1.0f);
    return (1.0f - out) * (1.0f - out);
}

std::shared_ptr<const engine::AnimatorDefinition> MapFxAnimations::Lightning(const char* state, float peak) {
    engine::AnimatorDefinition d;
    engine::AnimatorStateDefinition flash{
        .name = state,
        .duration = FLASH_DURATION,
        .drive = [peak](engine::Animator& a, float t) { SetAlpha(a, peak * FlashLevel(t)); },
        .events = {{FLASH_DURATION, AbstractFx::HIT_FX_ENDED_EVENT}}};
    d.states = {{.name = IDLE}, std::move(flash)};
    // The flash plays once and falls back to Idle, which has no drive, so the last alpha written
    // stays.
    d.transitions = {{.from = state, .to = IDLE, .atStateEnd = true}};
    return std::make_shared<const engine::AnimatorDefinition>(std::move(d));
}

std::shared_ptr<const engine::AnimatorDefinition> MapFxAnimations::Smoke() {
    // Built on the first call and kept for the life of the program.
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        // One billow: width and height swell by their own share as a sine over the period while the
        // alpha swings about its middle; a mirrored smoke stays mirrored.
        auto billow = [](int index, float period, float width, float height, float alpha, float swing) {
            return engine::AnimatorStateDefinition{
                .name = std::string(HardModeMapSmokeFx::FX_PREFIX) + std::to_string(index),
                .duration = period,
                .loop = true,
                .drive = [=](engine::Animator& a, float t) {
                    // The sine is 0 at both ends of the period, so the loop restarts without a
                    // jump.
                    const float w = std::sin(TWO_PI * t / period);
                    // The drive overwrites the scale, so the mirroring has to be read back from
                    // its sign each time. The width share stays well below 1, so the factor is
                    // positive and the sign can't flip by itself.
                    const float side = a.transform().localScale().x < 0.0f ? -1.0f : 1.0f;
                    a.transform().SetLocalScale({side * (1.0f + width * w), 1.0f + height * w, 1.0f});
                    // The first billow runs between 0.55 and 0.85 and is most opaque at its
                    // widest; the second has a negative swing, so between 0.65 and 0.85 it is
                    // faintest at its widest.
                    SetAlpha(a, alpha + swing * w);
                }};
        };
        engine::AnimatorDefinition d;
        // The first swells and thins out as one; the second rolls, wider while flatter.
        d.states = {{.name = IDLE},
                    billow(1, BILLOW_1, 0.08f, 0.08f, 0.7f, 0.15f),
                    billow(2, BILLOW_2, 0.1f, -0.06f, 0.75f, -0.1f)};
        d.parameters = {{.name = HardModeMapSmokeFx::RANDOM_INDEX,
                         .type = engine::AnimatorParameterType::Int,
                         .defaultValue = 1}};
        return std::make_shared<const engine::AnimatorDefinition>(std::move(d));
    }();
    return definition;
}

} // namespace game
