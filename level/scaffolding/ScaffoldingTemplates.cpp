/*
 * Builds the scaffolding's object tree in code and registers the builder as a template.
 * BuildScaffolding creates the root with its collider and body, then the child objects, and adds
 * the two managers last, because their fields are filled with pointers to those children.
 * MakeGauge and MakeBar assemble the floor and shield gauges from the same parts, and AddSprite
 * puts their sprites on one sorting layer. The settings functions supply the data for the particle
 * systems and the fever animation.
 */
#include "level/scaffolding/ScaffoldingTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/widgets/TemplateParts.h"
#include "level/gauges/FillableGauge.h"
#include "level/scaffolding/FeverScaffoldingFx.h"
#include "level/scaffolding/ScaffoldingGaugeManager.h"
#include "level/scaffolding/ScaffoldingManager.h"

#include <cstdio>
#include <memory>
#include <string>

namespace game {

namespace {

// Layout in the scaffolding's local units (centre of the structure at 0, 0; 1 unit = 100 px of art).
constexpr engine::Vec3 FACE_POSITION{0.0f, 0.12f, 0.0f};
constexpr engine::Vec2 FACE_SIZE{0.8f, 0.8f};
constexpr engine::Vec3 GAUGES_POSITION{0.0f, -0.58f, 0.0f};
constexpr engine::Vec2 GAUGE_FRAME_SIZE{5.2f, 0.44f};
// The bar is 0.3 shorter than its 5.2 frame, which leaves 0.15 at each end, and its 0.24 height
// leaves 0.1 above and below inside 0.44. Change frame and bar sizes together.
constexpr float GAUGE_BAR_LENGTH = 4.9f;
constexpr float GAUGE_BAR_HEIGHT = 0.24f;
// Both particle effects start here, just under the upper edge of the art: 1.8 high and centred on
// the root, it ends at y 0.9.
constexpr engine::Vec3 TOP_DECK{0.0f, 0.8f, 0.0f};

// Offsets from SORTING_ORDER, not absolute orders: HALO draws at 400, behind the structure at 401,
// and FEVER at 410, over everything else. The enum is unscoped so that the values add to an int
// without a cast.
enum Order {
    HALO = 0,
    STRUCTURE = 1,
    FACE = 2,
    GAUGE_FRAME = 3,
    GAUGE_BARS = 4,
    SMOKE = 8,
    PROJECTILES = 9,
    FEVER = 10
};

// Every part of the scaffolding draws on its layer, above its base order.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* sprite, int order) {
    return TemplateParts::AddSprite(object, sprite, ScaffoldingTemplates::SORTING_LAYER,
                                    ScaffoldingTemplates::SORTING_ORDER + order);
}

// A bar grows to the right from the gauge's left end, so its pivot is its left edge; its x scale
// as built is its full length (the gauge reads it at creation).
engine::GameObject* MakeBar(const char* name, engine::Transform& parent, float fullScaleX, int subOrder) {
    engine::GameObject* bar = engine::GameObject::Create(name, &parent);
    // Puts the left edge at x -2.45. With the left pivot set below, a full bar then runs from
    // -2.45 to 2.45 and is centred on its parent.
    bar->transform().SetLocalPosition({-GAUGE_BAR_LENGTH / 2.0f, 0.0f, 0.0f});
    bar->transform().SetLocalScale({fullScaleX, 1.0f, 1.0f});
    engine::SpriteRenderer* sprite = AddSprite(*bar, ScaffoldingTemplates::GAUGE_BAR_SPRITE, GAUGE_BARS);
    sprite->SetPivot({0.0f, 0.5f});
    // The four bars of a gauge share order 404, so only the sub-order decides which covers which:
    // background 0, deleted 1, delta 2, won 3 on top.
    sprite->SetSortingSubOrder(subOrder);
    return bar;
}

// The two objects of a gauge that are needed after it is built: the container carries the frame
// and is switched on or off as a whole, the indicator carries the FillableGauge and the bars.
struct GaugeObjects {
    engine::GameObject* container = nullptr;
    engine::GameObject* indicator = nullptr;
};

// The name is only a prefix: "FloorConstruction" gives "FloorConstructionGaugeContainer" and,
// inside it, "FloorConstructionPointsIndicator".
GaugeObjects MakeGauge(const char* name, const char* frameSprite, engine::Transform& parent) {
    GaugeObjects g;
    g.container = engine::GameObject::Create(std::string(name) + "GaugeContainer", &parent);
    AddSprite(*g.container, frameSprite, GAUGE_FRAME)->SetSize(GAUGE_FRAME_SIZE);
    g.indicator =
        engine::GameObject::Create(std::string(name) + "PointsIndicator", &g.container->transform());
    // The background keeps x scale 1, so its drawn size is the whole bar; the bars draw one unit
    // wide at scale 1 and are scaled to their length.
    engine::GameObject* background = MakeBar("Background", g.indicator->transform(), 1.0f, 0);
    background->GetComponent<engine::SpriteRenderer>()->SetSize({GAUGE_BAR_LENGTH, GAUGE_BAR_HEIGHT});
    // Scale 4.9 on a sprite 1 wide draws 4.9 units, the same as the background's 4.9 at scale 1. A
    // half-full bar therefore has x scale 2.45.
    engine::GameObject* deleted = MakeBar("DeletedPoints", g.indicator->transform(), GAUGE_BAR_LENGTH, 1);
    engine::GameObject* delta = MakeBar("DeltaPoints", g.indicator->transform(), GAUGE_BAR_LENGTH, 2);
    engine::GameObject* won = MakeBar("WonPoints", g.indicator->transform(), GAUGE_BAR_LENGTH, 3);
    for (engine::GameObject* bar : {deleted, delta, won})
        bar->GetComponent<engine::SpriteRenderer>()->SetSize({1.0f, GAUGE_BAR_HEIGHT});
    auto* gauge = g.indicator->AddComponent<FillableGauge>();
    gauge->BackgroundGameObject = background;
    gauge->DeletedPointsGaugeGameObject = deleted;
    gauge->DeltaPointsGaugeGameObject = delta;
    gauge->WonPointsGaugeGameObject = won;
    return g;
}

// Slow, fading puffs. At 2 a second, each living 2 seconds at most, about 4 are alive at once, so
// the steady rate stays far below the cap of 80.
engine::ParticleSystemSettings SmokeSettings() {
    engine::ParticleSystemSettings s;
    s.sprite = ScaffoldingTemplates::SMOKE_SPRITE;
    s.maxParticles = 80;
    s.rateOverTime = 2.0f;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 2.0f;
    s.speedMin = 0.4f;
    s.speedMax = 0.9f;
    s.direction = 90.0f;
    s.spread = 25.0f;
    // The positive y makes the puffs speed up as they rise; the projectiles use a negative one to
    // fall.
    s.gravity = {0.0f, 0.15f};
    // 6 / 2 - 0.4 gives 2.6 to each side, so puffs appear over 5.2 units and not at the outer ends
    // of the deck.
    s.emitterHalfExtents = {ScaffoldingTemplates::WIDTH / 2.0f - 0.4f, 0.05f};
    s.sizeMin = 0.35f;
    s.sizeMax = 0.6f;
    s.endSizeFactor = 1.8f;
    s.startColor = engine::Color::White().WithAlpha(0.9f);
    s.endColor = engine::Color::White().WithAlpha(0.0f);
    s.rotationMin = -20.0f;
    s.rotationMax = 20.0f;
    s.sortingLayer = ScaffoldingTemplates::SORTING_LAYER;
    s.sortingOrder = ScaffoldingTemplates::SORTING_ORDER + SMOKE;
    return s;
}

// Faster pieces that are thrown up and drop again. At 5 a second and 1 second of life at most,
// about 5 are alive at once.
engine::ParticleSystemSettings ProjectileSettings() {
    engine::ParticleSystemSettings s;
    s.sprite = ScaffoldingTemplates::PROJECTILE_SPRITE;
    s.maxParticles = 100;
    s.rateOverTime = 5.0f;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.0f;
    s.speedMin = 3.0f;
    s.speedMax = 5.0f;
    s.direction = 90.0f;
    s.spread = 50.0f;
    // A piece leaving straight up at 5 units a second peaks after about 0.51 s, some 1.27 units
    // above the deck, so even the fastest are falling before a 1 second life ends.
    s.gravity = {0.0f, -9.81f};
    s.emitterHalfExtents = {ScaffoldingTemplates::WIDTH / 2.0f - 0.6f, 0.0f};
    s.sizeMin = 0.26f;
    s.sizeMax = 0.34f;
    s.startColor = engine::Color::White();
    s.endColor = engine::Color::White().WithAlpha(0.3f);
    s.rotationMin = 0.0f;
    s.rotationMax = 360.0f;
    // The range is symmetric around zero so that pieces spin either way.
    s.angularSpeedMin = -720.0f;
    s.angularSpeedMax = 720.0f;
    s.sortingLayer = ScaffoldingTemplates::SORTING_LAYER;
    s.sortingOrder = ScaffoldingTemplates::SORTING_ORDER + PROJECTILES;
    return s;
}

// The definition is built once, by the lambda on the first call, and then shared by every
// scaffolding. It is const because a change would reach all of their animators.
std::shared_ptr<const engine::AnimatorDefinition> FeverAnimation() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        engine::AnimatorDefinition d;
        engine::AnimatorStateDefinition idle;
        idle.name = "Idle";
        engine::AnimatorStateDefinition burst;
        // The state takes its name from the effect component's own constant, so the animator and
        // the component cannot drift apart.
        burst.name = FeverScaffoldingFx::FX;
        burst.frames.frameRate = 10.0f;
        // Frames count from 1, not 0, and are padded to two digits:
        // "Scaffolding/fever_scaffolding_01" up to "_06".
        for (int i = 1; i <= ScaffoldingTemplates::FEVER_FRAME_COUNT; ++i) {
            char frame[8];
            std::snprintf(frame, sizeof frame, "%02d", i);
            burst.frames.sprites.push_back(std::string(ScaffoldingTemplates::FEVER_FRAME_PREFIX) + frame);
        }
        // Read only after the frames are in: 6 frames at 10 a second last 0.6 s.
        burst.duration = burst.frames.Length();
        // Placed at the very end of the burst, so the end of the effect is reported once the last
        // frame has had its time.
        burst.events.push_back({burst.duration, AbstractFx::HIT_FX_ENDED_EVENT});
        d.states.push_back(std::move(idle));
        d.states.push_back(std::move(burst));
        return std::make_shared<const engine::AnimatorDefinition>(std::move(d));
    }();
    return definition;
}

engine::GameObject* BuildScaffolding(engine::Transform* parent) {
    engine::GameObject* root =
        engine::GameObject::Create(std::string(ScaffoldingTemplates::SCAFFOLDING), parent);
    root->SetTag(std::string(ScaffoldingTemplates::SCAFFOLDING));
    root->SetLayer(engine::LayerMask::NameToLayer("Scaffolding"));
    root->AddComponent<engine::BoxCollider2D>()->SetSize(
        {ScaffoldingTemplates::WIDTH, ScaffoldingTemplates::HEIGHT});
    root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);

    engine::GameObject* structure = engine::GameObject::Create("Structure", &root->transform());
    AddSprite(*structure, ScaffoldingTemplates::STRUCTURE_SPRITE, STRUCTURE);

    engine::GameObject* halo = engine::GameObject::Create("StructureHalo", &root->transform());
    // Fully transparent as well as inactive: activating the halo shows nothing until its alpha is
    // raised.
    AddSprite(*halo, ScaffoldingTemplates::HALO_SPRITE, HALO)
        ->SetColor(engine::Color::White().WithAlpha(0.0f));
    halo->SetActive(false);

    engine::GameObject* feedback = engine::GameObject::Create("Feedback", &root->transform());
    feedback->transform().SetLocalPosition(FACE_POSITION);
    AddSprite(*feedback, ScaffoldingTemplates::NORMAL_FACE_SPRITE, FACE)->SetSize(FACE_SIZE);

    engine::GameObject* smoke = engine::GameObject::Create("SmokeFx", &root->transform());
    smoke->transform().SetLocalPosition(TOP_DECK);
    smoke->AddComponent<engine::ParticleSystem>()->SetSettings(SmokeSettings());
    smoke->SetActive(false);

    engine::GameObject* projectils = engine::GameObject::Create("ProjectilsFx", &root->transform());
    projectils->transform().SetLocalPosition(TOP_DECK);
    projectils->AddComponent<engine::ParticleSystem>()->SetSettings(ProjectileSettings());
    projectils->SetActive(false);

    engine::GameObject* gauges = engine::GameObject::Create("Gauges", &root->transform());
    gauges->transform().SetLocalPosition(GAUGES_POSITION);
    GaugeObjects floor =
        MakeGauge("FloorConstruction", ScaffoldingTemplates::FLOOR_GAUGE_FRAME_SPRITE, gauges->transform());
    GaugeObjects shield =
        MakeGauge("ShieldProtection", ScaffoldingTemplates::SHIELD_GAUGE_FRAME_SPRITE, gauges->transform());
    // Both containers sit at the same spot under Gauges, so they would overlap if shown together.
    // Only the container is switched off; its children stay active in themselves and return with
    // it.
    shield.container->SetActive(false);

    engine::GameObject* fever = engine::GameObject::Create("FeverFx", &root->transform());
    // Wider than the 6 unit deck and higher than the 1.8 art, so the burst reaches 0.5 past each
    // side and 0.4 past top and bottom.
    AddSprite(*fever, "", FEVER)->SetSize({7.0f, 2.6f});
    fever->AddComponent<engine::Animator>()->Setup(FeverAnimation());
    fever->AddComponent<FeverScaffoldingFx>();
    fever->SetActive(false);

    // Sits on the gauges' parent, yet also receives the fever object, which hangs under the root.
    auto* gaugeManager = gauges->AddComponent<ScaffoldingGaugeManager>();
    gaugeManager->FloorConstructionGaugeContainerGameObject = floor.container;
    gaugeManager->FloorConstructionPointsIndicatorGameObject = floor.indicator;
    gaugeManager->ShieldProtectionPointsGaugeContainerGameObject = shield.container;
    gaugeManager->ShieldProtectionPointsIndicatorGameObject = shield.indicator;
    gaugeManager->FeverGameObject = fever;

    auto* manager = root->AddComponent<ScaffoldingManager>();
    manager->StructureGameObject = structure;
    manager->StructureHaloGameObject = halo;
    manager->FeedbackGameObject = feedback;
    manager->SmokeFxGameObject = smoke;
    manager->ProjectilsFxGameObject = projectils;
    // The faces are handed over as sprite paths, one for each grade plus the normal and damage
    // faces. The normal one matches the sprite that Feedback starts with.
    manager->MissPerformanceFeedbackSprite = ScaffoldingTemplates::MISS_FACE_SPRITE;
    manager->BadPerformanceFeedbackSprite = ScaffoldingTemplates::BAD_FACE_SPRITE;
    manager->GoodPerformanceFeedbackSprite = ScaffoldingTemplates::GOOD_FACE_SPRITE;
    manager->GreatPerformanceFeedbackSprite = ScaffoldingTemplates::GREAT_FACE_SPRITE;
    manager->PerfectPerformanceFeedbackSprite = ScaffoldingTemplates::PERFECT_FACE_SPRITE;
    manager->NormalFeedbackSprite = ScaffoldingTemplates::NORMAL_FACE_SPRITE;
    manager->DamagesFeedbackSprite = ScaffoldingTemplates::DAMAGES_FACE_SPRITE;
    manager->ScaffoldingGaugeManager = gaugeManager;
    return root;
}

} // namespace

// Registers the function, not a finished object, so this must run before anything asks for the
// template by name.
void ScaffoldingTemplates::Register() {
    engine::Templates::Instance().Register(std::string(SCAFFOLDING), BuildScaffolding);
}

} // namespace game
