/*
 * Reveals a text by raising its visible character limit, stepwise in a routine or in one go, and
 * reports the end through a callback.
 */
#include "frame/text/TextReveal.h"

namespace game {

engine::Routine TextReveal::Reveal(IRevealableText& text, std::function<void()> callback) {
    text.SetMaxVisibleCharacters(0);
    text.Refresh();
    const int total = text.GetCharacterCount();
    int visible = 0;
    bool firstWait = true;
    for (int step = 0;; ++step) {
        // With 2 characters the limit goes 0, 1, 2 with a wait after each, so the callback comes
        // after the third wait.
        if (visible >= total) {
            if (callback)
                callback();
            co_return;
        }
        visible = step;
        text.SetMaxVisibleCharacters(visible);
        co_await engine::WaitForSeconds(REVEAL_STEP);
        if (firstWait) {
            firstWait = false;
            if (text.GetAlpha() == 0.0f)
                text.SetAlpha(1.0f);
        }
    }
}

void TextReveal::RevealAll(IRevealableText& text, const std::function<void()>& callback) {
    text.SetAlpha(1.0f);
    text.SetMaxVisibleCharacters(text.GetCharacterCount());
    text.Refresh();
    if (callback)
        callback();
}

} // namespace game
