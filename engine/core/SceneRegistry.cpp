/*
 * Stores scene builders by name in one process-wide map, created on first use, for lookup when a
 * scene is requested or switched.
 */
#include "engine/core/SceneRegistry.h"

namespace engine {

SceneRegistry& SceneRegistry::Instance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder.
    builders_[name] = std::move(builder);
}

bool SceneRegistry::Has(const std::string& name) const {
    return builders_.count(name) != 0;
}

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) const {
    auto it = builders_.find(name);
    // Map elements do not move, so the pointer survives later registrations of other names.
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_)
        names.push_back(name);
    return names;
}

} // namespace engine
