#include "frame/fx/FadeUtils.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <utility>

namespace game {

namespace {

// The fade of anything with color()/SetColor() that is a component.
template <class T>
FadeUtils::SequencePtr Fade(T& element, float duration, float alpha, engine::Ease ease,
                            FadeUtils::Callback callback) {
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Fade(element, alpha, duration)->SetEase(ease));
    if (callback)
        sequence->AppendCallback(std::move(callback));
    sequence->SetTarget(&element);
    return sequence;
}

} // namespace

void FadeUtils::ShowImage(engine::Image& image) {
    image.SetEnabled(true);
}
void FadeUtils::ShowSprite(engine::SpriteRenderer& sprite) {
    sprite.SetEnabled(true);
}
void FadeUtils::ShowText(engine::Text& text) {
    text.SetEnabled(true);
}
void FadeUtils::ShowTextMesh(engine::RichText& text) {
    text.SetEnabled(true);
}

FadeUtils::SequencePtr FadeUtils::FadeImageIn(engine::Image& image, float duration, engine::Ease ease,
                                              Callback callback) {
    return FadeImageIn(image, duration, ALPHA_IN, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeImageIn(engine::Image& image, float duration, float alpha,
                                              engine::Ease ease, Callback callback) {
    ShowImage(image);
    return Fade(image, duration, alpha, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeImageOut(engine::Image& image, float duration, engine::Ease ease,
                                               Callback callback) {
    return FadeImageOut(image, duration, ALPHA_OUT, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeImageOut(engine::Image& image, float duration, float alpha,
                                               engine::Ease ease, Callback callback) {
    ShowImage(image);
    return Fade(image, duration, alpha, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeSpriteIn(engine::SpriteRenderer& sprite, float duration,
                                               engine::Ease ease, Callback callback) {
    return FadeSpriteIn(sprite, duration, ALPHA_IN, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeSpriteIn(engine::SpriteRenderer& sprite, float duration, float alpha,
                                               engine::Ease ease, Callback callback) {
    ShowSprite(sprite);
    return Fade(sprite, duration, alpha, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeSpriteOut(engine::SpriteRenderer& sprite, float duration,
                                                engine::Ease ease, Callback callback) {
    return FadeSpriteOut(sprite, duration, ALPHA_OUT, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeSpriteOut(engine::SpriteRenderer& sprite, float duration, float alpha,
                                                engine::Ease ease, Callback callback) {
    ShowSprite(sprite);
    return Fade(sprite, duration, alpha, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeTextIn(engine::Text& text, float duration, engine::Ease ease,
                                             Callback callback) {
    return FadeTextIn(text, duration, ALPHA_IN, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeTextIn(engine::Text& text, float duration, float alpha,
                                             engine::Ease ease, Callback callback) {
    ShowText(text);
    return Fade(text, duration, alpha, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeTextOut(engine::Text& text, float duration, engine::Ease ease,
                                              Callback callback) {
    return FadeTextOut(text, duration, ALPHA_OUT, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeTextOut(engine::Text& text, float duration, float alpha,
                                              engine::Ease ease, Callback callback) {
    ShowText(text);
    return Fade(text, duration, alpha, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeTextMeshIn(engine::RichText& text, float duration, engine::Ease ease,
                                                 Callback callback) {
    return FadeTextMeshIn(text, duration, ALPHA_IN, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeTextMeshIn(engine::RichText& text, float duration, float alpha,
                                                 engine::Ease ease, Callback callback) {
    ShowTextMesh(text);
    return Fade(text, duration, alpha, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeTextMeshOut(engine::RichText& text, float duration, engine::Ease ease,
                                                  Callback callback) {
    return FadeTextMeshOut(text, duration, ALPHA_OUT, ease, std::move(callback));
}

FadeUtils::SequencePtr FadeUtils::FadeTextMeshOut(engine::RichText& text, float duration, float alpha,
                                                  engine::Ease ease, Callback callback) {
    ShowTextMesh(text);
    return Fade(text, duration, alpha, ease, std::move(callback));
}

} // namespace game
