#pragma once
// A narrative tutorial's replay button on the map: a world sprite with a collider on the layer
// "MapTutorialButton", showing the tutorial's badge, or a padlock sign while the tutorial has been
// neither started nor completed (the map then ignores its taps).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class SpriteRenderer;
}

namespace game {

class TutorialButton : public engine::Component {
public:
    static constexpr const char* LOCK_SPRITE = "UI_map_tuto-lock";

    /// Set in the scene: the padlock sign faces the other way (a button on the left of its level).
    bool FlipLockSprite = false;
    bool Locked = false;

    /// Takes the sprite renderer and its badge.
    void OnCreate() override;
    /// Locked: the padlock sign, mirrored with FlipLockSprite; unlocked: the badge again.
    void Show(bool locked);

    engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.Get(); }

private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer_;
    std::string badgeSprite;
    bool badgeFlipX = false;
};

} // namespace game
