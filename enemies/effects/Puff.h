#pragma once
// A puff of engine smoke: on its first frame it turns, grows, drifts and fades out at random
// rates, then destroys itself.

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Puff : public engine::Component {
public:
    float ScaleMultiplier = 5.0f;

    void OnCreate() override;
    void OnStart() override;
    /// Multiplies its scale by `scale` and keeps the drift.
    void Init(engine::Vec3 direction, float scale);

private:
    engine::Vec3 moveDirection{};
    engine::SpriteRenderer* sprite = nullptr;
};

} // namespace game
