#pragma once
// Puts the translation of its key on a plain interface text.

#include "engine/ui/Text.h"
#include "frame/text/GenericLocalizedText.h"

#include <string>

namespace game {

class LocalizedText : public GenericLocalizedText<engine::Text> {
public:
    void SetRawText(const std::string& rawText) override;
};

} // namespace game
