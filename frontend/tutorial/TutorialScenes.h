#pragma once
// The paged tutorial's scene ("TutorialScene"): a sliding frame holding the page's title, subtitle,
// explanation screen, instruction picture and texts, the page counter, and the previous, quit and
// next buttons with their halos.

namespace game {

class TutorialScenes {
public:
    static constexpr const char* CONTROLLER = "TutorialManager";
    static constexpr const char* PANEL_SPRITE = "UI/Tutorial/Panel";
    static constexpr const char* PREVIOUS_SPRITE = "UI/Tutorial/PreviousButton";
    static constexpr const char* NEXT_SPRITE = "UI/Tutorial/NextButton";
    static constexpr const char* QUIT_SPRITE = "UI/Tutorial/QuitButton";
    static constexpr const char* HALO_SPRITE = "UI/Tutorial/ButtonHalo";
    /// The frame in canvas units; it hangs from the screen's bottom edge by its centre.
    static constexpr float FRAME_WIDTH = 1000.0f;
    static constexpr float FRAME_HEIGHT = 1800.0f;

    static void Register();
};

} // namespace game
