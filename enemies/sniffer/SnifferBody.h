#pragma once
// A sniffer's moving body: it flies the sniffer's path, then falls under gravity until it hits
// something solid, where it crashes. It holds the sniffer's collider, so taps and trigger contacts
// arrive here and go on to the sniffer.
//
// Expects on its object: a SplineMove with a SplineMoveManager, a Rigidbody2D and a BoxCollider2D.
// Every life starts as a flight: the body not dynamic (no gravity, free rotation) and the collider
// an enabled trigger, whatever the last life left.

#include "enemies/records/sniffer/SnifferConfiguration.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "frame/touch/AbstractFingerTapTarget.h"
#include "rhythm/intern/Position.h"

#include <memory>
#include <string>

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
} // namespace engine

namespace game {

class ISnifferBodyListener;
class SplineMoveManager;

class SnifferBody : public AbstractFingerTapTarget {
public:
    static constexpr const char* PATHS_FOLDER = "Paths/Sniffer/";
    /// World units the body sinks at the impact, so the explosion sits on what it hit.
    static constexpr float CRASH_SINK = 1.0f;

    enum class State {
        CREATED = 0,
        TRAVELING = 1,
        UP_IMPULSE = 2,
        READY_TO_FLIP = 3,
        CRASHING = 4,
        CRASHED = 5,
        KILLED = 6
    };

    /// Told of taps on the body; the sniffer sets it.
    AbstractFingerTapTarget* TapReceiver = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnTriggerExit(engine::Collider2D& other) override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;

    /// The path entry is the first whose "spawnPoint" contains the spawn point's name; without one
    /// the body stays where it is (the level's load refuses such an order).
    void Init(const std::string& spawnPointName, std::shared_ptr<const SnifferConfiguration> configuration,
              std::shared_ptr<const SnifferMkConfiguration> mkConfiguration, Position origin,
              ISnifferBodyListener* listener);
    /// Mirrors the body vertically for a sniffer from the right.
    void SetOrientation();
    /// The last waypoint: the fall starts.
    void OnTravelingComplete();
    void OnReadyToFlip();
    void ShowExplosion();
    void ShowDeath();
    bool IsAlive() const { return state != State::CRASHED && state != State::KILLED; }
    bool HasCrashed() const { return state == State::CRASHED; }
    void ChangeSpeed(float speed);

    void OnFingerTap() override;

    State GetState() const { return state; }
    engine::BoxCollider2D* Collider() const;
    engine::Rigidbody2D* Rigidbody() const;
    SplineMoveManager* MoveManager() const;

private:
    void ResetPhysics();

    engine::Handle<SplineMoveManager> splineMoveManager;
    engine::Handle<engine::Rigidbody2D> snifferRigidbody;
    engine::Handle<engine::BoxCollider2D> collider;
    std::shared_ptr<const SnifferConfiguration> configuration;
    std::shared_ptr<const SnifferMkConfiguration> mkConfiguration;
    State state = State::CREATED;
    ISnifferBodyListener* listener = nullptr;
    float initialScale = 0.0f;
    Position origin = Position::LEFT;
    bool hasPath = false;
};

} // namespace game
