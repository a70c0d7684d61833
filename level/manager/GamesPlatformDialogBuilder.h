#pragma once
// Builds the level scene's games-platform question (asked once, at the first won level) with its
// yes and no arm buttons, and the overlay shown while the sign-in runs, both hidden and drawn by
// the level camera above the celebration.

namespace engine {
class Camera;
}

namespace game {

class LevelManager;

class GamesPlatformDialogBuilder {
public:
    static constexpr const char* DIALOG = "GamesPlatformPermissionDialog";
    static constexpr const char* OVERLAY = "GamesPlatformLoadingOverlay";
    /// The dialog's plate, holding the question and both answers.
    static constexpr const char* PLATE_NAME = "Plate";
    /// On the "UI" layer, above the celebration's canvases and sprites.
    static constexpr int SORTING_ORDER = 900;

    static void Build(LevelManager& level, engine::Camera* camera);
};

} // namespace game
