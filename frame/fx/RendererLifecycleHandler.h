#pragma once
// Keeps a sprite renderer's sorting order and visibility tied to its object's activation: the first
// sorting order seen is given back at every enabling (a pooled object reused after code changed its
// order draws as it first did), and the renderer shows only while enabled and `ShowOnEnabled`.

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class RendererLifecycleHandler : public engine::Component {
public:
    /// Set in the scene or template; whether the renderer shows when the object is enabled.
    bool ShowOnEnabled = true;

    engine::SpriteRenderer* itemRenderer() const { return itemRenderer_; }
    int initialOrderInLayer() const { return initialOrderInLayer_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::SpriteRenderer* itemRenderer_ = nullptr;
    /// 0 until remembered: an order of 0 is remembered again at each enabling.
    int initialOrderInLayer_ = 0;
};

} // namespace game
