#pragma once
// Builds "HomeScene": the title, the campaign and calibration arm buttons, the settings and credits
// buttons, the moving decor, the options popup, the version-update notice and the menu-music player.

namespace game {

class HomeScenes {
public:
    static constexpr const char* CONTROLLER = "HomeManager";
    static constexpr const char* OPTIONS_POPUP = "OptionsPopup";
    static constexpr const char* VERSION_UPDATE_POPUP = "VersionUpdatePopup";
    static constexpr const char* SETTINGS_BUTTON = "SettingsButton";
    static constexpr const char* CREDITS_BUTTON = "CreditsButton";
    static constexpr const char* BACKGROUND_SPRITE = "UI/Home/Background";
    static constexpr const char* SECURITY_CAMERA_SPRITE = "UI/Home/SecurityCamera";
    static constexpr const char* STREET_LIGHT_SPRITE = "UI/Home/StreetLight";
    static constexpr const char* SETTINGS_SPRITE = "UI/Home/SettingsButton";
    /// The plate with its title strip; a plate whose content has no title is drawn without one.
    static constexpr const char* PLATE_SPRITE = "UI/Home/Plate";
    static constexpr const char* PLAIN_PLATE_SPRITE = "UI/Home/PlainPlate";
    static constexpr const char* ARROW_SPRITE = "UI/Home/Arrow";

    static void Register();
};

} // namespace game
