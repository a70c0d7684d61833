#pragma once
// The streak behind a knocked-back horlobomb: it appears turned along the push and fades out once
// the bomb slows to a stop.
//
// Expects: a SpriteRenderer on its object, hidden until the first push (ShowOnEnabled false).

#include "engine/core/Vec2.h"
#include "frame/fx/RendererLifecycleHandler.h"

#include <memory>

namespace engine {
class Tweener;
}

namespace game {

class HorlobombTrail : public RendererLifecycleHandler {
public:
    static constexpr float FADE_DURATION = 0.1f;
    /// Below this distance per physics step the bomb counts as stopping.
    static constexpr float STOPPING_DISTANCE = 0.03f;

    void OnCreate() override;
    void OnDisable() override;
    void OnFixedUpdate() override;

    /// Shows the trail turned from straight down to `direction`.
    void SetDirection(engine::Vec2 direction);
    bool IsVisible() const { return isVisible; }

private:
    std::shared_ptr<engine::Tweener> fadeTween;
    float previousSpeed = 0.0f;
    engine::Vec2 previousPosition{};
    bool isVisible = false;
};

} // namespace game
