/*
 * Keeps the body's settings and velocities in the component and passes them on to the physics
 * world or its Box2D body while attached. Each settings setter returns early on an unchanged
 * value, else stores it before notifying the world. Velocities are read from Box2D only while the
 * body is free, otherwise from the stored fields. Enabling attaches the component; disabling or
 * destroying it detaches it.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace engine {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
} // namespace

Rigidbody2D::~Rigidbody2D() {
    // Detaches without delivering events, unlike OnDisable, since the component is already being
    // destroyed.
    if (world_ != nullptr)
        world_->DetachRigidbody(*this, false);
}

void Rigidbody2D::SettingsChanged() {
    if (world_ != nullptr)
        world_->RigidbodyChanged(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_)
        return;
    bodyType_ = type;
    SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (scale == gravityScale_)
        return;
    gravityScale_ = scale;
    SettingsChanged();
}

void Rigidbody2D::SetMass(float mass) {
    // Clamped before the comparison, so SetMass(0) on a body already at 0.0001 changes nothing.
    mass = std::max(mass, 1e-4f);
    if (mass == mass_)
        return;
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_)
        return;
    freezeRotation_ = freeze;
    SettingsChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_)
        return;
    simulated_ = simulated;
    SettingsChanged();
}

Vec2 Rigidbody2D::velocity() const {
    if (bodyType_ == RigidbodyType2D::Static)
        return {};
    if (body_ != nullptr && body_->free) {
        b2Vec2 v = body_->body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    // Stored even when no free body takes it, so velocity() can still report it; a static body
    // reports zero but keeps the value.
    velocity_ = velocity;
    if (body_ != nullptr && body_->free)
        body_->body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    if (bodyType_ == RigidbodyType2D::Static)
        return 0.0f;
    if (body_ != nullptr && body_->free)
        return body_->body->GetAngularVelocity() * kRadToDeg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // Box2D works in radians: 90 degrees per second is passed as about 1.571.
    if (body_ != nullptr && body_->free)
        body_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
    if (body_ != nullptr) {
        b2Vec2 p = body_->body->GetPosition();
        return {p.x, p.y};
    }
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (body_ != nullptr)
        return body_->body->GetAngle() * kRadToDeg;
    return transform().eulerAngles().z;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // A force on a body that is not free is dropped, not saved; the `true` arguments below wake a
    // sleeping body.
    if (body_ == nullptr || !body_->free)
        return;
    if (mode == ForceMode2D::Impulse)
        body_->body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Without a body the transform moves at once and keeps its z. Otherwise the target waits in
    // the body, and a later call overwrites it.
    if (body_ == nullptr) {
        Vec3 p = transform().position();
        transform().SetPosition({position.x, position.y, p.z});
        return;
    }
    body_->hasMove = true;
    body_->moveTarget = position;
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance())
        world->AttachRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_ != nullptr)
        world_->DetachRigidbody(*this, true);
}

} // namespace engine
