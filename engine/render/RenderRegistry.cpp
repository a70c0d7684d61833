/*
 * Keeps non-owning pointers to drawables and cameras; each listed drawable stores its own slot, so
 * removal needs no search, while cameras are searched for and keep their order.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

#include <algorithm>

namespace engine {

RenderRegistry& RenderRegistry::Current() {
    return Engine::Current().Local<RenderRegistry>();
}

RenderRegistry::~RenderRegistry() {
    // Drawables that outlive the engine's locals must not reach back into a dead registry.
    for (Drawable* d : drawables_)
        d->registry_ = nullptr;
    for (Camera* c : cameras_)
        c->registry_ = nullptr;
}

void RenderRegistry::Add(Drawable& drawable) {
    // A drawable already held by this or another registry stays where it is.
    if (drawable.registry_ != nullptr)
        return;
    drawable.registry_ = this;
    drawable.registryIndex_ = drawables_.size();
    drawables_.push_back(&drawable);
}

void RenderRegistry::Remove(Drawable& drawable) {
    if (drawable.registry_ != this)
        return;
    size_t i = drawable.registryIndex_;
    Drawable* last = drawables_.back();
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], with C's index now 0.
    drawables_[i] = last;
    last->registryIndex_ = i;
    drawables_.pop_back();
    drawable.registry_ = nullptr;
}

void RenderRegistry::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void RenderRegistry::RemoveCamera(Camera& camera) {
    // Does nothing for a camera not listed.
    std::erase(cameras_, &camera);
}

} // namespace engine
