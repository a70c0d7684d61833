/*
 * Builds and tears down the world a celebration test runs in, then lets the test step it by hand,
 * one sixtieth of a second at a time. SetUp must have run before Make, which stores the instance
 * in `root`; Start chains Make, the preparation, one frame and ShowWonLevel. From there a test
 * advances with Tick, TickSeconds or RunUntil and reads the outcome from the celebration, the
 * listener's count or the global time scale. Screen size, time scale and log sink are shared by
 * the whole process, so TearDown resets them for the next test.
 */
#pragma once
// A fresh engine for the celebration's tests: headless audio rendered by the frame loop, scripted
// input, addressables, tweens, the level camera with its screen shake, a temporary data folder,
// the arm buttons' and the celebration's templates, a swipe detector of its own and a listener
// that counts the ends.

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/cameras/ScreenShake.h"
#include "frame/core/DebugUtils.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/widgets/WidgetTemplates.h"
#include "level/celebration/CelebrationTemplates.h"
#include "level/celebration/CitizenAnimation.h"
#include "level/celebration/LevelCelebrationManager.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class CountingCelebrationListener : public ILevelCelebrationManagerListener {
public:
    // Counts instead of setting a flag, so that an end reported twice shows up as 2.
    void OnInaugurationDone() override { ++done; }
    int done = 0;
};

class CelebrationTest : public ::testing::Test {
protected:
    using Script = engine::ScriptedInputSource;
    // Tests turn counted frames back into seconds by dividing by 60, so this value and those
    // divisions must change together.
    static constexpr float FRAME = 1.0f / 60.0f;

    // SetUp asks this while it builds the engine, so an override must have its answer ready by
    // then.
    virtual bool WantsRenderer() const { return false; }

    void SetUp() override {
        DebugUtils::SetDebugEnabled(false);
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        engine::Screen::SetSize(1080, 1920);
        std::string pattern = (std::filesystem::temp_directory_path() / "hg-celebration-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer, and
        // `dataDir` can only be taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        engine::Application::SetPersistentDataPath(dataDir.string());
        // The sink captures `this`, so it must not outlive the fixture; TearDown puts the previous
        // one back.
        previousSink =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view tag, std::string_view message) {
                logs.push_back(std::string(tag) + ": " + std::string(message));
            });
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem(std::make_unique<engine::AudioEngine>());
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // Taken before the move below hands the source to the input system. The engine owns it
        // from then on, so `input` is valid only until the engine is reset.
        input = source.get();
        engine->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
        engine->AddSystem(std::make_unique<engine::EventSystem>());
        engine->AddSystem(std::make_unique<engine::Addressables>());
        engine->AddSystem(std::make_unique<engine::TweenRunner>());
        if (WantsRenderer())
            renderer = engine->AddSystem(
                std::make_unique<engine::Renderer>(engine::RendererSettings{true, 1080, 1920, ""}));
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(9.5f);
        camera->SetBackgroundColor({0.557f, 0.792f, 0.902f, 1.0f});
        cameraObject->AddComponent<ScreenShake>();
        MainCameraHolder::Instance().SetMainCamera(camera);
        WidgetTemplates::Register();
        CelebrationTemplates::Register();
    }

    void TearDown() override {
        // A test may end while a medal flies, with the scale still at 0.1.
        engine::Time::SetTimeScale(1.0f);
        // Destroyed before the sink is put back, so messages logged during the shutdown still land
        // in `logs`.
        engine.reset();
        engine::Log::SetSink(previousSink);
        engine::Screen::SetSize(savedWidth, savedHeight);
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    /// The "LevelCelebration" instance with a swipe detector of its own, inactive as the level has it.
    LevelCelebrationManager* Make() {
        root = CelebrationTemplates::BuildLevelCelebration(nullptr);
        auto* celebration = root->GetComponent<LevelCelebrationManager>();
        engine::GameObject* swipes = engine::GameObject::Create("SwipeDetector");
        swipes->AddComponent<SwipeDetector>();
        celebration->SwipeDetectorGameObject = swipes;
        // Set before any preparation, because PrepareForLevelReview can itself report the end when
        // the reward list is empty.
        celebration->SetListener(&listener);
        return celebration;
    }

    /// Bronze 100, silver 200, gold 300, maximum 400; activated, prepared and shown as a won level does.
    LevelCelebrationManager* Start(int score) {
        // The thresholds are fixed, so the score alone decides the medals: 150 wins bronze only,
        // 250 bronze and silver.
        LevelCelebrationManager* celebration = Make();
        root->SetActive(true);
        celebration->PrepareForLevelReview({{LevelRewardType::BRONZE, 100},
                                            {LevelRewardType::SILVER, 200},
                                            {LevelRewardType::GOLD, 300},
                                            {LevelRewardType::MAXSCORE, 400}},
                                           score);
        Tick();
        celebration->ShowWonLevel();
        return celebration;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Tick(FRAME);
    }
    // Adding a half rounds to the nearest frame, so float error cannot lose one: 0.4 s is about 24
    // frames, and 24.5 is cut to 24.
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / FRAME + 0.5f)); }
    /// Frames until `done` holds, at most `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
            // Checked before the frame is run, so a condition that already holds costs no frame.
            if (done())
                return true;
            Tick();
        }
        // The last frame of the loop may be the one that fulfils the condition, hence one more
        // look.
        return done();
    }

    // Measured at the moment of the call, in screen pixels; a banner that moves afterwards leaves
    // the result behind.
    static engine::Vec2 RibbonCentre(LevelCelebrationManager& celebration) {
        auto* rect =
            celebration.InterfaceWonLevelBannerFabricGameObject.Get()->GetComponent<engine::RectTransform>();
        return rect->GetScreenRect().center();
    }

    /// A swipe across the ribbon from `reach` pixels left of its centre to as far right, from the next frame.
    void SwipeAcrossRibbon(LevelCelebrationManager& celebration, double seconds, float reach = 500.0f) {
        const engine::Vec2 centre = RibbonCentre(celebration);
        // This only schedules the swipe: nothing moves until the test ticks. Around a centre at x
        // = 540 the default reach runs from 40 to 1040.
        input->Swipe(Script::When::AtFrame(engine::Time::frameCount() + 1),
                     Script::Point::Pixels(centre.x - reach, centre.y),
                     Script::Point::Pixels(centre.x + reach, centre.y), Script::Hold::Seconds(seconds));
    }

    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedInputSource* input = nullptr;
    // Stays null unless WantsRenderer returns true.
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    // Null until Make or Start has run.
    engine::GameObject* root = nullptr;
    CountingCelebrationListener listener;
    std::vector<std::string> logs;
    std::filesystem::path dataDir;

private:
    engine::Log::Sink previousSink;
    int savedWidth = 0;
    int savedHeight = 0;
};

} // namespace game::testing
