#pragma once
// Something the renderer draws: sprites, interface canvases, whatever another engine folder adds.
// World drawables are drawn by every camera (or by the one camera they name), back to front by
// sorting layer, sorting order, sub-order and creation; overlay drawables are drawn after all the
// cameras, over the whole screen, in the same order.
//
// A drawable is shown while it is registered: components call ShowDrawable from OnEnable and
// HideDrawable from OnDisable.

#include <cstddef>
#include <cstdint>

namespace engine {

class Camera;
class RenderContext;
class RenderRegistry;

enum class DrawSpace { World, Overlay };

class Drawable {
public:
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    virtual DrawSpace drawSpace() const { return DrawSpace::World; }
    /// The only camera that shows this world drawable, or null for every camera.
    virtual const Camera* drawCamera() const { return nullptr; }
    /// Index of the sorting layer (SpriteRenderer::SortingLayerIndex).
    virtual int drawLayer() const = 0;
    virtual int drawOrder() const = 0;
    virtual int drawSubOrder() const { return 0; }
    /// Draws into the context; `camera` is the camera drawing, null for overlay drawables.
    virtual void Draw(RenderContext& context, const Camera* camera) = 0;

    /// Creation rank: later drawables are drawn over earlier ones when everything else is equal.
    uint64_t drawSequence() const { return sequence_; }
    bool isDrawableShown() const { return registry_ != nullptr; }

    /// Back-to-front order of two drawables with the given keys.
    struct SortKey {
        int layer = 0;
        int order = 0;
        int subOrder = 0;
        uint64_t sequence = 0;
        bool operator<(const SortKey& o) const {
            if (layer != o.layer)
                return layer < o.layer;
            if (order != o.order)
                return order < o.order;
            if (subOrder != o.subOrder)
                return subOrder < o.subOrder;
            return sequence < o.sequence;
        }
    };
    SortKey sortKey() const { return {drawLayer(), drawOrder(), drawSubOrder(), sequence_}; }

protected:
    Drawable();
    /// Registers with the current engine's render registry (nothing when already shown).
    void ShowDrawable();
    void HideDrawable();

private:
    friend class RenderRegistry;
    uint64_t sequence_;
    RenderRegistry* registry_ = nullptr;
    size_t registryIndex_ = 0;
};

} // namespace engine
