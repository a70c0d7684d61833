#pragma once
// Told when a watched object turns (DirectionChangeDetector).

#include "frame/records/HorizontalDirection.h"
#include "frame/records/VerticalDirection.h"

namespace game {

class IDirectionChangeListener {
public:
    virtual ~IDirectionChangeListener() = default;
    virtual void OnHorizontalDirectionChanged(HorizontalDirection direction) = 0;
    virtual void OnVerticalDirectionChanged(VerticalDirection direction) = 0;
};

} // namespace game
