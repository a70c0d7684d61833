#pragma once
// The door that covers the screen during scene changes: the "TransitionCanvas" template carries
// this component, which builds the "DoorArmature" under the main camera. Every scene starts with the
// door shut; IsDoorClosed changes when an animation starts, the callbacks run on its "complete".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/core/LogManager.h"

#include <functional>

namespace engine {
class Armature;
class GameObject;
} // namespace engine

namespace game {

class ScreenShake;

class TransitionAnimation : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* TAG = "TransitionAnimation";
    static constexpr const char* ANIM_OPEN = "animation_open";
    static constexpr const char* ANIM_CLOSE = "animation_close";
    static constexpr const char* ANIM_LOAD = "animation_load";
    static constexpr const char* SKELETON_PATH = "door_transition/door_transition_ske";
    static constexpr const char* ATLAS_PATH = "door_transition/door_transition_tex";
    static constexpr const char* ARMATURE_NAME = "DoorArmature";
    static constexpr int DOOR_SORTING_ORDER = 25000;
    /// The top sorting layer: a closed door covers the world and every interface canvas below it.
    static constexpr const char* DOOR_SORTING_LAYER = "UI";

    bool IsDoorClosed() const { return isDoorClosed; }

    /// Builds the door armature, closed.
    void OnCreate() override;

    void Open(Callback callback);
    void Close(Callback callback);
    /// Plays the loading loop until a stop is asked at a loop end.
    void ShowLoading();
    void StopLoading(Callback callback);
    void OnLoadingLoopComplete(Callback callback);
    engine::GameObject* GetTransitionDoorGameObject() const;
    void Shake();
    bool IsShaking() const;

    engine::Armature* armature() const;

private:
    void PlayOnce(const char* animation, Callback callback);

    bool isDoorClosed = false;
    engine::Handle<engine::Armature> armature_;
    Callback loadingStoppedCallback;
    engine::Handle<ScreenShake> screenShake;
    LogManager& logManager = LogManager::Instance();
};

} // namespace game
