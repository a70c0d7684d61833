/*
 * Keeps the extension counter and rebuilds the armature through SaboteurAnimation::Init when it
 * changes. The starting value is remembered on creation, so Reset can return to it.
 */
#include "enemies/saboteur/SaboteurMultiAnimationManager.h"

#include "enemies/saboteur/SaboteurAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

void SaboteurMultiAnimationManager::OnCreate() {
    saboteurAnimation = GetComponent<SaboteurAnimation>();
    firstExtension = Extension;
    SaboteurAnimation* animation = saboteurAnimation.Get();
    // The animation built itself on creation; only another version or extension rebuilds it.
    if (animation != nullptr &&
        (animation->Version != static_cast<float>(Version) || animation->Extension != Extension)) {
        // Both fields are written before Init, which builds the armature from them.
        animation->Version = static_cast<float>(Version);
        animation->Extension = Extension;
        animation->Init();
    }
}

void SaboteurMultiAnimationManager::PlayNext() {
    // Counts on even past the maximum: with a maximum of 4, a fifth extension leaves the armature
    // at 4, and Reset still sees a difference from 1.
    ++Extension;
    if (Extension > MaxExtensions)
        return;
    if (SaboteurAnimation* animation = saboteurAnimation.Get()) {
        animation->Extension = Extension;
        animation->Init();
    }
}

void SaboteurMultiAnimationManager::Reset() {
    // Nothing has moved since the start, so the rebuild is spared.
    if (Extension == firstExtension)
        return;
    Extension = firstExtension;
    if (SaboteurAnimation* animation = saboteurAnimation.Get()) {
        animation->Extension = Extension;
        animation->Init();
    }
}

} // namespace game
