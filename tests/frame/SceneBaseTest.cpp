/*
 * Checks how a scene controller handles its door, focus changes, the back key, level loading and
 * quitting. Each test loads a registered scene whose builder creates a camera and a controller and
 * leaves the controller in a global pointer; one frame later the test can act on it. Time moves
 * only when a test runs frames, so a check made straight after a call shows what happened at once,
 * while a check after some frames shows what waited for an animation. The debug switch, the
 * platform and the quit request are static state outside the engine, so they are put back after
 * use.
 */
#include "frame/scenes/SceneBase.h"

#include "engine/anim/Armature.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "frame/core/DebugUtils.h"
#include "frame/scenes/FrameTemplates.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/scenes/TransitionAnimation.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::ScriptedInputSource;

// Records the calls SceneBase makes to it: back presses as a count, focus changes as names in the
// order they arrive, so a test can tell a missing call from a repeated or wrong one.
class ProbeController : public SceneBase {
public:
    void OnBackPressed() override { ++backPresses; }
    void OnApplicationLostFocus() override { calls.push_back("lost"); }
    void OnApplicationRetrievedFocus() override { calls.push_back("retrieved"); }
    int backPresses = 0;
    std::vector<std::string> calls;
};

// Differs from its base only in refusing a door, so any difference in behaviour comes from HasDoor
// alone.
class DoorlessController : public ProbeController {
public:
    bool HasDoor() override { return false; }
};

// Typed as the common base so that either controller fits. It is set by the scene builder and
// stays as it was when LevelScene loads, since that builder creates nothing.
ProbeController* g_controller = nullptr;

// One builder serves both scenes and differs only in the controller type. The registered lambdas
// wrap it because the registry passes a scene, which this function does not take.
template <class Controller> void BuildProbeScene() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(9.5f);
    g_controller = engine::GameObject::Create("Controller")->AddComponent<Controller>();
}

class SceneBaseTest : public testing::EngineFixture {
protected:
    SceneBaseTest() : EngineFixture({.input = true}) {}

    void SetUp() override {
        FrameTemplates::Register();
        engine::SceneRegistry::Instance().Register(
            "ProbeScene", [](engine::Scene&) { BuildProbeScene<ProbeController>(); });
        engine::SceneRegistry::Instance().Register(
            "DoorlessScene", [](engine::Scene&) { BuildProbeScene<DoorlessController>(); });
        engine::SceneRegistry::Instance().Register("LevelScene", [](engine::Scene&) {});
        EngineFixture::SetUp();
        script = input;
    }
    // Debug and platform are static settings that the back key table changes, so they are reset
    // here for every test, including one that stopped early. The controller pointer is cleared so
    // that no test can pick up the last one's controller.
    void TearDown() override {
        EngineFixture::TearDown();
        g_controller = nullptr;
        DebugUtils::SetDebugEnabled(false);
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }
    void Frames(int n) { Tick(n); }
    // Fits only scenes whose builder sets the controller pointer. LevelScene does not, so calling
    // this for it would return the controller of an earlier scene.
    ProbeController& Load(const char* scene) {
        engine->scenes().LoadSceneNow(scene);
        Frames(1); // start: the door is built
        return *g_controller;
    }

    ScriptedInputSource* script = nullptr;
};

TEST_F(SceneBaseTest, EveryDoorStartsClosedAndOpensOnComplete) {
    ProbeController& c = Load("ProbeScene");
    TransitionAnimation* door = c.transitionAnimation();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->armature(), nullptr);
    EXPECT_TRUE(door->IsDoorClosed());
    EXPECT_EQ(door->armature()->sortingOrder(), TransitionAnimation::DOOR_SORTING_ORDER);
    int opened = 0;
    c.OpenDoor([&] { ++opened; });
    // Enough for the opening to begin but far too few for it to end, which separates the change of
    // state from the callback.
    Frames(2);
    EXPECT_FALSE(door->IsDoorClosed()); // changes when the animation starts
    EXPECT_EQ(opened, 0);               // the callback waits for "complete"
    EXPECT_EQ(door->armature()->lastAnimationName(), TransitionAnimation::ANIM_OPEN);
    Frames(120);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(door->armature()->IsPlaying());
}

TEST_F(SceneBaseTest, OpenOnAnOpenDoorAndCloseOnAClosedDoorRunAtOnceAndPlayNothing) {
    ProbeController& c = Load("ProbeScene");
    TransitionAnimation* door = c.transitionAnimation();
    int closed = 0;
    // Called on the door itself and not through the controller, so the wait for logos plays no
    // part. The door starts closed, so the callback must run inside the call.
    door->Close([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(door->armature()->IsPlaying());
    // An empty callback is accepted. The frames that follow let the opening finish, so the second
    // Open meets a door that is both open and at rest.
    door->Open(nullptr);
    Frames(120);
    int opened = 0;
    door->Open([&] { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(door->armature()->IsPlaying());
}

TEST_F(SceneBaseTest, LogoHoldsTheDoorUntilItIsDisabled) {
    ProbeController& c = Load("ProbeScene");
    engine::GameObject* logoObject = engine::GameObject::Create("Logo");
    auto* logo = logoObject->AddComponent<engine::Image>();
    // Must be listed before OpenDoor is called, so that the wait has an enabled logo to find.
    c.logos.push_back(logo);
    int opened = 0;
    c.OpenDoor([&] { ++opened; });
    // Longer than the 120 frames in which a door opens in the other tests, so a door still closed
    // here is being held and is not just slow.
    Frames(200);
    EXPECT_TRUE(c.transitionAnimation()->IsDoorClosed());
    logo->SetEnabled(false);
    Frames(120);
    EXPECT_EQ(opened, 1);
}

TEST_F(SceneBaseTest, DoorlessSceneRunsCallbacksAtOnce) {
    ProbeController& c = Load("DoorlessScene");
    EXPECT_EQ(c.transitionAnimation(), nullptr);
    int calls = 0;
    // With no door there is no animation to wait for, so the count rises before the call returns
    // and no frame is needed.
    c.CloseDoor([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    c.OpenDoor([&] { ++calls; }); // after the logo wait, which is none: runs in the routine at once
    EXPECT_EQ(calls, 2);
}

TEST_F(SceneBaseTest, FocusChangeTable) {
    ProbeController& c = Load("ProbeScene");
    struct Step {
        bool hasFocus;
        const char* expectedCall; // nullptr: none
    };
    // From the foreground: regain calls nothing, loss calls lost; in the background: loss again calls
    // nothing, regain calls retrieved.
    const Step steps[] = {
        {true, nullptr}, {false, "lost"}, {false, nullptr}, {true, "retrieved"}, {true, nullptr}};
    for (const Step& s : steps) {
        // Emptied for each step, so the comparison covers only the calls this change caused.
        c.calls.clear();
        engine->SetFocus(s.hasFocus);
        if (s.expectedCall == nullptr)
            EXPECT_TRUE(c.calls.empty()) << s.hasFocus;
        else
            EXPECT_EQ(c.calls, std::vector<std::string>{s.expectedCall});
        EXPECT_EQ(c.isAppInBackground(), !s.hasFocus);
    }
}

TEST_F(SceneBaseTest, BackKeyByPlatformAndDebugSwitch) {
    struct Case {
        engine::RuntimePlatform platform;
        bool debug;
        engine::KeyCode key;
        int expected;
    };
    // Escape counts as back on both platforms whatever the debug switch says. B counts only on
    // LinuxPlayer with debug on, and on Android it is ignored even then.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, false, engine::KeyCode::Escape, 1},
        {engine::RuntimePlatform::Android, true, engine::KeyCode::B, 0},
        {engine::RuntimePlatform::LinuxPlayer, true, engine::KeyCode::B, 1},
        {engine::RuntimePlatform::LinuxPlayer, false, engine::KeyCode::B, 0},
        {engine::RuntimePlatform::LinuxPlayer, true, engine::KeyCode::Escape, 1},
        {engine::RuntimePlatform::LinuxPlayer, false, engine::KeyCode::Escape, 1},
    };
    ProbeController& c = Load("ProbeScene");
    for (const Case& k : cases) {
        engine::Application::SetPlatform(k.platform);
        DebugUtils::SetDebugEnabled(k.debug);
        c.backPresses = 0;
        // The key is scheduled by absolute frame number, so it is placed one past the current
        // count. The three frames run next cover the press and its handling.
        script->Key(ScriptedInputSource::When::AtFrame(engine->FrameCount() + 1), k.key);
        Frames(3);
        EXPECT_EQ(c.backPresses, k.expected) << static_cast<int>(k.key) << " debug " << k.debug;
    }
}

TEST_F(SceneBaseTest, LoadLevelShowsTheLoadingDoorAndActivatesAfterTheLoopEnds) {
    ProbeController& c = Load("ProbeScene");
    c.LoadLevel();
    EXPECT_TRUE(c.isLoadingAnimationPlaying());
    engine::Armature* door = c.transitionAnimation()->armature();
    // The loading animation must start within the LoadLevel call, before any frame runs.
    EXPECT_EQ(door->lastAnimationName(), TransitionAnimation::ANIM_LOAD);
    // A few frames: the load reaches 0.9, the stop waits for the loop's end.
    Frames(5);
    EXPECT_EQ(engine->scenes().GetActiveScene().name(), "ProbeScene");
    EXPECT_TRUE(door->IsPlaying());
    int frames = 0;
    // The frame limit turns a load that never activates into a failed check instead of an endless
    // loop.
    while (engine->scenes().GetActiveScene().name() == "ProbeScene" && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(engine->scenes().GetActiveScene().name(), "LevelScene");
    // More than five further frames shows that the switch waited for the animation and did not
    // come as soon as the load was ready.
    EXPECT_GT(frames, 5);
    EXPECT_EQ(SceneLoader::Instance().lastLoadedScene(), "LevelScene");
}

TEST_F(SceneBaseTest, CloseDoorAndLoadScenePushesParametersThenLoadsWhenClosed) {
    ProbeController& c = Load("ProbeScene");
    // Opened first because closing a closed door completes at once, which would leave no time
    // between the request and the load to observe.
    c.transitionAnimation()->Open(nullptr);
    Frames(120);
    SceneBase::Parameters params{{SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, true}};
    c.CloseDoorAndLoadScene("DoorlessScene", &params);
    // The closing has begun but not ended, so the old scene must still be active.
    Frames(2);
    EXPECT_EQ(engine->scenes().GetActiveScene().name(), "ProbeScene");
    Frames(120);
    EXPECT_EQ(engine->scenes().GetActiveScene().name(), "DoorlessScene");
    // The value was pushed before the switch and is read after it, so this also shows that
    // parameters outlive the scene that pushed them.
    EXPECT_TRUE(SceneLoader::Instance().PopParameter<bool>(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER));
}

TEST_F(SceneBaseTest, QuitAsksTheEngineAndEndsTheProcess) {
    ProbeController& c = Load("ProbeScene");
    // Starts at a value the test does not expect, so a handler that is never called cannot pass
    // for a clean exit with code 0.
    int exitCode = -1;
    engine::Application::SetExitHandler([&](int code) { exitCode = code; });
    c.Quit();
    // The handler refers to a local variable, so it is removed before that variable goes out of
    // scope.
    engine::Application::SetExitHandler(nullptr);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(exitCode, 0);
    // The request is static and would otherwise still be set when the next test runs.
    engine::Application::ResetQuitRequest();
}

} // namespace
} // namespace game
