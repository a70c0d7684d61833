#pragma once
// Registers the level scene "LevelScene": the level camera, the background that carries the decor,
// the construction site, the level controls with the training, and the level controller with its
// music player and tap tracker (an EndlessPlayableManager for a level that plays indefinitely, with
// its solidity gauge under the machine frame's top part).
// A piece whose template is not registered is left out and named in the log; the level still opens.

namespace engine {
class GameObject;
}

namespace game {

class LevelScenes {
public:
    static constexpr const char* LEVEL_SCENE = "LevelScene";
    static constexpr const char* CONTROLLER = "LevelController";
    static constexpr const char* BACKGROUND = "Background";

    static void Register();
    /// Builds the scene's objects into the active scene; returns the controller's object.
    static engine::GameObject* Build();
    /// The level camera (a MainCamera) with the screen bounds and the screen shake; returns its object.
    static engine::GameObject* BuildCamera();
};

} // namespace game
