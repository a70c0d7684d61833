/*
 * Lets a desolderer's body report attacks, collisions, blasts and taps without knowing the
 * desolderer's class. IsDamagedByTap works the other way round: the body asks and the listener
 * answers.
 */
#pragma once
// What a desolderer's body tells its desolderer.

namespace engine {
class Collider2D;
}

namespace game {

class IDesoldererBodyListener {
public:
    virtual ~IDesoldererBodyListener() = default;
    virtual void OnDesoldererAttack(float lostConstructionPointsPercentage,
                                    float lostSolidityPointsPercentage) = 0;
    virtual void OnBodyCollision(engine::Collider2D& collision) = 0;
    virtual void OnBodyCollisionExit(engine::Collider2D& collision) = 0;
    virtual void OnHorlobombExploded() = 0;
    virtual void OnFingerTap() = 0;
    virtual bool IsDamagedByTap() = 0;
};

} // namespace game
