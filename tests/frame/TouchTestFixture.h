#pragma once
// A fresh engine for the touch, addressable and pool tests (the shared engine fixture): scripted
// input, the interface's event system, physics, tweens and addressables, a level camera (size 9.5 at
// the origin) on the 1080 x 1920 screen, a content folder of the test's own and the engine log kept
// for inspection.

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
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::touch_testing {

inline constexpr float FRAME = 1.0f / 60.0f;

using LoggedLine = testing::LogLine;

class TouchTest : public testing::EngineFixture {
protected:
    using When = engine::ScriptedInputSource::When;
    using Point = engine::ScriptedInputSource::Point;
    using Hold = engine::ScriptedInputSource::Hold;

    TouchTest()
        : EngineFixture(
              {.input = true, .events = true, .addressables = true, .physics = true, .tweens = true}) {}

    void SetUp() override {
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        engine::Screen::SetSize(1080, 1920);
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({root});
        DebugUtils::SetDebugEnabled(false);

        EngineFixture::SetUp();
        script = input;

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(9.5f);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Resources::SetRoots(savedRoots);
        engine::Screen::SetSize(savedWidth, savedHeight);
    }

    void WriteContent(const std::string& relative, const std::string& text) { folder.Write(relative, text); }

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
        return logs.CountAt(engine::LogLevel::Error, part);
    }

    testing::TempDataFolder folder{"touch", testing::TempDataFolder::Kind::Plain};
    std::filesystem::path root = folder.root();
    engine::ScriptedInputSource* script = nullptr;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    testing::LogCapture logs;

private:
    int savedWidth = 0;
    int savedHeight = 0;
    std::vector<std::filesystem::path> savedRoots;
};

} // namespace game::touch_testing
