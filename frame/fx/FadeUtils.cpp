/*
 * Builds alpha fades as tween sequences, with one template body serving several element types. The
 * bodies live here rather than in the header, so each supported type has to be instantiated at the
 * end.
 */
#include "frame/fx/FadeUtils.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <utility>

namespace game {

template <class T> void FadeUtils::Show(T& element) {
    element.SetEnabled(true);
}

template <class T>
FadeUtils::SequencePtr FadeUtils::Fade(T& element, float duration, float alpha, engine::Ease ease,
                                       Callback callback) {
    Show(element);
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Fade(element, alpha, duration)->SetEase(ease));
    // Appended after the tween, so it runs once the fade is over; an empty std::function is left
    // out because calling it would throw.
    if (callback)
        sequence->AppendCallback(std::move(callback));
    sequence->SetTarget(&element);
    return sequence;
}

// Emits Show and Fade for one element type. A new type needs its own line below, or callers in
// other sources fail to link.
#define HG_FADE_ELEMENT(T)                                                                                   \
    template void FadeUtils::Show<T>(T&);                                                                    \
    template FadeUtils::SequencePtr FadeUtils::Fade<T>(T&, float, float, engine::Ease, Callback);
HG_FADE_ELEMENT(engine::Image)
HG_FADE_ELEMENT(engine::SpriteRenderer)
HG_FADE_ELEMENT(engine::Text)
HG_FADE_ELEMENT(engine::RichText)
#undef HG_FADE_ELEMENT

} // namespace game
