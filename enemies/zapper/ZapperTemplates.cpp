/*
 * Builds the zapper and its ball in code, as trees of objects with colliders, sprites, animators
 * and behaviours, and registers a builder for each under its template name. The three animation
 * definitions are made on first use and then shared by every instance, so their drive functions
 * reach the object only through the animator they are given. Each tree is built children first,
 * and the root's main component is then pointed at the children it works with.
 */
#include "enemies/zapper/ZapperTemplates.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/effects/EnemyEyes.h"
#include "enemies/zapper/Zapper.h"
#include "enemies/zapper/ZapperAttackDetector.h"
#include "enemies/zapper/ZapperBall.h"
#include "enemies/zapper/ZapperBallHitFx.h"
#include "enemies/zapper/ZapperDeathFx.h"
#include "enemies/zapper/ZapperManager.h"
#include "enemies/zapper/ZapperReboundManager.h"
#include "enemies/zapper/ZapperShootFx.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// Sprite orders, kept in one run so that the parts of a zapper stack predictably. The ball's hit
// takes BALL + 1, which is 604, the same order as DEATH.
enum Order { BODY = 600, EYES = 601, SHOOT = 602, BALL = 603, DEATH = 604, DUST = 605 };

std::shared_ptr<const engine::AnimatorDefinition> BallAnimations() {
    // A static local is initialised once, at the first call; later calls return the same constant
    // definition, while the playing time is kept by each Animator.
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        // The ball throbs twice a second in flight.
        d->states = {{.name = "Idle"},
                     {.name = ZapperBall::FX_STATE,
                      .duration = 0.5f,
                      .loop = true,
                      .drive = [](engine::Animator& animator, float seconds) {
                          // The sine runs through one full turn in 0.5 s, the length of the state,
                          // so the loop joins without a jump. The scale swings between 0.85 and
                          // 1.15.
                          const float s = 1.0f + 0.15f * std::sin(seconds * 4.0f * 3.14159265f);
                          animator.transform().SetLocalScale({s, s, 1.0f});
                      }}};
        return d;
    }();
    return definition;
}

std::shared_ptr<const engine::AnimatorDefinition> ShootAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        // Being constexpr, it can be read in the drive function below without a capture.
        constexpr float duration = ZapperTemplates::SHOOT_DURATION;
        // No default state is named, so the first one, Idle, is entered at setup. It has no drive
        // function and leaves the sprite alone until the effect's state is played.
        d->states = {{.name = "Idle"},
                     {.name = ZapperShootFx::FX_STATE,
                      .duration = duration,
                      .drive =
                          [](engine::Animator& animator, float seconds) {
                              // Clamped so that the alpha stays within 0 to 1. At the ready event,
                              // 0.12 s into 0.3 s, t is 0.4 and the flash still has alpha 0.6.
                              const float t = std::clamp(seconds / duration, 0.0f, 1.0f);
                              if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>())
                                  sprite->SetColor(sprite->color().WithAlpha(1.0f - t));
                          },
                      .events = {{ZapperTemplates::SHOOT_READY_TIME, ZapperShootFx::SHOOT_READY_EVENT},
                                 {duration, AbstractFx::HIT_FX_ENDED_EVENT}}}};
        return d;
    }();
    return definition;
}

std::shared_ptr<const engine::AnimatorDefinition> DeathAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states.push_back({.name = "Idle"});
        constexpr float duration = ZapperTemplates::DEATH_DURATION;
        // One state per version, named DEATH_FX followed by 1, 2 or 3. The drive function captures
        // the version by value, since it runs long after the loop has ended.
        for (int version = 1; version <= 3; ++version)
            d->states.push_back(engine::AnimatorStateDefinition{
                .name = std::string(ZapperDeathFx::DEATH_FX) + std::to_string(version),
                .duration = duration,
                .drive =
                    [version](engine::Animator& animator, float seconds) {
                        const float t = std::clamp(seconds / duration, 0.0f, 1.0f);
                        if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>()) {
                            // Higher versions burst larger, and each burst triples in size as it
                            // plays: version 1 goes from 0.375 to 1.125, version 3 from 0.525 to
                            // 1.575.
                            const float s = (0.6f + 0.15f * static_cast<float>(version)) * (0.5f + t);
                            sprite->transform().SetLocalScale({s, s, 1.0f});
                            // The square keeps the burst strong early on: at half time, when the
                            // explosion event fires, alpha is still 0.75. Entering the state runs
                            // this at time 0, which restores the alpha that an earlier play took
                            // down to 0.
                            sprite->SetColor(sprite->color().WithAlpha(1.0f - t * t));
                        }
                    },
                .events = {{duration * 0.5f, EnemyDeathFx::EXPLOSION_EVENT},
                           {duration, AbstractFx::HIT_FX_ENDED_EVENT}}});
        return d;
    }();
    return definition;
}

engine::GameObject* BuildBall(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ZapperBall", parent);
    auto* circle = root->AddComponent<engine::CircleCollider2D>();
    circle->SetIsTrigger(true);
    // The trigger is 0.4 across, slightly less than the 0.45 given for the sprite.
    circle->SetRadius(0.2f);
    EnemiesTemplates::AddSprite(*root, ZapperTemplates::BALL_SPRITE, {0.45f, 0.45f}, BALL)->SetEnabled(false);
    root->AddComponent<engine::Animator>()->Setup(BallAnimations());
    // The hit effect sits on its own child because it needs a sprite and an animator apart from
    // the flying ball's.
    engine::GameObject* hit = EnemiesTemplates::Child(*root, "Hit", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*hit, ZapperTemplates::BALL_HIT_SPRITE, {0.9f, 0.9f}, BALL + 1)
        ->SetEnabled(false);
    hit->AddComponent<engine::Animator>()->Setup(
        EnemiesTemplates::BurstAnimations(ZapperBallHitFx::FX_STATE, 0.3f, 0.8f));
    hit->AddComponent<ZapperBallHitFx>();
    auto* ball = root->AddComponent<ZapperBall>();
    ball->HitFxGameObject = hit;
    return root;
}

// Builds any of the three versions: they share every part and size and differ here only in name
// and tint.
engine::GameObject* BuildZapper(engine::Transform* parent, const char* name, engine::Color tint) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({ZapperTemplates::BODY_SIZE, ZapperTemplates::BODY_SIZE});

    engine::GameObject* body = EnemiesTemplates::Child(*root, "Body", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*body, ZapperTemplates::BODY_SPRITE,
                                {ZapperTemplates::BODY_SIZE, ZapperTemplates::BODY_SIZE}, BODY)
        ->SetColor(tint);
    engine::GameObject* eyes = EnemiesTemplates::Child(*root, "Eyes", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*eyes, ZapperTemplates::EYES_SPRITE,
                                {ZapperTemplates::BODY_SIZE, ZapperTemplates::BODY_SIZE}, EYES);
    auto* eyesComponent = eyes->AddComponent<EnemyEyes>();

    // Each sensor has its own child, so its collider is apart from the body's box.
    // ZapperReboundManager looks for the capsule on its own object and senses nothing without it.
    engine::GameObject* rebound = EnemiesTemplates::Child(*root, "Rebound", {0.0f, 0.0f});
    auto* capsule = rebound->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetIsTrigger(true);
    // With equal sides the capsule is a circle, 1.2 across like the body, so it meets the bounds
    // at the same distance whichever way the zapper is turned.
    capsule->SetSize({2.0f * ZapperTemplates::REBOUND_RADIUS, 2.0f * ZapperTemplates::REBOUND_RADIUS});
    rebound->AddComponent<ZapperReboundManager>();

    engine::GameObject* sight = EnemiesTemplates::Child(*root, "AttackDetector", {0.0f, 0.0f});
    auto* sightCircle = sight->AddComponent<engine::CircleCollider2D>();
    sightCircle->SetIsTrigger(true);
    sightCircle->SetRadius(ZapperTemplates::SIGHT_RADIUS);
    sight->AddComponent<ZapperAttackDetector>();

    // The gun is at its nose: a zapper looks along its leg, x ahead.
    engine::GameObject* gun = EnemiesTemplates::Child(*root, "BallSpawn", {0.45f, 0.0f});
    engine::GameObject* shoot = EnemiesTemplates::Child(*root, "Shoot", {0.45f, 0.0f});
    EnemiesTemplates::AddSprite(*shoot, ZapperTemplates::SHOOT_SPRITE, {0.8f, 0.8f}, SHOOT)
        ->SetEnabled(false);
    // The animator goes on before ZapperShootFx, which subscribes to it in OnCreate and would
    // otherwise never hear the ready event.
    shoot->AddComponent<engine::Animator>()->Setup(ShootAnimations());
    shoot->AddComponent<ZapperShootFx>();

    engine::GameObject* death = EnemiesTemplates::Child(*root, "Death", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*death, ZapperTemplates::DEATH_SPRITE, {1.6f, 1.6f}, DEATH)
        ->SetEnabled(false);
    death->AddComponent<engine::Animator>()->Setup(DeathAnimations());
    death->AddComponent<ZapperDeathFx>();
    EnemiesTemplates::BuildDust(*root, DUST);

    // Added last, when all the children it is pointed at exist.
    auto* zapper = root->AddComponent<Zapper>();
    zapper->ZapperAttackDetectorGameObject = sight;
    zapper->ZapperShootGameObject = shoot;
    zapper->BallSpawnGameObject = gun;
    zapper->BodyGameObject = body;
    zapper->ReboundManagerGameObject = rebound;
    zapper->Eyes = eyesComponent;
    return root;
}

} // namespace

// Must run before any of these names is asked for. The keys come from Zapper and ZapperManager, so
// a template's name is changed there and not here.
void ZapperTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(Zapper::BALL_TEMPLATE, BuildBall);
    templates.Register(ZapperManager::MK1_TEMPLATE, [](engine::Transform* parent) {
        return BuildZapper(parent, "ZapperMk1", {1.0f, 1.0f, 1.0f, 1.0f});
    });
    templates.Register(ZapperManager::MK2_TEMPLATE, [](engine::Transform* parent) {
        return BuildZapper(parent, "ZapperMk2", {1.0f, 0.78f, 0.72f, 1.0f});
    });
    templates.Register(ZapperManager::MK3_TEMPLATE, [](engine::Transform* parent) {
        return BuildZapper(parent, "ZapperMk3", {0.72f, 0.72f, 1.0f, 1.0f});
    });
}

} // namespace game
