/*
 * Registers the builders for the two objects a tower instantiates: a floor with its flash and
 * confetti children, and a shield piece with its shimmer. Both start hidden, by a disabled
 * renderer or a transparent colour, and their animators start disabled. Floor and TowerManager
 * later switch them on. Register has to run before a TowerManager loads its assets, because the
 * tower looks its templates up only once.
 */
#include "level/tower/TowerTemplates.h"

#include "enemies/effects/FlashFx.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/widgets/TemplateParts.h"
#include "level/tower/ConfettisFx.h"
#include "level/tower/Floor.h"
#include "level/tower/TowerManager.h"

#include <cmath>
#include <memory>

namespace game {

namespace {

// Well above the shield pieces, which sit 2 above the floor, so flash and confetti draw over both.
constexpr int EFFECTS_SORTING_ORDER = TowerTemplates::FLOOR_SORTING_ORDER + 60;
// World units of the effects' sprites.
constexpr engine::Vec2 FLASH_SIZE{5.0f, 5.0f};
constexpr engine::Vec2 CONFETTIS_SIZE{2.5f, 2.5f};
constexpr engine::Vec2 SHIELD_SIZE{7.6f, 2.4f};
// Seconds of one slow swell of a raised shield piece.
constexpr float SHIELD_SHIMMER_PERIOD = 2.0f;

// Builds a child effect with its renderer and animator disabled, so nothing shows until it is
// played. The Fx component is added last, when the sprite and the animator are already on the
// object.
template <class Fx>
engine::GameObject*
MakeEffect(const char* name, engine::Transform& parent, const char* sprite, engine::Vec2 size,
           std::shared_ptr<const engine::AnimatorDefinition> animations, engine::Vec3 at) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    TemplateParts::AddSprite(*object, sprite, TowerTemplates::SORTING_LAYER, EFFECTS_SORTING_ORDER, size)
        ->SetEnabled(false);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->Setup(std::move(animations));
    animator->SetEnabled(false);
    object->AddComponent<Fx>();
    return object;
}

// The definition is built on the first call and shared by all shield pieces; the drive function
// keeps no state of its own and acts on the animator passed in.
std::shared_ptr<const engine::AnimatorDefinition> ShieldAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states = {{.name = TowerTemplates::SHIELD_STATE,
                      .duration = SHIELD_SHIMMER_PERIOD,
                      .loop = true,
                      .drive = [](engine::Animator& a, float seconds) {
                          // Swells by 1.5 % either way over the 2 s period: 1.015 at 0.5 s, back
                          // to 1 at 1 s, 0.985 at 1.5 s. The scale is set from the elapsed time,
                          // not multiplied, so it cannot drift.
                          const float s =
                              1.0f + 0.015f * std::sin(seconds / SHIELD_SHIMMER_PERIOD * 6.2831853f);
                          a.transform().SetLocalScale({s, s, 1.0f});
                      }}};
        return d;
    }();
    return definition;
}

} // namespace

void TowerTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();

    templates.Register(FLOOR, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Floor", parent);
        auto* renderer = root->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingLayerName(SORTING_LAYER);
        renderer->SetSortingOrder(FLOOR_SORTING_ORDER);
        // Shown once the floor knows its sprite.
        renderer->SetEnabled(false);
        engine::Transform& t = root->transform();
        engine::GameObject* flash = MakeEffect<FlashFx>("CenterFlashFx", t, FLASH_SPRITE, FLASH_SIZE,
                                                        FlashFx::Animations(), {0, 0, 0});
        engine::GameObject* left =
            MakeEffect<ConfettisFx>("LeftConfettisFx", t, CONFETTIS_SPRITE, CONFETTIS_SIZE,
                                    ConfettisFx::Animations(), {-2.2f, 0.6f, 0});
        engine::GameObject* right =
            MakeEffect<ConfettisFx>("RightConfettisFx", t, CONFETTIS_SPRITE, CONFETTIS_SIZE,
                                    ConfettisFx::Animations(), {2.2f, 0.6f, 0});
        // Both sides use the same sprite, at x -2.2 and 2.2; the flip makes the right one mirror
        // the left.
        right->GetComponent<engine::SpriteRenderer>()->SetFlipX(true);
        auto* floor = root->AddComponent<Floor>();
        // The floor holds its effects through these fields, so a new effect child must be assigned
        // here too.
        floor->CenterFlashFxGameObject = flash;
        floor->LeftConfettisFxGameObject = left;
        floor->RightConfettisFxGameObject = right;
        return root;
    });

    templates.Register(TOWER_SHIELD, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("TowerShield", parent);
        auto* renderer = TemplateParts::AddSprite(*root, SHIELD_SPRITE, TowerTemplates::SORTING_LAYER,
                                                  FLOOR_SORTING_ORDER + 2, SHIELD_SIZE);
        // Invisible but enabled: RaiseShield only has to fade the alpha up and start the animator.
        renderer->SetColor(TowerManager::DEFAULT_SHIELD_COLOR);
        auto* animator = root->AddComponent<engine::Animator>();
        animator->Setup(ShieldAnimations());
        animator->SetEnabled(false);
        return root;
    });
}

} // namespace game
