#pragma once
// Told when the Mk5's win animation has played: the lightning may strike.

namespace game {

class ISaboteurMk5AnimationListener {
public:
    virtual ~ISaboteurMk5AnimationListener() = default;
    virtual void OnReadyToShowFinalVictory() = 0;
};

} // namespace game
