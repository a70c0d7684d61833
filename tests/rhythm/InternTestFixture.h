#pragma once
// A fresh engine for the intern's tests (the shared game fixture): the audio engine (headless,
// rendered by the frame loop), the tweens, scripted input and a level camera held as the main camera;
// a renderer on demand for screenshots. The debug switch is off (the training skips itself with it
// on) and the log is collected.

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
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameEngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

inline constexpr float FRAME = 1.0f / 60.0f;

class InternTest : public GameEngineFixture {
protected:
    InternTest() : GameEngineFixture({.input = true, .tweens = true, .audio = true}) {}

    void SetUp() override {
        DebugUtils::SetDebugEnabled(false);
        GameEngineFixture::SetUp();
    }

    void TearDown() override {
        GameEngineFixture::TearDown();
        DebugUtils::SetDebugEnabled(false);
    }

    // A headless renderer: AddRenderer(width, height), before the camera.

    /// The level camera (orthographic size 9.5 at the origin), held as the main camera.
    engine::Camera* AddMainCamera(engine::Color background = {0.557f, 0.792f, 0.902f, 1.0f}) {
        GameEngineFixture::AddMainCamera();
        camera->SetBackgroundColor(background);
        return camera;
    }

    /// Ticks until the predicate holds, at most `maxSeconds` of frames; true when it held.
    bool TickUntil(const std::function<bool()>& done, float maxSeconds = 10.0f) {
        return GameEngineFixture::TickUntil(done, static_cast<int>(maxSeconds / FRAME) + 1);
    }

    /// Whether a line's "tag: message" contains `part`.
    bool Logged(const std::string& part) const { return logs.ContainsText(part); }

    LogCapture logs;
};

} // namespace game::testing
