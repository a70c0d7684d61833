/*
 * Ties each object to a life record that can outlast it, and passes destruction requests on to the
 * current engine; with a null object or no engine they do nothing.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/PoolAllocator.h"

namespace engine {

Object::Object() : life_(std::allocate_shared<ObjectLife>(PoolAllocator<ObjectLife>{})) {
    life_->object = this;
}

Object::~Object() {
    // Derived destructors have already run by now, so handles still see the object during those.
    life_->object = nullptr;
}

void Destroy(Object* object) {
    if (object != nullptr && Engine::HasCurrent())
        Engine::Current().RequestDestroy(object, 0.0f);
}

void Destroy(Object* object, float delaySeconds) {
    if (object != nullptr && Engine::HasCurrent())
        Engine::Current().RequestDestroy(object, delaySeconds);
}

} // namespace engine
