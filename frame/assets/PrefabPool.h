#pragma once
// The instances of one template: those dropped (deactivated, waiting to be handed out again, the most
// recent last) and those handed out. Instances are held by handle: one destroyed meanwhile (with the
// scene it lived in, say) is never handed out again and no longer counts.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

namespace game {

class PrefabPool {
public:
    /// The most recently dropped instance, now counted as used; null when the free list is empty or
    /// that instance no longer exists (it then leaves the pool and a new one must be made).
    engine::GameObject* Take();
    /// Puts an instance back in the free list (once, however often it is dropped).
    void Drop(engine::GameObject* prefabInstance);
    void AddInstanceToUse(engine::GameObject* prefabInstance);
    /// Takes the instance out of the pool and destroys it.
    void Release(engine::GameObject* prefabInstance);
    /// Destroys every instance and empties both lists.
    void ReleaseAll();

    /// Instances that still exist, used and free.
    int Count() const;
    /// Instances that still exist and are handed out.
    int UsedCount() const;
    int FreeCount() const;
    bool IsFree(const engine::GameObject* prefabInstance) const;

private:
    using Instances = std::vector<engine::Handle<engine::GameObject>>;
    static bool IsAlive(const engine::Handle<engine::GameObject>& instance);
    static void Remove(Instances& list, const engine::GameObject* prefabInstance);
    static void Prune(Instances& list);
    static int CountAlive(const Instances& list);

    Instances freePrefabInstancesPool_;
    Instances usedPrefabInstancesPool_;
};

} // namespace game
