/*
 * Holds an object's identity, its active state and its components, and offers typed lookups over
 * them. Lookups scan the component list and follow the Transform links up or down, so the
 * hierarchy lives in the transforms and not here. The object owns its components; the pointers
 * given out are borrowed. Private members are open to the engine, scene and transform classes,
 * which keep the scene, parent and active state in step.
 */
#pragma once
// A named object of a scene: tag, layer, active flag, a Transform and its components.

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    /// A new object in the active scene (or in the scene of `parent`), active, at the origin of its parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// The first active object with this name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);
    /// The first active object with this tag, or null.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer index, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The hook bits come from the static type T, so T has to be the concrete component class. The
    // arguments reach T's constructor before Attach has set its owner; code that needs the object
    // belongs in a later hook.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), Component::HooksOf<T>());
        return raw;
    }

    // Of several matches the one nearest the front of the list wins, and the active flag is not
    // consulted.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()))
                return t;
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()))
                found.push_back(t);
        return found;
    }

    /// Depth-first, this object first; inactive children are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    // The result is a separate vector, so adding components while looping over it does not disturb
    // the loop.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Starts with this object itself and, unlike the search in children, passes through inactive
    // objects too.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>())
                return c;
        return nullptr;
    }

    // This is the live list: attaching a component while iterating over it can invalidate the
    // iterators.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;

    // One vector is passed through the whole recursion, giving parent before children. With two
    // matches here, one in an active child and three in an inactive child, the result has three
    // entries by default and six with includeInactive.
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (T* t : GetComponents<T>())
            found.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, uint8_t hooks);
    void MoveToScene(Scene& target);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Transform transform_;
    Scene* scene_;
    size_t sceneIndex_ = 0; // place in the scene's object list
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ combined with the parent's own cached value;
    // RefreshActiveInHierarchy brings it up to date after either changes.
    bool activeInHierarchy_ = true;
    // Declared after transform_, so components are destroyed while the transform still exists.
    // Growth moves only the owning pointers, so component addresses stay valid.
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because the bodies need the complete GameObject; code that calls these three
// templates must include this header.
template <class T> T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}

} // namespace engine
