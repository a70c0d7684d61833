/*
 * Steps through the supported languages and applies each choice at once. OnStart copies the list
 * and finds the current language in it; the arrows move the index, and UpdateValue clamps it, sets
 * the language and redraws the row. The language is set before the labels, which are translated
 * from it. Saving is left to OptionsManager.
 */
#include "frontend/home/LanguageOptionManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedTextMesh.h"

#include <algorithm>

namespace game {

void LanguageOptionManager::OnStart() {
    localizationManager = &LocalizationManager::Instance();
    availableLanguages = localizationManager->SupportedLanguages;
    auto current =
        std::find(availableLanguages.begin(), availableLanguages.end(), localizationManager->Language());
    // A current language missing from the list gives index 0, and UpdateValue then switches to
    // that first language.
    chosenLanguageIndex_ =
        current != availableLanguages.end() ? static_cast<int>(current - availableLanguages.begin()) : 0;
    UpdateValue();
}

void LanguageOptionManager::OnNextArrowClicked() {
    ++chosenLanguageIndex_;
    UpdateValue();
}

void LanguageOptionManager::OnPreviousArrowClicked() {
    --chosenLanguageIndex_;
    UpdateValue();
}

void LanguageOptionManager::UpdateValue() {
    if (availableLanguages.empty() || localizationManager == nullptr)
        return;
    // The arrows are hidden at the ends; a stray call still never reads past the list.
    chosenLanguageIndex_ =
        std::clamp(chosenLanguageIndex_, 0, static_cast<int>(availableLanguages.size()) - 1);
    const SystemLanguage language = availableLanguages[static_cast<size_t>(chosenLanguageIndex_)];
    // A failed load is logged and the row still shows the chosen name.
    try {
        localizationManager->SetLanguage(language);
    } catch (const LoadException& e) {
        LogManager::Instance().LogError(TAG, e.what());
    }
    if (LocalizedTextMesh* value = LanguageValue.Get())
        value->SetText(LocalizationManager::LanguageName(language));
    if (engine::Image* previous = PreviousArrow.Get())
        previous->gameObject().SetActive(chosenLanguageIndex_ > 0);
    if (engine::Image* next = NextArrow.Get())
        next->gameObject().SetActive(chosenLanguageIndex_ < static_cast<int>(availableLanguages.size()) - 1);
    // Each label's object name is its translation key.
    for (const engine::Handle<LocalizedTextMesh>& label : Labels)
        if (LocalizedTextMesh* l = label.Get())
            l->SetText(l->gameObject().name());
}

} // namespace game
