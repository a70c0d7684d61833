/*
 * Builds the three desolderer prefabs with one function template and registers a builder for each
 * under the manager's template names. The root carries the version's class and has two children:
 * the moving body, with attack, death burst and dust below it, and the shield, which follows the
 * body through a handle. The links between these objects are set while building, so whoever moves
 * a part must keep its handles and parents in step. The animator definitions are built once and
 * shared by the copies.
 */
#include "enemies/desolderer/DesoldererTemplates.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/desolderer/DesoldererAnimation.h"
#include "enemies/desolderer/DesoldererAttack.h"
#include "enemies/desolderer/DesoldererBody.h"
#include "enemies/desolderer/DesoldererDeathFxMk1.h"
#include "enemies/desolderer/DesoldererDeathFxMk2.h"
#include "enemies/desolderer/DesoldererDeathFxMk3.h"
#include "enemies/desolderer/DesoldererManager.h"
#include "enemies/desolderer/DesoldererMk1.h"
#include "enemies/desolderer/DesoldererMk2.h"
#include "enemies/desolderer/DesoldererMk3.h"
#include "enemies/desolderer/DesoldererShield.h"
#include "enemies/desolderer/DesoldererShieldFx.h"
#include "enemies/effects/FlashFx.h"
#include "enemies/managers/SplineMoveManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/path/SplineMove.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Sorting orders of one desolderer's sprites, rising from the strike to the flashes. The bubble
// and its rings share SHIELD.
enum Order { STRIKE = 2041, SHIELD = 2042, DEATH = 2043, DUST = 2044, FLASH = 2045 };

// One definition holds the bursts of all three versions, built on the first call and then shared.
// Each state is named by the FX constant that its death effect returns from GetFx, so the two
// cannot drift apart.
std::shared_ptr<const engine::AnimatorDefinition> DeathAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states.push_back({.name = "Idle"});
        for (const char* name :
             {DesoldererDeathFxMk1::FX, DesoldererDeathFxMk2::FX, DesoldererDeathFxMk3::FX})
            d->states.push_back(EnemiesTemplates::BurstState(name, DesoldererTemplates::DEATH_DURATION, 0.5f,
                                                             1.4f,
                                                             DesoldererTemplates::DEATH_EXPLOSION_TIME));
        return d;
    }();
    return definition;
}

std::shared_ptr<const engine::AnimatorDefinition> StrikeAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states.push_back({.name = "Idle"});
        d->states.push_back(EnemiesTemplates::BurstState(DesoldererAttack::FX,
                                                         DesoldererTemplates::STRIKE_DURATION, 0.6f, 1.3f));
        return d;
    }();
    return definition;
}

// Builds a flash that starts with its sprite off. KillWhenFinished is false because the same
// object has to flash again, for instance when the next layer breaks.
engine::GameObject* Flash(engine::GameObject& parent, const char* name) {
    engine::GameObject* flash = engine::GameObject::Create(name, &parent.transform());
    EnemiesTemplates::AddSprite(*flash, DesoldererTemplates::FLASH_SPRITE, {2.2f, 2.2f}, FLASH)
        ->SetEnabled(false);
    flash->AddComponent<engine::Animator>()->Setup(FlashFx::Animations());
    flash->AddComponent<FlashFx>()->KillWhenFinished = false;
    return flash;
}

// Desolderer and DeathFx must belong to the same version: the version's OnCreate looks for its own
// death class among the children and would not find another's. The number mk sets the name, the
// animation's version and the count of rings.
template <class Desolderer, class DeathFx>
engine::GameObject* BuildDesolderer(engine::Transform* parent, int mk) {
    engine::GameObject* root = engine::GameObject::Create("DesoldererMk" + std::to_string(mk), parent);

    engine::GameObject* body = engine::GameObject::Create("Body", &root->transform());
    body->AddComponent<engine::SplineMove>();
    body->AddComponent<SplineMoveManager>();
    auto* collider = body->AddComponent<engine::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(DesoldererTemplates::COLLIDER_RADIUS);
    body->AddComponent<DesoldererAnimation>()->Mk = mk;

    // The detector hangs below the body, where the soldering iron is.
    engine::GameObject* attack = engine::GameObject::Create("Attack", &body->transform());
    // With a height of 0.5 around this point the detector spans y from -1.0 to -0.5, so it reaches
    // 0.3 below the tap circle of radius 0.7.
    attack->transform().SetLocalPosition({0.0f, -0.75f, 0.0f});
    auto* detector = attack->AddComponent<engine::BoxCollider2D>();
    detector->SetIsTrigger(true);
    detector->SetSize({0.5f, 0.5f});
    EnemiesTemplates::AddSprite(*attack, DesoldererTemplates::STRIKE_SPRITE, {1.0f, 1.0f}, STRIKE)
        ->SetEnabled(false);
    attack->AddComponent<engine::Animator>()->Setup(StrikeAnimations());
    attack->AddComponent<DesoldererAttack>();

    engine::GameObject* death = engine::GameObject::Create("DeathFx", &body->transform());
    EnemiesTemplates::AddSprite(*death, DesoldererTemplates::DEATH_SPRITE, {1.8f, 1.8f}, DEATH)
        ->SetEnabled(false);
    death->AddComponent<engine::Animator>()->Setup(DeathAnimations());
    death->AddComponent<DeathFx>();
    EnemiesTemplates::BuildDust(*body, DUST);
    auto* bodyComponent = body->AddComponent<DesoldererBody>();
    bodyComponent->AttackGameObject = attack;

    // The shield hangs from the root, not from the body, so the body's turning does not carry over
    // to it; DesoldererShieldFx copies only the position.
    engine::GameObject* shieldObject = engine::GameObject::Create("Shield", &root->transform());
    EnemiesTemplates::AddSprite(*shieldObject, DesoldererTemplates::SHIELD_SPRITE,
                                {DesoldererTemplates::SHIELD_SIZE, DesoldererTemplates::SHIELD_SIZE}, SHIELD);
    shieldObject->AddComponent<engine::Animator>()->Setup(EnemyShieldFx::Animations());
    auto* shieldFx = shieldObject->AddComponent<DesoldererShieldFx>();
    shieldFx->DesoldererCenterGameObject = body;
    // One ring per layer, each a little wider, around the bubble.
    for (int layer = 1; layer <= mk; ++layer) {
        engine::GameObject* ring =
            engine::GameObject::Create("Layer" + std::to_string(layer), &shieldObject->transform());
        // Layer 1 is 1.9 + 0.26 = 2.16 wide, layer 2 is 2.42 and layer 3 is 2.68.
        const float size = DesoldererTemplates::SHIELD_SIZE + DesoldererTemplates::LAYER_GROWTH * layer;
        engine::SpriteRenderer* renderer =
            EnemiesTemplates::AddSprite(*ring, DesoldererTemplates::LAYER_SPRITE, {size, size}, SHIELD);
        renderer->SetEnabled(false);
        // Filled from the innermost ring outwards: index 0 is layer 1.
        shieldFx->LayerRenderers.emplace_back(renderer);
    }
    engine::GameObject* regeneration = Flash(*shieldObject, "RegenerationFlash");
    engine::GameObject* destruction = Flash(*shieldObject, "DestructionFlash");
    auto* shield = shieldObject->AddComponent<DesoldererShield>();
    shield->FlashFxGameObject = regeneration;
    // This handle is the one DesoldererShield::BreakShield shows; the regeneration flash goes to
    // the base shield as an object instead.
    shield->DestructionFlashFx = destruction->GetComponent<FlashFx>();

    // Added last, when the death effect that its OnCreate searches for is already among the
    // children.
    auto* desolderer = root->AddComponent<Desolderer>();
    desolderer->BodyGameObject = body;
    desolderer->ShieldGameObject = shieldObject;
    return root;
}

} // namespace

// Only stores the builders; an object is made when a template is later asked for, under the parent
// given then.
void DesoldererTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(DesoldererManager::MK1_TEMPLATE, [](engine::Transform* parent) {
        return BuildDesolderer<DesoldererMk1, DesoldererDeathFxMk1>(parent, 1);
    });
    templates.Register(DesoldererManager::MK2_TEMPLATE, [](engine::Transform* parent) {
        return BuildDesolderer<DesoldererMk2, DesoldererDeathFxMk2>(parent, 2);
    });
    templates.Register(DesoldererManager::MK3_TEMPLATE, [](engine::Transform* parent) {
        return BuildDesolderer<DesoldererMk3, DesoldererDeathFxMk3>(parent, 3);
    });
}

} // namespace game
