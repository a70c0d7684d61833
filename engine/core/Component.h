#pragma once
// Behaviour attached to a game object. The engine calls the hooks in its frame order:
// OnCreate when the component comes to life on an active object (after the scene or template that
// made it is fully built), OnEnable/OnDisable as it becomes live or not, OnStart once before its
// first OnUpdate, then OnFixedUpdate per fixed step, OnUpdate and OnLateUpdate per frame.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Runs the routine at once up to its first wait; it then goes on in the frame loop while the
    /// object is active, and ends with the component. Null handle when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this component, also from inside one of them (that one ends at its next wait).
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit(const Collision2D& /*collision*/) {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;        // OnEnable ran and OnDisable has not
    size_t registryIndex_ = 0; // place in the engine's component list
};

} // namespace engine
