#pragma once
// A fresh engine for the touch, addressable and pool tests: scripted input, the interface's event
// system, physics, tweens and addressables, a level camera (size 9.5 at the origin) on the
// 1080 x 1920 screen, a content folder of the test's own and the engine log kept for inspection.

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/core/DebugUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::touch_testing {

inline constexpr float FRAME = 1.0f / 60.0f;

struct LoggedLine {
    engine::LogLevel level;
    std::string tag;
    std::string message;
};

class TouchTest : public ::testing::Test {
protected:
    using When = engine::ScriptedInputSource::When;
    using Point = engine::ScriptedInputSource::Point;
    using Hold = engine::ScriptedInputSource::Hold;

    void SetUp() override {
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        engine::Screen::SetSize(1080, 1920);
        std::string pattern = (std::filesystem::temp_directory_path() / "hg-touch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({root});
        DebugUtils::SetDebugEnabled(false);
        previousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view tag, std::string_view message) {
                logs.push_back({level, std::string(tag), std::string(message)});
            });

        engine = std::make_unique<engine::Engine>();
        auto source = std::make_unique<engine::ScriptedInputSource>();
        script = source.get();
        engine->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
        engine->AddSystem(std::make_unique<engine::EventSystem>());
        engine->AddSystem(std::make_unique<engine::Addressables>());
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine->AddSystem(std::make_unique<engine::TweenRunner>());

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(9.5f);
    }

    void TearDown() override {
        engine.reset();
        engine::Log::SetSink(previousSink);
        engine::Resources::SetRoots(savedRoots);
        engine::Screen::SetSize(savedWidth, savedHeight);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Tick(FRAME);
    }
    /// The frame the next Tick runs.
    uint64_t NextFrame() const { return engine->FrameCount() + 1; }

    void WriteContent(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    /// A button over the screen rectangle centred at `center` (pixels) of the given size.
    engine::Button* MakeButton(engine::Vec2 center, engine::Vec2 size) {
        if (canvas == nullptr) {
            engine::GameObject* go = engine::GameObject::Create("Canvas");
            go->AddComponent<engine::RectTransform>();
            canvas = go->AddComponent<engine::Canvas>();
        }
        engine::GameObject* go = engine::GameObject::Create("Button", &canvas->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }

    /// Error lines of the engine log that contain `part`.
    int ErrorsContaining(const std::string& part) const {
        int n = 0;
        for (const auto& line : logs)
            if (line.level == engine::LogLevel::Error && line.message.find(part) != std::string::npos)
                ++n;
        return n;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedInputSource* script = nullptr;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<LoggedLine> logs;

private:
    int savedWidth = 0;
    int savedHeight = 0;
    std::vector<std::filesystem::path> savedRoots;
    engine::Log::Sink previousSink;
};

} // namespace game::touch_testing
