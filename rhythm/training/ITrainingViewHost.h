#pragma once
// What the metronome training needs of the level's in-game canvas, which lives with the level's
// controls: the canvas spawns the training view and tells its listener, and releases the view when
// the training ends. The in-game canvas component implements it; the training finds it on the
// canvas object it is given.

namespace engine {
class GameObject;
}

namespace game {

class IInGameCanvasListener;

class ITrainingViewHost {
public:
    virtual ~ITrainingViewHost() = default;
    /// The listener told when the training view has been spawned; none is allowed.
    virtual void SetListener(IInGameCanvasListener* listener) = 0;
    /// Releases a spawned training view and its asset reference.
    virtual void ReleaseTrainingView(engine::GameObject& trainingView) = 0;
};

} // namespace game
