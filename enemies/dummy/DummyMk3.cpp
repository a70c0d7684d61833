/*
 * Gives the dummy its Mk3 death effect and chooses one tickle or two by the worker's height.
 */
#include "enemies/dummy/DummyMk3.h"

#include "enemies/dummy/DummyDeathFxMk3.h"
#include "enemies/targets/AbstractDummyTarget.h"

namespace game {

void DummyMk3::OnCreate() {
    // Skips DummyMk2's OnCreate, which would look for the Mk2 effect.
    AbstractDummy::OnCreate();
    if (engine::GameObject* object = DeathFxGameObject.Get())
        deathFx = object->GetComponent<DummyDeathFxMk3>();
}

void DummyMk3::StartTickling() {
    const AbstractDummyTarget* worker = Target.Get();
    // Without a worker the height is 0, which gives two tickles.
    const float above =
        worker != nullptr ? worker->transform().position().y - transform().position().y : 0.0f;
    if (above == 1.0f)
        StartRoutine(ShowTickleFx(0.0f, Midpoint(), 0.0f));
    else
        TickleTwice();
    NotifyTicklingStarted();
}

} // namespace game
