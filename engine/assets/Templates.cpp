/*
 * Keeps builders by path in one process-wide registry and runs them inside a ConstructionScope to
 * make copies.
 */
#include "engine/assets/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Templates& Templates::Instance() {
    static Templates instance;
    return instance;
}

// Registering a path again replaces its builder in place, so pointers from an earlier Find see the
// new one.
void Templates::Register(const std::string& path, std::function<GameObject*(Transform* parent)> build) {
    templates_[path] = Template{path, std::move(build)};
}

const Template* Templates::Find(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
    ConstructionScope scope;
    return tmpl.build(parent);
}

GameObject* Instantiate(const Template& tmpl, Vec3 position, Transform* parent) {
    ConstructionScope scope;
    GameObject* root = tmpl.build(parent);
    // The root is moved before the scope closes; a null root is handed back as it is.
    if (root != nullptr)
        root->transform().SetPosition(position);
    return root;
}

} // namespace engine
