#pragma once
// Base of everything that lives in a scene (game objects and components): a name, and a shared
// life record that handles read to know whether their target still exists.

#include "engine/core/BlockPool.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string>

namespace engine {

class Object;

/// Shared between an object and every handle to it; `object` becomes null when the object is gone.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come from the shared BlockPool: a frame walks them by the thousand.
    static void* operator new(std::size_t size) {
        return BlockPool::Shared(BlockPool::Kind::Objects).Allocate(size);
    }
    static void operator delete(void* object, std::size_t size) noexcept {
        BlockPool::Shared(BlockPool::Kind::Objects).Free(object, size);
    }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* object, std::size_t /*size*/, std::align_val_t align) noexcept {
        ::operator delete(object, align);
    }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// True once Destroy was asked; the object stays usable until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    bool destroyPending_ = false;

private:
    std::shared_ptr<ObjectLife> life_;
};

/// Deferred destruction, at the end of the current frame (children go with their parent).
void Destroy(Object* object);
/// Deferred destruction after a delay in game seconds.
void Destroy(Object* object, float delaySeconds);

} // namespace engine
