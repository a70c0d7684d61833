#pragma once
// A worker's body: the "WorkerArmature" skeleton built as a child of the worker when the component
// is created, and the named animations the worker's states show. Worker 1 is drawn mirrored.
//
// Standing animations (idle, work, bother, stun, dance) stay current; the cheer and the EMP impulse
// play once over them and then give the standing animation back. Each completion reaction answers
// only the completion of the animation that set it up.

#include "engine/anim/AnimationConfig.h"
#include "engine/anim/Armature.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace game {

class WorkerAnimation : public engine::Component {
public:
    static constexpr const char* TAG = "WorkerAnimation";
    static constexpr const char* SKELETON_DATA = "worker_animation/worker_ske";
    static constexpr const char* TEXTURE_ATLAS = "worker_animation/worker_tex";
    /// 100 skeleton pixels to one world unit.
    static constexpr float SKELETON_SCALE = 0.01f;
    static constexpr const char* ARMATURE_NAME = "WorkerArmature";
    static constexpr int SORTING_ORDER = 1100;
    static constexpr float ARMATURE_Z = 1.0f;

    static constexpr const char* ANIM_IDLE = "idle";
    /// Followed by the worker number.
    static constexpr const char* ANIM_WORK = "work_0";
    static constexpr const char* ANIM_BOTHERED = "bother";
    /// Followed by 2 or 3.
    static constexpr const char* ANIM_EMP = "EMP_0";
    static constexpr const char* ANIM_HAPPY = "happy";
    static constexpr const char* ANIM_DIZZY = "stun";
    /// Followed by 1 to 8.
    static constexpr const char* ANIM_DANCE = "dance_0";
    static constexpr int DANCE_COUNT = 8;

    /// Scale of the armature on all axes (set by the template).
    float ScaleFactor = 1.0f;

    /// Takes the worker's number (1 or 2); worker 1 is mirrored. Shows nothing by itself.
    void Init(int number);
    void ShowIdle();
    void ShowWorking();
    void ShowBothered();
    void ShowDizzy();
    /// A random dance, played once; another follows when it completes.
    void ShowDance();
    /// The cheer, once, then the standing animation again (a new dance when dancing).
    void ShowHappiness();
    /// One of the two impulses, once, then a new dance when dancing, else work.
    void ShowEmpImpulse();
    /// -1 plays the animation's own count.
    void PlayAnimation(const std::string& name, int playTimes);
    engine::AnimationConfig BuildPlayConfig(const std::string& name, int playTimes) const;

    /// Null when the armature could not be built.
    engine::Armature* GetArmature() const { return armature.Get(); }
    const std::string& currentInfiniteAnimation() const { return currentInfiniteAnimation_; }
    int workerNumber() const { return workerNumber_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetInfiniteAnimation(const std::string& name);
    bool IsDanceCurrent() const;
    /// Arms a one-shot reaction to the completion of `animationName` only.
    void OnCompleteOf(const std::string& animationName, void (WorkerAnimation::*reaction)());
    void ClearCompletionReaction();
    void AfterDanceCompleted();
    void AfterHappinessCompleted();
    void AfterEmpImpulseCompleted();

    engine::Handle<engine::Armature> armature;
    int workerNumber_ = 1;
    std::string currentInfiniteAnimation_;
    engine::Armature::ListenerId completionListener = 0;
    std::string pendingCompletionAnimation;
    void (WorkerAnimation::*pendingReaction)() = nullptr;
};

} // namespace game
