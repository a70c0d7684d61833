/*
 * Builds the object tree of each sniffer version in code and registers one builder per template
 * path. The root holds the sniffer component; its "Body" child carries movement, physics and
 * collider, with the visual, death effect and dust below it, so these travel with the body. Mk2
 * and Mk3 also get an arrow directly under the root. References between the parts are set here,
 * once both ends exist.
 */
#include "enemies/sniffer/SnifferTemplates.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/effects/FlashFx.h"
#include "enemies/managers/SplineMoveManager.h"
#include "enemies/sniffer/SnifferBody.h"
#include "enemies/sniffer/SnifferCrashOrDeathFx.h"
#include "enemies/sniffer/SnifferManager.h"
#include "enemies/sniffer/SnifferMk1.h"
#include "enemies/sniffer/SnifferMk2.h"
#include "enemies/sniffer/SnifferMk3.h"
#include "enemies/sniffer/SnifferSwipeArrow.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/path/SplineMove.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/fx/RendererLifecycleHandler.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace game {

namespace {

// Sorting orders for the sprites and the dust. Each part has its own value, so overlapping parts
// of one sniffer never tie.
enum Order { BODY = 600, DEATH = 601, DUST = 602, ARROW = 603, SECOND_ARROW = 604, FLASH = 605 };

// Builds the animator definition on the first call and shares it, as const, among the death
// effects of all versions. State and parameter names come from SnifferCrashOrDeathFx's constants,
// because that class sets the triggers and names the effects by the same strings.
std::shared_ptr<const engine::AnimatorDefinition> DeathAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states.push_back({.name = "Idle"});
        d->parameters.push_back({.name = SnifferCrashOrDeathFx::ANIM_PARAM_IS_CRASHING,
                                 .type = engine::AnimatorParameterType::Trigger});
        d->parameters.push_back({.name = SnifferCrashOrDeathFx::ANIM_PARAM_RESET});
        // One trigger and one state per version; version 2 gives "isKilledMk2" and
        // "FX_sniffer_death_mk2". A further version needs this bound raised, or its names would
        // not exist in the animator.
        for (int version = 1; version <= 3; ++version) {
            d->parameters.push_back(
                {.name = std::string(SnifferCrashOrDeathFx::ANIM_PARAM_IS_KILLED) + std::to_string(version),
                 .type = engine::AnimatorParameterType::Trigger});
            // The burst grows with the version: 0.85, 1.0 and 1.15 for versions 1, 2 and 3.
            const float grown = 0.7f + 0.15f * static_cast<float>(version);
            d->states.push_back(EnemiesTemplates::BurstState(
                std::string(SnifferCrashOrDeathFx::DEATH_FX) + std::to_string(version),
                SnifferTemplates::DEATH_DURATION, 0.5f, grown, SnifferTemplates::DEATH_EXPLOSION_TIME));
        }
        // The crash shows no dust: its end starts the disappearance itself.
        d->states.push_back(EnemiesTemplates::BurstState(SnifferCrashOrDeathFx::EXPLOSION_FX,
                                                         SnifferTemplates::EXPLOSION_DURATION, 0.6f, 1.8f));
        return d;
    }();
    return definition;
}

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform());
}

// Sniffer is the version's class, and its type decides at compile time whether the arrow parts are
// built. Name and tint are the only other differences between versions.
template <class Sniffer>
engine::GameObject* BuildSniffer(engine::Transform* parent, const char* name, engine::Color tint) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);

    engine::GameObject* body = Child(*root, "Body");
    body->AddComponent<engine::SplineMove>();
    body->AddComponent<SplineMoveManager>();
    auto* rigidbody = body->AddComponent<engine::Rigidbody2D>();
    // Kinematic without gravity and with a trigger collider is the flight setup that SnifferBody
    // expects at the start of a life.
    rigidbody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rigidbody->SetGravityScale(0.0f);
    auto* collider = body->AddComponent<engine::BoxCollider2D>();
    // The collider is smaller than the drawn body, 1.2 by 0.9 against 1.4 by 1.1, which leaves 0.1
    // units of sprite outside it on each side.
    collider->SetSize({SnifferTemplates::COLLIDER_WIDTH, SnifferTemplates::COLLIDER_HEIGHT});
    collider->SetIsTrigger(true);
    // Added after the movement, rigidbody and collider that it expects on its object.
    auto* snifferBody = body->AddComponent<SnifferBody>();

    engine::GameObject* visual = Child(*body, "Visual");
    EnemiesTemplates::AddSprite(*visual, SnifferTemplates::BODY_SPRITE,
                                {SnifferTemplates::BODY_WIDTH, SnifferTemplates::BODY_HEIGHT}, BODY)
        ->SetColor(tint);
    visual->AddComponent<RendererLifecycleHandler>();

    engine::GameObject* death = Child(*body, "DeathFx");
    EnemiesTemplates::AddSprite(*death, SnifferTemplates::DEATH_SPRITE, {1.8f, 1.8f}, DEATH)
        ->SetEnabled(false);
    death->AddComponent<engine::Animator>()->Setup(DeathAnimations());
    death->AddComponent<SnifferCrashOrDeathFx>();
    EnemiesTemplates::BuildDust(*body, DUST);

    engine::GameObject* arrowObject = nullptr;
    // True for Mk2 and for Mk3, which derives from it; Mk1 skips the block and arrowObject stays
    // null.
    if constexpr (std::is_base_of_v<SnifferMk2, Sniffer>) {
        // A child of the root, so the body's rotation and mirroring do not reach the arrow and its
        // angle keeps matching the swipe direction. SnifferSwipeArrow follows the body's position
        // through SnifferCenterGameObject.
        arrowObject = Child(*root, "SwipeArrow");
        EnemiesTemplates::AddSprite(*arrowObject, SnifferTemplates::ARROW_SPRITE, {1.0f, 1.0f}, ARROW);
        engine::GameObject* second = Child(*arrowObject, "SecondArrow");
        EnemiesTemplates::AddSprite(*second, SnifferTemplates::ARROW_SPRITE, {1.0f, 1.0f}, SECOND_ARROW)
            ->SetEnabled(false);
        engine::GameObject* flash = Child(*arrowObject, "Flash");
        EnemiesTemplates::AddSprite(*flash, SnifferTemplates::FLASH_SPRITE, {1.6f, 1.6f}, FLASH)
            ->SetEnabled(false);
        flash->AddComponent<engine::Animator>()->Setup(FlashFx::Animations());
        auto* flashFx = flash->AddComponent<FlashFx>();
        // The same flash is shown again after every completed turn, so it has to outlast its first
        // showing.
        flashFx->KillWhenFinished = false;
        auto* arrow = arrowObject->AddComponent<SnifferSwipeArrow>();
        arrow->SnifferCenterGameObject = body;
        arrow->SecondArrow = second->GetComponent<engine::SpriteRenderer>();
        arrow->FlashFx = flashFx;
    }

    auto* sniffer = root->AddComponent<Sniffer>();
    sniffer->Body = snifferBody;
    sniffer->DeathFxGameObject = death;
    // Must be if constexpr: SnifferMk1 has no Arrow member, so a plain if would not compile.
    if constexpr (std::is_base_of_v<SnifferMk2, Sniffer>)
        sniffer->Arrow = arrowObject->GetComponent<SnifferSwipeArrow>();
    return root;
}

} // namespace

// The paths are SnifferManager's own constants, so the templates it asks for and those registered
// here cannot drift apart. The white tint of Mk1 leaves the sprite's colours unchanged.
void SnifferTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(SnifferManager::MK1_TEMPLATE, [](engine::Transform* parent) {
        return BuildSniffer<SnifferMk1>(parent, "SnifferMk1", {1.0f, 1.0f, 1.0f, 1.0f});
    });
    templates.Register(SnifferManager::MK2_TEMPLATE, [](engine::Transform* parent) {
        return BuildSniffer<SnifferMk2>(parent, "SnifferMk2", {1.0f, 0.78f, 0.6f, 1.0f});
    });
    templates.Register(SnifferManager::MK3_TEMPLATE, [](engine::Transform* parent) {
        return BuildSniffer<SnifferMk3>(parent, "SnifferMk3", {0.75f, 0.7f, 1.0f, 1.0f});
    });
}

} // namespace game
