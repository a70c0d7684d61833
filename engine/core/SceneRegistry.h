#pragma once
// Maps each scene name to the C++ builder that creates its objects and the values set in them.
// Process-wide: builders are code, they hold no state.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneRegistry& Instance();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;
    const Builder* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Builder> builders_;
};

} // namespace engine
