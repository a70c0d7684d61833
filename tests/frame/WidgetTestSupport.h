#pragma once
// A fresh engine with tweens, scripted input and the event system, a 1080 x 1920 screen, a main
// camera (size 9.5 at z -10) held by MainCameraHolder and a log catcher, for the tests of the view
// helpers, effects and menu widgets. The screen and the log sink are put back afterwards.

#include "app/GameBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/cameras/MainCameraHolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class WidgetTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    /// Where a rectangle centred on an overlay canvas of the reference screen is.
    static constexpr engine::Vec2 SCREEN_CENTRE{540.0f, 960.0f};

    struct LogLine {
        engine::LogLevel level;
        std::string tag;
        std::string message;
    };

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
        previousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view tag, std::string_view message) {
                logs.push_back({level, std::string(tag), std::string(message)});
            });
        engine = std::make_unique<engine::Engine>();
        game::GameBindings::Install();
        engine->AddSystem(std::make_unique<engine::TweenRunner>());
        auto source = std::make_unique<engine::ScriptedInputSource>();
        script = source.get();
        engine->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
        engine->AddSystem(std::make_unique<engine::EventSystem>());
        cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(9.5f);
        MainCameraHolder::Instance().SetMainCamera(camera);
    }

    void TearDown() override {
        engine.reset();
        engine::Log::SetSink(previousSink);
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Tick(FRAME);
    }
    /// Whole frames for `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// The frame the next Tick runs.
    uint64_t NextFrame() const { return engine->FrameCount() + 1; }
    /// A one-frame tap at a screen point, on the next frame (up on the one after).
    void TapNextFrame(engine::Vec2 at) {
        script->Tap(engine::ScriptedInputSource::When::AtFrame(NextFrame()),
                    engine::ScriptedInputSource::Point::Pixels(at.x, at.y));
    }

    engine::Canvas* MakeCanvas(const char* name = "Canvas") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Canvas>();
    }

    /// A centred rectangle on `parent`.
    engine::RectTransform* MakeRect(const char* name, engine::Transform& parent,
                                    engine::Vec2 size = {200, 100}, engine::Vec2 position = {}) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    bool Logged(engine::LogLevel level, const std::string& part) const {
        for (const auto& line : logs)
            if (line.level == level && line.message.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedInputSource* script = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<LogLine> logs;

private:
    engine::Log::Sink previousSink;
};

} // namespace game::testing
