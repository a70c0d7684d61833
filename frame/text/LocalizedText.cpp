/*
 * Writes the given string on the text element, and does nothing without one.
 */
#include "frame/text/LocalizedText.h"

namespace game {

void LocalizedText::SetRawText(const std::string& rawText) {
    if (text != nullptr)
        text->SetText(rawText);
}

} // namespace game
