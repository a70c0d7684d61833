#pragma once
// The three moments of a horlobomb body's explosion, told to the horlobomb.

namespace game {

class IHorlobombBodyListener {
public:
    virtual ~IHorlobombBodyListener() = default;
    /// The blast starts.
    virtual void OnExploding() = 0;
    /// The blast's reach is over (the effect's first trigger).
    virtual void OnExplosionHitFinished() = 0;
    /// The explosion effect has ended.
    virtual void OnExplosionFinished() = 0;
};

} // namespace game
