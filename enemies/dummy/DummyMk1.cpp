/*
 * Gives the shared dummy its Mk1 death effect and a single untilted tickle, started before the
 * tickling is announced.
 */
#include "enemies/dummy/DummyMk1.h"

#include "enemies/dummy/DummyDeathFxMk1.h"

namespace game {

void DummyMk1::OnCreate() {
    AbstractDummy::OnCreate();
    if (engine::GameObject* object = DeathFxGameObject.Get())
        deathFx = object->GetComponent<DummyDeathFxMk1>();
}

void DummyMk1::StartTickling() {
    StartRoutine(ShowTickleFx(0.0f, Midpoint(), 0.0f));
    NotifyTicklingStarted();
}

} // namespace game
