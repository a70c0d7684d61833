#pragma once
// Keeps a sprite renderer's sorting order and visibility tied to its object's activation: the first
// sorting order seen, or the one its owner gave with SetOrderInLayer, is given back at every enabling
// (a pooled object reused after code changed its order draws as it should), and the renderer shows
// only while enabled and `ShowOnEnabled`.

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

    /// Makes `order` the sorting order given back at every enabling from now on, and draws at it at
    /// once. For an owner that draws each life at its own depth: it sets the order as it enables,
    /// whether this handler's own enabling comes before or after (a child's comes after its parent's).
    void SetOrderInLayer(int order);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::SpriteRenderer* itemRenderer_ = nullptr;
    /// 0 until remembered: an order of 0 is remembered again at each enabling.
    int initialOrderInLayer_ = 0;
};

} // namespace game
