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
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

TEST(LevelScenesTest, WithoutSiteControlsOrDecorTemplatesTheLevelOpensAndWaits) {
    testing::TempDataFolder folder("levelscenes");
    {
        // The engine lives in this inner block, so it is torn down before the temporary folder,
        // which was declared outside and outlives it.
        testing::TestEngine engine({.addressables = true, .tweens = true, .audio = true});
        FrameTemplates::Register(); // the door only
        LevelScenes::Register();
        // The level, loop and difficulty are chosen before the load, so the scene opens on a known
        // stage: loop 0, level 1, Easy.
        LevelSceneLoader::Instance().SetLevelToLoad(0, "Level_01", 1, Difficulty::Easy);
        engine->scenes().LoadSceneNow(LevelScenes::LEVEL_SCENE);
        engine::Handle<LevelManager> manager;
        // The manager sits on a root object found by name. If no root has that name the handle
        // stays empty, and the assertion after the loop stops the test before anything is
        // dereferenced.
        for (engine::GameObject* object : engine->scenes().GetActiveScene().GetRootGameObjects())
            if (object->name() == LevelScenes::CONTROLLER)
                manager = object->GetComponent<LevelManager>();
        ASSERT_NE(manager.Get(), nullptr);
        EXPECT_NE(manager->GetDoubleSourceAudioManager(), nullptr);
        // Only the door was registered, so both pieces must be null while the manager itself and
        // its audio manager exist.
        EXPECT_EQ(manager->ConstructionSiteGameObject.Get(), nullptr);
        EXPECT_EQ(manager->ControlsManagerGameObject.Get(), nullptr);
        engine.Tick(300);
        // Alive and loaded; without controls nothing starts the scenario.
        ASSERT_NE(manager.Get(), nullptr);
        // READY, and not a running state, is what shows that the missing controls hold the
        // scenario back.
        EXPECT_EQ(manager->GetCurrentState(), AbstractPlayableManager::State::READY);
        EXPECT_NE(manager->GetLevelScoreManager(), nullptr);
        EXPECT_EQ(manager->GetGameDuration(), 80);
    }
}

} // namespace
} // namespace game
