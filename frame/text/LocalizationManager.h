#pragma once
// Translates text keys in the player's language (English or French), from the language file
// "Languages/" + the language's name. Keys match whatever their case. A key may join several
// parts with "_": it reads as the parts' translations separated by one space each.

#include "frame/text/LocalizedTexts.h"
#include "frame/text/SystemLanguage.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class JsonResourceLoader;

class LocalizationManager {
public:
    static constexpr SystemLanguage DEFAULT_LANGUAGE = SystemLanguage::English;
    static constexpr char SEPARATOR = '_';

    const std::vector<SystemLanguage> SupportedLanguages{SystemLanguage::English, SystemLanguage::French};

    /// Starts in the device's language when supported, else English, and loads its file.
    LocalizationManager();
    static LocalizationManager& Instance();

    SystemLanguage Language() const { return language; }
    /// Stores the language and reloads the file; raises LoadException when it has none.
    void SetLanguage(SystemLanguage value);
    void LoadLanguage();
    bool IsSupported(SystemLanguage value) const;

    /// The translation of every "_" part of the key, joined by spaces; a missing part is empty.
    std::string GetText(const std::string& key) const;
    /// The text of the key matching part regardless of case, or empty.
    std::string GetTranslation(const std::string& part) const;
    /// The first key of the file, in file order, equal to searchedKey regardless of case.
    std::optional<std::string> FindKey(const std::string& searchedKey) const;

    /// The device's language, when the game knows it, else Unknown.
    static SystemLanguage GetDeviceLanguage();
    /// "English", "French"; the number for another code.
    static std::string LanguageName(SystemLanguage value);

private:
    std::optional<size_t> FindKeyIndex(const std::string& searchedKey) const;

    SystemLanguage language = DEFAULT_LANGUAGE;
    LocalizedTexts localizedTexts;
    std::vector<std::string> allTextsKeys;
    std::vector<std::string> lowerCaseKeys;
    JsonResourceLoader& jsonResourceLoader;
};

} // namespace game
