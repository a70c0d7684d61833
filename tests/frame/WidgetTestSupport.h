#pragma once
// A fresh engine with the game's bindings (the shared game fixture), tweens, scripted input and the
// event system, a 1080 x 1920 screen, a main camera (size 9.5 at z -10) held by MainCameraHolder and
// the log kept, for the tests of the view helpers, effects and menu widgets. The screen is put back
// afterwards.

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
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameEngineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class WidgetTest : public GameEngineFixture {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    /// Where a rectangle centred on an overlay canvas of the reference screen is.
    static constexpr engine::Vec2 SCREEN_CENTRE{540.0f, 960.0f};

    WidgetTest() : GameEngineFixture({.input = true, .events = true, .tweens = true}) {}

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
        GameEngineFixture::SetUp();
        script = input;
        AddMainCamera();
    }

    void TearDown() override {
        GameEngineFixture::TearDown();
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
    }

    void Frames(int n) { Tick(n); }
    /// Whole frames for `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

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

    bool Logged(engine::LogLevel level, const std::string& part) const { return logs.Contains(level, part); }

    engine::ScriptedInputSource* script = nullptr;
    LogCapture logs;
};

} // namespace game::testing
