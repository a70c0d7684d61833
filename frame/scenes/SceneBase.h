#pragma once
// Base of every scene controller: the door that covers the screen during scene changes (closed on
// arrival, opened by the scene when it is ready, closed again before the next load), the back key as
// OnBackPressed, focus-loss and focus-regain hooks, quitting, and loading scenes with parameters.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/scenes/TransitionAnimation.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
struct Template;
} // namespace engine

namespace game {

class SceneLoader;
class ISoundCue;

class SceneBase : public engine::Component {
public:
    using Parameters = std::map<std::string, std::any>;
    using Callback = std::function<void()>;

    SceneBase();

    /// Set in the scene: while the first one is enabled, the door waits before opening.
    std::vector<engine::Handle<engine::Image>> logos;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFocusChanged(bool hasFocus) override;

    virtual void ShowLoadingDoor(const std::shared_ptr<engine::AsyncOperation>& loadingOperation);
    virtual void CloseDoor() { CloseDoor(nullptr); }
    virtual void CloseDoor(Callback callback);
    virtual bool HasDoor() { return true; }
    virtual void OnApplicationLostFocus() {}
    virtual void OnApplicationRetrievedFocus() {}
    virtual void OnBackPressed() = 0;

    void OpenDoor(Callback callback = nullptr);
    void CloseDoorAndLoadScene(const std::string& sceneName);
    void CloseDoorAndLoadScene(const std::string& sceneName, const Parameters* parameters);
    void LoadScene(const std::string& sceneName);
    void LoadScene(const std::string& sceneName, const Parameters* parameters);
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName);
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName,
                                                           const Parameters* parameters);
    void CloseDoorAndLoadLevel();
    void LoadLevel();
    void StopLoadingDoor();
    /// Tells the session, asks the engine to quit, then ends the process at once.
    void Quit();

    TransitionAnimation* transitionAnimation() const { return transitionAnimation_.Get(); }
    bool isLoadingAnimationPlaying() const { return isLoadingAnimationPlaying_; }
    bool isAppInBackground() const { return isAppInBackground_; }

protected:
    SceneLoader& sceneLoader;

private:
    void SetSceneParameters(const Parameters* parameters);
    engine::Routine OpenDoorRoutine(Callback callback);
    engine::Routine WaitUntilSceneIsLoaded(std::shared_ptr<engine::AsyncOperation> operation);
    void PlayDoorSound(const std::shared_ptr<ISoundCue>& sound);

    const engine::Template* transitionCanvasResource_ = nullptr;
    engine::Handle<TransitionAnimation> transitionAnimation_;
    bool isLoadingAnimationPlaying_ = false;
    bool isAppInBackground_ = false;
    // Own copies of the door sound assets, each remembering the controller it plays on.
    std::shared_ptr<ISoundCue> doorOpeningSoundFx_;
    std::shared_ptr<ISoundCue> doorClosingSoundFx_;
};

} // namespace game
