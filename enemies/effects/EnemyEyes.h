#pragma once
// An enemy's blinking eyes: the renderer is the closed-eyes sprite drawn over open eyes; every 4 s
// it fades in, holds 0.15 s and fades out again.

#include "frame/fx/RendererLifecycleHandler.h"

#include <memory>

namespace engine {
class Sequence;
class Tween;
} // namespace engine

namespace game {

class EnemyEyes : public RendererLifecycleHandler {
public:
    /// Seconds of open eyes between two blinks, and of closed eyes in a blink.
    static constexpr float CLOSE_DELAY = 4.0f;
    static constexpr float CLOSE_TIME = 0.15f;
    static constexpr float CLOSE_FADE = 0.1f;
    static constexpr float OPEN_FADE = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

    /// One blink now, then the loop again.
    void Close();
    /// Closes and stays closed.
    void KeepClosed();
    /// Opens and restarts the loop.
    void Open();
    /// A new 0.1 s linear fade of the closed-eyes sprite to opaque (null without a renderer).
    std::shared_ptr<engine::Tween> GetCloseFadeInTween();
    /// A new 0.2 s linear fade of the closed-eyes sprite to transparent (null without a renderer).
    std::shared_ptr<engine::Tween> GetOpenFadeOutTween();

private:
    void StartBlinkLoop(bool withDelay);
    void KillBlink();
    void SetClosedAlpha(float alpha);

    std::shared_ptr<engine::Tween> blinkSequence;
};

} // namespace game
