#pragma once
// Controller of the credits: its two interface bars slide in; the quit button or the back key
// slides them back out and returns to "HomeScene". The intro names the edition.

#include "engine/core/Handle.h"
#include "frame/scenes/SceneBase.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class CreditsManager : public SceneBase {
public:
    static constexpr const char* TAG = "CreditsManager";
    static constexpr float FOLLOW_SHARPNESS = 0.1f;
    static constexpr const char* CLASSIC_VERSION_KEY = "Classic version";
    static constexpr const char* VELTRANE_VERSION_KEY = "Veltrane version";

    enum class State { ARRIVING = 0, LEAVING = 1 };

    /// Set in the scene.
    engine::Handle<engine::GameObject> PageIntroGameObject;
    engine::Handle<engine::GameObject> InterfaceTopGameObject;
    engine::Handle<engine::GameObject> InterfaceBottomGameObject;

    /// Replaces the base start step: the credits have no door.
    void OnStart() override;
    void OnUpdate() override;
    bool HasDoor() override { return false; }
    void OnBackPressed() override;
    void OnQuitClicked();

    State currentState() const { return currentState_; }

private:
    engine::Handle<engine::RectTransform> topInterfaceRectTransform;
    engine::Handle<engine::RectTransform> bottomInterfaceRectTransform;
    State currentState_ = State::ARRIVING;
    bool leaving = false;
};

} // namespace game
