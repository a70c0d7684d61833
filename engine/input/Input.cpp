/*
 * Answers static input queries from the current engine's input snapshot. The queries go through
 * snapshot(), which returns the InputSystem's snapshot or a shared empty one, so callers need no
 * test for a missing engine or system.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// The engine's InputSystem, looked up once per engine; engines without one keep looking (cheaply)
// in case it is added after the first read.
struct InputSystemLink {
    // Kept in the engine's local storage, so a pointer found for one engine is not used for
    // another.
    InputSystem* system = nullptr;
};

// Static, because snapshot() returns it by reference and that reference must outlive the call.
const InputSnapshot& Empty() {
    static const InputSnapshot empty;
    return empty;
}

} // namespace

const InputSnapshot& Input::snapshot() {
    // Tested first, so Current() is not called without an engine.
    if (!Engine::HasCurrent())
        return Empty();
    Engine& engine = Engine::Current();
    auto& link = engine.Local<InputSystemLink>();
    if (link.system == nullptr)
        link.system = engine.GetSystem<InputSystem>();
    return link.system != nullptr ? link.system->snapshot() : Empty();
}

bool Input::GetKeyDown(KeyCode key) {
    return snapshot().GetKeyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return snapshot().GetKey(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return snapshot().GetKeyUp(key);
}
bool Input::anyKeyDown() {
    return snapshot().anyKeyDown();
}
bool Input::anyKey() {
    return snapshot().anyKey();
}
bool Input::GetMouseButtonDown(int button) {
    return snapshot().GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    return snapshot().GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    return snapshot().GetMouseButtonUp(button);
}
Vec2 Input::mousePosition() {
    return snapshot().mousePosition();
}
int Input::touchCount() {
    return snapshot().touchCount();
}
Touch Input::GetTouch(int index) {
    return snapshot().GetTouch(index);
}
// Refers to the snapshot's own text; copy it if it is needed beyond this frame.
const std::string& Input::inputString() {
    return snapshot().inputString();
}

} // namespace engine
