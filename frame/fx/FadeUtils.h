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

    /// One named fade: its element kind and whether it fades in (to ALPHA_IN) or out (to ALPHA_OUT) by
    /// default; with an explicit alpha it is Fade itself. A bool, as clang takes no float template argument.
    template <class T, bool FadesIn> struct NamedFade {
        SequencePtr operator()(T& element, float duration, engine::Ease ease, Callback callback = {}) const {
            return Fade(element, duration, FadesIn ? ALPHA_IN : ALPHA_OUT, ease, std::move(callback));
        }
        SequencePtr operator()(T& element, float duration, float alpha, engine::Ease ease,
                               Callback callback = {}) const {
            return Fade(element, duration, alpha, ease, std::move(callback));
        }
    };

    static constexpr NamedFade<engine::Image, true> FadeImageIn{};
    static constexpr NamedFade<engine::Image, false> FadeImageOut{};
    static constexpr NamedFade<engine::SpriteRenderer, true> FadeSpriteIn{};
    static constexpr NamedFade<engine::SpriteRenderer, false> FadeSpriteOut{};
    static constexpr NamedFade<engine::Text, true> FadeTextIn{};
    static constexpr NamedFade<engine::Text, false> FadeTextOut{};
    static constexpr NamedFade<engine::RichText, true> FadeTextMeshIn{};
    static constexpr NamedFade<engine::RichText, false> FadeTextMeshOut{};

    static void ShowImage(engine::Image& image) { Show(image); }
    static void ShowSprite(engine::SpriteRenderer& sprite) { Show(sprite); }
    static void ShowText(engine::Text& text) { Show(text); }
    static void ShowTextMesh(engine::RichText& text) { Show(text); }
};

} // namespace game
