#pragma once
// Draws one sprite (an SVG or PNG resource) centred on its object's transform, in world units.
// Drawing order: sorting layer, then sorting order, then sub-order (armature slots), then creation order.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"

#include <string>

namespace engine {

class SpriteRenderer : public Component, public Drawable {
public:
    /// Sorting layers, back to front: "Background", "Default", "Decor", "Characters", "Enemies",
    /// "Foreground", "UI". An unknown name is taken as "Default".
    static int SortingLayerIndex(const std::string& layerName);

    /// Resource path of the sprite ("Door/door_left"), resolved through Resources::ResolveSprite.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string path) { sprite_ = std::move(path); }
    /// Size in world units; a zero size takes the sprite's own size at 100 pixels per unit.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    /// Point of the sprite at the transform's position, (0.5, 0.5) is the centre.
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingSubOrder() const { return sortingSubOrder_; }
    void SetSortingSubOrder(int order) { sortingSubOrder_ = order; }

    /// The size drawn in world units before the transform's scale: size(), or the sprite's own size
    /// at 100 pixels per unit (needs the current engine's Renderer; zero without one or when missing).
    Vec2 drawnSize() const;
    /// World-space bounds of the drawn sprite (rotation and scale included).
    Rect bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    int drawLayer() const override { return SortingLayerIndex(sortingLayer_); }
    int drawOrder() const override { return sortingOrder_; }
    int drawSubOrder() const override { return sortingSubOrder_; }
    void Draw(RenderContext& context, const Camera* camera) override;

private:
    std::string sprite_;
    Vec2 size_;
    Vec2 pivot_{0.5f, 0.5f};
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    int sortingSubOrder_ = 0;
};

} // namespace engine
