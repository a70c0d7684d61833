/*
 * Builds a whole horlobomb in code, with its sprites, colliders, effects and scripts, and
 * registers one builder per version. Register hands the template registry three lambdas, and each
 * runs the same BuildHorlobomb with another body class, so the versions share their shape and
 * differ in the body component and the root's name. The builder makes the children first, then
 * adds the root's Horlobomb and points its public fields at them. The blast circles and the
 * pictures of the trail, stun, debris and joke start disabled and wait to be switched on.
 */
#include "enemies/horlobomb/HorlobombTemplates.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/effects/EnemyEyes.h"
#include "enemies/horlobomb/ConstructionDebrisFx.h"
#include "enemies/horlobomb/Horlobomb.h"
#include "enemies/horlobomb/HorlobombBody.h"
#include "enemies/horlobomb/HorlobombBodyMk2.h"
#include "enemies/horlobomb/HorlobombBodyMk3.h"
#include "enemies/horlobomb/HorlobombCollisionSimulator.h"
#include "enemies/horlobomb/HorlobombCountdownText.h"
#include "enemies/horlobomb/HorlobombExplosionTrigger.h"
#include "enemies/horlobomb/HorlobombManager.h"
#include "enemies/horlobomb/HorlobombStunFx.h"
#include "enemies/horlobomb/HorlobombTrail.h"
#include "enemies/managers/SplineMoveManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/path/SplineMove.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <type_traits>

namespace game {

namespace {

// Draw orders passed to the sprites, where a higher number lies in front. The smoke at 409 stays
// just behind the bomb at 410, while the eyes at 411 and the digits at 412 lie on it. Keep the
// order of the values when adding a layer.
enum Order {
    TRAIL = 400,
    SMOKE = 409,
    BOMB = 410,
    EYES = 411,
    TEXT = 412,
    STUN = 415,
    EXPLOSION = 420,
    DEBRIS = 421
};

// Built on the first call and then shared by every horlobomb, so nothing that belongs to one bomb
// may be stored in it; the drive function works only on the animator it is given.
std::shared_ptr<const engine::AnimatorDefinition> StunAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        // The stars turn once a second; the stun's end hides them.
        d->states = {{.name = "Idle"},
                     {.name = HorlobombStunFx::FX_STATE,
                      .duration = 1.0f,
                      .loop = true,
                      .drive = [](engine::Animator& animator, float seconds) {
                          // Keeps the fraction of the running second: at 2.25 s t is 0.25 and the
                          // width 0.95. The width shrinks from 1 towards 0.8 and jumps back at
                          // each full second.
                          const float t = seconds - static_cast<float>(static_cast<int>(seconds));
                          animator.transform().SetLocalScale({1.0f - 0.2f * t, 1.0f, 1.0f});
                      }}};
        return d;
    }();
    return definition;
}

// Lays out the digits as rows of seven-segment sprites and stores each sprite under its digit and
// segment index, so the countdown component can reach single segments without searching the
// children.
HorlobombCountdownText* BuildCountdown(engine::GameObject& body) {
    engine::GameObject* display = EnemiesTemplates::Child(body, "Countdown", {0.0f, -0.18f});
    auto* text = display->AddComponent<HorlobombCountdownText>();
    constexpr float w = 0.14f;  // segment length
    constexpr float t = 0.035f; // segment thickness
    // a b c d e f g: centre and whether upright.
    struct Segment {
        engine::Vec2 at;
        bool upright;
    };
    // The index in this table is also the second index into Segments, so the order a to g must
    // stay as it is. With w at 0.14, a sits at the top at y 0.14, b at the upper right at (0.07,
    // 0.07) and g in the middle.
    constexpr Segment segments[HorlobombCountdownText::SEGMENTS] = {
        {{0.0f, w}, false},       {{w / 2, w / 2}, true},  {{w / 2, -w / 2}, true}, {{0.0f, -w}, false},
        {{-w / 2, -w / 2}, true}, {{-w / 2, w / 2}, true}, {{0.0f, 0.0f}, false}};
    for (int digit = 0; digit < HorlobombCountdownText::DIGITS; ++digit) {
        // Digit 0 is the left one and any other goes to the right, so the layout has room for two.
        // Segment b of digit 0 ends up at x -0.12 + 0.07 = -0.05.
        const float x = digit == 0 ? -0.12f : 0.12f;
        for (int s = 0; s < HorlobombCountdownText::SEGMENTS; ++s) {
            engine::GameObject* segment =
                EnemiesTemplates::Child(*display, "Segment", {x + segments[s].at.x, segments[s].at.y});
            // The sprite is sized as a lying bar, so the upright segments get a quarter turn and
            // one picture serves for both.
            if (segments[s].upright)
                segment->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
            text->Segments[static_cast<size_t>(digit)][static_cast<size_t>(s)] = EnemiesTemplates::AddSprite(
                *segment, HorlobombTemplates::SEGMENT_SPRITE, {w, t * 1.4f}, TEXT);
        }
    }
    return text;
}

// Body is the version's body component; it must offer the public fields filled in below. Returns
// the root, which is created under the given parent.
template <class Body> engine::GameObject* BuildHorlobomb(engine::Transform* parent, const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({HorlobombTemplates::BOX_SIZE, HorlobombTemplates::BOX_SIZE});
    root->AddComponent<engine::SplineMove>();
    root->AddComponent<SplineMoveManager>();

    engine::GameObject* trail = EnemiesTemplates::Child(*root, "Trail", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*trail, HorlobombTemplates::TRAIL_SPRITE, {0.5f, 1.4f}, TRAIL)
        ->SetEnabled(false);
    trail->AddComponent<HorlobombTrail>();

    // The bomb, eyes, digits, smokes and explosion hang from this child, whereas the trail, stun
    // stars, debris and blast circles hang from the root, so moving or scaling the body alone
    // leaves those where they are.
    engine::GameObject* body = EnemiesTemplates::Child(*root, "Body", {0.0f, 0.0f});
    engine::GameObject* bomb = EnemiesTemplates::Child(*body, "Bomb", {0.0f, 0.0f});
    // White: the overheat's flashes end on white, so every version's bomb is drawn untinted.
    EnemiesTemplates::AddSprite(*bomb, HorlobombTemplates::BOMB_SPRITE,
                                {HorlobombTemplates::BOMB_SIZE, HorlobombTemplates::BOMB_SIZE}, BOMB);
    engine::GameObject* eyes = EnemiesTemplates::Child(*body, "Eyes", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*eyes, HorlobombTemplates::EYES_SPRITE,
                                {HorlobombTemplates::BOMB_SIZE, HorlobombTemplates::BOMB_SIZE}, EYES);
    auto* eyesComponent = eyes->AddComponent<EnemyEyes>();
    HorlobombCountdownText* countdown = BuildCountdown(*body);
    engine::GameObject* death =
        EnemiesTemplates::BuildExplosion(*body, HorlobombTemplates::EXPLOSION_SIZE, EXPLOSION);
    // Two smokes rise from behind the bomb's shoulders while it overheats.
    engine::GameObject* smokeLeft = EnemiesTemplates::BuildSmoke(*body, {-0.4f, 0.72f}, SMOKE);
    engine::GameObject* smokeRight = EnemiesTemplates::BuildSmoke(*body, {0.4f, 0.72f}, SMOKE);
    engine::GameObject* joke = EnemiesTemplates::Child(*body, "Joke", {0.0f, -0.18f});
    EnemiesTemplates::AddSprite(*joke, "", {0.5f, 0.2f}, TEXT)->SetEnabled(false);
    auto* bodyComponent = body->AddComponent<Body>();
    // True for HorlobombBodyMk2 itself and for classes derived from it. The field is reached only
    // in this branch, which is dropped at compile time for other bodies, so those need no such
    // field.
    if constexpr (std::is_base_of_v<HorlobombBodyMk2, Body>)
        bodyComponent->TextSpriteGameObject = joke;
    bodyComponent->BombGameObject = bomb;
    bodyComponent->DeathGameObject = death;
    bodyComponent->EyesGameObject = eyes;
    bodyComponent->SmokeLeftFxGameObject = smokeLeft;
    bodyComponent->SmokeRightFxGameObject = smokeRight;
    bodyComponent->CountdownText = countdown;

    // This circle has the same radius and centre as the blast's below, so what it foresees matches
    // the blast's starting reach. Change both together.
    engine::GameObject* simulator = EnemiesTemplates::Child(*root, "CollisionSimulator", {0.0f, 0.0f});
    auto* simulation = simulator->AddComponent<engine::CircleCollider2D>();
    simulation->SetIsTrigger(true);
    simulation->SetRadius(HorlobombTemplates::BLAST_RADIUS);
    simulation->SetEnabled(false);
    simulator->AddComponent<HorlobombCollisionSimulator>()->ExplosionSimulationCollider = simulation;

    engine::GameObject* blast = EnemiesTemplates::Child(*root, "Blast", {0.0f, 0.0f});
    auto* blastCircle = blast->AddComponent<engine::CircleCollider2D>();
    blastCircle->SetIsTrigger(true);
    blastCircle->SetRadius(HorlobombTemplates::BLAST_RADIUS);
    blastCircle->SetEnabled(false);
    auto* forwarder = blast->AddComponent<HorlobombExplosionTrigger>();

    engine::GameObject* stun = EnemiesTemplates::Child(*root, "Stun", {0.0f, 0.75f});
    EnemiesTemplates::AddSprite(*stun, HorlobombTemplates::STUN_SPRITE, {1.1f, 0.55f}, STUN)
        ->SetEnabled(false);
    stun->AddComponent<engine::Animator>()->Setup(StunAnimations());
    stun->AddComponent<HorlobombStunFx>();

    engine::GameObject* debris = EnemiesTemplates::Child(*root, "Debris", {0.0f, 0.0f});
    EnemiesTemplates::AddSprite(*debris, HorlobombTemplates::DEBRIS_SPRITE, {1.6f, 1.2f}, DEBRIS)
        ->SetEnabled(false);
    debris->AddComponent<engine::Animator>()->Setup(
        EnemiesTemplates::BurstAnimations(ConstructionDebrisFx::FX_STATE, 0.6f, 1.0f));
    debris->AddComponent<ConstructionDebrisFx>();

    // Comes after the children because its fields point at them. The blast's forwarder was made
    // earlier, so it gets its owner only now.
    auto* horlobomb = root->AddComponent<Horlobomb>();
    horlobomb->CollisionSimulatorGameObject = simulator;
    horlobomb->StunFxGameObject = stun;
    horlobomb->ConstructionDebrisFxGameObject = debris;
    horlobomb->BombBodyGameObject = body;
    horlobomb->TrailGameObject = trail;
    horlobomb->ExplosionGameObject = blast;
    horlobomb->Eyes = eyesComponent;
    forwarder->Owner = horlobomb;
    return root;
}

} // namespace

// The keys come from HorlobombManager, so both sides agree on the names. The lambdas capture
// nothing and can be kept after this call returns.
void HorlobombTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(HorlobombManager::MK1_TEMPLATE, [](engine::Transform* parent) {
        return BuildHorlobomb<HorlobombBody>(parent, "HorlobombMk1");
    });
    templates.Register(HorlobombManager::MK2_TEMPLATE, [](engine::Transform* parent) {
        return BuildHorlobomb<HorlobombBodyMk2>(parent, "HorlobombMk2");
    });
    templates.Register(HorlobombManager::MK3_TEMPLATE, [](engine::Transform* parent) {
        return BuildHorlobomb<HorlobombBodyMk3>(parent, "HorlobombMk3");
    });
}

} // namespace game
