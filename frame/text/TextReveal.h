#pragma once
// The typewriter reveal of a rich text (the intern's speech bubble): one more character every
// REVEAL_STEP seconds or every frame, whichever is longer, then the callback. A text hidden fully
// transparent becomes opaque after the first wait; an empty text runs the callback at once.

#include "engine/core/Routine.h"
#include "frame/text/IRevealableText.h"

#include <functional>

namespace game {

class TextReveal {
public:
    static constexpr float REVEAL_STEP = 0.01f;

    /// A routine for the owner to start; the text must outlive it.
    static engine::Routine Reveal(IRevealableText& text, std::function<void()> callback);
    /// Shows the whole text at once, opaque, then runs the callback.
    static void RevealAll(IRevealableText& text, const std::function<void()>& callback);
};

} // namespace game
