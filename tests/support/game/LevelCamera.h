#pragma once
// The level's camera as the game's tests set it up: "Main Camera", tagged MainCamera, at (0, 0, -10),
// orthographic size 9.5, held by MainCameraHolder as the main camera.

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace game::testing {

class LevelCamera {
public:
    /// Makes the camera in the current engine; its object goes to `object` when given.
    static engine::Camera* Add(engine::GameObject** object = nullptr);
};

} // namespace game::testing
