/*
 * Looks up armatures, animations, bones and slots by name with linear scans. Names must match
 * exactly, the first of several equal ones wins, and a miss gives null or -1.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

const AnimationData* ArmatureData::FindAnimation(std::string_view animationName) const {
    // The result points into the vector, so it dangles once animations is reallocated.
    for (const AnimationData& a : animations)
        if (a.name == animationName)
            return &a;
    return nullptr;
}

int ArmatureData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName)
            return static_cast<int>(i);
    return -1;
}

int ArmatureData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName)
            return static_cast<int>(i);
    return -1;
}

const ArmatureData* SkeletonData::FindArmature(std::string_view armatureName) const {
    for (const ArmatureData& a : armatures)
        if (a.name == armatureName)
            return &a;
    return nullptr;
}

} // namespace engine
