#include "enemies/zapper/ZapperReboundManager.h"

#include "enemies/zapper/IZapperReboundManagerListener.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "frame/cameras/ViewportUtils.h"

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

void ZapperReboundManager::OnTriggerEnter(engine::Collider2D& collision) {
    if (!collision.gameObject().CompareTag(SCREEN_BOUNDS_TAG))
        return;
    if (!isFirstMove && ViewportUtils::IsWorldPointOutOfScreen(transform().position()))
        return;
    isFirstMove = false;
    if (Listener != nullptr)
        Listener->OnScreenRebound(collision.gameObject());
}

} // namespace game
