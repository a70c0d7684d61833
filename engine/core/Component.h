#pragma once
// Behaviour attached to a game object. The engine calls the hooks in its frame order:
// OnCreate when the component comes to life on an active object (after the scene or template that
// made it is fully built), OnEnable/OnDisable as it becomes live or not, OnStart once before its
// first OnUpdate, then OnFixedUpdate per fixed step, OnUpdate and OnLateUpdate per frame.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct RoutineEntry;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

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

    /// The per-frame hooks a component class overrides; the frame loop skips the others unread.
    /// HOOK_RUNS is the engine's own mark of a live, started component, kept beside the hook bits.
    enum Hook : uint8_t {
        HOOK_FIXED_UPDATE = 1,
        HOOK_UPDATE = 2,
        HOOK_LATE_UPDATE = 4,
        HOOK_ALL = 7,
        HOOK_RUNS = 8
    };
    template <class T> static constexpr uint8_t HooksOf();

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineRunner;

    GameObject* gameObject_ = nullptr;
    RoutineEntry* routines_ = nullptr; // first of this component's running routines
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;        // OnEnable ran and OnDisable has not
    size_t registryIndex_ = 0; // place in the engine's component list
};

namespace detail {
// A hook T does not override names Component's own; one it cannot name counts as overridden.
template <class T> constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::OnFixedUpdate; })
        return !std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
    return true;
}
template <class T> constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::OnUpdate; })
        return !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    return true;
}
template <class T> constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::OnLateUpdate; })
        return !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
    return true;
}
} // namespace detail

template <class T> constexpr uint8_t Component::HooksOf() {
    return static_cast<uint8_t>((detail::OverridesFixedUpdate<T>() ? HOOK_FIXED_UPDATE : 0) |
                                (detail::OverridesUpdate<T>() ? HOOK_UPDATE : 0) |
                                (detail::OverridesLateUpdate<T>() ? HOOK_LATE_UPDATE : 0));
}

} // namespace engine
