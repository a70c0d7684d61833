#pragma once
// A fresh engine for the intern's tests: the audio engine first (headless, rendered by the frame
// loop), the tweens, scripted input and a level camera held as the main camera; a renderer on
// demand for screenshots. The debug switch is off (the training skips itself with it on) and the
// log is collected.

#include "app/GameBindings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/DebugUtils.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

inline constexpr float FRAME = 1.0f / 60.0f;

class InternTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugUtils::SetDebugEnabled(false);
        previousSink =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view tag, std::string_view message) {
                logs.push_back(std::string(tag) + ": " + std::string(message));
            });
        engine = std::make_unique<engine::Engine>();
        game::GameBindings::Install();
        audio = engine->AddSystem(std::make_unique<engine::AudioEngine>());
        auto source = std::make_unique<engine::ScriptedInputSource>();
        input = source.get();
        engine->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
        engine->AddSystem(std::make_unique<engine::TweenRunner>());
    }

    void TearDown() override {
        engine.reset();
        engine::Log::SetSink(previousSink);
        DebugUtils::SetDebugEnabled(false);
    }

    /// A headless renderer, 1080 x 1920 unless asked otherwise. Add it before the camera.
    engine::Renderer* AddRenderer(int width = 1080, int height = 1920) {
        renderer = engine->AddSystem(
            std::make_unique<engine::Renderer>(engine::RendererSettings{true, width, height, ""}));
        return renderer;
    }

    /// The level camera (orthographic size 9.5 at the origin), held as the main camera.
    engine::Camera* AddMainCamera(engine::Color background = {0.557f, 0.792f, 0.902f, 1.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(9.5f);
        camera->SetBackgroundColor(background);
        MainCameraHolder::Instance().SetMainCamera(camera);
        return camera;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Tick(FRAME);
    }

    /// Ticks until the predicate holds, at most `maxSeconds` of frames; true when it held.
    bool TickUntil(const std::function<bool()>& done, float maxSeconds = 10.0f) {
        const int limit = static_cast<int>(maxSeconds / FRAME) + 1;
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            engine->Tick(FRAME);
        }
        return done();
    }

    /// Ticks for that many seconds of frames.
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / FRAME + 0.5f)); }

    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::AudioEngine* audio = nullptr;
    engine::ScriptedInputSource* input = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::string> logs;

private:
    engine::Log::Sink previousSink;
};

} // namespace game::testing
