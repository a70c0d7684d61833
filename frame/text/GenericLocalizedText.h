#pragma once
// Base of the components that put a translated text on an interface element of type T (found on
// the same object or else in its children). The key is set in the scene; none means the object's
// own name. An empty translation falls back to the key's platform variant (key + "Android"); a
// variant whose text is exactly "Android" leaves the element's text as it was.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "frame/text/LocalizationManager.h"

#include <optional>
#include <string>

namespace game {

template <class T> class GenericLocalizedText : public engine::Component {
public:
    static constexpr const char* PLATFORM = "Android";

    /// Set in the scene; none: the object's name.
    std::optional<std::string> textKey;

    void OnStart() override {
        localizationManager = &LocalizationManager::Instance();
        text = gameObject().template GetComponent<T>();
        if (text == nullptr)
            text = gameObject().template GetComponentInChildren<T>();
        if (!textKey)
            textKey = gameObject().name();
        SetText(*textKey);
    }

    virtual void SetText(const std::string& key) {
        textKey = key;
        if (localizationManager == nullptr)
            return; // before the start step
        std::string rawText = localizationManager->GetText(key);
        if (rawText.empty()) {
            rawText = localizationManager->GetText(key + PLATFORM);
            if (rawText == PLATFORM)
                return;
        }
        SetRawText(rawText);
    }

    virtual void SetRawText(const std::string& rawText) = 0;

    T* GetTextElement() const { return text; }
    bool IsReady() const { return localizationManager != nullptr; }

protected:
    T* text = nullptr;
    LocalizationManager* localizationManager = nullptr;
};

} // namespace game
