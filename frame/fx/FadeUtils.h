#pragma once
// Alpha fades of interface images, sprites, plain texts and rich texts. Each fade first enables the element
// (its colour unchanged), then tweens its alpha to the target with the given ease, then runs the callback; a
// fade out leaves the element enabled at alpha 0. The returned sequence is linked to the element (it dies
// with it); callers keep it to stop it (TweenHelper::KillTweenIfPlaying).

#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {
class Image;
class RichText;
class Sequence;
class SpriteRenderer;
class Text;
} // namespace engine

namespace game {

class FadeUtils {
public:
    using Callback = std::function<void()>;
    using SequencePtr = std::shared_ptr<engine::Sequence>;

    static constexpr float ALPHA_IN = 1.0f;
    static constexpr float ALPHA_OUT = 0.0f;

    /// Enables the element, then tweens its alpha to `alpha` and runs the callback. Implemented for
    /// Image, SpriteRenderer, Text and RichText; the named fades below only choose the default alpha.
    template <class T>
    static SequencePtr Fade(T& element, float duration, float alpha, engine::Ease ease, Callback callback);
    /// Enables the element, leaving its colour as it is.
    template <class T> static void Show(T& element);

    static SequencePtr FadeImageIn(engine::Image& image, float duration, engine::Ease ease,
                                   Callback callback = {}) {
        return Fade(image, duration, ALPHA_IN, ease, std::move(callback));
    }
    static SequencePtr FadeImageIn(engine::Image& image, float duration, float alpha, engine::Ease ease,
                                   Callback callback = {}) {
        return Fade(image, duration, alpha, ease, std::move(callback));
    }
    static SequencePtr FadeImageOut(engine::Image& image, float duration, engine::Ease ease,
                                    Callback callback = {}) {
        return Fade(image, duration, ALPHA_OUT, ease, std::move(callback));
    }
    static SequencePtr FadeImageOut(engine::Image& image, float duration, float alpha, engine::Ease ease,
                                    Callback callback = {}) {
        return Fade(image, duration, alpha, ease, std::move(callback));
    }

    static SequencePtr FadeSpriteIn(engine::SpriteRenderer& sprite, float duration, engine::Ease ease,
                                    Callback callback = {}) {
        return Fade(sprite, duration, ALPHA_IN, ease, std::move(callback));
    }
    static SequencePtr FadeSpriteIn(engine::SpriteRenderer& sprite, float duration, float alpha,
                                    engine::Ease ease, Callback callback = {}) {
        return Fade(sprite, duration, alpha, ease, std::move(callback));
    }
    static SequencePtr FadeSpriteOut(engine::SpriteRenderer& sprite, float duration, engine::Ease ease,
                                     Callback callback = {}) {
        return Fade(sprite, duration, ALPHA_OUT, ease, std::move(callback));
    }
    static SequencePtr FadeSpriteOut(engine::SpriteRenderer& sprite, float duration, float alpha,
                                     engine::Ease ease, Callback callback = {}) {
        return Fade(sprite, duration, alpha, ease, std::move(callback));
    }

    static SequencePtr FadeTextIn(engine::Text& text, float duration, engine::Ease ease,
                                  Callback callback = {}) {
        return Fade(text, duration, ALPHA_IN, ease, std::move(callback));
    }
    static SequencePtr FadeTextIn(engine::Text& text, float duration, float alpha, engine::Ease ease,
                                  Callback callback = {}) {
        return Fade(text, duration, alpha, ease, std::move(callback));
    }
    static SequencePtr FadeTextOut(engine::Text& text, float duration, engine::Ease ease,
                                   Callback callback = {}) {
        return Fade(text, duration, ALPHA_OUT, ease, std::move(callback));
    }
    static SequencePtr FadeTextOut(engine::Text& text, float duration, float alpha, engine::Ease ease,
                                   Callback callback = {}) {
        return Fade(text, duration, alpha, ease, std::move(callback));
    }

    static SequencePtr FadeTextMeshIn(engine::RichText& text, float duration, engine::Ease ease,
                                      Callback callback = {}) {
        return Fade(text, duration, ALPHA_IN, ease, std::move(callback));
    }
    static SequencePtr FadeTextMeshIn(engine::RichText& text, float duration, float alpha, engine::Ease ease,
                                      Callback callback = {}) {
        return Fade(text, duration, alpha, ease, std::move(callback));
    }
    static SequencePtr FadeTextMeshOut(engine::RichText& text, float duration, engine::Ease ease,
                                       Callback callback = {}) {
        return Fade(text, duration, ALPHA_OUT, ease, std::move(callback));
    }
    static SequencePtr FadeTextMeshOut(engine::RichText& text, float duration, float alpha, engine::Ease ease,
                                       Callback callback = {}) {
        return Fade(text, duration, alpha, ease, std::move(callback));
    }

    static void ShowImage(engine::Image& image) { Show(image); }
    static void ShowSprite(engine::SpriteRenderer& sprite) { Show(sprite); }
    static void ShowText(engine::Text& text) { Show(text); }
    static void ShowTextMesh(engine::RichText& text) { Show(text); }
};

} // namespace game
