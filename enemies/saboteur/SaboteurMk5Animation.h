#pragma once
// The Mk5's animation: it cries in its last-stand suit, and has a win dance that calls the
// lightning down when it ends.

#include "enemies/saboteur/SaboteurAnimation.h"

namespace game {

class ISaboteurMk5AnimationListener;

class SaboteurMk5Animation : public SaboteurAnimation {
public:
    static constexpr const char* ANIM_WIN = "win_01";

    ISaboteurMk5AnimationListener* Mk5Listener = nullptr;

    void OnHitNakedAnimationDone() override;
    void PlayMk5WonAnimation();
};

} // namespace game
