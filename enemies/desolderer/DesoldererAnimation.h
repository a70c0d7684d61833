#pragma once
// A desolderer's body as a skeletal animation: the version's idle with its weapon, and the strike,
// after which it goes back to idle. Every life starts turned by exactly RotationAngle from the
// body's own rotation.

#include "engine/anim/Armature.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace game {

class DesoldererAnimation : public engine::Component {
public:
    static constexpr const char* ANIM_BASE = "attaque_MK";
    static constexpr const char* ANIM_SHOW_WEAPON = "_00";
    static constexpr const char* ANIM_IDLE_WITH_WEAPON = "_01";
    static constexpr const char* ANIM_ATTACK = "_02";
    static constexpr const char* ANIM_HIDE_WEAPON = "_03";
    static constexpr const char* SKELETON_DATA = "Desolderer/Desolderer_ske";
    static constexpr const char* TEXTURE_ATLAS = "Desolderer/Desolderer_tex";
    static constexpr const char* ARMATURE_NAME = "DesoldererArmature";
    static constexpr float SKELETON_SCALE = 0.01f;

    float Scale = 1.0f;
    int Mk = 1;
    int SortingOrder = 2040;
    /// Degrees about z the body is turned by at each life's start.
    float RotationAngle = 0.0f;

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayIdle();
    void ShowAttack();
    void PlayIdleWhenDone();
    void PlayAnimation(const std::string& animationName, int playTimes);

    engine::Armature* GetArmature() const;

private:
    engine::Handle<engine::Armature> armature;
    engine::Armature::ListenerId onOneTimeAnimationCompletionCallback = 0;
    float templateRotation = 0.0f;
};

} // namespace game
