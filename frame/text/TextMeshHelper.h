#pragma once
// Measures rich texts for the views that size themselves to their text (the speech bubble, the
// scrolling marquee).

#include "engine/core/Vec2.h"
#include "engine/ui/RichText.h"

namespace game {

class TextMeshHelper {
public:
    static TextMeshHelper& Instance();

    /// Shows every character, lays the text out again and returns the width and height of what it
    /// draws (canvas units); negative (engine::RichText::NOTHING_RENDERED) when it draws no letter.
    engine::Vec2 GetTextBoxSize(engine::RichText& text) const;
};

} // namespace game
