/*
 * Plays a worker's skeleton animations and decides what follows when one ends. Idle, work, bother
 * and stun go through SetInfiniteAnimation, which also drops a waiting reaction; dances and
 * impulses arm a reaction with OnCompleteOf and then play once. The COMPLETE listener installed in
 * OnCreate compares the finished animation with that single pending slot and calls the reaction.
 * currentInfiniteAnimation_ remembers what to return to, so starting a cheer or an impulse leaves
 * it unchanged.
 */
#include "level/workers/WorkerAnimation.h"

#include "engine/anim/ArmatureFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <string>

namespace game {

void WorkerAnimation::OnCreate() {
    auto& factory = engine::ArmatureFactory::Instance();
    engine::Armature* built = factory.LoadAndBuildArmature(SKELETON_DATA, SKELETON_SCALE, TEXTURE_ATLAS,
                                                           ARMATURE_NAME, &transform(), TAG);
    if (built == nullptr)
        return; // the worker stays invisible
    armature = built;
    // Placed where the worker's parent stands, in front of it.
    engine::Transform* parent = transform().parent();
    const engine::Vec3 anchor = parent != nullptr ? parent->position() : transform().position();
    built->transform().SetPosition({anchor.x, anchor.y, ARMATURE_Z});
    built->transform().SetLocalScale({ScaleFactor, ScaleFactor, ScaleFactor});
    built->SetSortingOrder(SORTING_ORDER);
    completionListener = built->AddEventListener(engine::ArmatureEvent::COMPLETE, [this](const auto& event) {
        if (pendingReaction == nullptr || event.animationName != pendingCompletionAnimation)
            return;
        // The reaction is copied out and the slot emptied before the call, because a reaction such
        // as AfterDanceCompleted arms the slot again; clearing afterwards would wipe the new entry
        // and end the chain of dances.
        auto reaction = pendingReaction;
        ClearCompletionReaction();
        (this->*reaction)();
    });
}

void WorkerAnimation::OnDestroy() {
    // The listener captures this, so it has to go before the component does; an id of 0 means none
    // was registered.
    if (engine::Armature* body = armature.Get(); body != nullptr && completionListener != 0)
        body->RemoveEventListener(completionListener);
    completionListener = 0;
}

void WorkerAnimation::Init(int number) {
    workerNumber_ = number;
    // Without a built armature only the number is kept, so the mirroring needs OnCreate to have
    // run first.
    if (engine::Armature* body = armature.Get())
        body->SetFlipX(number == 1);
}

engine::AnimationConfig WorkerAnimation::BuildPlayConfig(const std::string& name, int playTimes) const {
    engine::AnimationConfig config;
    config.animation = name;
    config.playTimes = playTimes;
    config.timeScale = 1.0f;
    return config;
}

void WorkerAnimation::PlayAnimation(const std::string& name, int playTimes) {
    if (engine::Armature* body = armature.Get())
        body->Play(BuildPlayConfig(name, playTimes));
}

void WorkerAnimation::OnCompleteOf(const std::string& animationName, void (WorkerAnimation::*reaction)()) {
    pendingCompletionAnimation = animationName;
    pendingReaction = reaction;
}

void WorkerAnimation::ClearCompletionReaction() {
    pendingCompletionAnimation.clear();
    pendingReaction = nullptr;
}

void WorkerAnimation::SetInfiniteAnimation(const std::string& name) {
    ClearCompletionReaction();
    currentInfiniteAnimation_ = name;
    PlayAnimation(name, -1);
}

bool WorkerAnimation::IsDanceCurrent() const {
    // Matches on the prefix, so dance_01 to dance_08 all count.
    return currentInfiniteAnimation_.starts_with(ANIM_DANCE);
}

void WorkerAnimation::ShowIdle() {
    SetInfiniteAnimation(ANIM_IDLE);
}

void WorkerAnimation::ShowWorking() {
    SetInfiniteAnimation(ANIM_WORK + std::to_string(workerNumber_));
}

void WorkerAnimation::ShowBothered() {
    SetInfiniteAnimation(ANIM_BOTHERED);
}

void WorkerAnimation::ShowDizzy() {
    SetInfiniteAnimation(ANIM_DIZZY);
}

void WorkerAnimation::ShowDance() {
    const int dance = engine::Random::Instance().Range(1, DANCE_COUNT + 1);
    // Sets the name directly instead of through SetInfiniteAnimation, which would clear the
    // reaction and play with -1. A draw of 3 gives dance_03, played once.
    currentInfiniteAnimation_ = ANIM_DANCE + std::to_string(dance);
    OnCompleteOf(currentInfiniteAnimation_, &WorkerAnimation::AfterDanceCompleted);
    PlayAnimation(currentInfiniteAnimation_, 1);
}

void WorkerAnimation::AfterDanceCompleted() {
    ShowDance();
}

void WorkerAnimation::ShowHappiness() {
    // With no standing animation yet there is nothing to return to, so the cheer plays with no
    // reaction armed and an earlier one is dropped.
    if (!currentInfiniteAnimation_.empty()) {
        if (engine::Armature* body = armature.Get())
            body->Stop();
        OnCompleteOf(ANIM_HAPPY, &WorkerAnimation::AfterHappinessCompleted);
    } else {
        ClearCompletionReaction();
    }
    PlayAnimation(ANIM_HAPPY, 1);
}

void WorkerAnimation::AfterHappinessCompleted() {
    if (IsDanceCurrent())
        ShowDance();
    PlayAnimation(currentInfiniteAnimation_, -1);
}

void WorkerAnimation::ShowEmpImpulse() {
    const int impulse = engine::Random::Instance().Range(2, 4);
    const std::string name = ANIM_EMP + std::to_string(impulse);
    OnCompleteOf(name, &WorkerAnimation::AfterEmpImpulseCompleted);
    PlayAnimation(name, 1);
}

// Anything other than a dance, idle and stun included, gives way to work after the impulse.
void WorkerAnimation::AfterEmpImpulseCompleted() {
    if (IsDanceCurrent())
        ShowDance();
    else
        ShowWorking();
}

} // namespace game
