#pragma once
// Turns a held touch (or primary mouse button) into a drag: once it has been held more than 0.1 s
// of game time, listeners get the start and current pointer positions every frame; a release tells
// them the drag stopped. Touches over the interface are ignored.

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "frame/touch/IDragListener.h"

#include <vector>

namespace game {

class DragDetector : public engine::Component {
public:
    /// Seconds a press must last (strictly) before it drags.
    static constexpr float DRAG_MIN_DURATION = 0.1f;

    /// Listeners must be removed before they are destroyed.
    void AddListener(IDragListener* listener);
    void RemoveListener(IDragListener* listener);

    void OnUpdate() override;

    engine::Vec3 startTouchPosition() const { return startTouchPosition_; }
    bool enabledWhenTouchedDown() const { return enabledWhenTouchedDown_; }

private:
    bool IsListening(IDragListener* listener) const;
    const std::vector<IDragListener*>& Snapshot();

    std::vector<IDragListener*> listeners_;
    std::vector<IDragListener*> notifying_;
    engine::Vec3 startTouchPosition_;
    float touchStartTime_ = 0.0f;
    bool enabledWhenTouchedDown_ = false;
};

} // namespace game
