#pragma once
// Looks objects and components up in the running engine's active scene, by name or by type, active
// or not: for tests and benchmarks that drive the game's screens.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <string>

namespace game::testing {

class SceneObjects {
public:
    /// The first component of that type in the active scene.
    template <class T> static T* Find() {
        for (engine::GameObject* root :
             engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(true))
                return found;
        return nullptr;
    }

    /// The object itself or the first below it with that name.
    static engine::GameObject* FindIn(engine::GameObject& object, const std::string& name) {
        if (object.name() == name)
            return &object;
        for (engine::Transform* child : object.transform().children())
            if (engine::GameObject* found = FindIn(child->gameObject(), name))
                return found;
        return nullptr;
    }

    /// The first object of the active scene with that name.
    static engine::GameObject* FindObject(const std::string& name) {
        for (engine::GameObject* root :
             engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
            if (engine::GameObject* found = FindIn(*root, name))
                return found;
        return nullptr;
    }
};

} // namespace game::testing
