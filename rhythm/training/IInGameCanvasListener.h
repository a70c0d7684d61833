#pragma once
// Hears from the in-game canvas when the training view it spawns has arrived.

namespace engine {
class GameObject;
}

namespace game {

class IInGameCanvasListener {
public:
    virtual ~IInGameCanvasListener() = default;
    /// The spawned training view, placed in the canvas.
    virtual void OnTrainingViewPrefabSpawned(engine::GameObject& trainingViewGameObject) = 0;
};

} // namespace game
