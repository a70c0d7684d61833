/*
 * Passes a component's requests on to the current engine, which must exist, as Engine::Current()
 * throws without one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

Component::~Component() {
    RoutineRunner::ForgetOwner(*this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Set before the engine is told, because the engine reads the new value to choose between
    // enabling and disabling.
    enabled_ = enabled;
    Engine::Current().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A component already marked for destruction is refused too, with the same warning.
    if (!gameObject_->activeInHierarchy() || destroyPending_) {
        Log::Warning("Routine", "routine not started: object " + gameObject_->name() + " is inactive");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(*this);
}

} // namespace engine
