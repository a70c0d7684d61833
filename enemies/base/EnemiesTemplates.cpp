/*
 * Builds in code the objects that enemies, their effects and their alerts are made of. The
 * animated ones get a sprite, an animator and then their effect component, and the animator's
 * drive function works out scale and opacity from the elapsed time. One-shot bursts announce their
 * end with an event placed at their full duration. Register hands the four file-local builders to
 * the template registry, while the public Build methods attach a piece directly to a given parent.
 * Some animator definitions are shared between objects, so a drive function reaches its sprite
 * through the animator passed to it and holds no object of its own.
 */
#include "enemies/base/EnemiesTemplates.h"

#include "enemies/effects/DamagingHit.h"
#include "enemies/effects/DamagingSwipe.h"
#include "enemies/effects/EnemyDeathFx.h"
#include "enemies/effects/EnemyDustFx.h"
#include "enemies/effects/EnemyEngine.h"
#include "enemies/effects/EnemySmokeFx.h"
#include "enemies/effects/ExplosionDeathFx.h"
#include "enemies/effects/Puff.h"
#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/managers/EnemyAlertManager.h"
#include "enemies/targets/AbstractDamageableTarget.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace game {

namespace {

// Everything goes through AddSprite into one sorting layer, so these numbers rank the pieces:
// puffs at 800, marks at 900, the alert signal at 950 and its arrow at 951.
constexpr int MARK_ORDER = 900;
constexpr int ALERT_ORDER = 950;
constexpr engine::Vec2 HIT_SIZE{1.0f, 1.0f};
constexpr engine::Vec2 SWIPE_SIZE{2.0f, 0.6f};
constexpr engine::Vec2 PUFF_SIZE{0.16f, 0.16f};
constexpr engine::Vec2 ALERT_SIGNAL_SIZE{1.0f, 1.0f};
constexpr engine::Vec2 ALERT_ARROW_SIZE{0.55f, 0.55f};

std::shared_ptr<const engine::AnimatorDefinition> EngineAnimations() {
    // Built on the first call and then shared by every engine, which works because the drive
    // function keeps no state between calls.
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        // The flame flickers twice a second: slow enough to read as a flame, never a flash.
        engine::AnimatorStateDefinition on{
            .name = EnemyEngine::FX_STATE,
            .duration = 0.5f,
            .loop = true,
            .drive = [](engine::Animator& animator, float seconds) {
                if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>()) {
                    // The sine repeats every 0.5 s, exactly the state's duration, so the loop has
                    // no visible jump. The height runs between 0.70 and 1.00: 1.00 at 0.125 s and
                    // 0.70 at 0.375 s.
                    const float s = 0.85f + 0.15f * std::sin(seconds * 4.0f * 3.14159265f);
                    sprite->transform().SetLocalScale({1.0f, s, 1.0f});
                }
            }};
        d->states = {{.name = "Idle"}, std::move(on)};
        return d;
    }();
    return definition;
}

engine::GameObject* BuildHit(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DamagingHit", parent);
    EnemiesTemplates::AddSprite(*root, EnemiesTemplates::HIT_SPRITE, HIT_SIZE, MARK_ORDER)->SetEnabled(false);
    root->AddComponent<engine::Animator>()->Setup(
        EnemiesTemplates::BurstAnimations(DamagingHit::FX_STATE, EnemiesTemplates::MARK_DURATION, 0.6f));
    root->AddComponent<DamagingHit>();
    return root;
}

engine::GameObject* BuildSwipe(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DamagingSwipe", parent);
    EnemiesTemplates::AddSprite(*root, EnemiesTemplates::SWIPE_SPRITE, SWIPE_SIZE, MARK_ORDER)
        ->SetEnabled(false);
    // The smaller growth of 0.3 stretches the swipe from 2.0 by 0.6 to 2.6 by 0.78.
    root->AddComponent<engine::Animator>()->Setup(
        EnemiesTemplates::BurstAnimations(DamagingSwipe::FX_STATE, EnemiesTemplates::MARK_DURATION, 0.3f));
    root->AddComponent<DamagingSwipe>();
    return root;
}

// Unlike the marks, a puff has no animator and its sprite stays switched on, so it is visible as
// soon as it exists.
engine::GameObject* BuildPuff(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Puff", parent);
    EnemiesTemplates::AddSprite(*root, EnemiesTemplates::PUFF_SPRITE, PUFF_SIZE, MARK_ORDER - 100);
    root->AddComponent<Puff>();
    return root;
}

// The root carries only the manager, and the two pictures are children, so each can be moved or
// hidden without the other. The manager gets them through its fields, which are filled after the
// component is added.
engine::GameObject* BuildAlert(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("EnemyAlert", parent);
    engine::GameObject* signal = engine::GameObject::Create("Signal", &root->transform());
    EnemiesTemplates::AddSprite(*signal, "", ALERT_SIGNAL_SIZE, ALERT_ORDER);
    engine::GameObject* arrow = engine::GameObject::Create("Arrow", &root->transform());
    EnemiesTemplates::AddSprite(*arrow, "", ALERT_ARROW_SIZE, ALERT_ORDER + 1);
    auto* alert = root->AddComponent<EnemyAlertManager>();
    alert->SignalGameObject = signal;
    alert->ArrowGameObject = arrow;
    return root;
}

} // namespace

// Gives an object its renderer with the shared sorting layer. The renderer is returned so that
// callers can switch it off or change its colour straight away.
engine::SpriteRenderer* EnemiesTemplates::AddSprite(engine::GameObject& object, const char* sprite,
                                                    engine::Vec2 size, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize(size);
    renderer->SetSortingLayerName(SORTING_LAYER);
    renderer->SetSortingOrder(order);
    return renderer;
}

std::shared_ptr<const engine::AnimatorDefinition>
EnemiesTemplates::BurstAnimations(const char* state, float duration, float growth) {
    // One definition per state: the marks and the dust share the shape, not the names.
    static std::map<std::string, std::shared_ptr<const engine::AnimatorDefinition>> definitions;
    // The state name alone is the key, so duration and growth count only on the first call for a
    // name. Asking for the same state later with a growth of 0.3 instead of 0.6 still returns the
    // 0.6 version; each name therefore needs one fixed pair of values.
    auto found = definitions.find(state);
    if (found != definitions.end())
        return found->second;
    auto d = std::make_shared<engine::AnimatorDefinition>();
    // The lambda copies duration and growth, because it lives on in the cached definition long
    // after this call has returned.
    engine::AnimatorStateDefinition burst{
        .name = state,
        .duration = duration,
        .drive =
            [duration, growth](engine::Animator& animator, float seconds) {
                // Progress from 0 to 1, held at 1 if the animator runs past the end. The duration
                // must be above zero for the division to make sense.
                const float t = std::clamp(seconds / duration, 0.0f, 1.0f);
                if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>()) {
                    // Squaring the progress keeps the picture solid at first and fades it quickly
                    // at the end: opacity is 0.75 halfway and 0 at the end. The sprite's own red,
                    // green and blue are kept.
                    sprite->SetColor(sprite->color().WithAlpha(1.0f - t * t));
                    const float s = 1.0f + growth * t;
                    sprite->transform().SetLocalScale({s, s, 1.0f});
                }
            },
        .events = {{duration, AbstractFx::HIT_FX_ENDED_EVENT}}};
    d->states = {{.name = "Idle"}, std::move(burst)};
    // The map holds a reference for the rest of the program, so a definition outlives the objects
    // that use it.
    definitions.emplace(state, d);
    return d;
}

// Makes a bare object at a local position with z 0; sprites and components are left to the caller.
engine::GameObject* EnemiesTemplates::Child(engine::GameObject& parent, const char* name,
                                            engine::Vec2 position) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition({position.x, position.y, 0.0f});
    return child;
}

// Returns a single state and caches nothing, so the caller puts it into a definition of its own
// and may use different values under the same name. The scale runs straight from one value to the
// other: from 0.5 to 1.5 it is 1.0 halfway, where the opacity is 0.75.
engine::AnimatorStateDefinition EnemiesTemplates::BurstState(std::string name, float duration, float from,
                                                             float to, float explosionTime) {
    engine::AnimatorStateDefinition state{
        .name = std::move(name),
        .duration = duration,
        .drive =
            [duration, from, to](engine::Animator& animator, float seconds) {
                const float t = std::clamp(seconds / duration, 0.0f, 1.0f);
                if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>()) {
                    const float s = from + (to - from) * t;
                    sprite->transform().SetLocalScale({s, s, 1.0f});
                    sprite->SetColor(sprite->color().WithAlpha(1.0f - t * t));
                }
            },
        .events = {{duration, AbstractFx::HIT_FX_ENDED_EVENT}}};
    // A negative time means no explosion event. The event is put in front of the end event, which
    // keeps the list in time order as long as the explosion time is not beyond the duration.
    if (explosionTime >= 0.0f)
        state.events.insert(state.events.begin(), {explosionTime, EnemyDeathFx::EXPLOSION_EVENT});
    return state;
}

// Returns the object that carries the EnemyEngine, which is the kind AbstractEnemy::OnCreate
// expects behind its two engine handles.
engine::GameObject* EnemiesTemplates::BuildEngine(engine::GameObject& parent, engine::Vec2 position,
                                                  int order) {
    engine::GameObject* object = engine::GameObject::Create("Engine", &parent.transform());
    object->transform().SetLocalPosition({position.x, position.y, 0.0f});
    // Half a turn around z, so the flame picture points down in the parent's space.
    object->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    AddSprite(*object, ENGINE_SPRITE, {0.3f, 0.45f}, order)->SetEnabled(false);
    object->AddComponent<engine::Animator>()->Setup(EngineAnimations());
    auto* engineFx = object->AddComponent<EnemyEngine>();
    engineFx->DelayBetweenTwoPuffs = 0.4f;
    engineFx->MoveDirection = {0.0f, -0.6f, 0.0f};
    return object;
}

// AbstractEnemy::OnCreate finds the dust by searching the enemy's children, so parenting it is all
// the wiring it needs. It grows from 1.6 by 1.0 to 2.4 by 1.5.
engine::GameObject* EnemiesTemplates::BuildDust(engine::GameObject& parent, int order) {
    engine::GameObject* object = engine::GameObject::Create("Dust", &parent.transform());
    AddSprite(*object, DUST_SPRITE, {1.6f, 1.0f}, order)->SetEnabled(false);
    object->AddComponent<engine::Animator>()->Setup(
        BurstAnimations(EnemyDustFx::FX_STATE, DUST_DURATION, 0.5f));
    object->AddComponent<EnemyDustFx>();
    return object;
}

engine::GameObject* EnemiesTemplates::BuildSmoke(engine::GameObject& parent, engine::Vec2 position,
                                                 int order) {
    engine::GameObject* object = engine::GameObject::Create("Smoke", &parent.transform());
    object->transform().SetLocalPosition({position.x, position.y, 0.0f});
    engine::SpriteRenderer* sprite = AddSprite(*object, SMOKE_SPRITE, {0.5f, 0.625f}, order);
    // Smoke starts both transparent and switched off, so showing it takes a change of opacity as
    // well as enabling it. Under an enemy, AbstractEnemy records this state at creation, and
    // OnEnable returns the smoke to zero opacity without switching it on.
    sprite->SetColor(sprite->color().WithAlpha(0.0f));
    sprite->SetEnabled(false);
    object->AddComponent<engine::Animator>()->Setup(EnemySmokeFx::Animations());
    object->AddComponent<EnemySmokeFx>();
    return object;
}

// The size is used for both width and height. The animation comes from ExplosionDeathFx itself and
// not from the shared burst definitions.
engine::GameObject* EnemiesTemplates::BuildExplosion(engine::GameObject& parent, float size, int order) {
    engine::GameObject* object = engine::GameObject::Create("Explosion", &parent.transform());
    AddSprite(*object, EXPLOSION_SPRITE, {size, size}, order)->SetEnabled(false);
    object->AddComponent<engine::Animator>()->Setup(ExplosionDeathFx::Animations());
    object->AddComponent<ExplosionDeathFx>();
    return object;
}

// Ties each template name, defined by the class that uses it, to its builder. It has to run before
// the first object is requested under one of these names.
void EnemiesTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(AbstractDamageableTarget::HIT_FX, BuildHit);
    templates.Register(AbstractDamageableTarget::SWIPE_FX, BuildSwipe);
    templates.Register(EnemyEngine::PUFF_RESOURCE, BuildPuff);
    templates.Register(AbstractMultiEnemyManager::ALERT_TEMPLATE, BuildAlert);
}

} // namespace game
