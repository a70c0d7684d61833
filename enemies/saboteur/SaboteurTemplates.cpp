/*
 * Builds the saboteurs' object trees in code and registers a builder for each mark with the
 * engine's templates. BuildSaboteur assembles what the marks share, such as the collider, path
 * follower, weak point, flash, effects and smokes, then adds the saboteur component and points its
 * fields at those children. Its type parameters choose the saboteur, animation and armour burst
 * classes. BuildMk3, BuildMk4 and BuildMk5 call it first and hang their own parts on the root it
 * returns: a shield, an armour with engines, a lightning bolt.
 */
#include "enemies/saboteur/SaboteurTemplates.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/effects/EnemyEngine.h"
#include "enemies/effects/EnemyShield.h"
#include "enemies/effects/EnemyShieldFx.h"
#include "enemies/effects/EnemySmokeFx.h"
#include "enemies/effects/FlashFx.h"
#include "enemies/saboteur/SaboteurAnimation.h"
#include "enemies/saboteur/SaboteurArmor.h"
#include "enemies/saboteur/SaboteurElectrocutionFx.h"
#include "enemies/saboteur/SaboteurFlashFx.h"
#include "enemies/saboteur/SaboteurLightningFx.h"
#include "enemies/saboteur/SaboteurManager.h"
#include "enemies/saboteur/SaboteurMk1.h"
#include "enemies/saboteur/SaboteurMk2.h"
#include "enemies/saboteur/SaboteurMk3.h"
#include "enemies/saboteur/SaboteurMk4.h"
#include "enemies/saboteur/SaboteurMk4ArmorExplosionFx.h"
#include "enemies/saboteur/SaboteurMk5.h"
#include "enemies/saboteur/SaboteurMk5Animation.h"
#include "enemies/saboteur/SaboteurMultiAnimationManager.h"
#include "enemies/saboteur/SaboteurSmokes.h"
#include "enemies/saboteur/SaboteurWeakness.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/path/SplineMove.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/touch/DirectionChangeDetector.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Above the saboteur's armature (8060).
enum Order {
    // Sorting orders from low to high: the smoke lies nearest the body and the lightning covers
    // even the flash. The shield's own flash takes SHIELD + 1, so 8076 is in use too.
    SMOKE = 8065,
    WEAKNESS = 8070,
    POINT = 8071,
    SHIELD = 8075,
    FX = 8080,
    FLASH = 8090,
    LIGHTNING = 8095
};

std::shared_ptr<const engine::AnimatorDefinition> ElectrocutionAnimations() {
    // Built at the first call and then shared by all saboteurs, so the definition must hold
    // nothing that belongs to a single one; the drive gets its animator as an argument.
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        constexpr float duration = SaboteurTemplates::ELECTROCUTION_DURATION;
        // The end event sits exactly at the state's duration: a change to ELECTROCUTION_DURATION
        // moves the end of the animation and its report together.
        d->states = {{.name = "Idle"},
                     {.name = SaboteurElectrocutionFx::FX_STATE,
                      .duration = duration,
                      .drive =
                          [](engine::Animator& animator, float seconds) {
                              // Two flickers a second: lively, never a strobe.
                              const float s = 0.9f + 0.1f * std::sin(seconds * 4.0f * 3.14159265f);
                              // The scale swings around 0.9 with a period of half a second: 1.0 at
                              // 0.125 s, 0.9 at 0.25 s, 0.8 at 0.375 s.
                              animator.transform().SetLocalScale({s, s, 1.0f});
                          },
                      .events = {{SaboteurTemplates::ELECTROCUTION_TRIGGER, AbstractFx::FIRST_TRIGGER_EVENT},
                                 {duration, AbstractFx::HIT_FX_ENDED_EVENT}}}};
        return d;
    }();
    return definition;
}

// Hidden twice, by alpha 0 and by a disabled renderer: whoever shows the sprite has to undo both.
// The red, green and blue of its colour are kept.
engine::SpriteRenderer* HiddenSprite(engine::GameObject& object, const char* sprite, engine::Vec2 size,
                                     int order) {
    engine::SpriteRenderer* renderer = EnemiesTemplates::AddSprite(object, sprite, size, order);
    renderer->SetColor(renderer->color().WithAlpha(0.0f));
    renderer->SetEnabled(false);
    return renderer;
}

// Sprite, animator and effect join the child in that order, so the first two are in place when Fx
// is added. The sprite starts disabled at order FX; a caller that needs another order changes it
// afterwards, as BuildMk5 does.
template <class Fx>
Fx* AddEffect(engine::GameObject& root, const char* name, const char* sprite, engine::Vec2 at,
              engine::Vec2 size, std::shared_ptr<const engine::AnimatorDefinition> animations) {
    engine::GameObject* object = EnemiesTemplates::Child(root, name, at);
    EnemiesTemplates::AddSprite(*object, sprite, size, FX)->SetEnabled(false);
    object->AddComponent<engine::Animator>()->Setup(std::move(animations));
    return object->AddComponent<Fx>();
}

// The version chooses the armature and maxExtensions the number of its stages. Saboteur must have
// the object fields assigned at the end, and ArmorFx must name its animator state in FX_STATE.
template <class Saboteur, class Animation, class ArmorFx>
engine::GameObject* BuildSaboteur(engine::Transform* parent, const char* name, int version,
                                  int maxExtensions) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* circle = root->AddComponent<engine::CircleCollider2D>();
    circle->SetIsTrigger(true);
    circle->SetRadius(SaboteurTemplates::COLLIDER_RADIUS);
    // The root stands at the feet, so the circle is raised to the body.
    circle->SetOffset({0.0f, SaboteurTemplates::COLLIDER_HEIGHT});
    root->AddComponent<engine::SplineMove>();
    root->AddComponent<DirectionChangeDetector>();
    auto* animation = root->AddComponent<Animation>();
    // Version 0 borrows the armature of version 1; the others pass through unchanged.
    animation->Version = static_cast<float>(version == 0 ? 1 : version);
    animation->Extension = 1;
    // A saboteur with a single extension gets no manager, and code that looks for one must accept
    // null. The manager's Version has to agree with the animation's, or its OnCreate rebuilds the
    // armature in the other version.
    if (maxExtensions > 1) {
        auto* manager = root->AddComponent<SaboteurMultiAnimationManager>();
        manager->Version = version;
        manager->MaxExtensions = maxExtensions;
    }

    engine::GameObject* weakness = EnemiesTemplates::Child(*root, "Weakness", {0.0f, 1.2f});
    EnemiesTemplates::AddSprite(*weakness, SaboteurTemplates::FRAME_SPRITE, {0.75f, 0.75f}, WEAKNESS);
    // The point is a child of the frame, one order above it: switching the weakness object off
    // hides both.
    engine::GameObject* point = EnemiesTemplates::Child(*weakness, "Point", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*point, "", {0.6f, 0.6f}, POINT);
    weakness->AddComponent<SaboteurWeakness>()->PointSpriteGameObject = point;

    engine::GameObject* flash = EnemiesTemplates::Child(*root, "Flash", {0.0f, 1.3f});
    auto* flashFx = flash->AddComponent<SaboteurFlashFx>();
    flashFx->FlashSprite = HiddenSprite(*flash, SaboteurTemplates::FLASH_SPRITE, {3.5f, 3.5f}, FLASH);
    engine::GameObject* line = EnemiesTemplates::Child(*flash, "Line", {0.0f, 0.0f});
    flashFx->HorizontalLineSprite =
        HiddenSprite(*line, SaboteurTemplates::LINE_SPRITE, {12.0f, 0.12f}, FLASH);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* vertical = EnemiesTemplates::Child(*flash, "Vertical", {0.0f, 0.0f});
        // The sprite is laid out lengthwise; the quarter turn makes its 20 units the height. Both
        // copies have the same name and place, so they are told apart by their index in
        // VerticalLinesSprites.
        vertical->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        flashFx->VerticalLinesSprites[static_cast<size_t>(i)] =
            HiddenSprite(*vertical, SaboteurTemplates::LINE_SPRITE, {20.0f, 0.12f}, FLASH);
    }

    auto* electrocution =
        AddEffect<SaboteurElectrocutionFx>(*root, "Electrocution", SaboteurTemplates::SPARKS_SPRITE,
                                           {0.0f, 1.3f}, {2.4f, 2.4f}, ElectrocutionAnimations());
    engine::GameObject* explosion =
        EnemiesTemplates::BuildExplosion(*root, SaboteurTemplates::EXPLOSION_SIZE, FX);
    // BuildExplosion is given no position, so the explosion is moved to the collider's centre
    // here.
    explosion->transform().SetLocalPosition({0.0f, SaboteurTemplates::COLLIDER_HEIGHT, 0.0f});
    // The state name is taken from ArmorFx itself, which keeps animator and effect in step. For
    // the Mk4 the position is just a start: ShowNextAnimation overwrites it at each burst.
    auto* armorBurst =
        AddEffect<ArmorFx>(*root, "SuitBurst", SaboteurTemplates::PLATE_BURST_SPRITE, {0.0f, 1.3f},
                           {1.4f, 1.4f}, EnemiesTemplates::BurstAnimations(ArmorFx::FX_STATE, 0.5f, 0.6f));

    // Six spots over the suit; each electrocution shows four of them.
    engine::GameObject* smokesObject = EnemiesTemplates::Child(*root, "Smokes", {0.0f, 0.0f});
    auto* smokes = smokesObject->AddComponent<SaboteurSmokes>();
    for (engine::Vec2 at : SaboteurTemplates::SMOKE_POSITIONS)
        smokes->enemySmokeEffects.emplace_back(
            EnemiesTemplates::BuildSmoke(*smokesObject, at, SMOKE)->GetComponent<EnemySmokeFx>());
    // Enabling this component draws the smokes and starts their fades, so it stays off until they
    // are wanted.
    smokes->SetEnabled(false);

    auto* saboteur = root->AddComponent<Saboteur>();
    // These fields take game objects, not effect components, hence the gameObject() calls below.
    saboteur->WeaknessGameObject = weakness;
    saboteur->FlashFxGameObject = flash;
    saboteur->ElectrocutionFxGameObject = &electrocution->gameObject();
    saboteur->ExplosionDeathFxGameObject = explosion;
    saboteur->ArmorExplosionDeathFxGameObject = &armorBurst->gameObject();
    saboteur->SmokesGameObject = smokesObject;
    return root;
}

engine::GameObject* BuildMk3(engine::Transform* parent) {
    engine::GameObject* root =
        BuildSaboteur<SaboteurMk3, SaboteurAnimation, SaboteurArmorExplosionFx>(parent, "SaboteurMk3", 3, 1);
    // The shield centres itself on its parent at every enabling: that parent holds it at the body's
    // centre, above the feet the root stands on.
    engine::GameObject* centre =
        EnemiesTemplates::Child(*root, "ShieldCentre", {0.0f, SaboteurTemplates::COLLIDER_HEIGHT});
    engine::GameObject* shieldObject = EnemiesTemplates::Child(*centre, "Shield", {0.0f, 0.0f});
    // An alpha of 0.55 lets the body show through, although the shield is drawn over it.
    EnemiesTemplates::AddSprite(*shieldObject, SaboteurTemplates::SHIELD_SPRITE, {3.2f, 3.2f}, SHIELD)
        ->SetColor({0.55f, 0.8f, 0.9f, 0.55f});
    shieldObject->AddComponent<engine::Animator>()->Setup(EnemyShieldFx::Animations());
    shieldObject->AddComponent<EnemyShieldFx>();
    engine::GameObject* flash = EnemiesTemplates::Child(*shieldObject, "Flash", {0.0f, 0.0f});
    // One order above the shield and still below the effects at 8080.
    EnemiesTemplates::AddSprite(*flash, SaboteurTemplates::FLASH_SPRITE, {3.4f, 3.4f}, SHIELD + 1)
        ->SetEnabled(false);
    flash->AddComponent<engine::Animator>()->Setup(FlashFx::Animations());
    flash->AddComponent<FlashFx>()->KillWhenFinished = false;
    shieldObject->AddComponent<EnemyShield>()->FlashFxGameObject = flash;
    root->GetComponent<SaboteurMk3>()->ShieldGameObject = shieldObject;
    return root;
}

// Four extensions serve the whole suit and the three blasts. Being more than 1, they also make
// BuildSaboteur add the animation manager that SaboteurMk4 looks up.
engine::GameObject* BuildMk4(engine::Transform* parent) {
    engine::GameObject* root = BuildSaboteur<SaboteurMk4, SaboteurAnimation, SaboteurMk4ArmorExplosionFx>(
        parent, "SaboteurMk4", 4, 4);
    root->AddComponent<SaboteurArmor>();
    auto* mk4 = root->GetComponent<SaboteurMk4>();
    // Order 8050 is below the armature's 8060, so the engines are drawn behind the body. The outer
    // two mirror each other about x = 0.
    mk4->Engine1GameObject = EnemiesTemplates::BuildEngine(*root, {-0.9f, 0.2f}, 8050);
    mk4->Engine2GameObject = EnemiesTemplates::BuildEngine(*root, {0.9f, 0.2f}, 8050);
    mk4->EngineCenterGameObject = EnemiesTemplates::BuildEngine(*root, {0.0f, 0.1f}, 8050);
    // Its thrusters lean into the walk.
    for (engine::GameObject* thruster :
         {mk4->Engine1GameObject.Get(), mk4->Engine2GameObject.Get(), mk4->EngineCenterGameObject.Get()})
        thruster->GetComponent<EnemyEngine>()->AdjustToDirection = true;
    return root;
}

// Two extensions: the normal suit and the one that SaboteurMk5::ShowExplosion moves on to.
engine::GameObject* BuildMk5(engine::Transform* parent) {
    engine::GameObject* root = BuildSaboteur<SaboteurMk5, SaboteurMk5Animation, SaboteurArmorExplosionFx>(
        parent, "SaboteurMk5", 5, 2);
    auto* mk5 = root->GetComponent<SaboteurMk5>();
    auto* lightning = AddEffect<SaboteurLightningFx>(
        *root, "Lightning", SaboteurTemplates::LIGHTNING_SPRITE, {0.0f, 3.2f}, {1.2f, 4.0f},
        EnemiesTemplates::BurstAnimations(SaboteurLightningFx::FX_STATE, 0.5f, 0.1f));
    // AddEffect has put the bolt at 8080; 8095 lifts it over the flash at 8090.
    if (auto* sprite = lightning->GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingOrder(LIGHTNING);
    mk5->LightningFx = lightning;
    // The manager exists because maxExtensions is 2. With 1 this would find none, and
    // ShowExplosion would skip the change of armature.
    mk5->AnimationManager = root->GetComponent<SaboteurMultiAnimationManager>();
    return root;
}

} // namespace

// Stores the builders without building anything yet, so it has to run before the first saboteur is
// asked for. The parent arrives with each request.
void SaboteurTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    // Mk0 and Mk1 share their classes and, as version 0 becomes 1, their armature too: the objects
    // built differ in name alone.
    templates.Register(SaboteurManager::MK0_TEMPLATE, [](engine::Transform* parent) {
        return BuildSaboteur<SaboteurMk1, SaboteurAnimation, SaboteurArmorExplosionFx>(parent, "SaboteurMk0",
                                                                                       0, 1);
    });
    templates.Register(SaboteurManager::MK1_TEMPLATE, [](engine::Transform* parent) {
        return BuildSaboteur<SaboteurMk1, SaboteurAnimation, SaboteurArmorExplosionFx>(parent, "SaboteurMk1",
                                                                                       1, 1);
    });
    templates.Register(SaboteurManager::MK2_TEMPLATE, [](engine::Transform* parent) {
        return BuildSaboteur<SaboteurMk2, SaboteurAnimation, SaboteurArmorExplosionFx>(parent, "SaboteurMk2",
                                                                                       2, 1);
    });
    templates.Register(SaboteurManager::MK3_TEMPLATE, BuildMk3);
    templates.Register(SaboteurManager::MK4_TEMPLATE, BuildMk4);
    templates.Register(SaboteurManager::MK5_TEMPLATE, BuildMk5);
}

} // namespace game
