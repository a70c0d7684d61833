#include "enemies/effects/EnemyShieldFx.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "rhythm/sfx/SoundFxData.h"

#include <cmath>

namespace game {

namespace {

std::string LayerState(int layers) {
    return std::string(EnemyShieldFx::ANIM_WORKING_SHIELD) + std::to_string(layers);
}

std::string BreakingFlag(int layers) {
    return std::string(EnemyShieldFx::ANIM_PARAM_IS_BREAKING) + std::to_string(layers);
}

// The state's rings and a slow breath of the whole shield; the sprite's colour and alpha stay the
// shield's own (it fades the sprite on a break).
engine::AnimatorStateDefinition LayerAnimation(int layers) {
    return {.name = LayerState(layers),
            .duration = EnemyShieldFx::PULSE_DURATION,
            .loop = true,
            .drive = [layers](engine::Animator& animator, float seconds) {
                if (auto* fx = animator.GetComponent<EnemyShieldFx>())
                    fx->DrawLayers(layers, seconds);
            }};
}

} // namespace

void EnemyShieldFx::OnCreate() {
    AbstractFx::OnCreate();
    decreaseSoundFx = SoundFxData::LoadCopy(DECREASE_SOUND);
    shieldDestroyedSoundFx = SoundFxData::LoadCopy(DESTROYED_SOUND);
}

void EnemyShieldFx::OnEnable() {
    shouldShow = true;
}

void EnemyShieldFx::OnDisable() {
    Hide();
}

void EnemyShieldFx::OnUpdate() {
    if (!shouldShow)
        return;
    shouldShow = false;
    Show();
}

void EnemyShieldFx::OnHitFxEnded() {
    Hide();
}

std::string EnemyShieldFx::GetFx() const {
    return LayerState(mkVersion);
}

void EnemyShieldFx::Init(int layers) {
    mkVersion = layers;
    if (layers >= 1 && layers <= 3)
        state = static_cast<State>(3 - layers);
}

void EnemyShieldFx::HandleShieldBroken() {
    switch (state) {
    case State::WORKING_MK3:
        DropLayer(3);
        break;
    case State::WORKING_MK2:
        DropLayer(2);
        break;
    case State::WORKING_MK1:
        state = State::BREAKING;
        Hide();
        PlaySound(shieldDestroyedSoundFx);
        break;
    case State::BREAKING:
        break;
    }
}

void EnemyShieldFx::DropLayer(int from) {
    if (engine::Animator* a = animatorComponent())
        a->SetBool(BreakingFlag(from), true);
    mkVersion = from - 1;
    state = static_cast<State>(3 - mkVersion);
    if (engine::Animator* a = animatorComponent())
        a->Play(LayerState(mkVersion));
    PlaySound(decreaseSoundFx);
}

void EnemyShieldFx::DrawLayers(int layers, float seconds) {
    // A regenerated shield is its sprite alone: its state stays BREAKING, so no ring is left
    // standing when that sprite fades at the next hit.
    const int shown = state == State::BREAKING ? 0 : layers;
    const float breath = std::sin(seconds / PULSE_DURATION * 2.0f * 3.14159265f);
    const float s = 1.0f + 0.03f * breath;
    transform().SetLocalScale({s, s, 1.0f});
    for (size_t i = 0; i < LayerRenderers.size(); ++i)
        if (engine::SpriteRenderer* ring = LayerRenderers[i].Get())
            ring->SetEnabled(static_cast<int>(i) < shown);
}

void EnemyShieldFx::PlaySound(const std::shared_ptr<SoundFxData>& sound) {
    if (sound != nullptr && sound->Clip != nullptr)
        sound->Play();
}

std::shared_ptr<const engine::AnimatorDefinition> EnemyShieldFx::Animations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        // The default pose, given back at every hiding, draws no ring.
        engine::AnimatorStateDefinition idle{.name = IDLE, .drive = [](engine::Animator& animator, float) {
                                                 if (auto* fx = animator.GetComponent<EnemyShieldFx>())
                                                     fx->DrawLayers(0, 0.0f);
                                             }};
        d->states = {std::move(idle), LayerAnimation(1), LayerAnimation(2), LayerAnimation(3)};
        // Only the layers above the last one have a break of their own.
        for (int layers = 2; layers <= 3; ++layers)
            d->parameters.push_back(
                {.name = BreakingFlag(layers), .type = engine::AnimatorParameterType::Bool});
        return d;
    }();
    return definition;
}

} // namespace game
