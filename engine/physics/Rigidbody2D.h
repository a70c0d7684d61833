#pragma once
// Puts its object under physics. A dynamic body is moved by Box2D (gravity, forces, collisions)
// and written back to the transform after each step; code that moves the transform teleports it.
// Kinematic and static bodies follow their transform and are never pushed; a kinematic body also
// moves by its velocity. Angles are in degrees, angular velocities in degrees per second.

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Mass in kilograms, whatever the colliders' sizes (at least 0.0001).
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// A body that is not simulated has no contacts and is missed by queries; ending them sends exits.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// World position and rotation of the body.
    Vec2 position() const;
    float rotation() const;

    /// Dynamic bodies only: a force over the next step, or an impulse now.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// The body reaches `position` at the next physics step: a kinematic or static body moves there
    /// at the speed that takes (pushing dynamic bodies on its way), a dynamic one is placed there.
    void MovePosition(Vec2 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
    PhysicsWorld* world_ = nullptr;
    PhysicsWorld::Body* body_ = nullptr;
};

} // namespace engine
