#pragma once
// Which colliders an overlap query keeps. A default filter keeps every collider, triggers included.

namespace engine {

class Collider2D;

struct ContactFilter2D {
    /// Keep trigger colliders.
    bool useTriggers = true;
    /// Keep only colliders whose layer is in `layerMask`.
    bool useLayerMask = false;
    int layerMask = ~0;

    static ContactFilter2D NoFilter() { return {}; }
    ContactFilter2D& SetLayerMask(int mask) {
        layerMask = mask;
        useLayerMask = true;
        return *this;
    }
    void ClearLayerMask() {
        layerMask = ~0;
        useLayerMask = false;
    }
    /// True when the filter keeps this collider.
    bool Accepts(const Collider2D& collider) const;
};

} // namespace engine
