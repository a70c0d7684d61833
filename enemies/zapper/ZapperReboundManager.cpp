/*
 * Passes the tagged screen bounds that a capsule trigger meets to a listener, with one flag,
 * re-armed on every enable, that lets the first contact through even from off the screen.
 */
#include "enemies/zapper/ZapperReboundManager.h"

#include "enemies/zapper/IZapperReboundManagerListener.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "frame/cameras/ViewportUtils.h"

#include <array>

namespace game {

void ZapperReboundManager::OnEnable() {
    if (auto* capsule = GetComponent<engine::CapsuleCollider2D>())
        capsule->SetEnabled(true);
    isFirstMove = true;
}

void ZapperReboundManager::OnDisable() {
    if (auto* capsule = GetComponent<engine::CapsuleCollider2D>())
        capsule->SetEnabled(false);
}

// Asks physics for the present overlaps and leaves isFirstMove alone. It examines at most eight
// colliders of any tag, so `found` never gets more than eight.
int ZapperReboundManager::TouchedBounds(std::span<engine::GameObject*> found) const {
    const auto* capsule = GetComponent<engine::CapsuleCollider2D>();
    if (capsule == nullptr || !capsule->isActiveAndEnabled())
        return 0;
    std::array<engine::Collider2D*, 8> overlapping{};
    const int count = capsule->OverlapCollider(engine::ContactFilter2D::NoFilter(), overlapping);
    int kept = 0;
    for (int i = 0; i < count && static_cast<size_t>(kept) < found.size(); ++i)
        if (engine::Collider2D* c = overlapping[static_cast<size_t>(i)];
            c != nullptr && c->gameObject().CompareTag(SCREEN_BOUNDS_TAG))
            found[static_cast<size_t>(kept++)] = &c->gameObject();
    return kept;
}

void ZapperReboundManager::OnTriggerEnter(engine::Collider2D& collision) {
    if (!collision.gameObject().CompareTag(SCREEN_BOUNDS_TAG))
        return;
    // The test takes the object's own position, not the point of contact.
    if (!isFirstMove && ViewportUtils::IsWorldPointOutOfScreen(transform().position()))
        return;
    // Cleared before the call, so a listener that asks IsFirstMove() already reads false.
    isFirstMove = false;
    if (Listener != nullptr)
        Listener->OnScreenRebound(collision.gameObject());
}

} // namespace game
