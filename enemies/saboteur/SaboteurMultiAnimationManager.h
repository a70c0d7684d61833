#pragma once
// Moves a saboteur's armature on to its next extension (the Mk4's armour plates, the Mk5's last
// stand), up to MaxExtensions.
//
// Expects: on the saboteur's object, beside its SaboteurAnimation.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class SaboteurAnimation;

class SaboteurMultiAnimationManager : public engine::Component {
public:
    static constexpr const char* TAG = "SaboteurMultiAnimationManager";

    int Version = 1;
    int Extension = 1;
    int MaxExtensions = 1;

    void OnCreate() override;
    /// The next extension's armature; past MaxExtensions nothing changes.
    void PlayNext();
    /// Back to the first extension (a new life from the pool).
    void Reset();

private:
    engine::Handle<SaboteurAnimation> saboteurAnimation;
    int firstExtension = 1;
};

} // namespace game
