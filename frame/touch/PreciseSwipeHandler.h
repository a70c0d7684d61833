#pragma once
// Densifies a swipe into a cloud of screen points for hit tests: each reported position with its two
// neighbours one pixel to either side across the swipe, and the gap back to the previous position
// filled with such triples every half pixel.

#include "engine/core/Vec2.h"

#include <vector>

namespace game {

class IPreciseSwipeHandlerListener;

class PreciseSwipeHandler {
public:
    static constexpr const char* TAG = "PreciseSwipeHandler";

    explicit PreciseSwipeHandler(IPreciseSwipeHandlerListener* listener) : listener_(listener) {}

    /// A new swipe: forgets the previous positions.
    void HandleDetectedSwipeStart();
    void HandleDetectedSwipeMove(engine::Vec2 position, engine::Vec2 orientedVector);

    const std::vector<engine::Vec2>& swipePositions() const { return swipePositions_; }

private:
    IPreciseSwipeHandlerListener* listener_;
    std::vector<engine::Vec2> swipePositions_;
    /// Reused for every report.
    std::vector<engine::Vec2> points_;
};

} // namespace game
