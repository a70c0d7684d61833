#pragma once
// The language row of the options popup: two arrows step through the supported languages; each
// step sets the language at once and translates the popup's labels again.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/text/SystemLanguage.h"

#include <vector>

namespace engine {
class Image;
}

namespace game {

class LocalizationManager;
class LocalizedTextMesh;

class LanguageOptionManager : public engine::Component {
public:
    static constexpr const char* TAG = "LanguageOptionManager";

    /// Set in the scene.
    engine::Handle<engine::Image> NextArrow;
    engine::Handle<engine::Image> PreviousArrow;
    engine::Handle<LocalizedTextMesh> LanguageValue;
    std::vector<engine::Handle<LocalizedTextMesh>> Labels;

    void OnStart() override;
    void OnNextArrowClicked();
    void OnPreviousArrowClicked();
    void UpdateValue();

    int chosenLanguageIndex() const { return chosenLanguageIndex_; }

private:
    std::vector<SystemLanguage> availableLanguages;
    int chosenLanguageIndex_ = 0;
    LocalizationManager* localizationManager = nullptr;
};

} // namespace game
