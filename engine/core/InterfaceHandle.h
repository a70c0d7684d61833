#pragma once
// A listener held by its interface that knows when the object behind it has been destroyed: for
// effects and projectiles that can outlive the object they report to. A listener that is not a scene
// object (a plain test double) is held as given.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

template <class I> class InterfaceHandle {
public:
    InterfaceHandle() = default;
    InterfaceHandle(std::nullptr_t) {}
    InterfaceHandle(I* target) : target_(target), life_(dynamic_cast<Object*>(target)) {
        isObject_ = static_cast<bool>(life_);
    }

    /// The listener, or null when none was given or its object is destroyed.
    I* Get() const { return isObject_ && !life_ ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    I* target_ = nullptr;
    Handle<Object> life_;
    bool isObject_ = false;
};

} // namespace engine
