#pragma once
// The bars of a gauge drawn in an interface: a background and the deleted, delta and won bars
// stretched over the gauge's rectangle and growing from its left edge, linked to the view that
// drives them. The view sets their colours when it is initialised.

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

class AbstractGaugeView;

class GaugeBars {
public:
    /// The four bars under `gaugeRect`, in drawing order; only the won bar may have a sprite (null:
    /// a plain colour), the others are plain colours.
    static void Build(AbstractGaugeView& gauge, engine::RectTransform& gaugeRect, const char* wonSprite);
};

} // namespace game
