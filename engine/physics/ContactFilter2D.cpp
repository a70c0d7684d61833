/*
 * Tests a collider against the trigger setting first and the layer mask second.
 */
#include "engine/physics/ContactFilter2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

bool ContactFilter2D::Accepts(const Collider2D& collider) const {
    if (!useTriggers && collider.isTrigger())
        return false;
    if (useLayerMask) {
        int layer = collider.gameObject().layer();
        // The range check comes first because shifting by such a layer would be undefined.
        if (layer < 0 || layer > 31 || (static_cast<unsigned>(layerMask) & (1u << layer)) == 0)
            return false;
    }
    return true;
}

} // namespace engine
