#pragma once
// A fresh engine with tweens and scripted input (the shared engine fixture), a 1080 x 1920 screen and
// a main camera held by MainCameraHolder, for the camera tests; the screen and its safe area are put
// back afterwards.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "frame/cameras/MainCameraHolder.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace game::testing {

class CameraTest : public EngineFixture {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    CameraTest() : EngineFixture({.input = true, .tweens = true}) {}

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
        EngineFixture::SetUp();
        script = input;
        cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        MainCameraHolder::Instance().SetMainCamera(camera);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
    }

    void Frames(int n) { Tick(n); }

    /// Whole frames for `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float CameraY() const { return cameraObject->transform().position().y; }

    engine::ScriptedInputSource* script = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace game::testing
