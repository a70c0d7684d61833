#pragma once
// Puts the translation of its key in an interface input field's text.

#include "engine/ui/InputField.h"
#include "frame/text/GenericLocalizedText.h"

#include <string>

namespace game {

class LocalizedInputField : public GenericLocalizedText<engine::InputField> {
public:
    void SetRawText(const std::string& rawText) override;
};

} // namespace game
