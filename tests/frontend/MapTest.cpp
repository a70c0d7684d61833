// The map, played headless through the driver on progress saved beforehand: the level buttons'
// locks and medals, the robot's one hop to a level just unlocked, the campaign switch, the
// description panel's texts and buttons, and the camera's bounds. The pictures in docs/ (map-*.png)
// are written by these runs when HG_MAP_SCREENSHOTS names a folder.

#include "enemies/effects/Trail.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/Rect.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/platform/DesktopLeaderboardScreen.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/AbstractLeaderboardManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/touch/TouchScreen.h"
#include "frame/widgets/AbstractVerticalAnimatedButton.h"
#include "frame/widgets/MenuButton.h"
#include "frontend/map/HardModeLevelDescriptionPanelFx.h"
#include "frontend/map/HardModeMapBottomFx.h"
#include "frontend/map/HardModeMapSmokeFx.h"
#include "frontend/map/HardModeMapTopFx.h"
#include "frontend/map/LevelButton.h"
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapCamera.h"
#include "frontend/map/MapInterfaceViewManager.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/map/MapSynchronizerAnimation.h"
#include "frontend/map/TutorialButton.h"
#include "frontend/rating/HeartsViewManager.h"
#include "frontend/rating/RateUsTemplates.h"
#include "frontend/tutorial/AbstractNarrativeTutorialManager.h"
#include "frontend/tutorial/NarrativeTutorialControlsManager.h"
#include "level/manager/LevelManager.h"
#include "level/progression/AchievementsData.h"
#include "level/progression/LevelLockHelper.h"
#include "level/progression/LevelRewardsHelper.h"
#include "level/progression/LevelsProgressionManager.h"
#include "services/AndroidGamesPlatformManager.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/ContentShadow.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/HeadlessDriver.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace game::frontendtest {
namespace {

/// Levels whose narrative tutorial a player who has met every enemy has done.
constexpr int TUTORIAL_LEVELS[] = {1, 2, 3, 5, 6, 9, 14, 20};

/// A won stage: the level, the stage and the share of its top score reached.
struct Result {
    int level;
    Difficulty difficulty;
    float share; // of MAXSCORE; 0.96 reaches gold, 0.5 bronze only
};

class MapTest : public FrontendTest {
public:
    /// Saves the results into the data folder through the progression model, as played levels do.
    /// The levels in `shown` are saved as shown at their first stage, as after a visit of the map.
    void SaveProgress(const std::vector<Result>& results, bool tutorialsDone,
                      const std::string& appId = engine::Application::DEFAULT_IDENTIFIER,
                      const std::vector<int>& shown = {}) {
        engine::Application::SetIdentifier(appId);
        BuildConfig::Reload();
        testing::HeadlessDriver::WithSavedData(dataDir, [&] {
            LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
            progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
            if (tutorialsDone)
                for (int level : TUTORIAL_LEVELS)
                    progression.SaveCompletedTutorial(level);
            for (const Result& r : results) {
                progression.GameLoopIndex = r.difficulty == Difficulty::Hard ? 1 : 0;
                progression.InitCurrentGameLoop();
                LevelData level;
                level.GameLoopIndex = progression.GameLoopIndex;
                level.LevelNumber = r.level;
                level.LevelName =
                    progression.GetAllLevels()[static_cast<size_t>(r.level - 1)].ConfigurationFile;
                level.Difficulty = r.difficulty;
                const auto rewards = progression.GetLevelRewards(r.level, r.difficulty);
                ASSERT_TRUE(rewards.has_value());
                const int top = rewards->back().Value;
                const int score = static_cast<int>(static_cast<float>(top) * r.share);
                progression.SaveLevelStarted(level);
                progression.SaveLevel(level, true, score,
                                      LevelRewardsHelper::Instance().GetWonRewards(score, *rewards));
            }
            progression.GameLoopIndex = 0;
            progression.InitCurrentGameLoop();
            for (int level : shown) {
                LevelData data;
                data.LevelNumber = level;
                data.LevelName = progression.GetAllLevels()[static_cast<size_t>(level - 1)].ConfigurationFile;
                data.Difficulty = Difficulty::Training;
                progression.SaveShownLevelIfNeverShown(data);
            }
            progression.SaveGameStatus();
        });
        engine::Application::SetIdentifier(engine::Application::DEFAULT_IDENTIFIER);
        BuildConfig::Reload();
    }

    /// The map with its door open; `level` ("LOOP:LEVEL:STAGE") as the level just played, if any.
    MapLevelSelector* OpenMap(const std::string& level = {},
                              const std::string& appId = engine::Application::DEFAULT_IDENTIFIER,
                              int frames = 150) {
        driver.reset();
        testing::HeadlessDriver run(root);
        run.Scene("MapScene").AppId(appId).InputScript(R"({"events": []})");
        if (windowWidth > 0)
            run.Size(windowWidth, windowHeight);
        if (!level.empty())
            run.Level(level);
        driver = run.Make();
        EXPECT_NE(driver, nullptr);
        if (!driver)
            return nullptr;
        driver->Start();
        MapLevelSelector* selector = nullptr;
        RunUntil([&] { return (selector = Find<MapLevelSelector>()) != nullptr; }, 10);
        Frames(frames); // 150: the door has opened
        return Find<MapLevelSelector>();
    }

    /// The window the map opens in, in pixels; 0 takes the headless default.
    int windowWidth = 0;
    int windowHeight = 0;

    static std::string Look(LevelButton& button) {
        const bool unlocked = button.UnlockedGameObject.Get()->activeSelf();
        const bool medals = button.LockedByMedalsGameObject.Get()->activeSelf();
        const bool tutorial = button.LockedByTutorialGameObject.Get()->activeSelf();
        EXPECT_EQ(unlocked + medals + tutorial, 1) << button.gameObject().name();
        return unlocked ? "open " + button.levelNumberText.Get()->text()
               : medals ? "medals " + button.neededMedalsText.Get()->text()
                        : "tutorial";
    }

    static std::string Medal(engine::SpriteRenderer* medal) {
        return medal != nullptr && medal->enabled() ? medal->sprite() : "none";
    }

    void Shoot(const char* file) {
        const char* folder = std::getenv("HG_MAP_SCREENSHOTS");
        if (folder == nullptr)
            return;
        if (engine::Renderer* renderer = engine::Renderer::Instance())
            renderer->RequestScreenshot((std::filesystem::path(folder) / file).string());
        Frames(2);
    }

    /// A tap on the next frame at a screen point, held that long.
    void TapAt(engine::Vec2 point,
               engine::ScriptedInputSource::Hold hold = engine::ScriptedInputSource::Hold::Frames(1)) {
        auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
        auto* script = dynamic_cast<engine::ScriptedInputSource*>(input->source());
        ASSERT_NE(script, nullptr);
        script->Tap(engine::ScriptedInputSource::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                    engine::ScriptedInputSource::Point::Pixels(point.x, point.y), hold);
    }

    void TapOnButton(LevelButton& button) {
        const engine::Vec3 at = ViewportUtils::GetWorldToScreenPoint(button.transform().position());
        TapAt({at.x, at.y});
    }
    static bool PanelOpen(MapLevelSelector& map) {
        return map.levelDescriptionPanel() != nullptr && map.levelDescriptionPanel()->isActiveAndEnabled();
    }

    /// Brings an open level's button (not the chosen level's) right under that screen point, where
    /// a tap on the map would choose it; that button, or null when none answers there.
    LevelButton* PutOpenLevelUnder(MapLevelSelector& map, engine::Vec2 point) {
        const int chosen = LevelSceneLoader::Instance().CurrentLevelData != nullptr
                               ? LevelSceneLoader::Instance().CurrentLevelData->LevelNumber
                               : 0;
        for (size_t i = 0; i < map.levelsButtons.size(); ++i) {
            LevelButton* button = map.levelsButtons[i].Get();
            if (button == nullptr || !button->IsUnlocked || static_cast<int>(i) + 1 == chosen)
                continue;
            const engine::Vec3 world = TouchScreen::ToWorldPoint(point);
            button->transform().SetPosition({world.x, world.y, button->transform().position().z});
            Frames(2);
            engine::Collider2D* hit = engine::Physics2D::OverlapPoint(
                {world.x, world.y}, engine::LayerMask::GetMask(MapLevelSelector::LAYER_LEVEL_BUTTON));
            return hit != nullptr && hit->gameObject().name() == button->gameObject().name() ? button
                                                                                             : nullptr;
        }
        return nullptr;
    }

    static engine::Vec2 CentreOf(const std::string& name) {
        engine::GameObject* object = FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? object->GetComponent<engine::RectTransform>()->GetScreenRect().center()
                                 : engine::Vec2{};
    }

    static engine::Vec2 RobotAt(MapLevelSelector& map) {
        return map.robot()->armature()->transform().position().xy();
    }

    /// Sends the camera to the level's button, taps it and waits for its panel; null without one.
    LevelDescriptionPanel* OpenPanel(MapLevelSelector& map, int level) {
        LevelButton* button = map.levelsButtons[static_cast<size_t>(level - 1)].Get();
        const engine::Vec3 p = button->transform().position();
        map.MapCameraComponent.Get()->GoTo(p.x, p.y);
        Frames(60);
        TapOnButton(*button);
        RunUntil(
            [&] {
                return map.levelDescriptionPanel() != nullptr &&
                       map.levelDescriptionPanel()->isActiveAndEnabled();
            },
            60 * 4);
        LevelDescriptionPanel* panel = map.levelDescriptionPanel();
        return panel != nullptr && panel->isActiveAndEnabled() ? panel : nullptr;
    }
};

TEST_F(MapTest, ButtonsShowLocksAndMedalsAfterSavedResults) {
    struct Case {
        const char* name;
        std::vector<Result> results;
        bool tutorialsDone;
        std::map<int, std::string> looks;  // level: its look
        std::map<int, std::string> medals; // level: the regular campaign's thumbnail
        std::map<int, std::string> hard;   // level: the hard campaign's thumbnail
    };
    const std::vector<Case> cases = {
        {"fresh: the first tutorial keeps level 2 shut",
         {},
         false,
         {{1, "open 01"}, {2, "tutorial"}, {3, "tutorial"}},
         {{1, "none"}},
         {{1, "none"}}},
        {"tutorials done, no medal yet: level 2 needs one",
         {},
         true,
         {{1, "open 01"}, {2, "medals x1"}, {3, "tutorial"}},
         {{1, "none"}},
         {}},
        {"gold at Training opens the levels needing up to three medals",
         {{1, Difficulty::Training, 0.96f}},
         true,
         {{1, "open 01"}, {2, "open 02"}, {3, "open 03"}, {4, "medals x5"}, {5, "tutorial"}},
         {{1, LevelButton::MEDAL_GOLD}, {2, "none"}},
         {}},
        {"the highest stage's medal shows: bronze at Easy after gold at Training",
         {{1, Difficulty::Training, 0.96f}, {1, Difficulty::Easy, 0.5f}, {2, Difficulty::Training, 0.85f}},
         true,
         {{4, "open 04"}, {5, "medals x8"}, {10, "tutorial"}},
         {{1, LevelButton::MEDAL_BRONZE}, {2, LevelButton::MEDAL_SILVER}},
         {}},
        {"a hard result shows on the hard thumbnail",
         {{1, Difficulty::Training, 0.96f}, {1, Difficulty::Hard, 0.85f}},
         true,
         {{1, "open 01"}},
         {{1, LevelButton::MEDAL_GOLD}},
         {{1, LevelButton::MEDAL_SILVER}, {2, "none"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        SaveProgress(c.results, c.tutorialsDone);
        MapLevelSelector* map = OpenMap();
        ASSERT_NE(map, nullptr);
        for (const auto& [level, look] : c.looks)
            EXPECT_EQ(Look(*map->levelsButtons[static_cast<size_t>(level - 1)].Get()), look)
                << "level " << level;
        for (const auto& [level, medal] : c.medals)
            EXPECT_EQ(Medal(map->levelsButtons[static_cast<size_t>(level - 1)]
                                .Get()
                                ->HighestMedalMediumGameObject.Get()),
                      medal)
                << "level " << level;
        for (const auto& [level, medal] : c.hard) {
            LevelButton* button = map->levelsButtons[static_cast<size_t>(level - 1)].Get();
            EXPECT_EQ(Medal(button->HighestMedalHardGameObject.Get()), medal) << "level " << level;
            EXPECT_EQ(button->HighestMedalHardFeverGameObject.Get()->enabled(), medal != "none");
        }
    }
}

TEST_F(MapTest, LevelNumbersReadWithALeadingZeroBelowTen) {
    EXPECT_EQ(LevelButton::FormatLevelNumber(1), "01");
    EXPECT_EQ(LevelButton::FormatLevelNumber(9), "09");
    EXPECT_EQ(LevelButton::FormatLevelNumber(10), "10");
    EXPECT_EQ(LevelButton::FormatLevelNumber(24), "24");
}

// Back from the first win of level 1's last stage: after a second the robot follows the road to
// level 2, whose panel opens when it arrives, and level 2 is saved as shown, so a second visit
// keeps the robot at level 1.
TEST_F(MapTest, TheRobotHopsOnceToALevelJustUnlocked) {
    // Back from the level won, and from home (no level chosen yet; level 1's stages won with one
    // medal, which opens level 2 alone): either way the map opens on level 1 and the robot hops to
    // level 2.
    struct Case {
        const char* played;
        std::vector<Result> results;
    };
    const Case cases[] = {
        {"", {{1, Difficulty::Training, 0.5f}, {1, Difficulty::Easy, 0.1f}, {1, Difficulty::Medium, 0.1f}}},
        {"0:1:Medium",
         {{1, Difficulty::Training, 0.96f}, {1, Difficulty::Easy, 0.96f}, {1, Difficulty::Medium, 0.96f}}},
    };
    MapLevelSelector* map = nullptr;
    engine::Vec3 firstStop;
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.played != '\0' ? c.played : "from home");
        std::filesystem::remove_all(dataDir);
        SaveProgress(c.results, true);
        map = OpenMap(c.played, engine::Application::DEFAULT_IDENTIFIER, 30);
        ASSERT_NE(map, nullptr);
        MapSynchronizerAnimation* robot = map->robot();
        ASSERT_NE(robot, nullptr);
        ASSERT_NE(robot->armature(), nullptr);
        ASSERT_NE(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
        const int shown = LevelSceneLoader::Instance().CurrentLevelData->LevelNumber;
        EXPECT_EQ(shown, 1) << "the map opens on the level before the one just opened";
        LevelButton* first = map->levelsButtons[static_cast<size_t>(shown - 1)].Get();
        LevelButton* second = map->levelsButtons[static_cast<size_t>(shown)].Get();
        firstStop = first->SynchronizerStopGameObject.Get()->transform().position();
        const engine::Vec3 secondStop = second->SynchronizerStopGameObject.Get()->transform().position();
        EXPECT_LT(engine::Vec2::Distance(robot->armature()->transform().position().xy(), firstStop.xy()),
                  0.3f)
            << "the robot stands at the level shown";
        ASSERT_TRUE(RunUntil(
            [&] {
                return map->levelDescriptionPanel() != nullptr &&
                       map->levelDescriptionPanel()->isActiveAndEnabled();
            },
            60 * 6))
            << "the panel of the new level opens when the robot arrives";
        EXPECT_LT(engine::Vec2::Distance(robot->armature()->transform().position().xy(), secondStop.xy()),
                  0.3f);
        EXPECT_EQ(LevelDescriptionPanel::TextOf(map->levelDescriptionPanel()->LevelNumberGameObject.Get()),
                  "Level " + std::to_string(shown + 1));
        ASSERT_NE(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
        EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData->LevelNumber, shown + 1);
    }

    map = OpenMap("0:1:Medium");
    ASSERT_NE(map, nullptr);
    Frames(60 * 4);
    EXPECT_LT(engine::Vec2::Distance(map->robot()->armature()->transform().position().xy(), firstStop.xy()),
              0.3f)
        << "level 2 was saved as shown: no second hop";
    EXPECT_TRUE(map->levelDescriptionPanel() == nullptr ||
                !map->levelDescriptionPanel()->isActiveAndEnabled());
}

// Where the road climbs steeply the next button stands right above a level's: the robot standing
// at any level, through its whole bounce, hides no other level's button (nor its number) and no
// replay button.
TEST_F(MapTest, TheRobotAtAnyLevelHidesNoOtherButton) {
    // Three levels won, so that the next buttons show their numbers in the picture.
    SaveProgress(
        {{1, Difficulty::Medium, 0.96f}, {2, Difficulty::Medium, 0.96f}, {3, Difficulty::Medium, 0.96f}},
        true);
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapSynchronizerAnimation* robot = map->robot();
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(robot->armature(), nullptr);
    struct Target {
        std::string name;
        engine::Rect box;
    };
    std::vector<Target> targets;
    for (const engine::Handle<LevelButton>& handle : map->levelsButtons) {
        LevelButton* button = handle.Get();
        auto* disc = button->UnlockedGameObject.Get()->GetComponent<engine::SpriteRenderer>();
        targets.push_back({button->gameObject().name(), disc->bounds()});
    }
    for (engine::GameObject* replay :
         {map->GameplayTutorialGameObject.Get(), map->SaboteurTutorialGameObject.Get(),
          map->ThiefGameObject.Get(), map->SnifferGameObject.Get(), map->DesoldererGameObject.Get(),
          map->HorlobombGameObject.Get(), map->ZapperGameObject.Get(), map->DummyGameObject.Get()})
        targets.push_back({replay->name(), replay->GetComponent<engine::SpriteRenderer>()->bounds()});

    for (size_t level = 0; level < map->levelsButtons.size(); ++level) {
        LevelButton* button = map->levelsButtons[level].Get();
        robot->GoTo(button->SynchronizerStopGameObject.Get()->transform().position(), 0.0f, {});
        // Half a second: one bounce.
        for (int frame = 0; frame < 32; ++frame) {
            Frames(1);
            for (engine::SpriteRenderer* part :
                 robot->armature()->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
                const engine::Rect drawn = part->bounds();
                for (size_t t = 0; t < targets.size(); ++t)
                    if (t != level && drawn.Overlaps(targets[t].box))
                        ADD_FAILURE() << "the robot at " << button->gameObject().name() << " hides "
                                      << targets[t].name << " (frame " << frame << ")";
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // Where the road climbs steeply, at level 2 under level 3, as after a tap on level 2.
    LevelButton* second = map->levelsButtons[1].Get();
    robot->GoTo(second->SynchronizerStopGameObject.Get()->transform().position(), 0.0f, {});
    map->LevelHaloGameObject.Get()->transform().SetPosition(second->transform().position());
    map->MapCameraComponent.Get()->GoTo(second->transform().position().x, second->transform().position().y);
    Frames(60);
    Shoot("map-robot.png");
}

// Climbing, the robot is seen from behind: its back view, mirrored or not, draws nothing of its
// face's green eye, which its face view shows. The robot's pixels are those that change when it is
// hidden; the picture of its back goes to map-robot-back.png.
TEST_F(MapTest, TheRobotsBackViewShowsNoEye) {
    MapLevelSelector* map = OpenMap();
    MapSynchronizerAnimation* robot = map != nullptr ? map->robot() : nullptr;
    engine::Armature* body = robot != nullptr ? robot->armature() : nullptr;
    ASSERT_NE(body, nullptr);
    Frames(60);
    engine::Time::SetTimeScale(0.0f); // the pose and the map hold still between the two pictures
    auto shot = [&](const char* name) {
        const std::filesystem::path file = root / name;
        engine::Renderer::Instance()->RequestScreenshot(file.string());
        Frames(2);
        return std::make_unique<engine::test::Picture>(file.string());
    };
    // The eye's green (MapSynchronizer/head.svg) among the pixels the robot draws.
    auto eyePixels = [&](HorizontalDirection heading, VerticalDirection climbing) {
        robot->OnHorizontalDirectionChanged(heading);
        robot->OnVerticalDirectionChanged(climbing);
        engine::Time::SetTimeScale(1.0f);
        Frames(8); // into the hop
        engine::Time::SetTimeScale(0.0f);
        const auto shown = shot("robot.png");
        body->gameObject().SetActive(false);
        const auto hidden = shot("no-robot.png");
        body->gameObject().SetActive(true);
        EXPECT_TRUE(shown->ok() && hidden->ok());
        int eye = 0, drawn = 0;
        for (int y = 0; y < shown->height(); ++y)
            for (int x = 0; x < shown->width(); ++x) {
                const engine::test::Rgba a = shown->At(x, y), b = hidden->At(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b)
                    continue;
                ++drawn;
                eye += a.Near(0x06, 0xD6, 0xA0, 30) ? 1 : 0;
            }
        EXPECT_GT(drawn, 500) << "the robot is drawn";
        return eye;
    };
    EXPECT_GT(eyePixels(HorizontalDirection::RIGHT, VerticalDirection::DOWN), 20) << "coming down, its face";
    EXPECT_EQ(body->lastAnimationName(), MapSynchronizerAnimation::ANIM_FACE);
    for (HorizontalDirection heading : {HorizontalDirection::LEFT, HorizontalDirection::RIGHT}) {
        SCOPED_TRACE(heading == HorizontalDirection::LEFT ? "up-left" : "up-right");
        EXPECT_EQ(eyePixels(heading, VerticalDirection::UP), 0) << "climbing, its back shows an eye";
        EXPECT_EQ(body->lastAnimationName(), MapSynchronizerAnimation::ANIM_BACK);
    }
    Shoot("map-robot-back.png");
    engine::Time::SetTimeScale(1.0f);
}

// The robot faces the way it goes: climbing it shows its back, turned to the right when heading
// right; coming down it shows its face, turned to the left when heading left. A road that turns
// only left or right on the way (as from level 2 to level 3) turns the robot at the bend too.
TEST_F(MapTest, TheRobotTurnsWhenTheRoadTurnsLeftOrRightOnTheWay) {
    struct Case {
        const char* road;
        engine::Vec2 first, second; // the two legs, world units
        const char* animation;      // shown on the second leg
        bool mirroredFirst, mirroredSecond;
    };
    const Case cases[] = {
        {"up-left, then up-right",
         {-1.5f, 1.5f},
         {1.5f, 1.5f},
         MapSynchronizerAnimation::ANIM_BACK,
         false,
         true},
        {"up-right, then up-left",
         {1.5f, 1.5f},
         {-1.5f, 1.5f},
         MapSynchronizerAnimation::ANIM_BACK,
         true,
         false},
        {"straight up, then up-right",
         {0.0f, 1.5f},
         {1.5f, 1.5f},
         MapSynchronizerAnimation::ANIM_BACK,
         false,
         true},
        {"down-right, then down-left",
         {1.5f, -1.5f},
         {-1.5f, -1.5f},
         MapSynchronizerAnimation::ANIM_FACE,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        MapLevelSelector* map = OpenMap();
        ASSERT_NE(map, nullptr);
        MapSynchronizerAnimation* robot = map->robot();
        ASSERT_NE(robot, nullptr);
        engine::Armature* body = robot->armature();
        ASSERT_NE(body, nullptr);
        const engine::Vec3 start = body->transform().position();
        const engine::Vec3 bend{start.x + c.first.x, start.y + c.first.y, start.z};
        const engine::Vec3 end{bend.x + c.second.x, bend.y + c.second.y, start.z};
        // Along the road, as on the hop to a level just unlocked: no stop at the bend.
        robot->FollowTrail({start, bend, end}, MapLevelSelector::SYNCHRONIZATION_ROBOT_SPEED, end, end);
        auto mirrored = [&] { return body->transform().localScale().x < 0.0f; };
        auto along = [&](const engine::Vec3& from, engine::Vec2 leg) {
            const engine::Vec2 moved = body->transform().position().xy() - from.xy();
            return (moved.x * leg.x + moved.y * leg.y) / (leg.x * leg.x + leg.y * leg.y);
        };
        // Halfway along each leg.
        ASSERT_TRUE(RunUntil([&] { return along(start, c.first) >= 0.5f; }, 60 * 2));
        EXPECT_EQ(mirrored(), c.mirroredFirst) << "on the first leg";
        ASSERT_TRUE(RunUntil([&] { return along(bend, c.second) >= 0.5f; }, 60 * 2));
        EXPECT_EQ(body->lastAnimationName(), c.animation) << "on the second leg";
        EXPECT_EQ(mirrored(), c.mirroredSecond) << "on the second leg";
    }
}

// Nothing newly unlocked: the map opens on the last playable level (level 4 with three levels won
// with silver, six medals; level 5 needs eight), not on the first locked one.
TEST_F(MapTest, WithNothingNewTheMapOpensOnTheLastPlayableLevel) {
    SaveProgress({{1, Difficulty::Training, 0.85f},
                  {2, Difficulty::Training, 0.85f},
                  {3, Difficulty::Training, 0.85f}},
                 true, engine::Application::DEFAULT_IDENTIFIER, {4});
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(Look(*map->levelsButtons[3].Get()), "open 04");
    ASSERT_EQ(Look(*map->levelsButtons[4].Get()), "medals x8");
    ASSERT_NE(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
    EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData->LevelNumber, 4);
    const engine::Vec3 halo = map->LevelHaloGameObject.Get()->transform().position();
    const engine::Vec3 button = map->levelsButtons[3].Get()->transform().position();
    EXPECT_LT(engine::Vec2::Distance(halo.xy(), button.xy()), 1e-3f) << "the halo is on button 4";
}

// The panel shows the medals won at the stage it offers (a level with every stage won offers its
// last): three for gold, two for silver, one for bronze, none before a win.
TEST_F(MapTest, ThePanelShowsAsManyMedalsAsTheLevelsBestRewardIsWorth) {
    std::vector<Result> results;
    for (const auto& [level, share] : {std::pair{1, 0.96f}, std::pair{2, 0.85f}, std::pair{3, 0.5f}}) {
        results.push_back({level, Difficulty::Training, 0.96f});
        results.push_back({level, Difficulty::Easy, 0.96f});
        results.push_back({level, Difficulty::Medium, share});
    }
    SaveProgress(results, true);
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    struct Case {
        int level;
        int medals;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 2}, Case{3, 1}, Case{4, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelDescriptionPanel* panel = OpenPanel(*map, c.level);
        ASSERT_NE(panel, nullptr);
        int shown = 0;
        for (const auto& medal : panel->MedalsGameObjects)
            shown += medal.Get() != nullptr && medal.Get()->activeSelf();
        EXPECT_EQ(shown, c.medals);
        TapAt({20.0f, 400.0f}); // closes the panel
        Frames(30);
    }
}

// 47 medals leave the hard campaign shut: the switch only bounces its won/needed text. With 48 it
// opens: the switch chooses the hard campaign, whose dressing shows, and back again. The unlocked
// edition always may switch.
TEST_F(MapTest, TheHardSwitchOpensWhenEarnedAndChoosesTheHardCampaign) {
    struct Case {
        const char* name;
        int goldLevels;   // levels won at Training with gold (3 medals each)
        int extraBronzes; // and at Easy with bronze only (1 medal each)
        std::string appId;
        bool opens;
    };
    const Case cases[] = {
        {"47 medals", 15, 2, engine::Application::DEFAULT_IDENTIFIER, false},
        {"48 medals", 16, 0, engine::Application::DEFAULT_IDENTIFIER, true},
        {"the unlocked edition", 0, 0, "com.hallowgrit.unlocked", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        std::vector<Result> results;
        for (int level = 1; level <= c.goldLevels; ++level)
            results.push_back({level, Difficulty::Training, 0.96f});
        for (int level = 1; level <= c.extraBronzes; ++level)
            results.push_back({level, Difficulty::Easy, 0.5f});
        SaveProgress(results, true, c.appId);
        MapLevelSelector* map = OpenMap({}, c.appId);
        ASSERT_NE(map, nullptr);
        auto* display = Find<MapInterfaceViewManager>();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->IsNextModeLocked(), !c.opens);
        auto* mode = display->ModeDetailsGameObject.Get()->GetComponent<engine::RichText>();
        if (!c.opens) {
            EXPECT_EQ(mode->text(), "47/48");
        }
        if (c.opens && c.appId == engine::Application::DEFAULT_IDENTIFIER)
            Shoot("map-wins.png");
        ASSERT_TRUE(TapOn("SwitchDifficultyButton"));
        Frames(30);
        EXPECT_EQ(LevelsProgressionManager::Instance().IsHardMode(), c.opens);
        EXPECT_EQ(display->IsHardModeShown(), c.opens);
        EXPECT_EQ(display->HardModeOverlay.Get()->gameObject().activeSelf(), c.opens);
        if (!c.opens) {
            EXPECT_NE(mode->transform().localScale().x, 1.0f) << "the text bounces";
            Frames(90);
            EXPECT_FLOAT_EQ(mode->transform().localScale().x, 1.0f) << "and comes back";
            continue;
        }
        EXPECT_EQ(mode->text(), "Hard campaign");
        ASSERT_NE(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
        EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData->GameLoopIndex, 1)
            << "the map chose a level of the hard campaign";
        EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData->Difficulty, Difficulty::Hard);
        EXPECT_EQ(Look(*map->levelsButtons[0].Get()), "open 01");
        Frames(60);
        ASSERT_TRUE(TapOn("SwitchDifficultyButton"));
        Frames(30);
        EXPECT_FALSE(LevelsProgressionManager::Instance().IsHardMode()) << "the way back is always open";
        EXPECT_FALSE(display->HardModeOverlay.Get()->gameObject().activeSelf());
        EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData->GameLoopIndex, 0);
    }
}

/// The smokes of a group that show, each in the state its draw named.
int ShownSmokes(const std::vector<engine::Handle<HardModeMapSmokeFx>>& group) {
    int shown = 0;
    for (const auto& handle : group) {
        HardModeMapSmokeFx* smoke = handle.Get();
        EXPECT_NE(smoke, nullptr);
        if (smoke == nullptr)
            continue;
        auto* image = smoke->GetComponent<engine::Image>();
        auto* animator = smoke->GetComponent<engine::Animator>();
        if (!image->enabled())
            continue;
        ++shown;
        EXPECT_TRUE(smoke->RandomIndex() == 1 || smoke->RandomIndex() == 2);
        EXPECT_EQ(animator->GetInteger(HardModeMapSmokeFx::RANDOM_INDEX), smoke->RandomIndex());
        EXPECT_EQ(animator->currentStateName(), "Map_hard_smoke_fx_" + std::to_string(smoke->RandomIndex()));
    }
    return shown;
}

/// A lightning effect shows its image and plays its state.
bool Lit(AbstractFx* fx, const char* state) {
    return fx != nullptr && fx->GetComponent<engine::Image>()->enabled() &&
           fx->GetComponent<engine::Animator>()->IsInState(state);
}

// The hard campaign dresses the map: lightning on both borders now and then, every smoke of each
// group but one, the tinting overlay and the camera's post-processing look; the panel gets its own
// lightning and its smokes. Back in the regular campaign all of it goes.
TEST_F(MapTest, TheHardCampaignShowsItsLightningSmokesAndLook) {
    std::vector<Result> results;
    for (int level = 1; level <= 16; ++level)
        results.push_back({level, Difficulty::Training, 0.96f});
    SaveProgress(results, true);
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    auto* display = Find<MapInterfaceViewManager>();
    ASSERT_NE(display, nullptr);
    MapCamera* camera = map->MapCameraComponent.Get();
    ASSERT_NE(camera->postProcessLayer(), nullptr);
    EXPECT_FALSE(camera->postProcessLayer()->enabled());
    EXPECT_EQ(ShownSmokes(display->HardModeMapTopSmokeFx), 0);

    ASSERT_TRUE(TapOn("SwitchDifficultyButton"));
    Frames(9);
    ASSERT_TRUE(LevelsProgressionManager::Instance().IsHardMode());
    EXPECT_TRUE(Lit(display->HardModeMapTopFx.Get(), "FX_map_hard_top"));
    EXPECT_TRUE(Lit(display->HardModeMapBottomFx.Get(), "FX_map_hard_bottom"));
    EXPECT_EQ(ShownSmokes(display->HardModeMapTopSmokeFx),
              static_cast<int>(display->HardModeMapTopSmokeFx.size()) - 1);
    EXPECT_EQ(ShownSmokes(display->HardModeMapBottomLeftSmokeFx),
              static_cast<int>(display->HardModeMapBottomLeftSmokeFx.size()) - 1);
    EXPECT_EQ(ShownSmokes(display->HardModeMapBottomRightSmokeFx),
              static_cast<int>(display->HardModeMapBottomRightSmokeFx.size()) - 1);
    EXPECT_TRUE(camera->postProcessLayer()->enabled());

    // A flash ends by hiding itself, and the lightning strikes again within 9 s.
    auto* topImage = display->HardModeMapTopFx.Get()->GetComponent<engine::Image>();
    EXPECT_TRUE(RunUntil([&] { return !topImage->enabled(); }, 60 * 20));
    EXPECT_TRUE(RunUntil([&] { return Lit(display->HardModeMapTopFx.Get(), "FX_map_hard_top"); }, 60 * 10));
    Frames(8); // near the flash's height
    Shoot("map-hard.png");

    LevelDescriptionPanel* panel = OpenPanel(*map, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Lit(panel->HardModeLevelDescriptionPanelFx.Get(), "FX_map_hard_level_panel"));
    ASSERT_EQ(panel->HardModeMapSmokeBigFx.size(), 3u);
    ASSERT_EQ(panel->HardModeMapSmokeSmallFx.size(), 5u);
    EXPECT_EQ(ShownSmokes(panel->HardModeMapSmokeBigFx), 2) << "all but one";
    EXPECT_EQ(ShownSmokes(panel->HardModeMapSmokeSmallFx), 3) << "all but two from five on";
    map->HideLevelDescriptionPanel();
    Frames(5);

    ASSERT_TRUE(TapOn("SwitchDifficultyButton"));
    Frames(30);
    ASSERT_FALSE(LevelsProgressionManager::Instance().IsHardMode());
    EXPECT_FALSE(display->HardModeMapTopFx.Get()->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(display->HardModeMapBottomFx.Get()->GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(ShownSmokes(display->HardModeMapTopSmokeFx), 0);
    EXPECT_EQ(ShownSmokes(display->HardModeMapBottomLeftSmokeFx), 0);
    EXPECT_EQ(ShownSmokes(display->HardModeMapBottomRightSmokeFx), 0);
    EXPECT_FALSE(camera->postProcessLayer()->enabled());
    // The level the map chose, where the robot stands.
    ASSERT_NE(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
    panel = OpenPanel(*map, LevelSceneLoader::Instance().CurrentLevelData->LevelNumber);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HardModeLevelDescriptionPanelFx.Get()->GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(ShownSmokes(panel->HardModeMapSmokeBigFx), 0) << "a panel reused in the regular campaign";
}

// The camera rides a trail's points and keeps its depth; without a trail it stays.
TEST_F(MapTest, TheCameraFollowsATrailOverItsDuration) {
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapCamera* camera = map->MapCameraComponent.Get();
    const engine::Vec3 start = camera->transform().position();
    engine::GameObject* trailObject = engine::GameObject::Create("CameraTrail");
    auto* trail = trailObject->AddComponent<Trail>();
    for (engine::Vec2 p : {engine::Vec2{0.5f, start.y + 2.0f}, engine::Vec2{-0.5f, start.y + 4.0f}}) {
        engine::GameObject* point = engine::GameObject::Create("Point", &trailObject->transform());
        point->transform().SetPosition({p.x, p.y, 0.0f});
        trail->Points.emplace_back(point);
    }
    camera->FollowTrail(trailObject, 0.5f);
    Frames(15);
    EXPECT_GT(camera->transform().position().y, start.y + 0.5f) << "on its way";
    Frames(30);
    EXPECT_NEAR(camera->transform().position().x, -0.5f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, start.y + 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->transform().position().z, start.z);

    const engine::Vec3 reached = camera->transform().position();
    camera->FollowTrail(nullptr, 0.5f);
    Frames(30);
    EXPECT_EQ(camera->transform().position(), reached);
}

// A tap on a playable level sends the robot there and opens its panel with the level's
// description; the research edition offers a training and a normal button instead of play.
TEST_F(MapTest, ThePanelDescribesTheLevelTappedAndOffersItsButtons) {
    struct Case {
        std::string appId;
        int level;
        Difficulty stageToPlay;
        bool play, training, normal, normalInteractable;
    };
    const Case cases[] = {
        {engine::Application::DEFAULT_IDENTIFIER, 7, Difficulty::Training, true, false, false, false},
        {RESEARCH_ID, 1, Difficulty::Medium, false, false, true, true},
        {RESEARCH_ID, 2, Difficulty::Training, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appId + " level " + std::to_string(c.level));
        std::filesystem::remove_all(dataDir);
        std::vector<Result> results;
        if (c.level == 7)
            for (int level = 1; level < 7; ++level)
                results.push_back({level, Difficulty::Training, 0.96f});
        else // the research edition keeps no medals at Training
            results.push_back({1, Difficulty::Easy, 0.96f});
        SaveProgress(results, true, c.appId);
        MapLevelSelector* map = OpenMap({}, c.appId);
        ASSERT_NE(map, nullptr);
        LevelDescriptionPanel* shown = OpenPanel(*map, c.level);
        ASSERT_NE(shown, nullptr);
        LevelDescriptionPanel& panel = *shown;
        ASSERT_NE(panel.Description, nullptr);
        const LevelDescription& d = *panel.Description;
        EXPECT_EQ(d.LevelNumber, c.level);
        EXPECT_EQ(panel.currentDifficultyShown(), c.stageToPlay);
        EXPECT_EQ(LevelDescriptionPanel::TextOf(panel.CityNumberGameObject.Get()),
                  "- " + std::to_string(d.CityNumber) + " -");
        EXPECT_EQ(LevelDescriptionPanel::TextOf(panel.LevelNumberGameObject.Get()),
                  "Level " + std::to_string(c.level));
        EXPECT_EQ(LevelDescriptionPanel::TextOf(panel.BpmGameObject.Get()),
                  "Tempo " + std::to_string(d.RhythmConfig.BeatsPerMinute));
        EXPECT_EQ(LevelDescriptionPanel::TextOf(panel.TrackNameGameObject.Get()),
                  " " + d.LevelAudioTrack.Title + " - " + d.LevelAudioTrack.Author + " ");
        EXPECT_EQ(panel.PlayButtonGameObject.Get()->activeSelf(), c.play);
        EXPECT_EQ(panel.PlayTrainingButtonGameObject.Get()->activeSelf(), c.training);
        EXPECT_EQ(panel.PlayNormalButtonGameObject.Get()->activeSelf(), c.normal);
        if (c.normal) {
            EXPECT_EQ(panel.PlayNormalButtonGameObject.Get()->GetComponent<MenuButton>()->interactable(),
                      c.normalInteractable);
            // Waiting for the training, it is greyed: its main and sub texts black at 0.7, its plate
            // as it is.
            const float alpha = c.normalInteractable ? 1.0f : 0.7f;
            EXPECT_FLOAT_EQ(panel.PlayNormalButtonGameObject.Get()->GetComponent<engine::Image>()->color().a,
                            1.0f);
            for (engine::RichText* label :
                 {panel.PlayNormalButtonMainText.Get(), panel.PlayNormalButtonSubText.Get()}) {
                EXPECT_EQ(label->color(), (engine::Color{0.0f, 0.0f, 0.0f, alpha}))
                    << label->gameObject().name();
                EXPECT_EQ(label->gameObject().activeSelf(), !c.normalInteractable)
                    << label->gameObject().name();
            }
            if (!c.normalInteractable)
                Shoot("map-panel-research-greyed.png");
        }
        // The best-score pill shows only with a score in it.
        const bool scored = !LevelDescriptionPanel::TextOf(panel.PlayerGameObject.Get()).empty();
        EXPECT_EQ(panel.PlayerGameObject.Get()->GetComponent<engine::Image>()->enabled(), scored);
        EXPECT_EQ(scored, !(c.appId == RESEARCH_ID && c.stageToPlay == Difficulty::Training));
        if (c.level == 7) {
            EXPECT_EQ(LevelDescriptionPanel::TextOf(panel.LevelNameGameObject.Get()), "Lantern Lane");
            EXPECT_EQ(LevelDescriptionPanel::TextOf(panel.BuildingNameGameObject.Get()), "Lantern Pagoda");
            EXPECT_EQ(LevelDescriptionPanel::TextOf(panel.DurationGameObject.Get()), "Duration 1:06");
            EXPECT_EQ(LevelDescriptionPanel::TextOf(panel.PlayerGameObject.Get()), "Best score : 0")
                << "an unplayed level counts 0";
            EXPECT_FALSE(panel.PlayerGameObject.Get()->GetComponent<MenuButton>()->interactable())
                << "no leaderboard while not signed in";
            Shoot("map-panel.png");
        }
        // Taps pass through the backgrounds' clear corners and, outside the research edition, the
        // lowest 240 units of the lower one.
        const bool research = c.appId == RESEARCH_ID;
        auto* top = panel.BackgroundTopGameObject.Get()->GetComponent<engine::Image>();
        auto* bottom = panel.BackgroundBottomGameObject.Get()->GetComponent<engine::Image>();
        EXPECT_FLOAT_EQ(top->alphaHitTestMinimumThreshold(), 0.5f);
        EXPECT_FLOAT_EQ(bottom->alphaHitTestMinimumThreshold(), 0.5f);
        EXPECT_FLOAT_EQ(bottom->raycastPadding().bottom, research ? 0.0f : 240.0f);
        const engine::Rect topRect = top->GetComponent<engine::RectTransform>()->GetScreenRect();
        EXPECT_NE(engine::EventSystem::Raycast({topRect.xMax() - 3.0f, topRect.yMax() - 3.0f}), top);
        EXPECT_EQ(engine::EventSystem::Raycast({topRect.x + 30.0f, topRect.center().y}), top);
        const engine::Rect bottomRect = bottom->GetComponent<engine::RectTransform>()->GetScreenRect();
        // Left of the research edition's training button, which reaches 55 units from the edge.
        EXPECT_EQ(engine::EventSystem::Raycast({bottomRect.x + 30.0f, bottomRect.y + 100.0f}) == bottom,
                  research);
        EXPECT_EQ(engine::EventSystem::Raycast({bottomRect.x + 60.0f, bottomRect.y + 300.0f}), bottom);
        // A tap on the dimmed map closes the panel.
        TapAt({20.0f, 400.0f});
        Frames(30);
        EXPECT_FALSE(panel.isActiveAndEnabled());
        EXPECT_FALSE(map->IsPopupShown());
    }
}

TEST_F(MapTest, TheBestScoreOpensTheLevelsLeaderboardOnlyWhenSignedIn) {
    testing::ScopedEnvironment platformOn(AndroidGamesPlatformManager::SETTING_VARIABLE, "on");
    SaveProgress({{1, Difficulty::Easy, 0.96f}}, true);
    for (const bool signIn : {false, true}) {
        SCOPED_TRACE(signIn ? "signed in" : "signed out");
        MapLevelSelector* map = OpenMap();
        ASSERT_NE(map, nullptr);
        AbstractGamesPlatformManager& platform =
            GamesPlatformManagerProvider::Instance().GetGamesPlatformManager();
        if (signIn) { // as after a yes at a won level
            platform.SaveHasAskedForGamesPlatform(true);
            platform.LogIn(nullptr, {});
            platform.SaveGamesPlatformEnabled(true);
            LeaderboardManagerProvider::Instance().GetLeaderboardManager().ReportLevelScore(1, false, 4321);
        }
        ASSERT_EQ(platform.IsAuthenticated(), signIn);
        LevelDescriptionPanel* panel = OpenPanel(*map, 1);
        ASSERT_NE(panel, nullptr);
        engine::GameObject* best = panel->PlayerGameObject.Get();
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->GetComponent<MenuButton>()->interactable(), signIn);
        TapAt(best->GetComponent<engine::RectTransform>()->GetScreenRect().center());
        Frames(10);
        engine::DesktopLeaderboardScreen* screen = engine::DesktopLeaderboardScreen::Current();
        if (!signIn) {
            EXPECT_EQ(screen, nullptr);
            continue;
        }
        ASSERT_NE(screen, nullptr) << "the best score opens the leaderboard";
        EXPECT_EQ(screen->Title(), "Level 1");
        ASSERT_EQ(screen->Rows().size(), 1u);
        EXPECT_EQ(screen->Rows()[0].substr(0, 2), "1|");
        EXPECT_EQ(screen->Rows()[0].substr(screen->Rows()[0].size() - 5), "|4321");
    }
}

class MapLeaderboardTest : public MapTest {
public:
    /// The map in that language with the player signed in as after a yes at a won level, level
    /// 1's panel open and its best score tapped: the leaderboard screen shown, or null. `score` is
    /// posted first unless it is 0; a `damaged` board holds no scores the screen can read.
    engine::DesktopLeaderboardScreen*
    OpenLeaderboard(int score, SystemLanguage language = SystemLanguage::English, bool damaged = false) {
        SaveProgress({{1, Difficulty::Easy, 0.96f}}, true);
        map = OpenMap();
        if (map == nullptr)
            return nullptr;
        LocalizationManager::Instance().SetLanguage(language);
        AbstractGamesPlatformManager& platform =
            GamesPlatformManagerProvider::Instance().GetGamesPlatformManager();
        platform.SaveHasAskedForGamesPlatform(true);
        platform.LogIn(nullptr, {});
        platform.SaveGamesPlatformEnabled(true);
        if (score != 0)
            LeaderboardManagerProvider::Instance().GetLeaderboardManager().ReportLevelScore(1, false, score);
        if (damaged)
            testing::TempDataFolder::WriteFile(
                engine::DesktopGamesPlatformService::LeaderboardPath("Level_01"), "{\"scores\": [");
        panel = OpenPanel(*map, 1);
        if (panel == nullptr)
            return nullptr;
        TapAt(panel->PlayerGameObject.Get()->GetComponent<engine::RectTransform>()->GetScreenRect().center());
        Frames(10);
        return engine::DesktopLeaderboardScreen::Current();
    }

    /// The words on the screen's panel at that path ("Title", "Close/Label"); "<none>" without.
    static std::string Words(engine::DesktopLeaderboardScreen& screen, const std::string& path) {
        engine::Transform* found = screen.transform().Find("Panel/" + path);
        auto* text = found != nullptr ? found->gameObject().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "<none>";
    }

    testing::ScopedEnvironment platformOn{AndroidGamesPlatformManager::SETTING_VARIABLE, "on"};
    testing::ScopedEnvironment player{engine::DesktopGamesPlatformService::PLAYER_NAME_ENV, "Ada"};
    MapLevelSelector* map = nullptr;
    LevelDescriptionPanel* panel = nullptr;
};

// The leaderboard screen speaks the language of the panel behind it.
TEST_F(MapLeaderboardTest, TheLeaderboardScreenSpeaksThePlayersLanguage) {
    struct Case {
        SystemLanguage language;
        int score;
        bool damaged;
        const char *title, *player, *message, *close;
    };
    const Case cases[] = {
        {SystemLanguage::English, 4321, false, "Level 1", "Signed in as Ada", "<none>", "Close"},
        {SystemLanguage::English, 0, false, "Level 1", "Signed in as Ada", "No scores yet", "Close"},
        {SystemLanguage::English, 0, true, "Level 1", "Signed in as Ada", "This leaderboard cannot be read",
         "Close"},
        {SystemLanguage::French, 4321, false, "Niveau 1", "Connecté en tant que Ada", "<none>", "Fermer"},
        {SystemLanguage::French, 0, false, "Niveau 1", "Connecté en tant que Ada", "Pas encore de score",
         "Fermer"},
        {SystemLanguage::French, 0, true, "Niveau 1", "Connecté en tant que Ada",
         "Ce classement ne peut pas être lu", "Fermer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.language)) + (c.damaged      ? " on a damaged board"
                                                          : c.score != 0 ? " with a score"
                                                                         : " without a score"));
        std::filesystem::remove_all(dataDir);
        engine::DesktopLeaderboardScreen* screen = OpenLeaderboard(c.score, c.language, c.damaged);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Words(*screen, "Title"), c.title);
        // The level is named as the panel behind names it.
        EXPECT_EQ(Words(*screen, "Title"), LevelDescriptionPanel::TextOf(panel->LevelNumberGameObject.Get()));
        EXPECT_EQ(Words(*screen, "Player"), c.player);
        EXPECT_EQ(Words(*screen, "Message"), c.message);
        EXPECT_EQ(Words(*screen, "Close/Label"), c.close);
        if (c.damaged) {
            EXPECT_TRUE(screen->Rows().empty()) << "a board that cannot be read shows no rows";
        }
    }
}

// The screen stands in the portrait frame the map is letterboxed into, whatever the window's shape:
// its title, the player's line and Close lie inside the window and the frame.
TEST_F(MapLeaderboardTest, TheLeaderboardScreenStandsInTheFrameOfEveryWindow) {
    struct Window {
        const char* name;
        int width, height;
        const char* docs; // the picture written to docs/, if any
    };
    const Window windows[] = {{"wide", 1600, 900, "leaderboard-wide-window.png"},
                              {"wide and tall", 800, 960, nullptr},
                              {"portrait", 540, 960, nullptr},
                              {"narrow", 360, 800, nullptr}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        std::filesystem::remove_all(dataDir);
        windowWidth = w.width;
        windowHeight = w.height;
        engine::DesktopLeaderboardScreen* screen = OpenLeaderboard(4321);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(engine::Screen::width(), w.width);
        ASSERT_EQ(engine::Screen::height(), w.height);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const engine::Rect frame = camera->pixelRect();
        const engine::Rect window{0.0f, 0.0f, static_cast<float>(w.width), static_cast<float>(w.height)};
        auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
            return inner.width > 0.0f && inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
                   inner.x + inner.width <= outer.x + outer.width + 0.5f &&
                   inner.y + inner.height <= outer.y + outer.height + 0.5f;
        };
        for (const char* part : {"Title", "Player", "Close"}) {
            engine::Transform* found = screen->transform().Find(std::string("Panel/") + part);
            ASSERT_NE(found, nullptr) << part;
            const engine::Rect rect =
                found->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
            const std::string where = ::testing::PrintToString(std::vector<float>{
                rect.x, rect.y, rect.width, rect.height, frame.x, frame.y, frame.width, frame.height});
            EXPECT_TRUE(inside(rect, window)) << part << " leaves the window: " << where;
            EXPECT_TRUE(inside(rect, frame)) << part << " leaves the frame: " << where;
        }
        if (w.docs != nullptr) {
            const std::string file = FrontendTest::Shoot(root / w.docs, w.docs);
            EXPECT_TRUE(std::filesystem::exists(file));
        }
    }
}

// The back key closes the screen on top: the leaderboard first, then the panel behind it, then
// the map goes home.
TEST_F(MapLeaderboardTest, TheBackKeyClosesTheLeaderboardBeforeThePanelBehindIt) {
    ASSERT_NE(OpenLeaderboard(4321), nullptr);
    ASSERT_TRUE(PanelOpen(*map));
    PressKey(engine::KeyCode::Escape);
    Frames(3);
    EXPECT_EQ(engine::DesktopLeaderboardScreen::Current(), nullptr) << "the leaderboard is closed";
    EXPECT_TRUE(PanelOpen(*map)) << "the panel behind it stays";
    PressKey(engine::KeyCode::Escape);
    Frames(3);
    EXPECT_FALSE(PanelOpen(*map));
    EXPECT_EQ(ActiveScene(), "MapScene");
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; }, 60 * 5));
}

// The camera never shows past the map picture: whatever point it is sent to, the view stays inside.
TEST_F(MapTest, TheCameraStaysOverTheMapPicture) {
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Shoot("map-start.png");
    MapCamera* camera = map->MapCameraComponent.Get();
    const float hw = camera->ScreenHalfWidth();
    const float hh = camera->ScreenHalfHeight();
    struct Case {
        engine::Vec2 asked;
        engine::Vec2 expected;
    };
    const float left = camera->MapTopLeft().x;
    const float top = camera->MapTopLeft().y;
    const float bottom = camera->MapBottomRight().y;
    const Case cases[] = {
        {{-50.0f, 1000.0f}, {left + hw, top - hh}},
        {{50.0f, -1000.0f}, {camera->MapBottomRight().x - hw, bottom + hh}},
        {{0.0f, 5.0f}, {0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        camera->GoTo(c.asked.x, c.asked.y);
        Frames(60);
        EXPECT_NEAR(camera->transform().position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(camera->transform().position().y, c.expected.y, 1e-3f);
        EXPECT_FALSE(camera->NeedsToMoveToReachPoint(c.asked.x, c.asked.y));
    }
}

// A level whose win opened the hard campaign leaves the news for the map: its message shows over
// the map at the door's opening, holds the map still, and a tap anywhere closes it; the rating's
// flags wait for the next visit.
TEST_F(MapTest, TheHardModeMessageShowsOnceTheHardCampaignOpens) {
    MapLevelSelector* map = OpenMap({}, engine::Application::DEFAULT_IDENTIFIER, 1);
    ASSERT_NE(map, nullptr);
    auto& achievements = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    achievements.HasJustUnlockedHardMode = true;
    achievements.HasJustWonGoldOrSilver = true;
    engine::GameObject* message = map->HardModeUnlockedGameObject.Get();
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return message->activeSelf(); }, 60 * 3))
        << "no message at the door's opening";
    EXPECT_TRUE(map->IsPopupShown());
    EXPECT_FALSE(achievements.HasJustUnlockedHardMode) << "shown once";
    EXPECT_TRUE(achievements.HasJustWonGoldOrSilver) << "kept for the next visit";
    TapAt({540.0f, 300.0f});
    Frames(10);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_FALSE(map->IsPopupShown());
}

// A drag scrolls the map with the finger and is no click: no level is chosen, no panel opens; a
// quick swipe flings the camera on after the finger has left.
TEST_F(MapTest, DragsAndFlingsScrollTheMapWithoutChoosingALevel) {
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapCamera* camera = map->MapCameraComponent.Get();
    auto* script = dynamic_cast<engine::ScriptedInputSource*>(
        engine::Engine::Current().GetSystem<engine::InputSystem>()->source());
    ASSERT_NE(script, nullptr);
    using Input = engine::ScriptedInputSource;
    const float start = camera->transform().position().y;
    // The finger goes down the screen over half a second: the map follows it, the view goes up.
    uint64_t frame = engine::Engine::Current().FrameCount() + 1;
    script->TouchDown(Input::When::AtFrame(frame), Input::Point::Pixels(540, 1500));
    for (int i = 1; i <= 30; ++i)
        script->TouchMove(Input::When::AtFrame(frame + i), Input::Point::Pixels(540, 1500 - 30.0f * i));
    script->TouchUp(Input::When::AtFrame(frame + 31), Input::Point::Pixels(540, 600));
    Frames(60);
    const float dragged = camera->transform().position().y;
    EXPECT_GT(dragged, start + 4.0f) << "the view went up the map by about the finger's way";
    EXPECT_TRUE(map->levelDescriptionPanel() == nullptr) << "a drag is no click";

    // A fling: a short quick swipe, and the camera goes on gliding after the finger is up.
    frame = engine::Engine::Current().FrameCount() + 1;
    script->Swipe(Input::When::AtFrame(frame), Input::Point::Pixels(540, 1200),
                  Input::Point::Pixels(540, 900), Input::Hold::Frames(6));
    Frames(8);
    const float released = camera->transform().position().y;
    Frames(40);
    EXPECT_GT(camera->transform().position().y, released) << "the fling carried on";
    EXPECT_LE(camera->transform().position().y + camera->ScreenHalfHeight(), camera->MapTopLeft().y + 1e-3f);
}

// The counter's total counts as its won count does, three medals for every stage of each campaign:
// a progress with every stage won at gold reads as many won as there are, and the first level's
// three regular stages are 9 of them.
TEST_F(MapTest, TheMedalCounterNeverReadsMoreWonThanThereAre) {
    constexpr int LEVEL_COUNT = 24; // in the shipped level list
    struct Case {
        const char* name;
        bool everyStage;
    };
    for (const Case& c : {Case{"level 1 at every regular stage", false}, Case{"every stage won", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        std::vector<Result> results;
        const int levels = c.everyStage ? LEVEL_COUNT : 1;
        for (int level = 1; level <= levels; ++level) {
            for (Difficulty d : {Difficulty::Training, Difficulty::Easy, Difficulty::Medium})
                results.push_back({level, d, 0.96f});
            if (c.everyStage)
                results.push_back({level, Difficulty::Hard, 0.96f});
        }
        SaveProgress(results, true);
        ASSERT_NE(OpenMap(), nullptr);
        const auto* display = Find<MapInterfaceViewManager>();
        ASSERT_NE(display, nullptr);
        auto shown = [](const engine::Handle<engine::GameObject>& count) {
            return count.Get()->GetComponent<engine::RichText>()->text();
        };
        // Three stages in the regular campaign, one in the hard one.
        EXPECT_EQ(shown(display->TotalMedalsCountGameObject), std::to_string(LEVEL_COUNT * (3 + 1) * 3));
        EXPECT_EQ(shown(display->WonMedalsCountGameObject),
                  std::to_string(c.everyStage ? LEVEL_COUNT * (3 + 1) * 3 : 9));
        if (c.everyStage)
            Shoot("map-all-won.png");
    }
}

// The panel shows the row of as many stars as the level is rated: one, two and three.
TEST_F(MapTest, ThePanelShowsTheLevelsDifficultyStars) {
    // Four golds at Training open level 5.
    const Difficulty training = Difficulty::Training;
    SaveProgress({{1, training, 0.96f}, {2, training, 0.96f}, {3, training, 0.96f}, {4, training, 0.96f}},
                 true);
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    for (int level : {1, 3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelDescriptionPanel* panel = OpenPanel(*map, level);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->Description, nullptr);
        const int stars = panel->Description->DifficultyStars;
        EXPECT_EQ(stars, level == 1 ? 1 : level == 3 ? 2 : 3) << "the levels' own ratings";
        std::vector<std::string> shown;
        for (const auto& row : panel->DifficultySpritesGameObjects)
            if (row.Get() != nullptr && row.Get()->activeSelf())
                shown.push_back(row.Get()->name());
        EXPECT_EQ(shown, std::vector<std::string>{"Stars" + std::to_string(stars)});
        TapAt({20.0f, 400.0f}); // closes the panel
        Frames(30);
    }
}

// The hard campaign, open after a few levels, before the player has met every enemy: a level
// whose enemy tutorial is still to do is padlocked, and so is every level after it, even one its
// medals would open; a tap on one of those opens nothing.
TEST_F(MapTest, TheHardCampaignKeepsTheLevelsAfterAnUnmetEnemyLocked) {
    std::vector<Result> results;
    for (int level = 1; level <= 12; ++level)
        for (Difficulty stage : {Difficulty::Training, Difficulty::Easy, Difficulty::Medium})
            results.push_back({level, stage, 0.96f});
    SaveProgress(results, false);
    // The enemies of levels 1 to 6 met; the desolderer of level 9 not yet.
    testing::HeadlessDriver::WithSavedData(dataDir, [] {
        LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
        progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
        for (int level : {1, 2, 3, 5, 6})
            progression.SaveCompletedTutorial(level);
        progression.SaveGameStatus();
    });
    MapLevelSelector* map = OpenMap("1:1:Hard");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(LevelsProgressionManager::Instance().IsHardMode());
    LevelLockHelper& locks = LevelLockHelper::Instance();
    ASSERT_FALSE(locks.IsPlayable(9)) << "its enemy is still to meet";
    ASSERT_TRUE(locks.IsPlayable(10)) << "the medals open level 10: the case this test is about";
    EXPECT_EQ(Look(*map->levelsButtons[7].Get()), "open 08");
    for (int level : {9, 10, 12})
        EXPECT_EQ(Look(*map->levelsButtons[static_cast<size_t>(level - 1)].Get()), "tutorial")
            << "level " << level;
    EXPECT_FALSE(map->levelsButtons[9].Get()->IsUnlocked);
    EXPECT_EQ(OpenPanel(*map, 10), nullptr) << "a padlocked level opens no panel";
}

// The research campaign is shorter than the map: with every level unlocked, a replay button shows
// for each of its own levels that introduces an enemy, and none for a level it lacks.
TEST_F(MapTest, AReplayButtonShowsOnlyForALevelTheEditionHas) {
    MapLevelSelector* map = OpenMap({}, std::string(RESEARCH_ID) + ".unlocked");
    ASSERT_NE(map, nullptr);
    const int levels = static_cast<int>(map->levelsButtons.size());
    ASSERT_LT(levels, 5) << "the saboteur's level is beyond this campaign";
    const std::pair<engine::Handle<engine::GameObject> MapLevelSelector::*, int> replays[] = {
        {&MapLevelSelector::GameplayTutorialGameObject, 1},
        {&MapLevelSelector::ThiefGameObject, 2},
        {&MapLevelSelector::SnifferGameObject, 3},
        {&MapLevelSelector::SaboteurTutorialGameObject, 5},
        {&MapLevelSelector::DummyGameObject, 6},
        {&MapLevelSelector::DesoldererGameObject, 9},
        {&MapLevelSelector::HorlobombGameObject, 14},
        {&MapLevelSelector::ZapperGameObject, 20},
    };
    for (const auto& [button, level] : replays) {
        engine::GameObject* object = (map->*button).Get();
        ASSERT_NE(object, nullptr) << "level " << level;
        EXPECT_EQ(object->activeSelf(), level <= levels) << "the replay of level " << level;
    }
}

/// A replay of an enemy's tutorial from the map, with every stage of the regular campaign won.
struct ReplayCase {
    const char* name;
    engine::Handle<engine::GameObject> MapLevelSelector::*button;
    /// A content file left out of the run (its tutorial cannot be set up), or none.
    const char* missing = nullptr;
};

void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.name;
}

class MapReplayTest : public MapTest, public ::testing::WithParamInterface<ReplayCase> {};

// The replay opens its tutorial on a stage the level has, and Skip goes back to the map; a tutorial
// whose set-up fails goes back to the map too, and its Skip button reaches nothing destroyed.
TEST_P(MapReplayTest, AnEnemyTutorialReplaysOnceEveryStageIsWonAndSkipGoesBackToTheMap) {
    const ReplayCase& c = GetParam();
    std::vector<Result> won;
    for (int level = 1; level <= 24; ++level)
        for (Difficulty stage : {Difficulty::Training, Difficulty::Easy, Difficulty::Medium})
            won.push_back({level, stage, 0.96f});
    SaveProgress(won, true);
    const std::vector<std::filesystem::path> roots = engine::Resources::Roots();
    if (c.missing != nullptr) {
        std::vector<std::filesystem::path> shadowed = roots;
        shadowed.front() = root / "content";
        testing::ShadowContentExcept(roots.front(), shadowed.front(), c.missing);
        engine::Resources::SetRoots(shadowed);
    }
    struct PutBack {
        std::vector<std::filesystem::path> roots;
        ~PutBack() { engine::Resources::SetRoots(roots); }
    } putBack{roots};
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    engine::GameObject* replay = (map->*c.button).Get();
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(replay->activeSelf());
    ASSERT_FALSE(replay->GetComponent<TutorialButton>()->Locked);
    const engine::Vec3 at = replay->transform().position();
    map->MapCameraComponent.Get()->GoTo(at.x, at.y);
    Frames(60);
    const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(replay->transform().position());
    TapAt({screen.x, screen.y});
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneLoader::SCENE_NARRATIVE_TUTORIAL; }, 300));
    // The door has opened and the skip button swung in; a failed set-up leaves after a second, so
    // its Skip is tapped on the way in.
    Frames(c.missing == nullptr ? 240 : 45);
    // The scene holds every tutorial's controller; the one switched on runs.
    AbstractNarrativeTutorialManager* tutorial = nullptr;
    for (engine::GameObject* object :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        for (auto* controller : object->GetComponentsInChildren<AbstractNarrativeTutorialManager>())
            if (controller->isActiveAndEnabled())
                tutorial = controller;
    if (c.missing == nullptr) {
        ASSERT_NE(tutorial, nullptr) << "the tutorial was not set up";
        ASSERT_NE(tutorial->levelData, nullptr);
        EXPECT_NE(tutorial->levelData->Difficulty, Difficulty::None);
    } else {
        EXPECT_EQ(tutorial, nullptr) << "a tutorial without its enemy's file was set up";
    }
    auto* controls = Find<NarrativeTutorialControlsManager>();
    ASSERT_NE(controls, nullptr);
    engine::GameObject* plate = FindIn(controls->SkipButton.Get()->gameObject(), "Button");
    ASSERT_NE(plate, nullptr);
    TapAt(plate->GetComponent<engine::RectTransform>()->GetScreenRect().center());
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == SceneLoader::SCENE_MAP; }, 600)) << ActiveScene();
    EXPECT_EQ(Logged("not found"), c.missing != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnemy, MapReplayTest,
    ::testing::Values(ReplayCase{"Thief", &MapLevelSelector::ThiefGameObject},
                      ReplayCase{"Sniffer", &MapLevelSelector::SnifferGameObject},
                      ReplayCase{"Saboteur", &MapLevelSelector::SaboteurTutorialGameObject},
                      ReplayCase{"Dummy", &MapLevelSelector::DummyGameObject},
                      ReplayCase{"Desolderer", &MapLevelSelector::DesoldererGameObject},
                      ReplayCase{"Horlobomb", &MapLevelSelector::HorlobombGameObject},
                      ReplayCase{"Zapper", &MapLevelSelector::ZapperGameObject},
                      ReplayCase{"ThiefWithoutItsFile", &MapLevelSelector::ThiefGameObject,
                                 "EnemiesConfig/Thief.json"}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

// The first Medium win of level 13, levels 1 to 12 done, both asks for a rating and opens level 14.
// Won in the level scene and left with the back key: the map comes back with the rating popup alone;
// the robot's travel and level 14's panel wait under it, a tap on a heart lands on that heart, and
// once Later has closed it the robot travels, the panel opens dimmed and a tap beside it closes it.
TEST_F(MapTest, AWinThatAsksForARatingAndOpensALevelShowsOnePopupAtATime) {
    std::vector<Result> results;
    for (int level = 1; level <= 12; ++level)
        for (Difficulty stage : {Difficulty::Training, Difficulty::Easy, Difficulty::Medium})
            results.push_back({level, stage, 0.96f});
    results.push_back({13, Difficulty::Training, 0.96f});
    results.push_back({13, Difficulty::Easy, 0.96f});
    SaveProgress(results, true);

    driver.reset();
    testing::HeadlessDriver run(root);
    run.Scene("LevelScene").Level("0:13:Medium").Arg("--debug").InputScript(R"({"events": []})");
    driver = run.Make();
    ASSERT_NE(driver, nullptr);
    driver->Start();
    // The developer's win key once the level plays.
    Frames(60 * 3);
    PressKey(engine::KeyCode::W);
    ASSERT_TRUE(RunUntil([] {
        return Find<LevelManager>() != nullptr &&
               Find<LevelManager>()->GetCurrentState() == AbstractPlayableManager::State::DONE_WON;
    })) << "no win";
    // Once won, the back key leads out of the level to the map.
    Frames(60);
    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "MapScene"; }, 60 * 10))
        << "the won level did not leave";
    auto& achievements = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    EXPECT_TRUE(achievements.HasJustFinishedLevel13ForFirstTime) << "the win asks for a rating";

    MapLevelSelector* map = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (map = Find<MapLevelSelector>()) != nullptr && map->IsDoorOpened(); }));
    ASSERT_TRUE(map->IsRateUsPopupActive()) << "the rating popup shows at the door's opening";
    LevelButton* played = map->levelsButtons[12].Get();
    const engine::Vec3 playedStop = played->SynchronizerStopGameObject.Get()->transform().position();
    // Long past the robot's usual pause and travel: nothing moves or opens under the popup.
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        ASSERT_FALSE(PanelOpen(*map)) << "a panel opened over the rating popup, frame " << i;
    }
    EXPECT_LT(engine::Vec2::Distance(map->robot()->armature()->transform().position().xy(), playedStop.xy()),
              0.3f)
        << "the robot waits at the level played";

    ASSERT_TRUE(RunUntil([] { return ArmOut(RateUsTemplates::LATER_BUTTON); }, 60 * 3));
    ASSERT_TRUE(TapOn(RateUsTemplates::HEART_PREFIX + std::string("2")));
    Frames(4);
    auto* hearts = Find<HeartsViewManager>();
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->heartsCount(), 2) << "the tap reached the heart";
    ASSERT_TRUE(TapOn(HeartsViewManager::LATER_TEXT));
    Frames(4);
    EXPECT_FALSE(map->IsRateUsPopupActive()) << "Later closes the popup";

    ASSERT_TRUE(RunUntil([&] { return PanelOpen(*map); }, 60 * 8))
        << "level 14's panel opens after the travel";
    EXPECT_EQ(LevelDescriptionPanel::TextOf(map->levelDescriptionPanel()->LevelNumberGameObject.Get()),
              "Level 14");
    EXPECT_TRUE(map->IsPopupShown()) << "the panel dims the map";
    Shoot("map-rating-then-panel.png");
    TapAt({540.0f, 1880.0f});
    EXPECT_TRUE(RunUntil([&] { return !PanelOpen(*map); }, 60)) << "a tap beside the panel closes it";
    EXPECT_FALSE(map->IsPopupShown());
}

// A tap that closes a popup or a message belongs to it: with an open level right under the finger,
// the closing tap chooses nothing on the map, no robot walks and no panel opens. The hard-mode
// message closes on the press, the rating popup and its form on the lift of their buttons, the
// panel 0.1 s after a tap on the dimmed map.
TEST_F(MapTest, NoTapThatClosesAPopupLandsOnTheMap) {
    enum class Popup { HardModeMessage, Rating, FeedbackForm, LevelPanel, LevelPanelUnderAFinger };
    struct Case {
        const char* name;
        Popup popup;
    };
    std::vector<Result> results;
    for (int level = 1; level <= 6; ++level)
        results.push_back({level, Difficulty::Training, 0.96f});
    for (const Case& c :
         {Case{"hard-mode message", Popup::HardModeMessage}, Case{"rating popup", Popup::Rating},
          Case{"feedback form", Popup::FeedbackForm}, Case{"level panel", Popup::LevelPanel},
          Case{"level panel opened under a finger on the map", Popup::LevelPanelUnderAFinger}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        // Level 7 already seen: no travel of the robot's own.
        SaveProgress(results, true, engine::Application::DEFAULT_IDENTIFIER, {1, 2, 3, 4, 5, 6, 7});
        MapLevelSelector* map = OpenMap({}, engine::Application::DEFAULT_IDENTIFIER, 1);
        ASSERT_NE(map, nullptr);
        auto& achievements = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
        achievements.HasJustUnlockedHardMode = c.popup == Popup::HardModeMessage;
        achievements.HasJustWonGoldForLevel4AtFirstAttempt =
            c.popup == Popup::Rating || c.popup == Popup::FeedbackForm;
        ASSERT_TRUE(RunUntil([&] { return map->IsDoorOpened(); }, 60 * 3));
        engine::Vec2 closeAt{20.0f, 400.0f}; // the dimmed map beside the message and the panel
        std::function<bool()> closed;
        switch (c.popup) {
        case Popup::HardModeMessage: {
            engine::GameObject* message = map->HardModeUnlockedGameObject.Get();
            ASSERT_TRUE(message->activeSelf());
            closed = [message] { return !message->activeSelf(); };
            break;
        }
        case Popup::FeedbackForm:
            ASSERT_TRUE(RunUntil([] { return ArmOut(RateUsTemplates::VALIDATE_BUTTON); }, 60 * 3));
            ASSERT_TRUE(TapOn(RateUsTemplates::HEART_PREFIX + std::string("2")));
            Frames(4);
            ASSERT_TRUE(TapOn("RateUsValidate"));
            ASSERT_TRUE(RunUntil([] { return ArmOut(RateUsTemplates::CANCEL_BUTTON); }, 60 * 3));
            closeAt = CentreOf("FeedbackCancel");
            closed = [map] { return !map->IsRateUsPopupActive(); };
            break;
        case Popup::Rating:
            ASSERT_TRUE(RunUntil([] { return ArmOut(RateUsTemplates::LATER_BUTTON); }, 60 * 3));
            closeAt = CentreOf(HeartsViewManager::LATER_TEXT);
            closed = [map] { return !map->IsRateUsPopupActive(); };
            break;
        case Popup::LevelPanel:
            ASSERT_NE(OpenPanel(*map, 3), nullptr);
            closed = [map] { return !PanelOpen(*map); };
            break;
        case Popup::LevelPanelUnderAFinger: {
            // A finger goes down on the map while the robot walks to the level tapped, and lifts
            // only once the level's panel is open: that touch is over before the closing tap.
            LevelButton* third = map->levelsButtons[2].Get();
            const engine::Vec3 p = third->transform().position();
            map->MapCameraComponent.Get()->GoTo(p.x, p.y);
            Frames(60);
            TapOnButton(*third);
            Frames(3);
            using Input = engine::ScriptedInputSource;
            auto* script =
                dynamic_cast<Input*>(engine::Engine::Current().GetSystem<engine::InputSystem>()->source());
            ASSERT_NE(script, nullptr);
            script->TouchDown(Input::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                              Input::Point::Pixels(closeAt.x, closeAt.y));
            ASSERT_TRUE(RunUntil([map] { return PanelOpen(*map); }, 60 * 4));
            script->TouchUp(Input::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                            Input::Point::Pixels(closeAt.x, closeAt.y));
            Frames(3);
            ASSERT_TRUE(PanelOpen(*map));
            closed = [map] { return !PanelOpen(*map); };
            break;
        }
        }
        ASSERT_FALSE(closed());
        LevelButton* under = PutOpenLevelUnder(*map, closeAt);
        ASSERT_NE(under, nullptr) << "no open level can stand under the closing tap";
        const engine::Vec2 robotBefore = RobotAt(*map);
        // As long as a finger's tap: the panel has gone before the finger lifts.
        TapAt(closeAt, engine::ScriptedInputSource::Hold::Seconds(0.25));
        ASSERT_TRUE(RunUntil(closed, 60)) << "the tap did not close it";
        bool opened = false;
        for (int i = 0; i < 60 * 3 && !opened; ++i) {
            Frames(1);
            opened = PanelOpen(*map);
        }
        EXPECT_FALSE(opened) << "the closing tap opened " << under->gameObject().name();
        EXPECT_LT(engine::Vec2::Distance(RobotAt(*map), robotBefore), 0.3f) << "the robot walked";
        EXPECT_FALSE(opened || map->IsPopupShown());
    }
}

// The hard campaign, opened after a few levels: a level that its progress has unlocked but that
// waits for an enemy tutorial stays padlocked, and the robot does not travel to it nor open a
// panel with Play on it.
TEST_F(MapTest, TheRobotNeverTravelsToAPadlockedLevel) {
    std::vector<Result> results;
    for (int level = 1; level <= 12; ++level)
        for (Difficulty stage : {Difficulty::Training, Difficulty::Easy, Difficulty::Medium})
            results.push_back({level, stage, 0.96f});
    for (int level = 1; level <= 8; ++level)
        results.push_back({level, Difficulty::Hard, 0.96f});
    SaveProgress(results, false);
    testing::HeadlessDriver::WithSavedData(dataDir, [] {
        LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
        progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
        for (int level : {1, 2, 3, 5, 6}) // the desolderer of level 9 not met yet
            progression.SaveCompletedTutorial(level);
        progression.SaveGameStatus();
    });
    MapLevelSelector* map = OpenMap("1:8:Hard", engine::Application::DEFAULT_IDENTIFIER, 1);
    ASSERT_NE(map, nullptr);
    // No message nor rating popup to hold the robot back: only the padlock may.
    auto& achievements = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    achievements.HasJustUnlockedHardMode = false;
    achievements.HasJustWonGoldForLevel4AtFirstAttempt = false;
    achievements.HasJustFinishedLevel13ForFirstTime = false;
    achievements.HasJustWonGoldOrSilver = false;
    ASSERT_TRUE(LevelsProgressionManager::Instance().IsHardMode());
    ASSERT_TRUE(LevelsProgressionManager::Instance().ShouldShowNewlyUnlockedLevel(9))
        << "the case this test is about: level 9 unlocked, never shown";
    EXPECT_EQ(Look(*map->levelsButtons[8].Get()), "tutorial");
    const engine::Vec3 stop =
        map->levelsButtons[7].Get()->SynchronizerStopGameObject.Get()->transform().position();
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        ASSERT_FALSE(PanelOpen(*map)) << "a padlocked level's panel opened, frame " << i;
    }
    EXPECT_TRUE(map->IsDoorOpened());
    EXPECT_FALSE(map->IsPopupShown());
    EXPECT_LT(engine::Vec2::Distance(RobotAt(*map), stop.xy()), 0.3f) << "the robot stays at level 8";
}

// The hard-mode message, like the rating popup, holds the robot's travel to a level just unlocked
// and that level's panel until it is closed; then the robot travels and the panel opens.
TEST_F(MapTest, TheHardModeMessageHoldsTheTravelToANewLevelUntilItCloses) {
    SaveProgress(
        {{1, Difficulty::Training, 0.96f}, {1, Difficulty::Easy, 0.96f}, {1, Difficulty::Medium, 0.96f}},
        true);
    MapLevelSelector* map = OpenMap("0:1:Medium", engine::Application::DEFAULT_IDENTIFIER, 1);
    ASSERT_NE(map, nullptr);
    auto& achievements = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    achievements.HasJustUnlockedHardMode = true;
    engine::GameObject* message = map->HardModeUnlockedGameObject.Get();
    ASSERT_TRUE(RunUntil([&] { return message->activeSelf(); }, 60 * 3));
    const engine::Vec3 firstStop =
        map->levelsButtons[0].Get()->SynchronizerStopGameObject.Get()->transform().position();
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        ASSERT_FALSE(PanelOpen(*map)) << "a panel opened over the message, frame " << i;
    }
    EXPECT_LT(engine::Vec2::Distance(RobotAt(*map), firstStop.xy()), 0.3f) << "the robot waits";
    TapAt({540.0f, 300.0f});
    Frames(10);
    ASSERT_FALSE(message->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(*map); }, 60 * 8))
        << "level 2's panel opens after the travel";
    EXPECT_EQ(LevelDescriptionPanel::TextOf(map->levelDescriptionPanel()->LevelNumberGameObject.Get()),
              "Level 2");
}

// One panel serves every level: after a level without a best score (the research edition's
// training), a level with one shows its score on its pill again.
TEST_F(MapTest, TheBestScorePillComesBackAfterALevelWithoutAScore) {
    SaveProgress({{1, Difficulty::Easy, 0.96f}}, true, RESEARCH_ID);
    MapLevelSelector* map = OpenMap({}, RESEARCH_ID);
    ASSERT_NE(map, nullptr);
    auto pill = [](LevelDescriptionPanel& panel) {
        return panel.PlayerGameObject.Get()->GetComponent<engine::Image>()->enabled();
    };
    LevelDescriptionPanel* panel = OpenPanel(*map, 2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentDifficultyShown(), Difficulty::Training);
    EXPECT_FALSE(pill(*panel)) << "no score, no pill";
    TapAt({20.0f, 400.0f});
    ASSERT_TRUE(RunUntil([&] { return !PanelOpen(*map); }, 60));
    panel = OpenPanel(*map, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(LevelDescriptionPanel::TextOf(panel->PlayerGameObject.Get()).empty());
    EXPECT_TRUE(pill(*panel)) << "the pill is back with the score";
}

} // namespace
} // namespace game::frontendtest
