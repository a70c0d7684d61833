// The map leads through the paged tutorial: a player who has won level 2's training taps level 2
// on the map and Play; its Easy stage sends the first thieves, so the tutorial page comes first,
// and a bot reading the scene turns the pages and quits into the level. With level 2's narrative
// tutorial still to do, the map opens that first.

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/widgets/MenuButton.h"
#include "frontend/map/LevelButton.h"
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapCamera.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/tutorial/TutorialManager.h"
#include "level/progression/LevelRewardsHelper.h"
#include "level/progression/LevelsProgressionManager.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/game/HeadlessDriver.h"

#include <algorithm>
#include <set>
#include <vector>

namespace game::frontendtest {
namespace {

class PagedTutorialScenarioTest : public FrontendTest {
public:
    /// Level 1 won at Training and Easy, level 2 at Training, each at its gold score; the narrative
    /// tutorials of levels 1 and, when asked, 2 done.
    void SaveProgress(bool levelTwoTutorialDone) {
        testing::HeadlessDriver::WithSavedData(dataDir, [&] {
            LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
            progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
            progression.SaveCompletedTutorial(1);
            if (levelTwoTutorialDone)
                progression.SaveCompletedTutorial(2);
            const std::pair<int, Difficulty> won[] = {
                {1, Difficulty::Training}, {1, Difficulty::Easy}, {2, Difficulty::Training}};
            for (const auto& [number, stage] : won) {
                LevelData level;
                level.LevelNumber = number;
                level.LevelName =
                    progression.GetAllLevels()[static_cast<size_t>(number - 1)].ConfigurationFile;
                level.Difficulty = stage;
                const auto rewards = progression.GetLevelRewards(number, stage);
                ASSERT_TRUE(rewards.has_value());
                const int gold = (*rewards)[rewards->size() - 2].Value;
                progression.SaveLevelStarted(level);
                progression.SaveLevel(level, true, gold,
                                      LevelRewardsHelper::Instance().GetWonRewards(gold, *rewards));
            }
            progression.SaveGameStatus();
        });
    }

    /// Opens the map, taps level 2 and then Play on its panel, which offers the Easy stage.
    void PlayLevelTwoFromTheMap() {
        PlayLevelFromTheMap(2, true);
        ASSERT_EQ(Find<MapLevelSelector>()->levelDescriptionPanel()->currentDifficultyShown(),
                  Difficulty::Easy);
    }

    /// Opens the map, taps the level and then Play on its panel; with `debug`, in a debug run.
    void PlayLevelFromTheMap(int levelNumber, bool debug) {
        testing::HeadlessDriver run(root);
        run.Scene(SceneLoader::SCENE_MAP).InputScript(R"({"events": []})");
        if (debug)
            run.Arg("--debug");
        driver = run.Make();
        ASSERT_NE(driver, nullptr);
        driver->Start();
        MapLevelSelector* map = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (map = Find<MapLevelSelector>()) != nullptr; }, 10));
        LevelButton* button = map->levelsButtons[static_cast<size_t>(levelNumber - 1)].Get();
        const engine::Vec3 at = button->transform().position();
        map->MapCameraComponent.Get()->GoTo(at.x, at.y);
        Frames(150); // the door opens and the camera arrives
        const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(button->transform().position());
        auto* script = dynamic_cast<engine::ScriptedInputSource*>(
            engine::Engine::Current().GetSystem<engine::InputSystem>()->source());
        ASSERT_NE(script, nullptr);
        script->Tap(engine::ScriptedInputSource::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                    engine::ScriptedInputSource::Point::Pixels(screen.x, screen.y));
        ASSERT_TRUE(RunUntil(
            [&] {
                LevelDescriptionPanel* panel = map->levelDescriptionPanel();
                return panel != nullptr && panel->isActiveAndEnabled() &&
                       panel->PlayButtonGameObject.Get()->activeInHierarchy();
            },
            60 * 4))
            << "no panel for level " << levelNumber;
        Frames(60); // the panel has swung in
        ASSERT_TRUE(TapOn("PlayButton"));
    }

    /// Steps until `scene` is active, noting every scene on the way.
    bool RunToScene(const std::string& scene, int limit = 60 * 20) {
        return RunUntil(
            [&] {
                visited.insert(ActiveScene());
                return ActiveScene() == scene;
            },
            limit);
    }

    std::set<std::string> visited;
};

TEST_F(PagedTutorialScenarioTest, TheMapGoesThroughThePagesToTheLevel) {
    SaveProgress(true);
    PlayLevelTwoFromTheMap();
    ASSERT_TRUE(RunToScene(SceneLoader::SCENE_TUTORIAL)) << "the map did not open the tutorial";
    EXPECT_EQ(visited.count(SceneLoader::SCENE_LEVEL), 0u);

    // The bot: waits for the frame to rest, turns the pages while "next" can be pressed, then quits.
    TutorialManager* tutorial = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (tutorial = Find<TutorialManager>()) != nullptr; }, 10));
    Frames(150);
    ASSERT_FALSE(tutorial->pages().empty());
    EXPECT_EQ(tutorial->pages().front().Name, "ThiefMk1");
    auto pressable = [](engine::GameObject* button) {
        return button->GetComponent<MenuButton>()->interactable();
    };
    int turned = 0;
    while (pressable(tutorial->NextButtonGameObject.Get()) && turned < 20) {
        ASSERT_TRUE(TapOn("NextButton"));
        Frames(3);
        ++turned;
    }
    EXPECT_EQ(turned + 1, static_cast<int>(tutorial->pages().size()));
    ASSERT_TRUE(pressable(tutorial->QuitButtonGameObject.Get()));
    ASSERT_TRUE(TapOn("QuitButton"));

    ASSERT_TRUE(RunToScene(SceneLoader::SCENE_LEVEL)) << "quitting did not start the level";
    LevelData* level = LevelSceneLoader::Instance().CurrentLevelData;
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelNumber, 2);
    EXPECT_EQ(level->Difficulty, Difficulty::Easy);
    EXPECT_EQ(visited.count(SceneLoader::SCENE_MAP), 1u);
}

TEST_F(PagedTutorialScenarioTest, APendingNarrativeTutorialComesBeforeThePages) {
    SaveProgress(false);
    PlayLevelTwoFromTheMap();
    if (engine::SceneRegistry::Instance().Has(SceneLoader::SCENE_NARRATIVE_TUTORIAL)) {
        EXPECT_TRUE(RunToScene(SceneLoader::SCENE_NARRATIVE_TUTORIAL));
    } else {
        // A build without the narrative tutorial plays the level, and says why.
        EXPECT_TRUE(RunToScene(SceneLoader::SCENE_LEVEL));
        EXPECT_TRUE(Logged("NarrativeTutorialScene is not built"));
    }
    EXPECT_EQ(visited.count(SceneLoader::SCENE_TUTORIAL), 0u) << "the pages came first";
}

// A new game's first level: the map opens its narrative tutorial, whose intern walks in from off
// screen once the door has opened, with no error on the way (none in a run without --debug).
TEST_F(PagedTutorialScenarioTest, TheFirstTutorialFromTheMapWalksTheInternInWithoutAnError) {
    std::vector<std::string> errors;
    const engine::Log::Sink fixtureSink =
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view tag, std::string_view message) {
            if (level == engine::LogLevel::Error)
                errors.push_back(std::string(tag) + ": " + std::string(message));
        });
    PlayLevelFromTheMap(1, false);
    ASSERT_TRUE(RunToScene(SceneLoader::SCENE_NARRATIVE_TUTORIAL)) << "the map did not open the tutorial";
    InternAssistantAnimation* intern = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            intern = Find<InternAssistantAnimation>();
            return intern != nullptr && intern->GetArmature() != nullptr;
        },
        10));
    Frames(1); // the intern has placed itself
    // Its body's x on the screen, as a share of the screen's width, frame after frame.
    std::vector<float> shares;
    auto share = [&] {
        return ViewportUtils::GetWorldToViewportPoint(intern->GetArmature()->transform().position()).x;
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            shares.push_back(share());
            return shares.back() > 0.499f && Find<InternAssistantMessageView>() != nullptr &&
                   Find<InternAssistantMessageView>()->gameObject().activeInHierarchy();
        },
        60 * 10))
        << "the intern never arrived with its first message";
    EXPECT_LT(shares.front(), -0.5f) << "the intern stood on the screen from the start";
    EXPECT_NEAR(shares.back(), 0.5f, 0.01f);
    const auto walking =
        std::count_if(shares.begin(), shares.end(), [](float x) { return x > 0.0f && x < 0.45f; });
    EXPECT_GE(walking, 5) << "the intern did not walk in";
    engine::Log::SetSink(fixtureSink);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace game::frontendtest
