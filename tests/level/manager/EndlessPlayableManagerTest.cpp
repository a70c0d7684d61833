// The endless level's controller: solidity lost outside fever, kept in fever, and the loss when it
// runs out.

#include "level/manager/EndlessPlayableManager.h"

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenRunner.h"
#include "frame/scenes/FrameTemplates.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "level/SolidityManager.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

using State = AbstractPlayableManager::State;

class EndlessPlayableManagerTest : public testing::EngineFixture {
protected:
    EndlessPlayableManagerTest() : EngineFixture({.addressables = true, .tweens = true, .audio = true}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        FrameTemplates::Register();
        // Chosen before the controller exists, so that the level is known by the time its
        // components start.
        LevelSceneLoader::Instance().SetLevelToLoad(0, "Level_01", 1, Difficulty::Easy);
        engine::GameObject* controller = engine::GameObject::Create("LevelController");
        auto* player = controller->AddComponent<DoubleSourceAudioManager>();
        // The player gets its two sources by hand, before the first tick runs.
        player->MainAudioSource = controller->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = controller->AddComponent<engine::AudioSource>();
        controller->AddComponent<InGameRhythmicPerformanceTracker>();
        controller->AddComponent<SolidityManager>();
        manager = controller->AddComponent<EndlessPlayableManager>();
        // A few frames for the components to start. The checks after it are fatal, so the test
        // body is skipped if the manager or its solidity is not there.
        Tick(3);
        ASSERT_NE(manager.Get(), nullptr);
        ASSERT_NE(manager->GetSolidityManager(), nullptr);
    }

    // Declared before root, which is initialised from it: members are built in the order of their
    // declaration.
    testing::TempDataFolder folder{"endless"};
    std::filesystem::path root = folder.root();
    engine::Handle<EndlessPlayableManager> manager;
};

// Fever comes first because the loss ends the level. The harm is 100 both times, so the fever mode
// alone accounts for the different outcomes.
TEST_F(EndlessPlayableManagerTest, SolidityStartsFullAndIsKeptInFeverAndItsEndLosesTheLevel) {
    SolidityManager& solidity = *manager->GetSolidityManager();
    const int full = solidity.GetMaxSolidityPoints();
    // With a maximum of 0, full and empty would be the same number and the checks below would
    // prove nothing.
    ASSERT_GT(full, 0) << "the common configuration's solidity";
    EXPECT_EQ(solidity.GetCurrentSolidityPoints(), full);

    manager->EnableFeverMode();
    manager->OnSolidityHarmed(100.0f);
    EXPECT_EQ(solidity.GetCurrentSolidityPoints(), full);
    // Nothing here starts the play, so READY is the state left by the set-up, and harm in fever
    // must not move it.
    EXPECT_EQ(manager->GetCurrentState(), State::READY);

    manager->DisableFeverMode();
    manager->OnSolidityHarmed(100.0f);
    // No tick lies between the harm and these checks: the points must drop to 0 and the level be
    // lost within the call itself.
    EXPECT_EQ(solidity.GetCurrentSolidityPoints(), 0);
    EXPECT_EQ(manager->GetCurrentState(), State::DONE_LOST);
}

} // namespace
} // namespace game
