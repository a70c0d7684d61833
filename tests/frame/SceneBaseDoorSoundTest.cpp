// The door sounds of the scene base are sound-effect assets played through the pool, and a scene
// load empties the pool.

#include "app/GameBindings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "frame/scenes/FrameTemplates.h"
#include "frame/scenes/SceneBase.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/scenes/TransitionAnimation.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxController.h"
#include "tests/support/game/GameEngineFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

// The smallest controller the tests can attach: back presses are swallowed, and the door and its
// sounds come entirely from SceneBase.
class DoorSoundController : public SceneBase {
public:
    void OnBackPressed() override {}
};

// Scene builders return nothing, so the controller is handed to the tests through this pointer.
// Each build of DoorSoundScene overwrites it, but building another scene does not clear it, so use
// it only while DoorSoundScene is active.
DoorSoundController* g_doorController = nullptr;

void BuildDoorSoundScene(engine::Scene&) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(9.5f);
    g_doorController = engine::GameObject::Create("Controller")->AddComponent<DoorSoundController>();
}

// Runs with audio on, so the tests can check both which clip was chosen and whether samples really
// reached the output.
class SceneBaseDoorSoundTest : public testing::GameEngineFixture {
protected:
    SceneBaseDoorSoundTest() : GameEngineFixture({.audio = true}) {}

    // Templates and scenes are registered before the base SetUp, and the output tap is set before
    // the scene loads, so no sound made by the scene can be missed. The closing frame lets the
    // controller start, which builds its door.
    void SetUp() override {
        FrameTemplates::Register();
        engine::SceneRegistry::Instance().Register("DoorSoundScene", BuildDoorSoundScene);
        engine::SceneRegistry::Instance().Register("DoorSoundNextScene", [](engine::Scene&) {});
        GameEngineFixture::SetUp();
        // The buffer is interleaved stereo, so it holds two samples per frame: 512 frames mean
        // 1024 values. The peak only grows until a test resets it.
        audio->SetOutputTap([this](const float* interleaved, int frames) {
            for (int i = 0; i < 2 * frames; ++i)
                peak = std::max(peak, std::abs(interleaved[i]));
        });
        engine->scenes().LoadSceneNow("DoorSoundScene");
        Frames(1);
    }
    void TearDown() override {
        GameEngineFixture::TearDown();
        g_doorController = nullptr;
    }
    void Frames(int n) { Tick(n); }
    /// The clip the pooled controller is playing, or "" (one controller serves these tests).
    static std::string PlayingClip() {
        // A missing object, a missing component and a source that has stopped all give the empty
        // string, so callers need no null checks of their own.
        engine::GameObject* go = engine::GameObject::Find(SoundFXPoolManager::CONTROLLER_NAME);
        SoundFxController* c = go != nullptr ? go->GetComponent<SoundFxController>() : nullptr;
        return c != nullptr && c->GetAudioSource()->isPlaying() ? c->PlayedClip() : std::string();
    }

    float peak = 0.0f;
};

TEST_F(SceneBaseDoorSoundTest, OpeningAndClosingTheDoorPlayTheirSounds) {
    ASSERT_NE(g_doorController, nullptr);
    ASSERT_NE(g_doorController->transitionAnimation(), nullptr);
    // Forgets anything heard during set-up, so the later check can only be met by the opening
    // sound.
    peak = 0.0f;
    g_doorController->OpenDoor();
    EXPECT_EQ(SoundFXPoolManager::Instance().UsedCount(), 1u);
    EXPECT_EQ(PlayingClip(), "DoorOpening");
    Frames(10);
    EXPECT_GT(peak, 0.05f); // heard
    Frames(120);            // open, and the sound has ended and freed its controller
    EXPECT_EQ(SoundFXPoolManager::Instance().UsedCount(), 0u);

    peak = 0.0f;
    // The door must be fully open by now, because closing a door that is already closed plays
    // nothing.
    g_doorController->CloseDoor();
    EXPECT_EQ(PlayingClip(), "DoorClosing");
    Frames(10);
    EXPECT_GT(peak, 0.05f);
}

TEST_F(SceneBaseDoorSoundTest, ASceneLoadCleansTheSoundEffectPool) {
    // Each way of loading: the map goes into a level asynchronously, a level's restart reloads it.
    struct Case {
        const char* name;
        std::function<void(SceneLoader&)> load;
        const char* scene; // active once loaded
    };
    // ReloadScene stays on the current scene, so its expected name is the starting scene and not
    // the next one.
    const Case cases[] = {
        {"LoadScene", [](SceneLoader& l) { l.LoadScene("DoorSoundNextScene"); }, "DoorSoundNextScene"},
        {"LoadSceneAsync", [](SceneLoader& l) { l.LoadSceneAsync("DoorSoundNextScene"); },
         "DoorSoundNextScene"},
        {"ReloadScene", [](SceneLoader& l) { l.ReloadScene(); }, "DoorSoundScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the other scene active. Loading again also builds a new
        // controller with a closed door, so OpenDoor has something to play.
        SceneLoader::Instance().LoadScene("DoorSoundScene");
        Frames(2); // the switch, then the controller's start
        ASSERT_EQ(engine->scenes().GetActiveScene().name(), "DoorSoundScene");
        g_doorController->OpenDoor();
        // Without a controller in use here, the zero counts below would hold even if the load
        // cleaned nothing.
        ASSERT_EQ(SoundFXPoolManager::Instance().UsedCount(), 1u);
        c.load(SceneLoader::Instance());
        // No frame has run since the load was requested, so the pool must be emptied inside the
        // call itself, for the asynchronous load too. The free count is checked as well, because a
        // controller merely returned to the pool would still be counted there.
        EXPECT_EQ(SoundFXPoolManager::Instance().UsedCount(), 0u);
        EXPECT_EQ(SoundFXPoolManager::Instance().FreeCount(), 0u);
        EXPECT_EQ(PlayingClip(), "");
        // Gives the requested switch time to happen before the active scene is compared.
        Frames(3);
        EXPECT_EQ(engine->scenes().GetActiveScene().name(), c.scene);
    }
}

} // namespace
} // namespace game
