// Escape on the desktop is the phone's back key on every screen, without the debug switch: it quits
// from the first screens and from home, closes the options popup and the map's level panel, closes
// a popup that has a way out as that way does (the update notice, the rating popup, the feedback
// form, the hard-mode message), leaves the credits, the map and the paged tutorial, and pauses and
// resumes a level.

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "frame/scenes/SceneLoader.h"
#include "frontend/home/HomeManager.h"
#include "frontend/home/HomeScenes.h"
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/rating/RateUsViewManager.h"
#include "frontend/splash/SplashManager.h"
#include "level/manager/LevelManager.h"
#include "level/progression/LevelsProgressionManager.h"
#include "rhythm/calibration/CalibrationManager.h"
#include "rhythm/calibration/LatencyInputManager.h"
#include "tests/support/FrontendRunFixture.h"

#include <functional>

namespace game::frontendtest {
namespace {

using State = AbstractPlayableManager::State;

// One row of the table: how to reach a screen, what to open on it, and what Escape must have done.
// The functions run while the test runs, not when the table is built, so they look up live objects
// at each call.
struct Screen {
    // Also the suffix of the test's name, so it must be unique in the table and hold only letters
    // and digits.
    const char* name;
    // Empty for the splash row, which names no scene to start in.
    const char* scene;
    const char* appId;
    /// More of the command line (the level a scene plays).
    std::vector<std::string> extra;
    /// The screen is up and listening (its door open, its set-up done).
    std::function<bool()> ready;
    /// What the screen shows before the key, if anything (a popup opened).
    std::function<void()> before;
    /// What the key did, checked until it holds.
    std::function<bool(const std::vector<int>& exitCodes)> after;
};

// Any exit code counts, whatever its value; only the fact that the application asked to quit
// matters.
bool Quit(const std::vector<int>& exitCodes) {
    return !exitCodes.empty();
}

bool Shows(const char* scene) {
    return FrontendTest::ActiveScene() == scene;
}

// The lambda keeps the pointer, not a copy of the text, so the name passed in must outlive the
// table. The same holds for LeadsTo.
std::function<bool()> Showing(const char* scene) {
    return [scene] { return Shows(scene); };
}

// Ignores the exit codes: reaching the scene is the whole condition.
std::function<bool(const std::vector<int>&)> LeadsTo(const char* scene) {
    return [scene](const std::vector<int>&) { return Shows(scene); };
}

// Looked up afresh at each call and null when no level is there, so conditions that may run before
// the level exists test it first.
LevelManager* Level() {
    return FrontendTest::Find<LevelManager>();
}

// Finding the manager is not enough: the door must be open too, or the key could come before the
// screen listens. MapUp waits in the same way.
bool HomeUp() {
    auto* home = FrontendTest::Find<HomeManager>();
    return home != nullptr && home->isDoorOpen();
}

bool MapUp() {
    auto* map = FrontendTest::Find<MapLevelSelector>();
    return map != nullptr && map->IsDoorOpened();
}

// Null away from the map. The helpers below use the result unchecked, so they must run only once
// the map is up.
MapLevelSelector* Map() {
    return FrontendTest::Find<MapLevelSelector>();
}

/// A message over the map, shown as the map shows it.
void ShowOverTheMap(engine::GameObject* popup) {
    // The map is told first, so that it counts a popup as shown. ClosesOnTheMap later expects
    // IsPopupShown to be false again, which proves that the key went through the popup's own
    // closing path and did not merely hide the object.
    Map()->HandlePopupShown();
    popup->SetActive(true);
}

/// The key closed the popup as its own way out does, and the map stays, under no popup.
std::function<bool(const std::vector<int>&)> ClosesOnTheMap(std::function<engine::GameObject*()> popup) {
    return [popup](const std::vector<int>& exitCodes) {
        // The scene is checked before popup() is called, because the popup getters go through
        // Map(), which is null on another scene. A null result then stops the condition below
        // before it reaches Map() again.
        engine::GameObject* shown = Shows(SceneLoader::SCENE_MAP) ? popup() : nullptr;
        return exitCodes.empty() && shown != nullptr && !shown->activeSelf() && !Map()->IsPopupShown();
    };
}

engine::GameObject* RatingPopup() {
    return Map()->RateUsPopupGameObject.Get();
}

// A missing map or panel counts as closed, so the row that uses this also checks that the map
// scene is still showing.
bool PanelOpen() {
    MapLevelSelector* map = FrontendTest::Find<MapLevelSelector>();
    return map != nullptr && map->levelDescriptionPanel() != nullptr &&
           map->levelDescriptionPanel()->isActiveAndEnabled();
}

// GoogleTest finds this by its name and argument types and prints the row's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class BackKeyTest : public FrontendTest, public ::testing::WithParamInterface<Screen> {};

// Start the scene, wait until it is ready, open the popup if the row has one, press Escape once,
// then poll the expected result until it holds or the frames run out.
TEST_P(BackKeyTest, EscapeDoesWhatTheBackKeyDoes) {
    const Screen& screen = GetParam();
    // An empty appId becomes the default identifier here; the latency entry row passes the
    // research one instead.
    Start(*screen.appId != '\0' ? std::string(screen.appId) : engine::Application::DEFAULT_IDENTIFIER,
          screen.scene, false, screen.extra);
    ASSERT_TRUE(RunUntil(screen.ready, 60 * 20)) << screen.name << " never came up";
    if (screen.before) {
        // Rows with nothing to open pass nullptr, which makes the function empty; calling it would
        // throw. The 30 frames let a popup that was just opened settle before the key comes.
        screen.before();
        Frames(30);
    }
    // Without this, an application that had already quit by itself would satisfy Quit before the
    // key was pressed.
    ASSERT_TRUE(exitCodes.empty());
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return screen.after(exitCodes); }, 60 * 5)) << screen.name;
}

/// The store edition: an empty identifier stands for the default one.
const char* const STORE = "";

// The last argument turns each row's name into the test's name, so a single screen can be run by
// filter.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(
        Screen{"Splash",
               "",
               STORE,
               {},
               [] { return FrontendTest::Find<SplashManager>() != nullptr; },
               nullptr,
               Quit},
        Screen{"Disclaimer",
               SceneLoader::SCENE_DISCLAIMER,
               STORE,
               {},
               Showing(SceneLoader::SCENE_DISCLAIMER),
               nullptr,
               Quit},
        Screen{"CalibrationAtStartUp",
               SceneLoader::SCENE_CALIBRATION,
               STORE,
               {},
               [] { return FrontendTest::Find<CalibrationManager>() != nullptr; },
               nullptr,
               Quit},
        Screen{"LatencyEntry",
               SceneLoader::SCENE_LATENCY_INPUT,
               RESEARCH_ID,
               {},
               [] { return FrontendTest::Find<LatencyInputManager>() != nullptr; },
               nullptr,
               Quit},
        Screen{"Home", SceneLoader::SCENE_HOME, STORE, {}, HomeUp, nullptr, Quit},
        Screen{"HomeWithItsOptions",
               SceneLoader::SCENE_HOME,
               STORE,
               {},
               HomeUp,
               [] { FrontendTest::Find<HomeManager>()->OnSettingsButtonClicked(); },
               [](const std::vector<int>& exitCodes) {
                   // The popup must still be found and be inactive. A null result fails, so a
                   // popup that was never created cannot pass for a closed one.
                   engine::GameObject* popup = FrontendTest::FindObject("OptionsPopup");
                   return exitCodes.empty() && popup != nullptr && !popup->activeSelf();
               }},
        Screen{"HomeWithTheUpdateNotice",
               SceneLoader::SCENE_HOME,
               STORE,
               {},
               HomeUp,
               [] { FrontendTest::FindObject(HomeScenes::VERSION_UPDATE_POPUP)->SetActive(true); },
               [](const std::vector<int>& exitCodes) {
                   // Home must still be showing as well: the key closes the notice only, and
                   // neither quits nor leaves the screen.
                   engine::GameObject* notice = FrontendTest::FindObject(HomeScenes::VERSION_UPDATE_POPUP);
                   return exitCodes.empty() && Shows(SceneLoader::SCENE_HOME) && notice != nullptr &&
                          !notice->activeSelf();
               }},
        Screen{"Credits",
               SceneLoader::SCENE_CREDITS,
               STORE,
               {},
               Showing(SceneLoader::SCENE_CREDITS),
               nullptr,
               LeadsTo(SceneLoader::SCENE_HOME)},
        Screen{"Map", SceneLoader::SCENE_MAP, STORE, {}, MapUp, nullptr, LeadsTo(SceneLoader::SCENE_HOME)},
        Screen{"MapWithALevelPanel",
               SceneLoader::SCENE_MAP,
               STORE,
               {},
               MapUp,
               [] {
                   // Opens the panel directly for the level at index 0, without a touch on the
                   // map. Escape must then close the panel and stay on the map, where the plain
                   // Map row expects it to go home.
                   FrontendTest::Find<MapLevelSelector>()->ShowLevelDescriptionPanel(
                       LevelsProgressionManager::Instance().GetMultiPlayableLevel(0));
               },
               [](const std::vector<int>&) { return Shows(SceneLoader::SCENE_MAP) && !PanelOpen(); }},
        Screen{"MapWithTheRatingPopup",
               SceneLoader::SCENE_MAP,
               STORE,
               {},
               MapUp,
               [] { ShowOverTheMap(RatingPopup()); },
               ClosesOnTheMap(RatingPopup)},
        Screen{"MapWithTheFeedbackForm",
               SceneLoader::SCENE_MAP,
               STORE,
               {},
               MapUp,
               [] {
                   // The form opens from within the rating popup, so that popup is shown first,
                   // and it is the same object that must be inactive after the key.
                   ShowOverTheMap(RatingPopup());
                   RatingPopup()->GetComponent<RateUsViewManager>()->ShowFeedbackForm(2);
               },
               ClosesOnTheMap(RatingPopup)},
        Screen{"MapWithTheHardModeMessage",
               SceneLoader::SCENE_MAP,
               STORE,
               {},
               MapUp,
               [] { ShowOverTheMap(Map()->HardModeUnlockedGameObject.Get()); },
               ClosesOnTheMap([] { return Map()->HardModeUnlockedGameObject.Get(); })},
        Screen{"PagedTutorial",
               SceneLoader::SCENE_TUTORIAL,
               STORE,
               {"--level", "0:2:Easy"},
               Showing(SceneLoader::SCENE_TUTORIAL),
               nullptr,
               LeadsTo(SceneLoader::SCENE_MAP)},
        Screen{"LevelDuringItsWarmUp",
               SceneLoader::SCENE_LEVEL,
               STORE,
               {},
               [] { return Level() != nullptr && Level()->GetCurrentState() == State::TRAINING; },
               nullptr,
               [](const std::vector<int>&) {
                   // The level is looked up again and checked for null, because this is polled
                   // over many frames after the key.
                   return Level() != nullptr && Level()->GetCurrentState() == State::PAUSED;
               }}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// A separate fixture, because BackKeyTest takes a parameter and GoogleTest allows TEST_P but not
// TEST_F on such a class.
class BackKeyResumeTest : public FrontendTest {};

// A second press resumes the level it paused.
TEST_F(BackKeyResumeTest, EscapeResumesThePausedLevel) {
    Start(engine::Application::DEFAULT_IDENTIFIER, SceneLoader::SCENE_LEVEL, false);
    ASSERT_TRUE(RunUntil([] { return Level() != nullptr && Level()->GetCurrentState() == State::TRAINING; },
                         60 * 20));
    auto press = [] { PressKey(engine::KeyCode::Escape); };
    press();
    ASSERT_TRUE(RunUntil([] { return Level()->GetCurrentState() == State::PAUSED; }, 60));
    // Keeps the two presses well apart, so that the second arrives once the pause has settled.
    Frames(30);
    press();
    // The level must return to the state it was paused in, the warm-up, and not skip ahead or
    // start over in another one.
    EXPECT_TRUE(RunUntil([] { return Level()->GetCurrentState() == State::TRAINING; }, 60 * 3));
}

} // namespace
} // namespace game::frontendtest
