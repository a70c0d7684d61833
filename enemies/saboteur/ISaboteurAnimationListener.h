#pragma once
// What the saboteur's animation wrapper tells the saboteur.

namespace game {

class ISaboteurAnimationListener {
public:
    virtual ~ISaboteurAnimationListener() = default;
    /// The hit animation has played.
    virtual void OnHitAnimationDone() = 0;
    /// The escape may start (after the defeat's or the level end's animations).
    virtual void OnReadyToEscape() = 0;
};

} // namespace game
