#pragma once
// A fresh engine for the workers' tests (the shared engine fixture): headless audio rendered by the frame
// loop, scripted input, physics, tweens, a level camera (size 9.5 at the origin) on the 1080 x 1920 screen,
// the touch and worker templates, a scaffolding (a 5 x 1.6 box) and a worker manager beside it. The log is
// collected.

#include "enemies/targets/IAnnoyingDummy.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/DebugUtils.h"
#include "frame/touch/TouchTemplates.h"
#include "level/workers/IWorkerManagerListener.h"
#include "level/workers/Worker.h"
#include "level/workers/WorkerManager.h"
#include "level/workers/WorkerTemplates.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/LevelCamera.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::workers_testing {

inline constexpr float FRAME = 1.0f / 60.0f;

/// A dummy as the worker sees it: beside it or still on its way.
struct FakeDummy : IAnnoyingDummy {
    bool reached = false;
    bool HasReachedTarget() const override { return reached; }
};

struct TapRecorder : IWorkerManagerListener {
    std::vector<Worker*> taps;
    void OnWorkerTap(Worker* worker) override { taps.push_back(worker); }
};

class WorkersTest : public testing::EngineFixture {
protected:
    static constexpr engine::Vec2 SCAFFOLDING_SIZE{5.0f, 1.6f};

    WorkersTest()
        : EngineFixture(
              {.input = true, .addressables = true, .physics = true, .tweens = true, .audio = true}) {}

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        DebugUtils::SetDebugEnabled(false);
        EngineFixture::SetUp();
        engine::Random::Instance().InitState(42);

        camera = testing::LevelCamera::Add();

        TouchTemplates::Register();
        WorkerTemplates::Register();

        scaffolding = engine::GameObject::Create("Scaffolding");
        scaffolding->transform().SetPosition({0.0f, -4.0f, 0.0f});
        auto* box = scaffolding->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize(SCAFFOLDING_SIZE);

        engine::GameObject* site = engine::GameObject::Create("ConstructionSite");
        manager = site->AddComponent<WorkerManager>();
        manager->ScaffoldingGameObject = scaffolding;
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    static RhythmConfig Rhythm(int bpm = 120, int beatsInStep = 16, int measureBeats = 4) {
        RhythmConfig config;
        config.BeatsPerMinute = bpm;
        config.NumberOfBeatsInStep = beatsInStep;
        config.MeasureDurationInBeats = measureBeats;
        config.NumberOfSteps = 8;
        return config;
    }

    /// The two workers made, shown and given a frame to settle on the scaffolding.
    std::vector<Worker*> ShowWorkers(bool empAvailable = true, const RhythmConfig& rhythm = Rhythm()) {
        manager->Init(rhythm, empAvailable, &recorder);
        manager->CreateWorkers();
        manager->ShowWorkers();
        Tick();
        return manager->Workers();
    }

    /// Ticks until `done` holds, at most `maxSeconds` of frames; true when it held.
    bool TickUntil(const std::function<bool()>& done, float maxSeconds) {
        return EngineFixture::TickUntil(done, static_cast<int>(maxSeconds / FRAME) + 1);
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* scaffolding = nullptr;
    WorkerManager* manager = nullptr;
    TapRecorder recorder;
    testing::LogCapture logs;
};

} // namespace game::workers_testing
