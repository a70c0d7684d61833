/*
 * Swaps a map button's sprite between its own badge and a padlock; OnCreate must run before Show,
 * since it saves the badge and flip that Show(false) puts back.
 */
#include "frontend/map/TutorialButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void TutorialButton::OnCreate() {
    spriteRenderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = spriteRenderer_.Get()) {
        badgeSprite = renderer->sprite();
        badgeFlipX = renderer->flipX();
    }
}

void TutorialButton::Show(bool locked) {
    // Kept up to date even when there is no renderer to draw it.
    Locked = locked;
    engine::SpriteRenderer* renderer = spriteRenderer_.Get();
    if (renderer == nullptr)
        return;
    renderer->SetSprite(locked ? std::string(LOCK_SPRITE) : badgeSprite);
    renderer->SetFlipX(locked ? FlipLockSprite : badgeFlipX);
}

} // namespace game
