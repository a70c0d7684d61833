#pragma once
// One lamp of an EMP machine's row: its lit and unlit sprites cross-fade, and it grows while the
// load it stands for regenerates.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class Animator;
class SpriteRenderer;
class Tweener;
} // namespace engine

namespace game {

class EmpLoad : public engine::Component {
public:
    /// Lamp state played when it lights up.
    static constexpr const char* FX_FLASH = "FX_flash";
    /// Size of a regenerating lamp, times its initial scale.
    static constexpr float MAX_SCALE_FACTOR = 1.2f;
    /// Seconds of ResetScale.
    static constexpr float RESET_SCALE_DURATION = 0.05f;

    /// The lit and unlit sprites (set by the template).
    engine::Handle<engine::SpriteRenderer> On;
    engine::Handle<engine::SpriteRenderer> Off;

    /// True while its lighting animation runs.
    bool IsShowing() const { return isShowing; }
    float initialScale() const { return initialScale_; }

    /// Lights up over `duration` seconds: flash, scale back to its initial size, cross-fade.
    void Show(float duration);
    /// Goes out over `duration` seconds (0: at once).
    void Hide(float duration);
    /// Grows to MAX_SCALE_FACTOR times its initial scale over `duration` seconds.
    void ShowRegeneration(float duration);
    /// Back to its initial scale over 0.05 s.
    void ResetScale();

    void OnCreate() override;
    void OnStart() override;

private:
    void KillFades();

    bool isShowing = false;
    std::shared_ptr<engine::Tweener> onTween;
    std::shared_ptr<engine::Tweener> offTween;
    std::shared_ptr<engine::Tweener> scaleTween;
    engine::Handle<engine::Animator> flashAnimator;
    float initialScale_ = 1.0f;
    bool initialScaleTaken = false;
};

} // namespace game
