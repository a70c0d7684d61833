// The map's replay buttons of the narrative tutorials, on progress saved beforehand: which show, which
// are locked, that a tap on a locked one does nothing and a tap on an open one replays its tutorial;
// and the button's own look.

#include "frontend/map/TutorialButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/tutorial/GameplayLearningManager.h"
#include "frontend/tutorial/NarrativeTutorialScenes.h"
#include "level/progression/LevelsProgressionManager.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/game/HeadlessDriver.h"

namespace game::frontendtest {
namespace {

// SaveProgress writes a save, OpenMap starts a fresh run that reads it, Look sums up a button in
// one word, and TapOn queues a tap that is played once frames run.
class TutorialButtonTest : public FrontendTest {
public:
    // Call this before OpenMap, since the save has to be in place when the map's run starts. The
    // callback need not save anything itself: the status is saved right after it returns.
    void SaveProgress(const std::function<void(LevelsProgressionManager&)>& save) {
        testing::HeadlessDriver::WithSavedData(dataDir, [&] {
            LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
            progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
            save(progression);
            progression.SaveGameStatus();
        });
    }

    // Returns null when the run could not be made or no selector turned up, so callers assert on
    // the result. It may be called again within a test, but each call ends the previous run, and
    // pointers from that run must be dropped.
    MapLevelSelector* OpenMap() {
        driver.reset();
        testing::HeadlessDriver run(root);
        // The script holds no events; TapOn adds its taps to this same source later.
        run.Scene("MapScene").InputScript(R"({"events": []})");
        driver = run.Make();
        // An ASSERT cannot be used in a function that returns a value, hence the recorded failure
        // followed by an early return.
        EXPECT_NE(driver, nullptr);
        if (!driver)
            return nullptr;
        driver->Start();
        // The loader is a singleton, so a tutorial chosen earlier could still be waiting in it and
        // spoil the checks on what a tap has queued.
        LevelSceneLoader::Instance().ResetNarrativeTutorialToLoad();
        RunUntil([] { return Find<MapLevelSelector>() != nullptr; }, 10);
        Frames(150); // the door has opened
        return Find<MapLevelSelector>();
    }

    static TutorialButton* ButtonOf(const engine::Handle<engine::GameObject>& object) {
        engine::GameObject* button = object.Get();
        return button != nullptr ? button->GetComponent<TutorialButton>() : nullptr;
    }

    /// "hidden", "locked" or "open".
    static std::string Look(const engine::Handle<engine::GameObject>& object) {
        TutorialButton* button = ButtonOf(object);
        if (button == nullptr)
            return "missing";
        // Visibility is asked before the lock, so a button that is both hidden and locked reads
        // "hidden".
        if (!button->gameObject().activeSelf())
            return "hidden";
        return button->Locked ? "locked" : "open";
    }

    // Needs a live object. Nothing happens until the caller runs frames, so follow it with Frames
    // or RunUntil.
    void TapOn(const engine::Handle<engine::GameObject>& object) {
        const engine::Vec3 at = ViewportUtils::GetWorldToScreenPoint(object.Get()->transform().position());
        auto* script = dynamic_cast<engine::ScriptedInputSource*>(
            driver->engine().GetSystem<engine::InputSystem>()->source());
        // This leaves TapOn alone, not the test that called it.
        ASSERT_NE(script, nullptr);
        // The tap is set for the coming frame: at frame 200 it is due at frame 201.
        script->Tap(engine::ScriptedInputSource::When::AtFrame(driver->engine().FrameCount() + 1),
                    engine::ScriptedInputSource::Point::Pixels(at.x, at.y));
    }
};

TEST_F(TutorialButtonTest, AFreshCampaignShowsTheFirstTwoButtonsLockedAndIgnoresTheirTaps) {
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Look(map->GameplayTutorialGameObject), "locked");
    EXPECT_EQ(Look(map->ThiefGameObject), "locked") << "level 2 waits for its tutorial";
    for (auto* later : {&map->SnifferGameObject, &map->SaboteurTutorialGameObject, &map->DummyGameObject,
                        &map->DesoldererGameObject, &map->HorlobombGameObject, &map->ZapperGameObject})
        EXPECT_EQ(Look(*later), "hidden") << later->Get()->name();
    EXPECT_EQ(ButtonOf(map->GameplayTutorialGameObject)->spriteRenderer()->sprite(),
              TutorialButton::LOCK_SPRITE);
    TapOn(map->GameplayTutorialGameObject);
    // The checks below expect that nothing happened, so they mean something only after the tap has
    // had frames to act.
    Frames(120);
    EXPECT_EQ(ActiveScene(), "MapScene");
    EXPECT_FALSE(map->IsLaunching());
    EXPECT_FALSE(LevelSceneLoader::Instance().HasValidNarrativeTutorialData());
}

// Tutorial 1 counts as started in the save, which opens its own button and leaves the thief's
// locked.
TEST_F(TutorialButtonTest, AStartedTutorialsButtonReplaysItAndTheHardCampaignHidesEveryButton) {
    SaveProgress([](LevelsProgressionManager& progression) { progression.SaveStartedTutorial(1); });
    MapLevelSelector* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Look(map->GameplayTutorialGameObject), "open");
    EXPECT_EQ(Look(map->ThiefGameObject), "locked");
    EXPECT_NE(ButtonOf(map->GameplayTutorialGameObject)->spriteRenderer()->sprite(),
              TutorialButton::LOCK_SPRITE);

    TapOn(map->GameplayTutorialGameObject);
    ASSERT_TRUE(RunUntil(
        [] {
            return Find<GameplayLearningManager>() != nullptr &&
                   Find<GameplayLearningManager>()->isActiveAndEnabled();
        },
        600))
        << "the tap opens the tutorial scene";
    EXPECT_EQ(ActiveScene(), NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE);
    Frames(2);
    GameplayLearningManager* tutorial = Find<GameplayLearningManager>();
    EXPECT_FALSE(tutorial->IsMandatory());
    EXPECT_EQ(tutorial->GetReplayType(), NarrativeTutorialData::Type::GAMEPLAY);

    // The tutorial scene's run ends here, so the map pointer has to be taken anew.
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The mode changes first: the map's handler is given no argument that says which mode is now
    // in force.
    LevelsProgressionManager::Instance().SwitchToHardMode();
    map->OnDifficultyModeSwitched();
    EXPECT_EQ(Look(map->GameplayTutorialGameObject), "hidden");
    EXPECT_EQ(Look(map->ThiefGameObject), "hidden");
}

TEST(TutorialButtonLookTest, TheLockShowsThePadlockSignFacingItsSideAndTheBadgeComesBack) {
    testing::TestEngine engine;
    for (bool flip : {false, true}) {
        engine::GameObject* object = engine::GameObject::Create("Button");
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        // The badge is set before the button component joins and the engine ticks, so there is a
        // sprite to return to after the lock.
        renderer->SetSprite("GP_EnemyAlert/GP_Thief_alert_body");
        auto* button = object->AddComponent<TutorialButton>();
        button->FlipLockSprite = flip;
        engine.Tick();
        button->Show(true);
        EXPECT_TRUE(button->Locked);
        EXPECT_EQ(renderer->sprite(), TutorialButton::LOCK_SPRITE);
        EXPECT_EQ(renderer->flipX(), flip);
        button->Show(false);
        EXPECT_FALSE(button->Locked);
        EXPECT_EQ(renderer->sprite(), "GP_EnemyAlert/GP_Thief_alert_body");
        // The mirroring belongs to the padlock: with flip true, flipX goes to true on locking and
        // back to false here.
        EXPECT_FALSE(renderer->flipX());
    }
}

} // namespace
} // namespace game::frontendtest
