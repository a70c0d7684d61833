/*
 * Builds the loudspeaker's armature once, hidden, and then shows or hides it by switching its game
 * object. If the build fails the handle stays empty: Show and Hide do nothing and IsShown is
 * false.
 */
#include "enemies/saboteur/SaboteurSoundSystemAnimation.h"

#include "enemies/base/EnemiesTemplates.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureFactory.h"
#include "engine/core/GameObject.h"

#include <string>

namespace game {

void SaboteurSoundSystemAnimation::OnCreate() {
    // The skeleton and texture names share this stem and differ in their ending alone.
    const std::string stem = SKELETON;
    engine::Armature* built = engine::ArmatureFactory::Instance().LoadAndBuildArmature(
        stem + "ske", 0.01f, stem + "tex", "SoundSystemArmature", &transform(),
        "SaboteurSoundSystemAnimation");
    armature = built;
    if (built == nullptr)
        return;
    built->transform().SetLocalPosition({0.0f, 1.2f, 1.0f});
    // Scale is read here once, so it must be set before creation.
    built->transform().SetLocalScale({Scale, Scale, 1.0f});
    built->SetSortingLayerName(EnemiesTemplates::SORTING_LAYER);
    built->gameObject().SetActive(false);
}

void SaboteurSoundSystemAnimation::Show(int orderInLayer) {
    engine::Armature* a = armature.Get();
    if (a == nullptr)
        return;
    // The order comes with each call, so the loudspeaker can follow the layer its caller has at
    // that moment.
    a->SetSortingOrder(orderInLayer);
    a->gameObject().SetActive(true);
    a->SetTimeScale(1.0f);
    a->Play(ANIM_SOUND, 0);
}

void SaboteurSoundSystemAnimation::Hide() {
    if (engine::Armature* a = armature.Get())
        a->gameObject().SetActive(false);
}

bool SaboteurSoundSystemAnimation::IsShown() const {
    const engine::Armature* a = armature.Get();
    return a != nullptr && a->gameObject().activeSelf();
}

} // namespace game
