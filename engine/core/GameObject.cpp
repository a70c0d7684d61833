/*
 * Keeps an object's place in its scene and in the transform tree consistent. Creation hands the
 * object to a scene that owns it, and searches walk the active scene before the persistent one. A
 * change of parent or of the active flag travels down through the children and is reported to the
 * engine. These paths read Engine::Current(), so an engine must exist first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : transform_(*this), scene_(scene) {
    name_ = std::move(name);
}

GameObject::~GameObject() {
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    Scene& scene = parent != nullptr && parent->gameObject().scene() != nullptr
                       ? *parent->gameObject().scene()
                       : engine.scenes().GetActiveScene();
    // The object joins its parent's scene before it is parented, so the scene check in
    // OnParentChanged finds nothing to move.
    GameObject* object = scene.Adopt(std::make_unique<GameObject>(std::move(name), &scene));
    if (parent != nullptr)
        object->transform_.SetParent(parent, false);
    return object;
}

namespace {
// Objects waiting for their deferred destroy are still in the lists, so they are skipped here
// explicitly.
template <class Pred> GameObject* FindFirst(Pred pred) {
    SceneManager& sm = Engine::Current().scenes();
    for (Scene* scene : {&sm.GetActiveScene(), &sm.PersistentScene()})
        for (const auto& o : scene->objects())
            if (o->activeInHierarchy() && !o->IsDestroyPending() && pred(*o))
                return o.get();
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindFirst([&](const GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    SceneManager& sm = Engine::Current().scenes();
    for (Scene* scene : {&sm.GetActiveScene(), &sm.PersistentScene()})
        for (const auto& o : scene->objects())
            if (o->activeInHierarchy() && !o->IsDestroyPending() && o->tag() == tag)
                found.push_back(o.get());
    return found;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // Stopping here also spares the subtree: if a parent is off, switching this object's own flag
    // leaves the result false, and the descendants already hold the right value.
    if (now == activeInHierarchy_)
        return;
    // Stored before the engine is told, so that hooks and the children below read the new state.
    activeInHierarchy_ = now;
    Engine::Current().OnActiveInHierarchyChanged(*this);
    // Copy: hooks may re-parent.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_.parent();
    // Detaching to no parent keeps the current scene.
    if (parent != nullptr && parent->gameObject().scene_ != scene_ && parent->gameObject().scene_ != nullptr)
        MoveToScene(*parent->gameObject().scene_);
    RefreshActiveInHierarchy();
}

void GameObject::MoveToScene(Scene& target) {
    if (scene_ != &target && scene_ != nullptr) {
        // Release gives up the old scene's ownership and Adopt takes it, so the object itself
        // stays at the same address.
        target.Adopt(scene_->Release(this));
        scene_ = &target;
    }
    for (Transform* child : transform_.children())
        child->gameObject().MoveToScene(target);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    Component& c = *component;
    c.gameObject_ = this;
    // Owner and list entry are set before the engine hears of the component, so a creation hook
    // can already reach its object and siblings.
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAttached(c, hooks);
}

} // namespace engine
