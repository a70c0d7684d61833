#pragma once
// A fresh engine with tweens and scripted input, a 1080 x 1920 screen and a main camera held by
// MainCameraHolder, for the camera tests; the screen and its safe area are put back afterwards.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "frame/cameras/MainCameraHolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace game::testing {

class CameraTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem(std::make_unique<engine::TweenRunner>());
        auto source = std::make_unique<engine::ScriptedInputSource>();
        script = source.get();
        engine->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
        cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        MainCameraHolder::Instance().SetMainCamera(camera);
    }

    void TearDown() override {
        engine.reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Tick(FRAME);
    }

    /// Whole frames for `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float CameraY() const { return cameraObject->transform().position().y; }

    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedInputSource* script = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace game::testing
