#pragma once
// A level-like engine for the scaffolding tests (the shared test engine): tweens, a 1080 x 1920 screen, a
// main camera of orthographic size 9.5 at the origin held by MainCameraHolder, the point holder set up for
// 100-point floors and a 60-point shield, and one "Scaffolding" built from its template.

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "frame/cameras/MainCameraHolder.h"
#include "level/ConstructionPointsHolder.h"
#include "level/interfaces/IScaffoldingManagerListener.h"
#include "level/scaffolding/ScaffoldingManager.h"
#include "level/scaffolding/ScaffoldingTemplates.h"
#include "tests/support/TestEngine.h"
#include "tests/support/game/LevelCamera.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

/// Each call with the time (game seconds) it came at.
class RecordingScaffoldingListener : public IScaffoldingManagerListener {
public:
    struct Call {
        std::string what;
        engine::Vec2 toPosition;
        double at;
    };
    void OnScaffoldingMoveUp(engine::Vec2 toPosition) override {
        calls.push_back({"MoveUp", toPosition, engine::Engine::Current().GameTime()});
    }
    void OnScaffoldingMovedUp(engine::Vec2 toPosition) override {
        calls.push_back({"MovedUp", toPosition, engine::Engine::Current().GameTime()});
    }
    std::vector<Call> calls;
};

class ScaffoldingTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr int FLOOR_POINTS = 100;
    static constexpr int SHIELD_POINTS = 60;

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        camera = LevelCamera::Add(&cameraObject);
        ConstructionPointsHolder::Instance().Init(FLOOR_POINTS, SHIELD_POINTS, false, nullptr);
        ScaffoldingTemplates::Register();
        const engine::Template* scaffoldingTemplate =
            engine::Templates::Instance().Find(std::string(ScaffoldingTemplates::SCAFFOLDING));
        ASSERT_NE(scaffoldingTemplate, nullptr);
        root = engine::Instantiate(*scaffoldingTemplate);
        ASSERT_NE(root, nullptr);
        scaffolding = root->GetComponent<ScaffoldingManager>();
        ASSERT_NE(scaffolding, nullptr);
    }

    void Frames(int n) { run.Tick(n); }
    /// Whole frames for `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float Y() const { return root->transform().position().y; }

    TestEngine run{{.tweens = true}};
    engine::Engine& engine = *run;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;
    ScaffoldingManager* scaffolding = nullptr;
    RecordingScaffoldingListener listener;
};

} // namespace game::testing
