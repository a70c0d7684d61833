#pragma once
// A loaded scene: it owns its game objects. The persistent scene holds the objects kept with
// DontDestroyOnLoad.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    /// Leaves a hole in the list, closed on the next read, so releasing N objects costs O(N).
    std::unique_ptr<GameObject> Release(GameObject* object);
    void CloseHoles() const;

    std::string name_;
    mutable std::vector<std::unique_ptr<GameObject>> objects_;
    mutable size_t holes_ = 0;
};

} // namespace engine
