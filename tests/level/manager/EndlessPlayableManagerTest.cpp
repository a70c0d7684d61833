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
#include "rhythm/DoubleSourceAudioManager.h"
#include "rhythm/InGameRhythmicPerformanceTracker.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

using State = AbstractPlayableManager::State;

class EndlessPlayableManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hg-endless-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        engine::Application::SetPersistentDataPath((root / "data").string());
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem(std::make_unique<engine::TweenRunner>());
        engine->AddSystem(std::make_unique<engine::AudioEngine>());
        engine->AddSystem(std::make_unique<engine::Addressables>());
        FrameTemplates::Register();
        LevelSceneLoader::Instance().SetLevelToLoad(0, "Level_01", 1, Difficulty::Easy);
        engine::GameObject* controller = engine::GameObject::Create("LevelController");
        auto* player = controller->AddComponent<DoubleSourceAudioManager>();
        player->MainAudioSource = controller->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = controller->AddComponent<engine::AudioSource>();
        controller->AddComponent<InGameRhythmicPerformanceTracker>();
        controller->AddComponent<SolidityManager>();
        manager = controller->AddComponent<EndlessPlayableManager>();
        for (int i = 0; i < 3; ++i)
            engine->Tick(1.0f / 60.0f);
        ASSERT_NE(manager.Get(), nullptr);
        ASSERT_NE(manager->GetSolidityManager(), nullptr);
    }

    void TearDown() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    engine::Handle<EndlessPlayableManager> manager;
};

TEST_F(EndlessPlayableManagerTest, SolidityStartsFullAndIsKeptInFeverAndItsEndLosesTheLevel) {
    SolidityManager& solidity = *manager->GetSolidityManager();
    const int full = solidity.GetMaxSolidityPoints();
    ASSERT_GT(full, 0) << "the common configuration's solidity";
    EXPECT_EQ(solidity.GetCurrentSolidityPoints(), full);

    manager->EnableFeverMode();
    manager->OnSolidityHarmed(100.0f);
    EXPECT_EQ(solidity.GetCurrentSolidityPoints(), full);
    EXPECT_EQ(manager->GetCurrentState(), State::READY);

    manager->DisableFeverMode();
    manager->OnSolidityHarmed(100.0f);
    EXPECT_EQ(solidity.GetCurrentSolidityPoints(), 0);
    EXPECT_EQ(manager->GetCurrentState(), State::DONE_LOST);
}

} // namespace
} // namespace game
