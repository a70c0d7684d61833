#pragma once
// The level's interface canvas as the metronome training sees it: when it starts it spawns the
// training view template under itself, puts the instance just below the canvas's last child and
// hands it to the training; the training releases it at its end.
//
// Scene set-up: on the level canvas object ("LevelControls").

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "rhythm/training/ITrainingViewHost.h"

namespace engine {
class GameObject;
}

namespace game {

class IInGameCanvasListener;

class InGameCanvas : public engine::Component, public ITrainingViewHost {
public:
    static constexpr const char* TAG = "InGameCanvas";

    /// Set in the scene: the training view template.
    engine::AssetReference trainingViewAssetReference;

    void OnStart() override;

    void SetListener(IInGameCanvasListener* listener) override { Listener = listener; }
    void ReleaseTrainingView(engine::GameObject& trainingView) override;

    IInGameCanvasListener* listener() const { return Listener; }
    /// The spawned training view while it lives.
    engine::GameObject* trainingView() const { return trainingView_.Get(); }

private:
    void OnTrainingViewSpawned(engine::GameObject* instance);

    IInGameCanvasListener* Listener = nullptr;
    engine::Handle<engine::GameObject> trainingView_;
};

} // namespace game
