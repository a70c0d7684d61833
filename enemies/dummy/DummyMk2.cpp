/*
 * Gives the shared dummy its Mk2 death effect and the paired tickles, started before the tickling
 * is announced.
 */
#include "enemies/dummy/DummyMk2.h"

#include "enemies/dummy/DummyDeathFxMk2.h"

namespace game {

void DummyMk2::OnCreate() {
    AbstractDummy::OnCreate();
    if (engine::GameObject* object = DeathFxGameObject.Get())
        deathFx = object->GetComponent<DummyDeathFxMk2>();
}

void DummyMk2::StartTickling() {
    TickleTwice();
    NotifyTicklingStarted();
}

} // namespace game
