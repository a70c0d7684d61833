#pragma once
// Object templates ("prefabs"): C++ builders registered under their resource path. Instantiate
// builds a fresh copy; its components get their creation hooks once the whole copy is built.

#include "engine/core/Vec3.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string path;
    /// Builds the copy's objects under `parent` (may be null) and returns the root.
    std::function<GameObject*(Transform* parent)> build;
};

class Templates {
public:
    static Templates& Instance();

    void Register(const std::string& path, std::function<GameObject*(Transform* parent)> build);
    const Template* Find(const std::string& path) const;
    bool Has(const std::string& path) const { return Find(path) != nullptr; }

private:
    std::map<std::string, Template> templates_;
};

/// A fresh copy of the template under `parent` (null: a root of the active scene).
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
/// The same, placed at a world position.
GameObject* Instantiate(const Template& tmpl, Vec3 position, Transform* parent = nullptr);

} // namespace engine
