// The map's stand-in: a plain scene that says the map is not built yet and plays the level again on a
// tap.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "frame/scenes/FrameTemplates.h"
#include "frontend/FrontendScenes.h"
#include "frontend/StandInSceneController.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

// Gathers the text components under every root object of the active scene. The newline after each
// one keeps a searched phrase from matching across two neighbouring texts.
std::string SceneTexts() {
    std::string all;
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true))
            all += text->text() + "\n";
    return all;
}

// Looks on the root objects themselves, not on their children, and returns the first match. The
// result is null when no root carries the component, so callers check it before use.
StandInSceneController* Controller() {
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        if (auto* controller = root->GetComponent<StandInSceneController>())
            return controller;
    return nullptr;
}

TEST(MapStandInTest, SaysTheMapIsNotBuiltAndATapPlaysTheLevelAgain) {
    testing::TestEngine engine({.input = true, .events = true, .tweens = true});
    // Late enough for the door to have opened.
    engine.input->Tap(engine::ScriptedInputSource::When::AtTime(4.0),
                      engine::ScriptedInputSource::Point::Fraction(0.5f, 0.5f));
    FrameTemplates::Register();
    FrontendScenes::Register();
    bool levelLoaded = false;
    // This LevelScene builds nothing and only raises the flag, so the test needs none of the
    // level's content to see that the load happened.
    engine::SceneRegistry::Instance().Register("LevelScene", [&](engine::Scene&) { levelLoaded = true; });

    engine->scenes().LoadSceneNow("MapScene");
    engine.Tick();
    EXPECT_NE(SceneTexts().find("The map is not built yet"), std::string::npos) << SceneTexts();
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->NextScene, "LevelScene");
    // At 60 ticks a second the tap at 4.0 s falls near tick 240 of these 480, leaving about as
    // long for the scene change. If the level never loads, the loop still ends and the check below
    // fails.
    for (int i = 0; i < 60 * 8 && !levelLoaded; ++i)
        engine.Tick();
    EXPECT_TRUE(levelLoaded);
}

} // namespace
} // namespace game
