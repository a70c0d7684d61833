#pragma once
// Alpha fades of interface images, sprites, plain texts and rich texts. Each fade first enables the element
// (its colour unchanged), then tweens its alpha to the target with the given ease, then runs the callback; a
// fade out leaves the element enabled at alpha 0. The returned sequence is linked to the element (it dies
// with it); callers keep it to stop it (TweenHelper::KillTweenIfPlaying).

#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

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

    static SequencePtr FadeImageIn(engine::Image& image, float duration, engine::Ease ease,
                                   Callback callback = {});
    static SequencePtr FadeImageIn(engine::Image& image, float duration, float alpha, engine::Ease ease,
                                   Callback callback = {});
    static SequencePtr FadeImageOut(engine::Image& image, float duration, engine::Ease ease,
                                    Callback callback = {});
    static SequencePtr FadeImageOut(engine::Image& image, float duration, float alpha, engine::Ease ease,
                                    Callback callback = {});

    static SequencePtr FadeSpriteIn(engine::SpriteRenderer& sprite, float duration, engine::Ease ease,
                                    Callback callback = {});
    static SequencePtr FadeSpriteIn(engine::SpriteRenderer& sprite, float duration, float alpha,
                                    engine::Ease ease, Callback callback = {});
    static SequencePtr FadeSpriteOut(engine::SpriteRenderer& sprite, float duration, engine::Ease ease,
                                     Callback callback = {});
    static SequencePtr FadeSpriteOut(engine::SpriteRenderer& sprite, float duration, float alpha,
                                     engine::Ease ease, Callback callback = {});

    static SequencePtr FadeTextIn(engine::Text& text, float duration, engine::Ease ease,
                                  Callback callback = {});
    static SequencePtr FadeTextIn(engine::Text& text, float duration, float alpha, engine::Ease ease,
                                  Callback callback = {});
    static SequencePtr FadeTextOut(engine::Text& text, float duration, engine::Ease ease,
                                   Callback callback = {});
    static SequencePtr FadeTextOut(engine::Text& text, float duration, float alpha, engine::Ease ease,
                                   Callback callback = {});

    static SequencePtr FadeTextMeshIn(engine::RichText& text, float duration, engine::Ease ease,
                                      Callback callback = {});
    static SequencePtr FadeTextMeshIn(engine::RichText& text, float duration, float alpha, engine::Ease ease,
                                      Callback callback = {});
    static SequencePtr FadeTextMeshOut(engine::RichText& text, float duration, engine::Ease ease,
                                       Callback callback = {});
    static SequencePtr FadeTextMeshOut(engine::RichText& text, float duration, float alpha, engine::Ease ease,
                                       Callback callback = {});

    /// Enable the element, leaving its colour as it is.
    static void ShowImage(engine::Image& image);
    static void ShowSprite(engine::SpriteRenderer& sprite);
    static void ShowText(engine::Text& text);
    static void ShowTextMesh(engine::RichText& text);
};

} // namespace game
