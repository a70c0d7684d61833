#pragma once
// A reference to a scene object that knows when its target has been destroyed. Pools and
// singletons that outlive scenes hold handles, never raw pointers.

#include "engine/core/Object.h"

#include <memory>

namespace engine {

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : life_(target ? target->Life() : nullptr) {}

    /// The target, or null once it is destroyed.
    T* Get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { life_.reset(); }
    /// Where the life record sits, for a loop that fetches it ahead of use; null for an empty handle.
    const void* LifeAddress() const { return life_.get(); }

private:
    std::shared_ptr<ObjectLife> life_;
};

} // namespace engine
