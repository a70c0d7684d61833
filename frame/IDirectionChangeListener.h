#pragma once
// Told when a watched object turns (DirectionChangeDetector).

#include "frame/HorizontalDirection.h"
#include "frame/VerticalDirection.h"

namespace game {

class IDirectionChangeListener {
public:
    virtual ~IDirectionChangeListener() = default;
    virtual void OnHorizontalDirectionChanged(HorizontalDirection direction) = 0;
    virtual void OnVerticalDirectionChanged(VerticalDirection direction) = 0;
};

} // namespace game
