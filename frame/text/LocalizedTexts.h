#pragma once
// A language file ("Languages/" + language name): its name and the text of every key, in file order.

#include <string>
#include <utility>
#include <vector>

namespace game {

class LocalizedTexts {
public:
    /// Name of the language (not read by the game).
    std::string Name;
    /// Key and text pairs in the order of the file.
    std::vector<std::pair<std::string, std::string>> Texts;

    /// Reads the file's text; the order of "texts" is kept, which a plain JSON object would lose.
    /// Throws engine::BoundedJson::Error (naming source) or JsonReader::FieldError.
    void FromText(const std::string& text, const std::string& source);
};

} // namespace game
