#pragma once
// The ripple shown where the player tapped: it grows from 0.01 to 0.3 of its sprite's size while its
// colour fades to transparent over 0.7 s, then its object is destroyed. Every ripple is a fresh
// instance of the "TapWave" template, shown once.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class TapWave : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "TapWave";
    static constexpr float INITIAL_SCALE_VALUE = 0.01f;
    static constexpr float TARGET_SCALE_VALUE = 0.3f;
    /// Seconds of game time.
    static constexpr float DURATION = 0.7f;

    /// Places the ripple under a screen position (pixels) and plays it.
    void Show(engine::Vec2 currentPosition);
    /// The ripple's colour: it starts from it and fades to the same colour with alpha 0.
    void SetColor(engine::Color color);

    engine::Color initialColor() const { return initialColor_; }
    engine::Color targetColor() const { return targetColor_; }

    void OnCreate() override;

private:
    engine::SpriteRenderer* Renderer();
    void OnColorTweenComplete();

    engine::Vec3 initialScale_{INITIAL_SCALE_VALUE, INITIAL_SCALE_VALUE, INITIAL_SCALE_VALUE};
    engine::Vec3 targetScale_{TARGET_SCALE_VALUE, TARGET_SCALE_VALUE, TARGET_SCALE_VALUE};
    engine::SpriteRenderer* spriteRenderer_ = nullptr;
    /// Fully transparent black means "not set": the renderer's own colour is taken at creation.
    engine::Color initialColor_ = engine::Color::Clear();
    engine::Color targetColor_ = engine::Color::Clear();
};

} // namespace game
