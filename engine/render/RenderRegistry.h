#pragma once
// What the current engine draws: the shown drawables and the enabled cameras. One per engine
// (Engine::Local), so every test starts with an empty one.

#include <vector>

namespace engine {

class Camera;
class Drawable;

class RenderRegistry {
public:
    RenderRegistry() = default;
    ~RenderRegistry();
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

    /// The current engine's registry.
    static RenderRegistry& Current();

    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    /// Shown drawables, in no particular order.
    const std::vector<Drawable*>& drawables() const { return drawables_; }

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    /// Enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    std::vector<Drawable*> drawables_;
    std::vector<Camera*> cameras_;
};

} // namespace engine
