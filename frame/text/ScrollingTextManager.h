#pragma once
// Turns a rich text that is too wide for its frame (its parent's rectangle) into a marquee: after
// a second the text, followed by " - - - - - ", moves one character round every 0.15 s. The
// marquee always scrolls the text it was given, never an already scrolled copy of it: a disable
// stops it and puts that text back, and a later enable measures and starts again from it.
// The text is measured on one line: give it no wrapping, or it never outgrows its frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class RectTransform;
class RichText;
} // namespace engine

namespace game {

class ScrollingTextManager : public engine::Component {
public:
    static constexpr const char* TAG = "ScrollingTextManager";
    static constexpr const char* SEPARATOR = " - - - - - ";
    /// Seconds before the marquee moves.
    static constexpr float START_DELAY = 1.0f;
    /// Seconds between two steps of the marquee.
    static constexpr float STEP_DELAY = 0.15f;

    void OnCreate() override;
    void OnEnable() override;
    /// Stops the marquee and puts the text it was given back.
    void OnDisable() override;
    /// Measures the text at each physics step until it has been laid out.
    void OnFixedUpdate() override;

    bool initialized() const { return initialized_; }
    /// A marquee is running (or waiting its first second).
    bool IsScrolling() const { return scrolling; }

private:
    void FindParts();
    float MeasureTextWidth();
    engine::Routine Marquee();

    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::RichText> text;
    bool initialized_ = false;
    bool scrolling = false;
    engine::RoutineHandle marquee;
    // The text the marquee was given, and what it shows now (once `showing`).
    std::string originalText;
    std::string shownText;
    bool showing = false;
};

} // namespace game
