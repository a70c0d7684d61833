// The level scene's builder: a scene whose pieces are not all registered still opens.

#include "level/manager/LevelScenes.h"

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenRunner.h"
#include "frame/scenes/FrameTemplates.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "level/manager/LevelManager.h"
#include "rhythm/DoubleSourceAudioManager.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

TEST(LevelScenesTest, WithoutSiteControlsOrDecorTemplatesTheLevelOpensAndWaits) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hg-levelscenes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    engine::Application::SetPersistentDataPath((root / "data").string());
    {
        engine::Engine engine;
        engine.AddSystem(std::make_unique<engine::TweenRunner>());
        engine.AddSystem(std::make_unique<engine::AudioEngine>());
        engine.AddSystem(std::make_unique<engine::Addressables>());
        FrameTemplates::Register(); // the door only
        LevelScenes::Register();
        LevelSceneLoader::Instance().SetLevelToLoad(0, "Level_01", 1, Difficulty::Easy);
        engine.scenes().LoadSceneNow(LevelScenes::LEVEL_SCENE);
        engine::Handle<LevelManager> manager;
        for (engine::GameObject* object : engine.scenes().GetActiveScene().GetRootGameObjects())
            if (object->name() == LevelScenes::CONTROLLER)
                manager = object->GetComponent<LevelManager>();
        ASSERT_NE(manager.Get(), nullptr);
        EXPECT_NE(manager->GetDoubleSourceAudioManager(), nullptr);
        EXPECT_EQ(manager->ConstructionSiteGameObject.Get(), nullptr);
        EXPECT_EQ(manager->ControlsManagerGameObject.Get(), nullptr);
        for (int i = 0; i < 300; ++i)
            engine.Tick(1.0f / 60.0f);
        // Alive and loaded; without controls nothing starts the scenario.
        ASSERT_NE(manager.Get(), nullptr);
        EXPECT_EQ(manager->GetCurrentState(), AbstractPlayableManager::State::READY);
        EXPECT_NE(manager->GetLevelScoreManager(), nullptr);
        EXPECT_EQ(manager->GetGameDuration(), 80);
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace
} // namespace game
