/*
 * Numbers drawables from a rising counter as they are constructed; registry_ decides whether
 * showing must add or hiding must remove.
 */
#include "engine/render/Drawable.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
uint64_t g_nextSequence = 1;
}

Drawable::Drawable() : sequence_(g_nextSequence++) {}

Drawable::~Drawable() {
    HideDrawable();
}

void Drawable::ShowDrawable() {
    if (registry_ == nullptr)
        RenderRegistry::Current().Add(*this);
}

void Drawable::HideDrawable() {
    if (registry_ != nullptr)
        registry_->Remove(*this);
}

} // namespace engine
