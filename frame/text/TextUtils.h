#pragma once
// Text helpers of the interface.

#include "engine/core/Color.h"
#include "engine/ui/RichText.h"

namespace game {

class TextUtils {
public:
    static constexpr const char* OUTLINE_COLOR = "_OutlineColor";

    /// Sets the outline colour of the text's shared font material, its object hidden meanwhile:
    /// every text that shares the material changes with it. An object that was hidden stays hidden.
    static void ChangeOutline(engine::RichText& text, engine::Color color);
};

} // namespace game
