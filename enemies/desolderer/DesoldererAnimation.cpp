/*
 * Builds a skeleton under the body once, shows or hides it with the component, and plays the clips
 * whose names are put together from the version number. A strike plays once and a completion
 * listener brings the idle back. When the skeleton could not be built the handle stays empty, and
 * the playing methods do nothing.
 */
#include "enemies/desolderer/DesoldererAnimation.h"

#include "enemies/base/EnemiesTemplates.h"
#include "engine/anim/AnimationConfig.h"
#include "engine/anim/ArmatureFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void DesoldererAnimation::OnCreate() {
    // Read once, before any life has turned the body. With a template at 30 degrees and
    // RotationAngle at 90, each life starts at 120 instead of 120, then 210.
    templateRotation = transform().localEulerAngles().z;
    engine::Armature* built = engine::ArmatureFactory::Instance().LoadAndBuildArmature(
        SKELETON_DATA, SKELETON_SCALE, TEXTURE_ATLAS, ARMATURE_NAME, &transform(), "DesoldererAnimation");
    if (built == nullptr)
        return; // the desolderer stays invisible
    armature = built;
    built->transform().SetLocalScale({Scale, Scale, Scale});
    built->SetSortingLayerName(EnemiesTemplates::SORTING_LAYER);
    built->SetSortingOrder(SortingOrder);
    PlayIdle();
}

void DesoldererAnimation::OnDestroy() {
    // The listener's lambda holds this component's pointer, so it must be removed before the
    // component goes, in case the armature outlives it.
    if (engine::Armature* a = armature.Get(); a != nullptr && onOneTimeAnimationCompletionCallback != 0)
        a->RemoveEventListener(onOneTimeAnimationCompletionCallback);
    onOneTimeAnimationCompletionCallback = 0;
}

void DesoldererAnimation::OnEnable() {
    if (engine::Armature* a = armature.Get()) {
        a->gameObject().SetActive(true);
        a->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        // A desolderer from the right is mirrored top to bottom (every enemy is); its drawing stays upright.
        const float upright = transform().lossyScale().y < 0.0f ? -Scale : Scale;
        // Under a parent scaled -1 in y, a Scale of 1 gives -1 here, and the two cancel out to an
        // upright drawing.
        a->transform().SetLocalScale({Scale, upright, Scale});
    }
    // From the template's rotation, so that a reused body is not turned once more each life.
    transform().SetLocalEulerAngles({0.0f, 0.0f, templateRotation + RotationAngle});
}

// The skeleton is an object of its own, so disabling this component would not hide it without this
// step.
void DesoldererAnimation::OnDisable() {
    if (engine::Armature* a = armature.Get())
        a->gameObject().SetActive(false);
}

// With Mk at 2 the clip is "attaque_MK2_01", so Mk must be set before this is called.
void DesoldererAnimation::PlayIdle() {
    PlayAnimation(ANIM_BASE + std::to_string(Mk) + ANIM_IDLE_WITH_WEAPON, -1);
}

// The return to idle is registered before the strike starts, so its completion cannot be missed.
void DesoldererAnimation::ShowAttack() {
    PlayIdleWhenDone();
    PlayAnimation(ANIM_BASE + std::to_string(Mk) + ANIM_ATTACK, 1);
}

void DesoldererAnimation::PlayIdleWhenDone() {
    engine::Armature* a = armature.Get();
    if (a == nullptr)
        return;
    // A listener stays registered after it fires, and 0 stands for none. Without this removal each
    // strike would add one more, and only the latest could still be taken off through the stored
    // id.
    if (onOneTimeAnimationCompletionCallback != 0)
        a->RemoveEventListener(onOneTimeAnimationCompletionCallback);
    onOneTimeAnimationCompletionCallback = a->AddEventListener(
        engine::ArmatureEvent::COMPLETE, [this](const engine::ArmatureEvent&) { PlayIdle(); });
}

void DesoldererAnimation::PlayAnimation(const std::string& animationName, int playTimes) {
    engine::AnimationConfig config;
    config.animation = animationName;
    config.playTimes = playTimes;
    config.timeScale = 1.0f;
    if (engine::Armature* a = armature.Get())
        a->Play(config);
}

engine::Armature* DesoldererAnimation::GetArmature() const {
    return armature.Get();
}

} // namespace game
