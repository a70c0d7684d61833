/*
 * Writes the given string into the input field, and does nothing without one.
 */
#include "frame/text/LocalizedInputField.h"

namespace game {

void LocalizedInputField::SetRawText(const std::string& rawText) {
    if (text != nullptr)
        text->SetText(rawText);
}

} // namespace game
