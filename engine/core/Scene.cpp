/*
 * Keeps a scene's game objects in one owning list, where each object stores the index of its slot.
 * Release empties a slot without moving the others, and readers compact the list before they walk
 * it, so list and hole count may change inside const methods. Creation order survives both.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Objects are normally torn down by the engine first; break the links so none outlives another.
    CloseHoles();
    for (auto& o : objects_) {
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
    }
    objects_.clear();
}

const std::vector<std::unique_ptr<GameObject>>& Scene::objects() const {
    CloseHoles();
    return objects_;
}

void Scene::CloseHoles() const {
    if (holes_ == 0)
        return;
    // With slots [A, null, C], C moves to slot 1, takes that index, and the list shrinks to two.
    size_t out = 0;
    for (auto& o : objects_) {
        if (o == nullptr)
            continue;
        o->sceneIndex_ = out;
        objects_[out++] = std::move(o);
    }
    objects_.resize(out);
    holes_ = 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    CloseHoles();
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->transform().parent() == nullptr)
            roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->scene_ = this;
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const size_t i = object->sceneIndex_;
    // An object held by another scene fails this identity check even when its index is in range.
    if (i >= objects_.size() || objects_[i].get() != object)
        return nullptr;
    ++holes_;
    return std::move(objects_[i]);
}

} // namespace engine
