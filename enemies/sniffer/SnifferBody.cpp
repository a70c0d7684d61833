/*
 * Moves a sniffer along its spline, then lets physics drop it until it hits something solid. The
 * state runs from CREATED through TRAVELING, READY_TO_FLIP and CRASHING to CRASHED, with KILLED as
 * the way out by ShowDeath. During the flight the rigidbody is kinematic and the collider a
 * trigger; for the fall they become dynamic and solid. Init chooses the path and must come before
 * OnEnable, which resets the physics and starts the movement. Each stage is passed on to the
 * listener, which handles sprites, sounds and reports.
 */
#include "enemies/sniffer/SnifferBody.h"

#include "enemies/managers/SplineMoveManager.h"
#include "enemies/sniffer/ISnifferBodyListener.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/LogManager.h"

#include <cmath>

namespace game {

void SnifferBody::OnCreate() {
    splineMoveManager = GetComponent<SplineMoveManager>();
    snifferRigidbody = GetComponent<engine::Rigidbody2D>();
    collider = GetComponent<engine::BoxCollider2D>();
}

void SnifferBody::Init(const std::string& spawnPointName,
                       std::shared_ptr<const SnifferConfiguration> snifferConfiguration,
                       std::shared_ptr<const SnifferMkConfiguration> snifferMkConfiguration, Position from,
                       ISnifferBodyListener* bodyListener) {
    state = State::CREATED;
    configuration = std::move(snifferConfiguration);
    mkConfiguration = std::move(snifferMkConfiguration);
    origin = from;
    listener = bodyListener;
    hasPath = false;
    // A missing configuration is treated like a missing entry: the error is logged and hasPath
    // stays false, so OnEnable still resets the body but starts no movement.
    const EnemyPathConfiguration* entry = configuration ? configuration->FindPath(spawnPointName) : nullptr;
    if (entry == nullptr) {
        LogManager::Instance().LogError("SnifferBody",
                                        "No \"paths\" entry for spawn point \"" + spawnPointName + "\"");
        return;
    }
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    if (SplineMoveManager* move = splineMoveManager.Get()) {
        move->Init(camera != nullptr ? &camera->transform() : nullptr, PATHS_FOLDER + entry->Path);
        hasPath = true;
    }
}

// Brings the body back to its flight setup: kinematic, so that gravity does not pull it off the
// path, and a trigger, so that contacts are reported without pushing it. Leftover speed and
// rotation from a fall are cleared too.
void SnifferBody::ResetPhysics() {
    // A sniffer killed while falling left its body dynamic and its collider solid.
    if (engine::Rigidbody2D* body = snifferRigidbody.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(false);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    if (engine::BoxCollider2D* box = collider.Get()) {
        box->SetIsTrigger(true);
        box->SetEnabled(true);
    }
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void SnifferBody::OnEnable() {
    if (!mkConfiguration)
        return;
    ResetPhysics();
    // Zero means not noted yet. The size is kept from the first life because ShowExplosion sets
    // the scale to 1, and a later life would otherwise start at that size.
    if (initialScale == 0.0f)
        initialScale = transform().localScale().x;
    transform().SetLocalScale({initialScale, initialScale, initialScale});
    // Must follow the scale reset, which makes y positive again and would undo the mirroring.
    SetOrientation();
    if (SplineMoveManager* move = splineMoveManager.Get(); move != nullptr && hasPath)
        move->StartMoving(static_cast<float>(mkConfiguration->Speed.Path), 0, false, -1, false,
                          [this] { OnTravelingComplete(); });
    state = State::TRAVELING;
}

// A sniffer from the right is mirrored on y. Taking the absolute value first makes repeated calls
// harmless: with RIGHT, 0.8 becomes -0.8 and a second call leaves it at -0.8.
void SnifferBody::SetOrientation() {
    engine::Vec3 scale = transform().localScale();
    const float k = origin == Position::RIGHT ? -1.0f : 1.0f;
    scale.y = std::fabs(scale.y) * k;
    transform().SetLocalScale(scale);
}

void SnifferBody::OnTravelingComplete() {
    engine::Rigidbody2D* body = snifferRigidbody.Get();
    // A body that is already dynamic is falling, so a second completion must not start the fall
    // again.
    if (!IsAlive() || body == nullptr || body->bodyType() == engine::RigidbodyType2D::Dynamic)
        return;
    // The collider stays off while the body turns dynamic; OnReadyToFlip switches it on again once
    // it is solid.
    if (engine::BoxCollider2D* box = collider.Get())
        box->SetEnabled(false);
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(mkConfiguration ? static_cast<float>(mkConfiguration->Speed.FallGravity) : 1.0f);
    OnReadyToFlip();
}

void SnifferBody::OnReadyToFlip() {
    state = State::READY_TO_FLIP;
    if (listener != nullptr)
        listener->OnReadyToFlip();
    // Solid instead of trigger, so that the landing arrives in OnCollisionEnter. The listener has
    // already raised the sprites by now, and CRASHING comes last because only that state accepts a
    // landing.
    if (engine::BoxCollider2D* box = collider.Get()) {
        box->SetIsTrigger(false);
        box->SetEnabled(true);
    }
    state = State::CRASHING;
}

void SnifferBody::OnTriggerEnter(engine::Collider2D& other) {
    // Contacts of a body that is no longer alive are dropped, so they do not reach the enemy's
    // trigger handling.
    if (IsAlive() && listener != nullptr)
        listener->OnBodyCollision(other);
}

void SnifferBody::OnTriggerExit(engine::Collider2D& other) {
    if (IsAlive() && listener != nullptr)
        listener->OnBodyCollisionExit(other);
}

void SnifferBody::OnCollisionEnter(const engine::Collision2D& collision) {
    engine::Collider2D* other = collision.collider;
    // Only the first landing of a fall counts: the state leaves CRASHING below, and a sniffer
    // killed in mid-fall is KILLED and passes through here without exploding.
    if (state != State::CRASHING || other == nullptr || !other->enabled() ||
        !other->gameObject().activeInHierarchy())
        return;
    // Straightens the body, lowers it by CRASH_SINK and takes away the mirroring: a scale of (0.8,
    // -0.8, 0.8) becomes 0.8 on all axes.
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    const engine::Vec3 here = transform().position();
    transform().SetPosition({here.x, here.y - CRASH_SINK, here.z});
    const float x = transform().localScale().x;
    transform().SetLocalScale({x, x, x});
    // The listener gets the position of the object that was hit, not the sniffer's own, and is
    // told before the state turns to CRASHED.
    if (listener != nullptr)
        listener->OnCrashing(other->transform().position().xy());
    state = State::CRASHED;
    ShowExplosion();
}

void SnifferBody::ShowExplosion() {
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::Rigidbody2D* body = snifferRigidbody.Get()) {
        // A static body stays where it landed while the explosion plays; ResetPhysics makes it
        // kinematic again for the next life.
        body->SetFreezeRotation(true);
        body->SetBodyType(engine::RigidbodyType2D::Static);
    }
    if (SplineMoveManager* move = splineMoveManager.Get())
        move->StopAndClearEvents();
    if (listener != nullptr)
        listener->OnExplosion();
}

// Clearing the movement's events also drops the completion callback, so no fall begins after the
// kill. The rigidbody is left alone, so a sniffer killed in its fall stays dynamic until
// ResetPhysics.
void SnifferBody::ShowDeath() {
    state = State::KILLED;
    if (SplineMoveManager* move = splineMoveManager.Get())
        move->StopAndClearEvents();
}

void SnifferBody::ChangeSpeed(float speed) {
    if (SplineMoveManager* move = splineMoveManager.Get())
        move->ChangeSpeed(speed);
}

engine::BoxCollider2D* SnifferBody::Collider() const {
    return collider.Get();
}

engine::Rigidbody2D* SnifferBody::Rigidbody() const {
    return snifferRigidbody.Get();
}

SplineMoveManager* SnifferBody::MoveManager() const {
    return splineMoveManager.Get();
}

// Taps land on the body, which carries the collider; AbstractSniffer sets itself as TapReceiver in
// its OnCreate.
void SnifferBody::OnFingerTap() {
    if (TapReceiver != nullptr)
        TapReceiver->OnFingerTap();
}

} // namespace game
