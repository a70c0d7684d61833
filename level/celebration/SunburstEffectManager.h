#pragma once
// The turning sunburst behind a won level's tower: when enabled it shows its sprite, fades it in,
// turns it for ever and breathes its scale between RegularScale and MaxScale.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"

#include <string>

namespace game {

class SunburstEffectManager : public engine::Component {
public:
    float FadeInDuration = 1.0f;
    engine::Ease FadeInEase = engine::Ease::OutCubic;
    float RegularScale = 1.1f;
    float MaxScale = 1.2f;
    /// Degrees per second.
    float RotationSpeed = 20.0f;
    engine::Ease ScaleUpEase = engine::Ease::InQuart;
    engine::Ease ScaleDownEase = engine::Ease::InQuart;
    /// The sprite's resource path.
    std::string sunburstAssetReference;

    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
};

} // namespace game
