#pragma once
// Anything a horlobomb blast can reach: the blast finds this interface on the object of every
// collider that enters its circle and tells it once per blast.

namespace game {

class IHorlobombTarget {
public:
    virtual ~IHorlobombTarget() = default;
    /// A blast reached this object.
    virtual void OnHorlobombExploded() = 0;
};

} // namespace game
