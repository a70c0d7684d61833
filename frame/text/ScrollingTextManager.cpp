/*
 * Decides after each enable whether the text outgrows its parent's rectangle, and if so rotates
 * the string in a routine. OnEnable clears initialized_, OnFixedUpdate measures until a width
 * comes out, and OnDisable ends the marquee. The scrolling flag covers the starting delay too,
 * while showing means that originalText is filled and can be put back.
 */
#include "frame/text/ScrollingTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace game {

void ScrollingTextManager::OnCreate() {
    FindParts();
}

void ScrollingTextManager::FindParts() {
    // Only a handle that gives null is looked up, so this can run at every enable.
    if (text.Get() == nullptr)
        text = GetComponent<engine::RichText>();
    if (rectTransform.Get() == nullptr) {
        engine::Transform* parent = transform().parent();
        if (parent != nullptr)
            rectTransform = parent->gameObject().GetComponent<engine::RectTransform>();
    }
}

void ScrollingTextManager::OnEnable() {
    initialized_ = false;
    FindParts();
}

void ScrollingTextManager::OnDisable() {
    if (scrolling) {
        StopRoutine(marquee);
        marquee = {};
        scrolling = false;
        engine::RichText* t = text.Get();
        // During the starting delay showing is still false and the text unchanged, so there is
        // nothing to put back.
        if (showing && t != nullptr)
            t->SetText(originalText);
        showing = false;
    }
}

float ScrollingTextManager::MeasureTextWidth() {
    engine::RichText* t = text.Get();
    if (t == nullptr)
        return 0.0f;
    // Lifts any character limit and lays the text out again, so a partly shown text is measured
    // whole.
    t->SetMaxVisibleCharacters(engine::RichText::ALL_CHARACTERS);
    t->ForceMeshUpdate();
    return t->GetRenderedValues().x;
}

void ScrollingTextManager::OnFixedUpdate() {
    if (initialized_)
        return;
    engine::RectTransform* frame = rectTransform.Get();
    if (text.Get() == nullptr || frame == nullptr) {
        engine::Log::Error(TAG, "No rich text or no framing parent on " + gameObject().name());
        // Ends the measuring, so the error is logged once per enable and not at every physics
        // step.
        initialized_ = true;
        return;
    }
    const float width = MeasureTextWidth();
    if (width > frame->rect().width && !scrolling) {
        scrolling = true;
        marquee = StartRoutine(Marquee());
    }
    // A width of zero or less means nothing is drawn yet, so the next physics step tries again.
    if (width > 0.0f)
        initialized_ = true;
}

engine::Routine ScrollingTextManager::Marquee() {
    co_await engine::WaitForSeconds{START_DELAY};
    engine::RichText* t = text.Get();
    if (t == nullptr)
        co_return;
    // Read after the delay, so a text set during that time is the one that scrolls.
    originalText = t->text();
    shownText = originalText + SEPARATOR;
    showing = true;
    t->SetText(shownText);
    for (;;) {
        co_await engine::WaitForSeconds{STEP_DELAY};
        t = text.Get();
        if (t == nullptr)
            co_return;
        if (t->text() != shownText) {
            // Someone gave the text a new value (a new language): scroll that one from now on.
            originalText = t->text();
            shownText = originalText + SEPARATOR;
        } else {
            // Byte length of the first character, which in UTF-8 can be more than one: "éa - - - -
            // - " must turn into "a - - - - - é" without splitting the two bytes of "é".
            const size_t first = engine::Utf8::Offset(shownText, 1);
            std::rotate(shownText.begin(), shownText.begin() + static_cast<std::ptrdiff_t>(first),
                        shownText.end());
        }
        t->SetText(shownText);
    }
}

} // namespace game
