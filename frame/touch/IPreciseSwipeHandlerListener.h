#pragma once
// Gets the dense points of a swipe in progress (screen pixels) and its unit direction.

#include "engine/core/Vec2.h"

#include <vector>

namespace game {

class IPreciseSwipeHandlerListener {
public:
    virtual ~IPreciseSwipeHandlerListener() = default;
    /// `positions` is valid during the call only.
    virtual void OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& positions,
                                          engine::Vec2 direction) = 0;
};

} // namespace game
