#pragma once
// The score counter of the heads-up display. A smooth change counts up over a second (or the
// given duration) from the last reached score; a change downwards jumps at once. The listener
// hears every shown value and the target once reached.
//
// Scene set-up: a Text on this object or a child.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class IMachineScoreViewListener;

class MachineScoreView : public engine::Component {
public:
    /// Seconds of a smooth count.
    static constexpr float DefaultScoreIncreaseDuration = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;

    void SetScore(int newScore, bool smoothly);
    void SetScore(int newScore, bool smoothly, float duration);
    /// Shows the value at once and tells the listener's OnScoreUpdated.
    void SetScore(int newScore);
    /// The target score.
    float GetScore() const { return static_cast<float>(targetScore); }
    /// May be null; not owned.
    void SetListener(IMachineScoreViewListener* newListener) { listener = newListener; }

    int shownScore() const { return score; }
    bool isCounting() const { return smoothlySetScore; }
    engine::Text* scoreText() const { return scoreText_.Get(); }

private:
    int previousScore = 0;
    int targetScore = 0;
    int score = 0;
    float timer = 0.0f;
    float scoreIncreaseDuration = DefaultScoreIncreaseDuration;
    bool smoothlySetScore = false;
    IMachineScoreViewListener* listener = nullptr;
    engine::Handle<engine::Text> scoreText_;
};

} // namespace game
