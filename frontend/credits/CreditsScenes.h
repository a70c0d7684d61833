#pragma once
// Builds "CreditsScene": a top bar with the title, the edition and the credits, and a bottom bar
// with the quit button, both sliding in from off the screen.

namespace game {

class CreditsScenes {
public:
    static constexpr const char* CONTROLLER = "CreditsManager";
    static constexpr const char* QUIT_BUTTON = "QuitButton";
    static constexpr float TOP_BAR_HEIGHT = 1400.0f;
    static constexpr float BOTTOM_BAR_HEIGHT = 400.0f;

    static void Register();
};

} // namespace game
