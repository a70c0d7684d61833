/*
 * Turns text keys into displayed text through tables rebuilt at each language load. The
 * constructor picks a language and loads it, so lookups work once the object exists. GetText
 * splits a key and passes each part to GetTranslation, which relies on FindKeyIndex, a linear scan
 * of the lower-cased keys. The index found there serves the original keys and the texts alike, so
 * all three lists must keep the same order.
 */
#include "frame/text/LocalizationManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/DeviceLanguage.h"
#include "frame/records/JsonResourceLoader.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
std::string ToLower(const std::string& text) {
    std::string out = text;
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can hold in non-ASCII text.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

LocalizationManager::LocalizationManager() : jsonResourceLoader(JsonResourceLoader::Instance()) {
    SystemLanguage device = GetDeviceLanguage();
    language = IsSupported(device) ? device : DEFAULT_LANGUAGE;
    LoadLanguage();
}

LocalizationManager& LocalizationManager::Instance() {
    return engine::Engine::Current().Local<LocalizationManager>();
}

SystemLanguage LocalizationManager::GetDeviceLanguage() {
    const std::string code = engine::DeviceLanguage::IsoCode();
    if (code == "en")
        return SystemLanguage::English;
    if (code == "fr")
        return SystemLanguage::French;
    return SystemLanguage::Unknown;
}

std::string LocalizationManager::LanguageName(SystemLanguage value) {
    std::string_view name = EnumName(value);
    // A value without a name yields its number, which LoadLanguage then uses as the language to
    // request.
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

bool LocalizationManager::IsSupported(SystemLanguage value) const {
    return std::find(SupportedLanguages.begin(), SupportedLanguages.end(), value) != SupportedLanguages.end();
}

void LocalizationManager::SetLanguage(SystemLanguage value) {
    language = value;
    LoadLanguage();
}

void LocalizationManager::LoadLanguage() {
    localizedTexts = jsonResourceLoader.GetLanguage(LanguageName(language));
    // Both key lists are emptied first; leftovers from the previous language would shift the
    // indexes away from the new texts.
    allTextsKeys.clear();
    lowerCaseKeys.clear();
    allTextsKeys.reserve(localizedTexts.Texts.size());
    lowerCaseKeys.reserve(localizedTexts.Texts.size());
    for (const auto& [key, text] : localizedTexts.Texts) {
        allTextsKeys.push_back(key);
        lowerCaseKeys.push_back(ToLower(key));
    }
}

std::optional<size_t> LocalizationManager::FindKeyIndex(const std::string& searchedKey) const {
    const std::string searched = ToLower(searchedKey);
    for (size_t i = 0; i < lowerCaseKeys.size(); ++i)
        if (lowerCaseKeys[i] == searched)
            return i;
    return std::nullopt;
}

std::optional<std::string> LocalizationManager::FindKey(const std::string& searchedKey) const {
    if (auto index = FindKeyIndex(searchedKey))
        return allTextsKeys[*index];
    return std::nullopt;
}

std::string LocalizationManager::GetTranslation(const std::string& part) const {
    if (auto index = FindKeyIndex(part))
        return localizedTexts.Texts[*index].second;
    return {};
}

std::string LocalizationManager::GetText(const std::string& key) const {
    std::string text;
    size_t begin = 0;
    while (true) {
        size_t end = key.find(SEPARATOR, begin);
        // The space depends on the text so far, not on the part number: a missing first part
        // leaves no leading space, while a missing later part still gets one.
        if (!text.empty())
            text += ' ';
        // For "Floor_Two", the first pass has begin 0 and end 5 and takes "Floor"; the second
        // starts at 6, finds no separator and takes the rest, "Two".
        text += GetTranslation(key.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return text;
}

} // namespace game
