#pragma once
// A fresh engine for the level controls' tests (the shared engine fixture): headless audio rendered by the
// frame loop, scripted input with the interface's event system, addressables, physics and tweens, the level
// camera as the main camera, a temporary data folder, every template the "LevelControls" canvas is built
// from, and a listener that records the controls' calls in order.

#include "engine/assets/Addressables.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/DebugUtils.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableConfig.h"
#include "frame/text/LocalizationManager.h"
#include "frame/touch/TouchTemplates.h"
#include "level/controls/ControlsTemplates.h"
#include "level/controls/IInGameControlsListener.h"
#include "level/controls/InGameControlsManager.h"
#include "level/progression/RecapTemplates.h"
#include "rhythm/intern/InternTemplates.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/LevelCamera.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

inline constexpr float FRAME = 1.0f / 60.0f;

/// Writes each call down, with the time scale it was made under.
class RecordingControlsListener : public IInGameControlsListener {
public:
    struct Call {
        std::string name;
        float timeScale;
    };

    void OnReadyToStartScenario() override { Record("OnReadyToStartScenario"); }
    void OnQuitRequested() override { Record("OnQuitRequested"); }
    void OnPausedLevel() override { Record("OnPausedLevel"); }
    void OnResumedLevel() override { Record("OnResumedLevel"); }
    void OnRestartLevel() override { Record("OnRestartLevel"); }
    void OnTimeIsUp() override { Record("OnTimeIsUp"); }
    void OnTapRecorded() override { Record("OnTapRecorded"); }
    void OnSwipeStarted(engine::Vec2) override { Record("OnSwipeStarted"); }
    void OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& points, engine::Vec2) override {
        Record("OnPreciseSwipeInProgress");
        lastSwipePointCount = points.size();
    }
    void OnTrainingFinished() override { Record("OnTrainingFinished"); }
    void OnReadyToShowScore() override { Record("OnReadyToShowScore"); }
    void OnMaximumOverheatReached() override { Record("OnMaximumOverheatReached"); }

    int Count(const std::string& name) const {
        int n = 0;
        for (const Call& c : calls)
            if (c.name == name)
                ++n;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& c : calls)
            names.push_back(c.name);
        return names;
    }
    const Call* Last(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    void Clear() { calls.clear(); }

    std::vector<Call> calls;
    size_t lastSwipePointCount = 0;

private:
    void Record(const char* name) { calls.push_back({name, engine::Time::timeScale()}); }
};

class ControlsTest : public EngineFixture {
protected:
    using When = engine::ScriptedInputSource::When;
    using Point = engine::ScriptedInputSource::Point;
    using Hold = engine::ScriptedInputSource::Hold;

    /// Tests that take a screenshot say so before SetUp runs.
    virtual bool WantsRenderer() const { return false; }

    ControlsTest()
        : EngineFixture({.input = true,
                         .events = true,
                         .addressables = true,
                         .physics = true,
                         .tweens = true,
                         .audio = true}) {}

    void SetUp() override {
        DebugUtils::SetDebugEnabled(false);
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        engine::Screen::SetSize(1080, 1920);
        systems.renderer = WantsRenderer();
        EngineFixture::SetUp();

        camera = LevelCamera::Add();
        camera->SetBackgroundColor({0.557f, 0.792f, 0.902f, 1.0f});

        TouchTemplates::Register();
        InternTemplates::Register();
        RecapTemplates::Register();
        ControlsTemplates::Register();
        LocalizationManager::Instance().SetLanguage(SystemLanguage::English);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        DebugUtils::SetDebugEnabled(false);
        engine::Screen::SetSize(savedWidth, savedHeight);
    }

    /// A timed (or, with `endless`, indefinite) level at 100 beats per minute.
    static PlayableConfig MakeConfig(bool endless) {
        PlayableConfig config;
        auto description = std::make_shared<LevelDescription>();
        description->PlayIndefinitely = endless;
        description->LevelNumber = 3;
        description->RhythmConfig.BeatsPerMinute = 100;
        description->RhythmConfig.MeasureDurationInBeats = 4;
        config.PlayableDescription = description;
        config.GamePlayConfig = std::make_shared<GamePlayConfig>();
        return config;
    }

    /// The whole "LevelControls" instance, initialised as the level does, one frame on (started).
    InGameControlsManager* MakeControls(bool endless = false, int duration = 60) {
        const engine::Template* tmpl = engine::Templates::Instance().Find(ControlsTemplates::LEVEL_CONTROLS);
        EXPECT_NE(tmpl, nullptr);
        if (tmpl == nullptr)
            return nullptr;
        root = engine::Instantiate(*tmpl);
        InGameControlsManager* controls = root->GetComponent<InGameControlsManager>();
        controls->Init(MakeConfig(endless), duration, nullptr, &listener);
        Tick();
        return controls;
    }

    /// What the level does when the training is over: the canvas and components up, the controls on.
    static void StartPlaying(InGameControlsManager& controls) {
        controls.InitGameControls();
        controls.EnableGameControls();
    }

    /// A swipe on the screen from now, over six frames.
    void Swipe(Point from, Point to) {
        input->Swipe(When::AtFrame(engine::Time::frameCount() + 1), from, to, Hold::Frames(6));
        Tick(10);
    }

    /// Whether a line's "tag: message" contains `part`.
    bool Logged(const std::string& part) const { return logs.ContainsText(part); }

    TempDataFolder folder{"controls"};
    std::filesystem::path dataDir = folder.data();
    LogCapture logs;
    engine::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;
    RecordingControlsListener listener;

private:
    int savedWidth = 0;
    int savedHeight = 0;
};

} // namespace game::testing
