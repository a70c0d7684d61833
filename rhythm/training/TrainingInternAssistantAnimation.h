#pragma once
// The intern's body with a hovering entrance: Show brings it to the middle of the screen with the
// stick up, ready to tap, and keeps it floating gently. Otherwise it behaves as its base.

#include "rhythm/intern/InternAssistantAnimation.h"

#include <memory>

namespace engine {
class Sequence;
class Tween;
} // namespace engine

namespace game {

class TrainingInternAssistantAnimation : public InternAssistantAnimation {
public:
    static constexpr float SHOW_DURATION = 1.0f;
    static constexpr float SHOW_VIEWPORT_X = 0.5f;
    static constexpr float SHOW_VIEWPORT_Y = 0.55f;
    /// World units the hover sinks, and seconds each way.
    static constexpr float HOVER_DEPTH = 0.2f;
    static constexpr float HOVER_HALF_PERIOD = 2.0f;

    void Show(float bpm);

private:
    void StartHovering(float restY);

    std::shared_ptr<engine::Tween> entrance;
    std::shared_ptr<engine::Sequence> hover;
};

} // namespace game
