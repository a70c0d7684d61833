#pragma once
// Registers the scenes of the front end with the engine's scene registry.

namespace game {

class FrontendScenes {
public:
    static void Register();
    /// The build's first scene.
    static constexpr const char* SPLASH_SCENE = "SplashScene";
};

} // namespace game
