/*
 * Holds the splash scene's name and the sprite paths of both scenes, with one call that enters
 * their builders in the scene registry.
 */
#pragma once
// Builds the splash scene (the build's first) and "DisclaimerScene".

namespace game {

class SplashScenes {
public:
    // The disclaimer's name is not repeated here: Register takes it from SceneLoader.
    static constexpr const char* SPLASH_SCENE = "SplashScene";
    static constexpr const char* LOGO_SPRITE = "UI/Splash/KorvellLogo";
    static constexpr const char* SPONSORS_SPRITE = "UI/Splash/Sponsors";
    static constexpr const char* STAR_SPRITE = "UI/Splash/DunmarrowStar";
    static constexpr const char* NAME_SPRITE = "UI/Splash/DunmarrowName";
    static constexpr const char* HEADPHONES_SPRITE = "UI/Disclaimer/Headphones";
    static constexpr const char* BLUETOOTH_SPRITE = "UI/Disclaimer/Bluetooth";
    static constexpr const char* LOADING_SPRITE = "UI/Disclaimer/Loading";

    static void Register();
};

} // namespace game
