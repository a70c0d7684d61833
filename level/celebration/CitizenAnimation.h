#pragma once
// A dancing citizen of the celebration: the armature named after its object, built from
// "Citizens/<name>/<name>_ske" and "_tex" when the component is created, two units below it.

#include "engine/anim/AnimationConfig.h"
#include "engine/anim/Armature.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace game {

class CitizenAnimation : public engine::Component {
public:
    static constexpr const char* TAG = "CitizenAnimation";
    static constexpr float SKELETON_SCALE = 0.01f;

    float Scale = 1.0f;
    int SortingOrder = 2010;

    void OnCreate() override;
    /// One of the dances, drawn uniformly, at its own play count.
    void StartDancing();
    void PlayAnimation(const std::string& name);
    engine::AnimationConfig BuildPlayConfig(const std::string& name) const;

    engine::Armature* armature() const { return armature_.Get(); }
    const std::vector<std::string>& animations() const { return animations_; }

private:
    std::vector<std::string> animations_{"danse01", "danse02", "danse03"};
    engine::Handle<engine::Armature> armature_;
};

} // namespace game
