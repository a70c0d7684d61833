#pragma once
// An interface text in DejaVu Sans (Bold when asked), placed in its RectTransform by its alignment.
// The font size is in canvas units (reference pixels); the text is rendered at the pixel size it
// has on screen, so it stays sharp at every scale. With wrapping on, lines break at the rectangle's
// width; '\n' always breaks. Lines that do not fit in height spill over the rectangle.
//
// Unlike an image, a text does not catch the pointer unless asked (raycastTarget false), so labels
// never hide what lies under them from presses.

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Canvas units; at least 36 at the reference resolution by the game's art rules.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

    void DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal,
                     const Rect& rect) override;

private:
    std::string text_;
    int fontSize_ = 36;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
};

} // namespace engine
