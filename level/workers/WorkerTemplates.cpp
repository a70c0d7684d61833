/*
 * Assembles the worker and the EMP hit mark in code from game objects, sprites, colliders and
 * animators. Register hands the template registry two builder functions; BuildWorker calls
 * BuildEmpMachine, which calls BuildLamp once per lamp, and the references between the parts are
 * filled in along the way. The pulse and hit animator definitions are made once and shared by the
 * instances. Parts that should not show or act at first are built transparent, disabled or
 * inactive.
 */
#include "level/workers/WorkerTemplates.h"

#include "enemies/effects/FlashFx.h"
#include "enemies/targets/HitEmpFx.h"
#include "enemies/targets/IEmpTarget.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "frame/widgets/TemplateParts.h"
#include "level/workers/EmpFx.h"
#include "level/workers/EmpGenerator.h"
#include "level/workers/EmpLoad.h"
#include "level/workers/EmpLoadsIndicator.h"
#include "level/workers/EmpMachine.h"
#include "level/workers/Worker.h"
#include "level/workers/WorkerAnimation.h"
#include "rhythm/sfx/SoundFxData.h"

#include <algorithm>
#include <memory>
#include <string>

namespace game {

namespace {

// Layout in the worker's local units: the worker's centre at 0, 0, about 1.6 tall; the machine's
// lamps float over its helmet, the pulse is centred on the worker.
constexpr float WORKER_SCALE_FACTOR = 1.0f;
constexpr engine::Vec3 MACHINE_POSITION{0.0f, 1.2f, 0.0f};
constexpr engine::Vec2 MACHINE_SIZE{0.9f, 0.32f};
// Three lamps 0.27 apart and 0.2 wide span 0.74, which fits within the machine's width of 0.9.
constexpr float LAMP_SPACING = 0.27f;
constexpr engine::Vec2 LAMP_SIZE{0.2f, 0.2f};
constexpr engine::Vec2 LAMP_FLASH_SIZE{0.42f, 0.42f};
constexpr engine::Vec2 FLASH_SIZE{1.6f, 1.6f};
constexpr engine::Vec2 HIT_SIZE{1.0f, 1.0f};

// Offsets added to EMP_SORTING_ORDER, so the parts run from 1110 for the machine to 1116 for the
// flash, with higher ones drawn in front.
enum Order { MACHINE = 0, LAMP_OFF = 1, LAMP_ON = 2, LAMP_FLASH = 3, PULSE = 5, FLASH = 6 };
constexpr int HIT_SORTING_ORDER = 9100;

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* sprite, engine::Vec2 size,
                                  int order, const char* layer = WorkerTemplates::SORTING_LAYER) {
    return TemplateParts::AddSprite(object, sprite, layer, order, size);
}

// The pulse grows from the worker to the edge of its reach while it fades out.
std::shared_ptr<const engine::AnimatorDefinition> PulseAnimations() {
    // Built on the first call and kept for the program's life; it is const because the animators
    // of several workers share it. The drive therefore keeps no state of its own and works only
    // from the animator and the time it is given.
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        engine::AnimatorStateDefinition pulse{
            .name = EmpFx::FX_STATE,
            .duration = WorkerTemplates::EMP_FX_DURATION,
            .drive =
                [](engine::Animator& animator, float seconds) {
                    // Clamped so that a time past the end holds the last frame instead of growing
                    // beyond the reach.
                    const float t = std::clamp(seconds / WorkerTemplates::EMP_FX_DURATION, 0.0f, 1.0f);
                    // With a radius of 3 the diameter runs from 1.2 at the start through 4.8 at
                    // half time, where OutQuad gives 0.75, to 6 at the end, the full width of the
                    // trigger circle.
                    const float diameter = 2.0f * WorkerTemplates::EMP_RADIUS *
                                           (0.2f + 0.8f * engine::EaseValue(engine::Ease::OutQuad, t));
                    if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>()) {
                        sprite->SetSize({diameter, diameter});
                        // The fade is slow at first: alpha is still 0.75 at half time and reaches
                        // 0 at the end. Only alpha is replaced, so the sprite keeps its colour.
                        sprite->SetColor(sprite->color().WithAlpha(1.0f - t * t));
                    }
                },
            .events = {{WorkerTemplates::EMP_FX_DURATION, AbstractFx::HIT_FX_ENDED_EVENT}}};
        d->states = {{.name = "Idle"}, std::move(pulse)};
        return d;
    }();
    return definition;
}

// The mark crackles: it swells and settles twice, then the effect fades it out.
std::shared_ptr<const engine::AnimatorDefinition> HitAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        engine::AnimatorStateDefinition hit{
            .name = HitEmpFx::FX_STATE,
            .duration = WorkerTemplates::HIT_EMP_FX_DURATION,
            .drive =
                [](engine::Animator& animator, float seconds) {
                    const float t = std::clamp(seconds / WorkerTemplates::HIT_EMP_FX_DURATION, 0.0f, 1.0f);
                    // A sawtooth that runs from 0 to 1 in each half of the animation, which gives
                    // the two beats.
                    const float swell = t < 0.5f ? t * 2.0f : (t - 0.5f) * 2.0f;
                    // The scale starts each half at 1.1 and eases down to 0.8; halfway through it,
                    // OutQuad of 0.5 is 0.75 and the scale is 1.025. At t = 0.5 the sawtooth
                    // restarts, so the mark jumps back to 1.1.
                    const float scale = 0.8f + 0.3f * engine::EaseValue(engine::Ease::OutQuad, 1.0f - swell);
                    if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>())
                        sprite->SetSize({HIT_SIZE.x * scale, HIT_SIZE.y * scale});
                },
            .events = {{WorkerTemplates::HIT_EMP_FX_DURATION, AbstractFx::HIT_FX_ENDED_EVENT}}};
        d->states = {{.name = "Idle"}, std::move(hit)};
        return d;
    }();
    return definition;
}

engine::GameObject* BuildLamp(int index, engine::Transform& parent) {
    engine::GameObject* lamp = engine::GameObject::Create("EmpLoad" + std::to_string(index + 1), &parent);
    // Centres the row on the parent: for three lamps the middle index is 1, so x is -0.27, 0 and
    // 0.27.
    const float x = (static_cast<float>(index) - (WorkerTemplates::EMP_LOADS - 1) * 0.5f) * LAMP_SPACING;
    lamp->transform().SetLocalPosition({x, 0.0f, 0.0f});

    engine::GameObject* off = engine::GameObject::Create("Off", &lamp->transform());
    engine::SpriteRenderer* offSprite = AddSprite(*off, WorkerTemplates::LAMP_OFF_SPRITE, LAMP_SIZE,
                                                  WorkerTemplates::EMP_SORTING_ORDER + LAMP_OFF);
    // A machine starts full: lit lamps.
    offSprite->SetColor(offSprite->color().WithAlpha(0.0f));
    engine::GameObject* on = engine::GameObject::Create("On", &lamp->transform());
    engine::SpriteRenderer* onSprite = AddSprite(*on, WorkerTemplates::LAMP_ON_SPRITE, LAMP_SIZE,
                                                 WorkerTemplates::EMP_SORTING_ORDER + LAMP_ON);

    engine::GameObject* flash = engine::GameObject::Create("Flash", &lamp->transform());
    engine::SpriteRenderer* flashSprite =
        AddSprite(*flash, WorkerTemplates::LAMP_FLASH_SPRITE, LAMP_FLASH_SIZE,
                  WorkerTemplates::EMP_SORTING_ORDER + LAMP_FLASH);
    // Enabled but fully transparent, so nothing shows until its alpha is raised.
    flashSprite->SetColor(flashSprite->color().WithAlpha(0.0f));
    flash->AddComponent<engine::Animator>()->Setup(FlashFx::Animations());

    auto* load = lamp->AddComponent<EmpLoad>();
    load->On = onSprite;
    load->Off = offSprite;
    return lamp;
}

// The machine has two branches, the indicator that holds the lamps and the generator that holds
// the trigger circle, the pulse and the flash; the EmpMachine component at the top gets both by
// reference.
engine::GameObject* BuildEmpMachine(engine::Transform& worker) {
    engine::GameObject* machine = engine::GameObject::Create("EmpMachine", &worker);
    machine->transform().SetLocalPosition(MACHINE_POSITION);

    engine::GameObject* indicatorObject =
        engine::GameObject::Create("EmpLoadsIndicator", &machine->transform());
    AddSprite(*indicatorObject, WorkerTemplates::MACHINE_SPRITE, MACHINE_SIZE,
              WorkerTemplates::EMP_SORTING_ORDER + MACHINE);
    auto* indicator = indicatorObject->AddComponent<EmpLoadsIndicator>();
    for (int i = 0; i < WorkerTemplates::EMP_LOADS; ++i)
        indicator->EmpLoads.emplace_back(BuildLamp(i, indicatorObject->transform())->GetComponent<EmpLoad>());

    // The pulse is centred on the worker, not on the lamps.
    engine::GameObject* generatorObject = engine::GameObject::Create("EmpGenerator", &machine->transform());
    // Undoes the machine's own offset: 1.2 up and 1.2 down leave the generator at the worker's
    // origin.
    generatorObject->transform().SetLocalPosition(-MACHINE_POSITION);
    generatorObject->SetTag(std::string(IEmpTarget::EMP_TAG));
    auto* hitArea = generatorObject->AddComponent<engine::CircleCollider2D>();
    hitArea->SetIsTrigger(true);
    hitArea->SetRadius(WorkerTemplates::EMP_RADIUS);
    // Built switched off, so the area touches nothing until it is enabled.
    hitArea->SetEnabled(false);
    // The zero size is only a starting value; the drive in PulseAnimations sets the real one as it
    // runs.
    engine::SpriteRenderer* pulseSprite = AddSprite(*generatorObject, WorkerTemplates::PULSE_SPRITE,
                                                    {0.0f, 0.0f}, WorkerTemplates::EMP_SORTING_ORDER + PULSE);
    pulseSprite->SetEnabled(false);
    generatorObject->AddComponent<engine::Animator>()->Setup(PulseAnimations());
    generatorObject->AddComponent<EmpFx>();

    engine::GameObject* flashObject = engine::GameObject::Create("Flash", &generatorObject->transform());
    engine::SpriteRenderer* flashSprite = AddSprite(*flashObject, WorkerTemplates::FLASH_SPRITE, FLASH_SIZE,
                                                    WorkerTemplates::EMP_SORTING_ORDER + FLASH);
    flashSprite->SetEnabled(false);
    flashObject->AddComponent<engine::Animator>()->Setup(FlashFx::Animations());
    // The generator keeps a reference to this flash and the machine has just the one, so it must
    // outlast a single run.
    flashObject->AddComponent<FlashFx>()->KillWhenFinished = false;

    auto* generator = generatorObject->AddComponent<EmpGenerator>();
    generator->FlashGameObject = flashObject;
    generator->EmpSoundFx = SoundFxData::LoadCopy(WorkerTemplates::EMP_SOUND);

    auto* empMachine = machine->AddComponent<EmpMachine>();
    empMachine->EmpLoadsIndicatorGameObject = indicatorObject;
    empMachine->EmpGeneratorGameObject = generatorObject;
    // Off until the worker knows whether the level offers the EMP.
    machine->SetActive(false);
    return machine;
}

engine::GameObject* BuildWorker(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(WorkerTemplates::WORKER, parent);
    root->SetTag(Worker::TAG);
    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(WorkerTemplates::WORKER_COLLIDER_RADIUS);

    auto* animation = root->AddComponent<WorkerAnimation>();
    animation->ScaleFactor = WORKER_SCALE_FACTOR;

    engine::GameObject* machine = BuildEmpMachine(root->transform());

    // Added last, since it is given the collider and the machine built above.
    auto* worker = root->AddComponent<Worker>();
    worker->Collider = collider;
    worker->EmpMachineGameObject = machine;
    worker->HorlobombExplosionBlocksEmp = true;
    worker->NoMoreEmpSoundFx = SoundFxData::LoadCopy(WorkerTemplates::NO_MORE_EMP_SOUND);
    return root;
}

engine::GameObject* BuildHitEmpFx(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("EmpHitFx", parent);
    // Sorted in the Enemies layer, so its order of 9100 does not compete with the worker parts'
    // 1110 to 1116.
    engine::SpriteRenderer* sprite =
        AddSprite(*root, WorkerTemplates::HIT_SPRITE, HIT_SIZE, HIT_SORTING_ORDER, "Enemies");
    sprite->SetEnabled(false);
    root->AddComponent<engine::Animator>()->Setup(HitAnimations());
    root->AddComponent<HitEmpFx>();
    return root;
}

} // namespace

// WORKER has to stay the same text as WorkerManager::WORKER_TEMPLATE, the name the manager looks
// up. Registration must come before a manager creates its workers, or the level has none.
void WorkerTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(WORKER, BuildWorker);
    templates.Register(HitEmpFx::EMP_HIT_FX, BuildHitEmpFx);
}

} // namespace game
