/*
 * Reads a language file in one pass, checking types as it goes. A missing or null name or texts is
 * accepted, and what was read before a bad entry stays in the object when the error is thrown.
 */
#include "frame/text/LocalizedTexts.h"

#include "engine/assets/BoundedJson.h"
#include "frame/records/JsonReader.h"

namespace game {

void LocalizedTexts::FromText(const std::string& text, const std::string& source) {
    nlohmann::ordered_json json = engine::BoundedJson::ParseOrdered(text, source);
    if (!json.is_object())
        throw JsonReader::FieldError("", "expected an object");
    if (auto it = json.find("name"); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            throw JsonReader::FieldError("name", "expected a text");
        Name = it->get<std::string>();
    }
    auto texts = json.find("texts");
    if (texts == json.end() || texts->is_null())
        return;
    if (!texts->is_object())
        throw JsonReader::FieldError("texts", "expected an object");
    Texts.reserve(texts->size());
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        // Unlike a null name, a null entry is an error; for the key "a" it names the field
        // "texts.a".
        if (!it->is_string())
            throw JsonReader::FieldError("texts." + it.key(), "expected a text");
        Texts.emplace_back(it.key(), it->get<std::string>());
    }
}

} // namespace game
