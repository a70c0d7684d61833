/*
 * Builds a citizen's armature from assets named after its game object and plays dances on it by
 * name. The armature is held through a handle that is looked up at each play, so when the handle
 * is empty a play request does nothing.
 */
#include "level/celebration/CitizenAnimation.h"

#include "engine/anim/ArmatureFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

void CitizenAnimation::OnCreate() {
    const std::string name = gameObject().name();
    // An object named "Ann" loads "Citizens/Ann/Ann_ske" and "Citizens/Ann/Ann_tex", so the object
    // needs its final name before this runs.
    const std::string folder = "Citizens/" + name + "/" + name;
    engine::Armature* built = engine::ArmatureFactory::Instance().LoadAndBuildArmature(
        folder + "_ske", SKELETON_SCALE, folder + "_tex", name + "Armature", &transform(), TAG);
    if (built == nullptr)
        return; // the citizen stays invisible; the factory has said why
    armature_ = built;
    built->transform().SetLocalScale({Scale, Scale, Scale});
    built->transform().SetLocalPosition({0.0f, -2.0f, 0.0f});
    built->SetSortingOrder(SortingOrder);
}

void CitizenAnimation::StartDancing() {
    // The upper bound has to be exclusive: with three dances the index must be 0, 1 or 2.
    const int index = engine::Random::Instance().Range(0, static_cast<int>(animations_.size()));
    PlayAnimation(animations_[static_cast<size_t>(index)]);
}

engine::AnimationConfig CitizenAnimation::BuildPlayConfig(const std::string& name) const {
    engine::AnimationConfig config;
    config.animation = name;
    config.playTimes = -1;
    config.timeScale = 1.0f;
    return config;
}

void CitizenAnimation::PlayAnimation(const std::string& name) {
    if (engine::Armature* body = armature_.Get())
        body->Play(BuildPlayConfig(name));
}

} // namespace game
