#pragma once
// An interface image: a sprite (SVG or PNG resource path) stretched over its RectTransform, tinted
// by its colour; without a sprite it fills the rectangle with the colour. A filled image shows only
// `fillAmount` of itself, cut horizontally or vertically (gauges). With an alpha hit threshold, a
// press on a part of the sprite more transparent than the threshold passes through to what lies below.

#include "engine/render/RenderContext.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    /// Resource path of the sprite; empty for a plain colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string path) { sprite_ = std::move(path); }
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// 0 fills from the left (horizontal) or the bottom (vertical), 1 from the right or the top.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    /// Part shown by a filled image, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : amount > 1.0f ? 1.0f : amount; }

    /// Sprite alpha (0 to 1) a press must reach to be caught; 0, the default, catches presses on the
    /// whole rectangle. Outside the drawn sprite (its preserved aspect, its unfilled part) is alpha 0.
    float alphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitThreshold_ = threshold; }

    void DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal,
                     const Rect& rect) override;
    bool IsRaycastLocationValid(Vec2 localPoint, const Rect& rect) const override;

private:
    /// The part of `rect` the sprite covers (its preserved aspect, its filled part) and the part of
    /// the sprite shown there; false when nothing is drawn.
    bool DrawnArea(Rect rect, std::optional<Vec2> naturalSize, Rect& area, UvRect& uv) const;

    std::string sprite_;
    bool preserveAspect_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    float alphaHitThreshold_ = 0.0f;
};

} // namespace engine
