/*
 * Builds the three thief versions in code and registers them under the paths that ThiefManager
 * requests. BuildThief assembles one tree of sprites, effects and a trigger collider, adds the
 * version's component last and links the parts to its fields. The versions share this layout and
 * differ in component type, object name and body tint. The death and debris animations are
 * function-driven definitions, each built once on first use and shared by the thieves.
 */
#include "enemies/thief/ThiefTemplates.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/effects/EnemyEyes.h"
#include "enemies/effects/FlashFx.h"
#include "enemies/thief/ThiefDeathFx.h"
#include "enemies/thief/ThiefDebrisFx.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/thief/ThiefMk1.h"
#include "enemies/thief/ThiefMk2.h"
#include "enemies/thief/ThiefMk3.h"
#include "enemies/thief/ThiefMouth.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// One unbroken sequence of sorting orders for the parts. The enum is unscoped so that the values
// convert to int, as in BELLY - 1, which puts the engine at 499, next to the belly.
enum Order {
    BELLY = 500,
    DEATH = 501,
    BODY = 502,
    EYES = 503,
    MOUTH = 504,
    DEBRIS = 505,
    FLASH = 506,
    DUST = 507
};

// Holds an Idle state plus one parameter and one state for each version from 1 to 3. The names are
// the ThiefDeathFx constants followed by the version number, so both sides must keep that form.
std::shared_ptr<const engine::AnimatorDefinition> DeathAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states.push_back({.name = "Idle"});
        for (int version = 1; version <= 3; ++version) {
            d->parameters.push_back(
                {.name = std::string(ThiefDeathFx::ANIM_PARAM_IS_KILLED) + std::to_string(version)});
            // The explosion event falls at 0.25 s, halfway through the burst, and the end event at
            // 0.5 s, when the sprite has faded out.
            d->states.push_back(engine::AnimatorStateDefinition{
                .name = std::string(ThiefDeathFx::DEATH_FX) + std::to_string(version),
                .duration = ThiefTemplates::DEATH_DURATION,
                .drive =
                    [version](engine::Animator& animator, float seconds) {
                        // At 0.25 s t is 0.5, so version 1 has scale 0.75 * 1.0 = 0.75 and version
                        // 3 has 1.05, both with alpha 0.75. The clamp holds the last frame at
                        // alpha 0; without it a late call would make alpha negative.
                        const float t = std::clamp(seconds / ThiefTemplates::DEATH_DURATION, 0.0f, 1.0f);
                        if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>()) {
                            // Bigger versions burst bigger.
                            const float s = (0.6f + 0.15f * static_cast<float>(version)) * (0.5f + t);
                            sprite->transform().SetLocalScale({s, s, 1.0f});
                            sprite->SetColor(sprite->color().WithAlpha(1.0f - t * t));
                        }
                    },
                .events = {{ThiefTemplates::DEATH_EXPLOSION_TIME, EnemyDeathFx::EXPLOSION_EVENT},
                           {ThiefTemplates::DEATH_DURATION, AbstractFx::HIT_FX_ENDED_EVENT}}});
        }
        return d;
    }();
    return definition;
}

std::shared_ptr<const engine::AnimatorDefinition> DebrisAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->parameters.push_back({.name = ThiefDebrisFx::ANIM_PARAM_IS_STOPPED});
        // The debris swirls into the mouths, once every 0.6 s.
        d->states = {{.name = "Idle"},
                     {.name = ThiefDebrisFx::FX_STATE,
                      .duration = 0.6f,
                      .loop = true,
                      .drive = [](engine::Animator& animator, float seconds) {
                          // At 0.75 s the remainder is 0.15 s and t is 0.25: x is 0.8625, the
                          // angle -30 degrees and alpha 0.85. Each turn ends near x 0.6 with alpha
                          // 0.4, then jumps back to x 0.95, the place BuildThief gives the debris.
                          const float t = std::fmod(seconds, 0.6f) / 0.6f;
                          animator.transform().SetLocalPosition({0.95f - 0.35f * t, 0.0f, 0.0f});
                          animator.transform().SetLocalEulerAngles({0.0f, 0.0f, -120.0f * t});
                          if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>())
                              sprite->SetColor(sprite->color().WithAlpha(1.0f - 0.6f * t));
                      }}};
        return d;
    }();
    return definition;
}

// The tree faces its local x axis: mouths and debris sit at positive x, belly and engine at
// negative x. GetAttackStepTweener relies on this when it turns the thief by the angle of its
// flight.
template <class Thief>
engine::GameObject* BuildThief(engine::Transform* parent, const char* name, engine::Color tint) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    // As a trigger, the circle detects contacts without pushing other bodies.
    collider->SetIsTrigger(true);
    collider->SetRadius(ThiefTemplates::COLLIDER_RADIUS);

    engine::GameObject* belly = EnemiesTemplates::Child(*root, "Belly", {-0.35f, 0.0f});
    EnemiesTemplates::AddSprite(*belly, ThiefTemplates::BELLY_SPRITE, {0.9f, 0.9f}, BELLY);
    belly->AddComponent<RendererLifecycleHandler>();
    // A child of the belly, so the burst follows the belly's position and scale. Its sprite starts
    // disabled and stays unseen until the effect needs it.
    engine::GameObject* death = EnemiesTemplates::Child(*belly, "DeathFx", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*death, ThiefTemplates::DEATH_SPRITE, {1.6f, 1.6f}, DEATH)->SetEnabled(false);
    death->AddComponent<engine::Animator>()->Setup(DeathAnimations());
    death->AddComponent<ThiefDeathFx>();

    engine::GameObject* body = EnemiesTemplates::Child(*root, "Body", {0.0f, 0.0f});
    // The tint colours the body only; the other parts look the same in the three versions.
    EnemiesTemplates::AddSprite(*body, ThiefTemplates::BODY_SPRITE,
                                {ThiefTemplates::BODY_SIZE, ThiefTemplates::BODY_SIZE}, BODY)
        ->SetColor(tint);
    body->AddComponent<RendererLifecycleHandler>();
    engine::GameObject* eyes = EnemiesTemplates::Child(*root, "Eyes", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*eyes, ThiefTemplates::EYES_SPRITE,
                                {ThiefTemplates::BODY_SIZE, ThiefTemplates::BODY_SIZE}, EYES);
    auto* eyesComponent = eyes->AddComponent<EnemyEyes>();

    engine::GameObject* mouthTop = EnemiesTemplates::Child(*root, "MouthTop", {0.55f, 0.24f});
    EnemiesTemplates::AddSprite(*mouthTop, ThiefTemplates::MOUTH_SPRITE, {0.42f, 0.42f}, MOUTH);
    mouthTop->AddComponent<ThiefMouth>();
    // Mirrors the top mouth across the x axis, at y -0.24 instead of 0.24, and Reverse makes the
    // two turn in opposite directions.
    engine::GameObject* mouthBottom = EnemiesTemplates::Child(*root, "MouthBottom", {0.55f, -0.24f});
    EnemiesTemplates::AddSprite(*mouthBottom, ThiefTemplates::MOUTH_SPRITE, {0.42f, 0.42f}, MOUTH);
    mouthBottom->AddComponent<ThiefMouth>()->Reverse = true;

    engine::GameObject* debris = EnemiesTemplates::Child(*root, "Debris", {0.95f, 0.0f});
    EnemiesTemplates::AddSprite(*debris, ThiefTemplates::DEBRIS_SPRITE, {0.7f, 0.7f}, DEBRIS)
        ->SetEnabled(false);
    debris->AddComponent<engine::Animator>()->Setup(DebrisAnimations());
    debris->AddComponent<ThiefDebrisFx>();

    engine::GameObject* flash = EnemiesTemplates::Child(*root, "Flash", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*flash, ThiefTemplates::FLASH_SPRITE, {2.0f, 2.0f}, FLASH)->SetEnabled(false);
    flash->AddComponent<engine::Animator>()->Setup(FlashFx::Animations());
    // The flash is a lasting part of the tree that the thief refers to through FlashFxGameObject,
    // hence false here.
    flash->AddComponent<FlashFx>()->KillWhenFinished = false;

    engine::GameObject* engineObject = EnemiesTemplates::BuildEngine(*root, {-0.8f, 0.0f}, BELLY - 1);
    EnemiesTemplates::BuildDust(*root, DUST);

    // Comes after the parts, because the fields below need objects that already exist.
    auto* thief = root->AddComponent<Thief>();
    thief->BellyGameObject = belly;
    thief->DebrisFxGameObject = debris;
    thief->MouthTopGameObject = mouthTop;
    thief->MouthBottomGameObject = mouthBottom;
    thief->FlashFxGameObject = flash;
    thief->Engine1GameObject = engineObject;
    thief->Eyes = eyesComponent;
    return root;
}

} // namespace

// Only stores the builders; a tree is built when a template's function is called with a parent.
// White leaves the Mk1 body sprite unchanged, Mk2 weakens green and blue for a reddish body, and
// Mk3 darkens it with a blue cast.
void ThiefTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(ThiefManager::MK1_TEMPLATE, [](engine::Transform* parent) {
        return BuildThief<ThiefMk1>(parent, "ThiefMk1", {1.0f, 1.0f, 1.0f, 1.0f});
    });
    templates.Register(ThiefManager::MK2_TEMPLATE, [](engine::Transform* parent) {
        return BuildThief<ThiefMk2>(parent, "ThiefMk2", {1.0f, 0.72f, 0.72f, 1.0f});
    });
    templates.Register(ThiefManager::MK3_TEMPLATE, [](engine::Transform* parent) {
        return BuildThief<ThiefMk3>(parent, "ThiefMk3", {0.62f, 0.62f, 0.8f, 1.0f});
    });
}

} // namespace game
