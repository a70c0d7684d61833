/*
 * Builds the dummies and their tickle spark in code and registers a builder for each under its
 * template path. One function template assembles the three versions, which differ only in dummy
 * class, death effect, name and tint. It makes the root with its collider and path components,
 * then the child objects, and last the dummy component, which receives handles to those children.
 * The animator definitions are built once and shared between instances.
 */
#include "enemies/dummy/DummyTemplates.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/dummy/AbstractDummy.h"
#include "enemies/dummy/DummyArms.h"
#include "enemies/dummy/DummyDeathFxMk1.h"
#include "enemies/dummy/DummyDeathFxMk2.h"
#include "enemies/dummy/DummyDeathFxMk3.h"
#include "enemies/dummy/DummyManager.h"
#include "enemies/dummy/DummyMk1.h"
#include "enemies/dummy/DummyMk2.h"
#include "enemies/dummy/DummyMk3.h"
#include "enemies/dummy/DummyTickleFx.h"
#include "enemies/managers/SplineMoveManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/path/SplineMove.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/fx/RendererLifecycleHandler.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// The values rise from the arms at the back to the tickle in front, so the body covers the middle
// of the arms.
enum Order { ARMS = 640, BODY = 641, DEATH = 642, DUST = 643, TICKLE = 644 };

// Built on the first call and kept in a static. It holds the bursts of all three versions, so any
// dummy can use it.
std::shared_ptr<const engine::AnimatorDefinition> DeathAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states.push_back({.name = "Idle"});
        // The state names are the effects' own FX constants, so the two cannot drift apart. The
        // explosion frame falls at 0.25 of 0.5 seconds, halfway through the burst.
        for (const char* name : {DummyDeathFxMk1::FX, DummyDeathFxMk2::FX, DummyDeathFxMk3::FX})
            d->states.push_back(EnemiesTemplates::BurstState(name, DummyTemplates::DEATH_DURATION, 0.5f, 1.3f,
                                                             DummyTemplates::DEATH_EXPLOSION_TIME));
        return d;
    }();
    return definition;
}

std::shared_ptr<const engine::AnimatorDefinition> TickleAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states.push_back({.name = "Idle"});
        d->states.push_back(
            EnemiesTemplates::BurstState(DummyTickleFx::FX, DummyTemplates::TICKLE_DURATION, 0.6f, 1.2f));
        return d;
    }();
    return definition;
}

engine::GameObject* BuildTickle(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DummyTickleFx", parent);
    // Starts disabled, so a new spark shows nothing before its effect plays.
    EnemiesTemplates::AddSprite(*root, DummyTemplates::TICKLE_SPRITE, {0.7f, 0.7f}, TICKLE)
        ->SetEnabled(false);
    root->AddComponent<engine::Animator>()->Setup(TickleAnimations());
    root->AddComponent<DummyTickleFx>();
    return root;
}

// DeathFx has to be the class that Dummy's OnCreate looks up; with another pairing the lookup
// finds nothing and deathFx stays unset.
template <class Dummy, class DeathFx>
engine::GameObject* BuildDummy(engine::Transform* parent, const char* name, engine::Color tint) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* collider = root->AddComponent<engine::CapsuleCollider2D>();
    collider->SetIsTrigger(true);
    // Slightly narrower than the drawn body: 1.0 * 0.9 = 0.9 units wide, at the full height of
    // 1.2.
    collider->SetSize({DummyTemplates::BODY_WIDTH * 0.9f, DummyTemplates::BODY_HEIGHT});
    root->AddComponent<engine::SplineMove>();
    root->AddComponent<SplineMoveManager>();

    engine::GameObject* arms = engine::GameObject::Create("Arms", &root->transform());
    EnemiesTemplates::AddSprite(*arms, DummyTemplates::ARMS_SPRITE, {1.5f, 1.5f}, ARMS);
    arms->AddComponent<RendererLifecycleHandler>();
    arms->AddComponent<DummyArms>();

    engine::GameObject* body = engine::GameObject::Create("Body", &root->transform());
    // Only the body takes the version's tint; the arms look the same in all three.
    EnemiesTemplates::AddSprite(*body, DummyTemplates::BODY_SPRITE,
                                {DummyTemplates::BODY_WIDTH, DummyTemplates::BODY_HEIGHT}, BODY)
        ->SetColor(tint);
    body->AddComponent<RendererLifecycleHandler>();

    // The burst is a child of the dummy, so it moves with it and stays with the pooled instance
    // for its next life.
    engine::GameObject* death = engine::GameObject::Create("DeathFx", &root->transform());
    EnemiesTemplates::AddSprite(*death, DummyTemplates::DEATH_SPRITE, {1.6f, 1.6f}, DEATH)->SetEnabled(false);
    death->AddComponent<engine::Animator>()->Setup(DeathAnimations());
    death->AddComponent<DeathFx>();
    EnemiesTemplates::BuildDust(*root, DUST);

    auto* dummy = root->AddComponent<Dummy>();
    // These handles must be set before OnCreate runs, because the versions find their death effect
    // through DeathFxGameObject there.
    dummy->ArmsGameObject = arms;
    dummy->BodyFxGameObject = body;
    dummy->DeathFxGameObject = death;
    return root;
}

} // namespace

// The paths are the constants that DummyManager and AbstractDummy make their asset references
// from, so registration and lookup agree.
void DummyTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(DummyManager::MK1_TEMPLATE, [](engine::Transform* parent) {
        return BuildDummy<DummyMk1, DummyDeathFxMk1>(parent, "DummyMk1", {1.0f, 1.0f, 1.0f, 1.0f});
    });
    templates.Register(DummyManager::MK2_TEMPLATE, [](engine::Transform* parent) {
        return BuildDummy<DummyMk2, DummyDeathFxMk2>(parent, "DummyMk2", {1.0f, 0.78f, 0.6f, 1.0f});
    });
    templates.Register(DummyManager::MK3_TEMPLATE, [](engine::Transform* parent) {
        return BuildDummy<DummyMk3, DummyDeathFxMk3>(parent, "DummyMk3", {0.75f, 0.7f, 1.0f, 1.0f});
    });
    // BuildTickle needs only the parent, so it is registered as it is, without a lambda to supply
    // a name and tint.
    templates.Register(AbstractDummy::TICKLE_TEMPLATE, BuildTickle);
}

} // namespace game
