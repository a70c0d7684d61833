#include "enemies/zapper/ZapperAttackDetector.h"

#include "enemies/zapper/IZapperAttackDetectorListener.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace game {

void ZapperAttackDetector::OnTriggerEnter(engine::Collider2D& collision) {
    if (listener == nullptr || !collision.gameObject().CompareTag(SITE_TAG))
        return;
    // The contact point: the site's box point nearest to the detector.
    const engine::Rect box = collision.bounds();
    const engine::Vec3 here = transform().position();
    listener->OnShouldAttack(
        {std::clamp(here.x, box.x, box.x + box.width), std::clamp(here.y, box.y, box.y + box.height)});
}

} // namespace game
