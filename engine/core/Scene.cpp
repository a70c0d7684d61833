#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Objects are normally torn down by the engine first; break the links so none outlives another.
    for (auto& o : objects_) {
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
    }
    objects_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->transform().parent() == nullptr)
            roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->scene_ = this;
    objects_.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == objects_.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

} // namespace engine
