#pragma once
// Told by the options popup when the menu music is switched, the music volume moves or the popup
// is confirmed with another language.

namespace game {

class IOptionsManagerListener {
public:
    virtual ~IOptionsManagerListener() = default;
    virtual void OnMenuMusicActivationSwitched() = 0;
    virtual void OnMusicVolumeChanged() = 0;
    virtual void OnLanguageChanged() = 0;
};

} // namespace game
