#pragma once
// Shared by the physics tests: a fresh engine with a physics world (the shared test engine, stepped
// at the fixed step), objects placed by code, and a component that writes every contact event it
// receives into one shared log.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine::physics_test {

inline constexpr float kStep = 1.0f / 50.0f;

/// Logs "Receiver: enter Other", "exit", "collide" and "part" (collision exit).
class ContactRecorder : public Component {
public:
    explicit ContactRecorder(std::vector<std::string>* log) : log_(log) {}

    void OnTriggerEnter(Collider2D& other) override {
        Add("enter", other);
        if (onTriggerEnter)
            onTriggerEnter(other);
    }
    void OnTriggerExit(Collider2D& other) override { Add("exit", other); }
    void OnCollisionEnter(const Collision2D& collision) override {
        Add("collide", *collision.collider);
        collisions.push_back(collision);
        if (onCollisionEnter)
            onCollisionEnter(collision);
    }
    void OnCollisionExit(const Collision2D& collision) override {
        Add("part", *collision.collider);
        exits.push_back(collision);
    }

    std::function<void(Collider2D&)> onTriggerEnter;
    std::function<void(const Collision2D&)> onCollisionEnter;
    std::vector<Collision2D> collisions;
    std::vector<Collision2D> exits;

private:
    void Add(const char* what, Collider2D& other) {
        log_->push_back(gameObject().name() + ": " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>* log_;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { run.frameStep = kStep; }

    GameObject* Make(const std::string& name, Vec2 position, bool record = true) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({position.x, position.y, 0.0f});
        if (record)
            go->AddComponent<ContactRecorder>(&log);
        return go;
    }
    template <class C> C* Add(GameObject* go, bool trigger = false) {
        C* c = go->AddComponent<C>();
        c->SetIsTrigger(trigger);
        return c;
    }
    void Step(int steps = 1) { run.Tick(steps); }
    static void MoveTo(GameObject* go, Vec2 p) { go->transform().SetPosition({p.x, p.y, 0.0f}); }
    static Vec2 PositionOf(GameObject* go) { return go->transform().position().xy(); }
    /// The log so far, emptied.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    // The log outlives the engine: tearing the scene down still sends exits.
    std::vector<std::string> log;
    game::testing::TestEngine run{{.physics = true}};
    Engine& engine = *run;
    PhysicsWorld* world = run.physics;
};

} // namespace engine::physics_test
