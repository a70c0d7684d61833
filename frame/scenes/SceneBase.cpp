/*
 * Runs the door, the back key, focus changes and scene loading for the scene controllers built on
 * it. OnCreate loads the door's sounds and template and publishes the main camera; OnStart then
 * builds the door from them. Scene changes go through CloseDoor, whose callback starts the load. A
 * level load also plays a loading loop while the new scene is held back, and
 * isLoadingAnimationPlaying_ links the door's loop to the waiting routine. When there is no door,
 * callbacks run at once, so the same flow still completes.
 */
#include "frame/scenes/SceneBase.h"

#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/GamesPlatformService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/DebugUtils.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/scenes/TransitionAnimation.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/sound/FrameSounds.h"
#include "frame/sound/ISoundCue.h"

namespace game {

namespace {
constexpr const char* TAG = "SceneBase";
constexpr int DOOR_CANVAS_SORTING_ORDER = 10000;
} // namespace

SceneBase::SceneBase() : sceneLoader(SceneLoader::Instance()) {}

void SceneBase::OnCreate() {
    // The door sounds play through the mixer: make it now, never first inside a frame stage.
    engine::AudioEngine::Instance();
    doorOpeningSoundFx_ = FrameSounds::Instance().Load("FX/Scripted/DoorOpening");
    doorClosingSoundFx_ = FrameSounds::Instance().Load("FX/Scripted/DoorClosing");
    transitionCanvasResource_ = engine::Resources::LoadTemplate("TransitionCanvas");
    // OnStart and TransitionAnimation::OnCreate both take the camera from this holder, so it has
    // to be set before the door canvas is instantiated.
    MainCameraHolder::Instance().SetMainCamera(engine::Camera::main());
}

void SceneBase::OnStart() {
    // Without a door transitionAnimation_ stays null, which the open, close and loading methods
    // treat as "carry on at once".
    if (!HasDoor())
        return;
    if (transitionCanvasResource_ == nullptr) {
        engine::Log::Error(TAG, "the template TransitionCanvas is missing; the scene has no door");
        return;
    }
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    engine::GameObject* canvasObject =
        engine::Instantiate(*transitionCanvasResource_, camera != nullptr ? &camera->transform() : nullptr);
    if (canvasObject == nullptr)
        return;
    if (auto* canvas = canvasObject->GetComponent<engine::Canvas>()) {
        canvas->SetWorldCamera(camera);
        canvas->SetSortingOrder(DOOR_CANVAS_SORTING_ORDER);
        // The && binds tighter than the ?:, so 500 needs a camera that exists and is orthographic;
        // a perspective camera and a missing one both give 36.
        canvas->SetPlaneDistance(camera != nullptr && camera->orthographic() ? 500.0f : 36.0f);
    }
    transitionAnimation_ = canvasObject->GetComponent<TransitionAnimation>();
}

void SceneBase::OnUpdate() {
    // The phone's back key arrives as Escape; on the desktop Escape stands for it, and the debug
    // switch adds B there.
    bool android = engine::Application::platform() == engine::RuntimePlatform::Android;
    const bool back =
        engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
        (!android && DebugUtils::IsDebugEnabled() && engine::Input::GetKeyDown(engine::KeyCode::B));
    if (!back)
        return;
    // The games platform's screen (a leaderboard) stands over the scene: the back key closes it
    // first, as the phone gives it to the screen on top.
    if (engine::GamesPlatformService::Instance().TakeBackKey())
        return;
    OnBackPressed();
}

// Calls a hook only when the state changes: two losses in a row give one OnApplicationLostFocus.
// The flag is updated last, so inside a hook isAppInBackground() still returns the old state.
void SceneBase::OnFocusChanged(bool hasFocus) {
    if (!isAppInBackground_ && !hasFocus)
        OnApplicationLostFocus();
    else if (isAppInBackground_ && hasFocus)
        OnApplicationRetrievedFocus();
    isAppInBackground_ = !hasFocus;
}

void SceneBase::OpenDoor(Callback callback) {
    StartRoutine(OpenDoorRoutine(std::move(callback)));
}

// Runs over several frames because the first logo may still be showing. The callback goes to the
// door, which calls it when the opening ends, or is called here when there is no door.
engine::Routine SceneBase::OpenDoorRoutine(Callback callback) {
    auto logoShown = [this] {
        engine::Image* first = logos.empty() ? nullptr : logos.front().Get();
        return first != nullptr && first->enabled();
    };
    // Checked afresh each frame; an empty list or a null first handle counts as no logo, and the
    // door opens without waiting.
    while (logoShown())
        co_await engine::NextFrame{};
    if (TransitionAnimation* door = transitionAnimation_.Get()) {
        PlayDoorSound(doorOpeningSoundFx_);
        door->Open(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void SceneBase::CloseDoor(Callback callback) {
    if (TransitionAnimation* door = transitionAnimation_.Get()) {
        PlayDoorSound(doorClosingSoundFx_);
        door->Close(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void SceneBase::CloseDoorAndLoadScene(const std::string& sceneName) {
    // The name is captured by value because the callback can run long after the caller's string is
    // gone. The load waits for the closing animation, so the screen is covered by then.
    CloseDoor([this, sceneName] { LoadScene(sceneName); });
}

void SceneBase::CloseDoorAndLoadScene(const std::string& sceneName, const Parameters* parameters) {
    // Parameters are copied into the store before the door starts to close, so the caller's map
    // need only live for this call.
    SetSceneParameters(parameters);
    CloseDoorAndLoadScene(sceneName);
}

void SceneBase::LoadScene(const std::string& sceneName) {
    sceneLoader.LoadScene(sceneName);
}

void SceneBase::LoadScene(const std::string& sceneName, const Parameters* parameters) {
    SetSceneParameters(parameters);
    LoadScene(sceneName);
}

std::shared_ptr<engine::AsyncOperation> SceneBase::LoadSceneAsync(const std::string& sceneName) {
    return sceneLoader.LoadSceneAsync(sceneName);
}

std::shared_ptr<engine::AsyncOperation> SceneBase::LoadSceneAsync(const std::string& sceneName,
                                                                  const Parameters* parameters) {
    SetSceneParameters(parameters);
    return LoadSceneAsync(sceneName);
}

void SceneBase::SetSceneParameters(const Parameters* parameters) {
    // Null means there is nothing to hand over, and values already in the store stay as they are.
    if (parameters == nullptr)
        return;
    for (const auto& [key, value] : *parameters)
        sceneLoader.PushAnyParameter(key, value);
}

void SceneBase::CloseDoorAndLoadLevel() {
    CloseDoor([this] { LoadLevel(); });
}

// Starts the load with activation held, so the new scene cannot replace this one while the loading
// loop is still playing. WaitUntilSceneIsLoaded lifts the hold later.
void SceneBase::LoadLevel() {
    std::shared_ptr<engine::AsyncOperation> operation = LevelSceneLoader::Instance().LoadLevelAsync();
    ShowLoadingDoor(operation);
    operation->SetAllowSceneActivation(false);
    StartRoutine(WaitUntilSceneIsLoaded(operation));
}

engine::Routine SceneBase::WaitUntilSceneIsLoaded(std::shared_ptr<engine::AsyncOperation> operation) {
    while (!operation->isDone()) {
        // From 0.9 on the scene is taken as ready and only its activation is left. The order
        // matters: ask the loop to stop, wait until its callback clears the flag, then allow
        // activation. If the operation is not done by the next frame, this branch runs again, but
        // the flag is already false and does not hold it up.
        if (operation->progress() >= 0.9f) {
            StopLoadingDoor();
            co_await engine::WaitWhile{[this] { return isLoadingAnimationPlaying_; }};
            operation->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame{};
    }
}

void SceneBase::ShowLoadingDoor(const std::shared_ptr<engine::AsyncOperation>& /*loadingOperation*/) {
    // Raised even when there is no door; StopLoadingDoor clears it in that case too, so the
    // routine is not left waiting.
    isLoadingAnimationPlaying_ = true;
    if (TransitionAnimation* door = transitionAnimation_.Get())
        door->ShowLoading();
}

// Only asks for the stop. With a door the flag falls at the end of the current loop, not on return
// from this call.
void SceneBase::StopLoadingDoor() {
    if (TransitionAnimation* door = transitionAnimation_.Get())
        door->StopLoading([this] { isLoadingAnimationPlaying_ = false; });
    else
        isLoadingAnimationPlaying_ = false; // no door: no loop to wait for
}

void SceneBase::Quit() {
    // The session is told first, since nothing can run after the process has ended.
    SessionManagerProvider::Instance().GetSessionManager().QuitSession();
    engine::Application::Quit();
    engine::Application::ExitProcess(0);
}

void SceneBase::PlayDoorSound(const std::shared_ptr<ISoundCue>& sound) {
    // A null cue is skipped, so the door moves silently instead of failing.
    if (sound)
        sound->Play();
}

} // namespace game
