/*
 * Tracks one template's instances in two lists of handles, free and used. An instance enters
 * through AddInstanceToUse, moves to the free list on Drop and back on Take, and leaves through
 * Release or ReleaseAll, which also destroy it. Handles of destroyed objects are swept out of a
 * list when an instance is added to it, and the counts skip them meanwhile.
 */
#include "frame/assets/PrefabPool.h"

#include "engine/assets/Addressables.h"

#include <algorithm>

namespace game {

bool PrefabPool::IsAlive(const engine::Handle<engine::GameObject>& instance) {
    // An instance whose destruction is pending dies at the end of this frame: never hand it out.
    engine::GameObject* object = instance.Get();
    return object != nullptr && !object->IsDestroyPending();
}

void PrefabPool::Remove(Instances& list, const engine::GameObject* prefabInstance) {
    // Compares the object behind each handle, so a null prefabInstance would match the dead
    // handles; Drop and Release rule out null before calling.
    std::erase_if(list, [prefabInstance](const auto& h) { return h.Get() == prefabInstance; });
}

void PrefabPool::Prune(Instances& list) {
    // Only handles whose object is gone leave the list; one pending destruction stays for now,
    // though IsAlive already rejects it.
    std::erase_if(list, [](const auto& h) { return h.Get() == nullptr; });
}

int PrefabPool::CountAlive(const Instances& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), IsAlive));
}

engine::GameObject* PrefabPool::Take() {
    if (freePrefabInstancesPool_.empty())
        return nullptr;
    // Copied before pop_back, which destroys the element in the vector.
    engine::Handle<engine::GameObject> last = freePrefabInstancesPool_.back();
    freePrefabInstancesPool_.pop_back();
    if (!IsAlive(last))
        return nullptr;
    Prune(usedPrefabInstancesPool_);
    usedPrefabInstancesPool_.push_back(last);
    return last.Get();
}

void PrefabPool::Drop(engine::GameObject* prefabInstance) {
    // An instance already free is left alone: listed twice, it could be handed to two callers.
    if (prefabInstance == nullptr || IsFree(prefabInstance))
        return;
    Remove(usedPrefabInstancesPool_, prefabInstance);
    Prune(freePrefabInstancesPool_);
    freePrefabInstancesPool_.emplace_back(prefabInstance);
}

void PrefabPool::AddInstanceToUse(engine::GameObject* prefabInstance) {
    if (prefabInstance == nullptr)
        return;
    Prune(usedPrefabInstancesPool_);
    usedPrefabInstancesPool_.emplace_back(prefabInstance);
}

void PrefabPool::Release(engine::GameObject* prefabInstance) {
    if (prefabInstance == nullptr)
        return;
    // Both lists are searched, since the instance may be in use or free.
    Remove(usedPrefabInstancesPool_, prefabInstance);
    Remove(freePrefabInstancesPool_, prefabInstance);
    engine::Addressables::ReleaseInstance(prefabInstance);
}

void PrefabPool::ReleaseAll() {
    for (Instances* list : {&usedPrefabInstancesPool_, &freePrefabInstancesPool_})
        for (const auto& instance : *list)
            engine::Addressables::ReleaseInstance(instance.Get());
    usedPrefabInstancesPool_.clear();
    freePrefabInstancesPool_.clear();
}

int PrefabPool::Count() const {
    return CountAlive(usedPrefabInstancesPool_) + CountAlive(freePrefabInstancesPool_);
}

int PrefabPool::UsedCount() const {
    return CountAlive(usedPrefabInstancesPool_);
}

int PrefabPool::FreeCount() const {
    return CountAlive(freePrefabInstancesPool_);
}

bool PrefabPool::IsFree(const engine::GameObject* prefabInstance) const {
    return std::any_of(freePrefabInstancesPool_.begin(), freePrefabInstancesPool_.end(),
                       [prefabInstance](const auto& h) { return h.Get() == prefabInstance; });
}

} // namespace game
