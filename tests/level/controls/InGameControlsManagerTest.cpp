// The level controls built from the "LevelControls" template and driven as the level drives them:
// start, taps and swipes, pause and resume from the button and the menu, leave and restart, the
// overheat of endless levels, step results without the pop-in, the lost-level filter, the recap,
// fever and the training view.

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/saves/DeviceDataManager.h"
#include "frame/widgets/OverlayManager.h"
#include "level/controls/ActivableItem.h"
#include "level/controls/FeverComboTargetFx.h"
#include "level/controls/MachineComboView.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/controls/MachineScoreView.h"
#include "level/controls/MachineTimeView.h"
#include "level/controls/SliceFX.h"
#include "level/progression/ScoreRecapView.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/training/TrainingManager.h"
#include "rhythm/training/TrainingView.h"
#include "tests/level/controls/ControlsTestFixture.h"

#include <cmath>

namespace game::testing {
namespace {

// Searches depth first, the object itself before its children, and returns the first match in
// child order, or null when there is none. If a name occurs twice, the earlier one in the tree
// wins.
engine::GameObject* FindIn(engine::GameObject& root, const std::string& name) {
    if (root.name() == name)
        return &root;
    for (size_t i = 0; i < root.transform().childCount(); ++i)
        if (engine::GameObject* found = FindIn(root.transform().GetChild(i)->gameObject(), name))
            return found;
    return nullptr;
}

// Hidden and shown are judged here by the graphics and not by the object being active. An object
// without any graphic passes for either value.
bool AllGraphicsEnabled(engine::GameObject& object, bool enabled) {
    for (engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>(true))
        if (graphic->enabled() != enabled)
            return false;
    return true;
}

// Screen pixels of the template's buttons on the 1080 x 1920 reference screen.
const engine::ScriptedInputSource::Point PAUSE_BUTTON = engine::ScriptedInputSource::Point::Pixels(970, 110);
// The three buttons of the menu stand in one column, 190 pixels apart: 1110, 920 and 730.
const engine::ScriptedInputSource::Point RESUME_BUTTON =
    engine::ScriptedInputSource::Point::Pixels(540, 1110);
const engine::ScriptedInputSource::Point RESTART_BUTTON =
    engine::ScriptedInputSource::Point::Pixels(540, 920);
const engine::ScriptedInputSource::Point LEAVE_BUTTON = engine::ScriptedInputSource::Point::Pixels(540, 730);
// Only 20 pixels from the restart button's spot, so a tap here is meant for play only while the
// pause menu is hidden.
const engine::ScriptedInputSource::Point PLAY_AREA = engine::ScriptedInputSource::Point::Pixels(540, 900);

class InGameControlsManagerTest : public ControlsTest {
protected:
    // The tap is scheduled for the next frame, and the four frames run here carry it through, so
    // its effects can be checked on return. It works in a paused game as well.
    void TapAt(Point where) {
        input->Tap(When::AtFrame(engine::Time::frameCount() + 1), where);
        Tick(4);
    }

    // Searches below `root`, which MakeControls sets, so that has to be called first.
    engine::GameObject& Find(const std::string& name) {
        engine::GameObject* found = FindIn(*root, name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

TEST_F(InGameControlsManagerTest, StartSetsUpTheDisplayAndAsksForTheScenario) {
    // 75 seconds must be shown as one minute and fifteen.
    InGameControlsManager* controls = MakeControls(false, 75);
    ASSERT_NE(controls, nullptr);
    // Init and the one frame run by MakeControls are enough for this call, and no other may come
    // with it.
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"OnReadyToStartScenario"}));
    EXPECT_EQ(controls->machineTimeView()->timeText()->text(), "1:15");
    EXPECT_EQ(controls->machineScoreView()->scoreText()->text(), "0");
    // Until InitGameControls the recorder is off and the overlay is up; the next test follows the
    // change.
    EXPECT_FALSE(controls->beatTapsRecorder()->enabled());
    EXPECT_TRUE(controls->overlayManager()->enabled());
    EXPECT_TRUE(AllGraphicsEnabled(Find("PauseMenu"), false));
    // The top frame is 260 of 1080 canvas units high on a 1080-pixel-wide camera.
    EXPECT_NEAR(DeviceDataManager::Instance().GetInGameTopMargin(), 260.0f, 0.5f);
    EXPECT_NE(controls->trainingManager(), nullptr);
    EXPECT_NE(controls->scoreRecapView(), nullptr);
}

// At the scenario's start the overlay is lifted, then the recorder and the overheat counter are
// readied; taps are recorded only once the controls are enabled.
TEST_F(InGameControlsManagerTest, InitGameControlsLiftsTheOverlayThenReadiesTheComponents) {
    // Endless, because a timed level never reports the maximum overheat that the last check relies
    // on.
    InGameControlsManager* controls = MakeControls(true);
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->overlayManager()->enabled());
    controls->InitGameControls();
    EXPECT_FALSE(controls->overlayManager()->enabled());
    BeatTapsRecorder* recorder = controls->beatTapsRecorder();
    EXPECT_TRUE(recorder->enabled());
    EXPECT_TRUE(recorder->TapFeedbackEnabled);
    // Feedback and recording are separate switches: taps are already answered here but not yet
    // recorded.
    EXPECT_FALSE(recorder->IsRecording);
    // 100 is the maximum, so a single increase is enough to get the report.
    controls->IncreaseOverheat(100);
    EXPECT_EQ(listener.Count("OnMaximumOverheatReached"), 1) << "the overheat counter is ready";
}

TEST_F(InGameControlsManagerTest, AnEndlessLevelShowsNoCountdown) {
    // MakeControls still passes its default duration of 60, which an endless level must not show.
    InGameControlsManager* controls = MakeControls(true);
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->machineTimeView()->timeText()->text(), "0:00");
    EXPECT_EQ(controls->GetGameTime(), 0);
}

TEST_F(InGameControlsManagerTest, TheCountdownReachesTheListenerThroughTheControls) {
    // Each DecreaseTimer takes off one second: 2 becomes 1, then 0 with the report. The third call
    // finds the time already up, so it neither goes below zero nor reports again.
    InGameControlsManager* controls = MakeControls(false, 2);
    ASSERT_NE(controls, nullptr);
    controls->DecreaseTimer();
    EXPECT_EQ(listener.Count("OnTimeIsUp"), 0);
    controls->DecreaseTimer();
    EXPECT_EQ(listener.Count("OnTimeIsUp"), 1);
    controls->DecreaseTimer();
    EXPECT_EQ(listener.Count("OnTimeIsUp"), 1);
    EXPECT_EQ(controls->machineTimeView()->timeText()->text(), "0:00");
}

TEST_F(InGameControlsManagerTest, TapsReachTheListenerOnlyWhileTheControlsAreOn) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    // Calls the two initialising steps without EnableGameControls, to get controls that are set up
    // but not yet on.
    controls->InitGameCanvas();
    controls->InitGameComponents();
    TapAt(PLAY_AREA);
    EXPECT_EQ(listener.Count("OnTapRecorded"), 0) << "not yet enabled";
    controls->EnableGameControls();
    // The second call must not hook the listener up again, or the single tap below would be heard
    // twice.
    controls->EnableGameControls();
    TapAt(PLAY_AREA);
    EXPECT_EQ(listener.Count("OnTapRecorded"), 1) << "enabled twice, heard once";
    controls->DisableGameControls();
    TapAt(PLAY_AREA);
    EXPECT_EQ(listener.Count("OnTapRecorded"), 1);
    // Switching the controls off also takes the pause button and its halo away.
    EXPECT_TRUE(AllGraphicsEnabled(Find("PauseButton"), false));
    EXPECT_FALSE(Find("PauseButtonHalo").GetComponent<engine::Image>()->enabled());
}

TEST_F(InGameControlsManagerTest, PauseAndResumeSwitchTimeRecorderSwipesAndMenuInOrder) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    BeatTapsRecorder* recorder = controls->beatTapsRecorder();
    // Drops the calls made during the start, so the order checked at the end begins with the
    // pause.
    listener.Clear();

    controls->PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(recorder->enabled());
    EXPECT_FALSE(recorder->TapFeedbackEnabled);
    EXPECT_TRUE(controls->overlayManager()->enabled());
    EXPECT_TRUE(AllGraphicsEnabled(Find("PauseMenu"), true));
    ASSERT_NE(listener.Last("OnPausedLevel"), nullptr);
    // The listener notes the time scale at the moment of each call, so a 0 here proves that time
    // was stopped before the pause was reported.
    EXPECT_EQ(listener.Last("OnPausedLevel")->timeScale, 0.0f) << "told once the game stands still";

    // With the menu out of the way, a swipe still goes unheard: the detector was let go.
    controls->HidePauseMenu();
    // The same swipe is made again after the resume, where it counts once; the pause is what
    // silences this one.
    Swipe(Point::Pixels(200, 900), Point::Pixels(800, 900));
    EXPECT_EQ(listener.Count("OnSwipeStarted"), 0);

    controls->ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(recorder->enabled());
    EXPECT_TRUE(recorder->TapFeedbackEnabled);
    EXPECT_TRUE(AllGraphicsEnabled(Find("PauseMenu"), false));
    EXPECT_FALSE(controls->overlayManager()->enabled());
    // The other half of the order: time runs again before the listener hears of the resume.
    EXPECT_EQ(listener.Last("OnResumedLevel")->timeScale, 1.0f);
    Swipe(Point::Pixels(200, 900), Point::Pixels(800, 900));
    EXPECT_EQ(listener.Count("OnSwipeStarted"), 1);

    // The swipe's touch is also a tap and its moves precise swipes; the pause calls come first.
    std::vector<std::string> names;
    // Only the order of the remaining calls matters, since the number of taps and precise swipes
    // depends on how the swipe is split into frames.
    for (const std::string& name : listener.Names())
        if (name != "OnTapRecorded" && name != "OnPreciseSwipeInProgress")
            names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"OnPausedLevel", "OnResumedLevel", "OnSwipeStarted"}));
}

TEST_F(InGameControlsManagerTest, ThePauseButtonAndTheMenuButtonsWork) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    listener.Clear();
    TapAt(PAUSE_BUTTON);
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"OnPausedLevel"}));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The menu has to answer while the time scale is 0, so its buttons cannot depend on game time.
    TapAt(RESUME_BUTTON);
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"OnPausedLevel", "OnResumedLevel"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InGameControlsManagerTest, LeavingFromThePauseMenuAsksToQuitWhilePausedThenRestoresTime) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    TapAt(PAUSE_BUTTON);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    TapAt(LEAVE_BUTTON);
    // Points into the listener's vector of calls, so it holds only until another call is recorded
    // or the list is cleared.
    const auto* quit = listener.Last("OnQuitRequested");
    ASSERT_NE(quit, nullptr);
    // The request goes out while the game still stands still, and time is restored afterwards.
    // Restarting does it the other way round.
    EXPECT_EQ(quit->timeScale, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(listener.Count("OnQuitRequested"), 1);
}

TEST_F(InGameControlsManagerTest, RestartingFromThePauseMenuRestoresTimeFirst) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    TapAt(PAUSE_BUTTON);
    TapAt(RESTART_BUTTON);
    const auto* restart = listener.Last("OnRestartLevel");
    ASSERT_NE(restart, nullptr);
    // Time must already run when the restart is reported, or whatever the listener starts from
    // there would begin at a standstill.
    EXPECT_EQ(restart->timeScale, 1.0f);
}

// The changes are applied in order to a level that starts without overheat, and the reports are
// counted at the end.
struct OverheatCase {
    const char* name;
    bool endless;
    std::vector<int> changes; // positive: increase, negative: decrease
    int maximumReports;
};

class InGameControlsOverheatTest : public InGameControlsManagerTest,
                                   public ::testing::WithParamInterface<OverheatCase> {};

TEST_P(InGameControlsOverheatTest, TheMaximumEndsOnlyAnEndlessLevel) {
    const OverheatCase& c = GetParam();
    InGameControlsManager* controls = MakeControls(c.endless);
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    // TearDown switches it off again, so it does not carry over to other tests.
    DebugUtils::SetDebugEnabled(true); // the log line is a debug one
    for (int change : c.changes) {
        // DecreaseOverheat takes a positive amount, hence the changed sign: -30 becomes a decrease
        // of 30.
        if (change >= 0)
            controls->IncreaseOverheat(change);
        else
            controls->DecreaseOverheat(-change);
    }
    EXPECT_EQ(listener.Count("OnMaximumOverheatReached"), c.maximumReports);
    // The log line must appear exactly when there is a report, so a timed level stays silent as
    // well.
    EXPECT_EQ(Logged("Maximum overheat was reached"), c.maximumReports > 0);
}

// 60 + 40 just reaches 100, and 60 + 90 goes beyond it but still reports once. 99 stays one short,
// and 60 - 30 + 60 makes only 90. From 100 a further 5 reports a second time, as each increase at
// the maximum does. The timed level gets 200 in all and reports nothing.
INSTANTIATE_TEST_SUITE_P(Overheat, InGameControlsOverheatTest,
                         ::testing::Values(OverheatCase{"endless_reaching_100", true, {60, 40}, 1},
                                           OverheatCase{"endless_beyond_100", true, {60, 90}, 1},
                                           OverheatCase{"endless_below", true, {99}, 0},
                                           OverheatCase{"endless_cooled_down", true, {60, -30, 60}, 0},
                                           OverheatCase{"endless_at_the_maximum_again", true, {100, 5}, 2},
                                           OverheatCase{"timed_never", false, {100, 100}, 0}),
                         [](const ::testing::TestParamInfo<OverheatCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(InGameControlsManagerTest, StepResultsWithoutThePopInApplyAtOnce) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    int applied = 0;
    // With the pop-in, the result applies once it has moved up (2.2 s of game time).
    controls->ShowPeriodPerformance(PerformanceGrade::GREAT, 80, 2, {0.0f, 1.0f}, [&] { ++applied; });
    // The two waits bracket the 2.2 s: at 2.0 s the result is still pending, at 2.4 s it has been
    // applied.
    TickSeconds(2.0f);
    EXPECT_EQ(applied, 0);
    TickSeconds(0.4f);
    EXPECT_EQ(applied, 1);
    controls->HideGameFeedbacks();
    Tick();
    // No frame runs between this call and the check, so the callback must be called from within
    // it.
    controls->ShowPeriodPerformance(PerformanceGrade::MISS, 0, 1, {0.0f, 1.0f}, [&] { ++applied; });
    EXPECT_EQ(applied, 2);
    // Passing no callback must be accepted, and the count stays where it was.
    controls->ShowPeriodPerformance(PerformanceGrade::GOOD, 50, 1, {0.0f, 1.0f}, {});
    EXPECT_EQ(applied, 2);
}

TEST_F(InGameControlsManagerTest, ASecondSwipeReusesTheTrailAndSoundsOnceMore) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    // Swipe runs ten frames for a movement of six, so the swipe is over when it returns and the
    // trail no longer emits.
    Swipe(Point::Pixels(200, 800), Point::Pixels(880, 1000));
    SliceFX* trail = controls->sliceFX();
    ASSERT_NE(trail, nullptr);
    engine::GameObject* trailObject = controls->sliceFXGameObject();
    // One sound for the whole swipe, however many moves it was made of.
    EXPECT_EQ(trail->soundPlayCount(), 1);
    EXPECT_GT(trail->trailRenderer()->positionCount(), 1u);
    EXPECT_FALSE(trail->trailRenderer()->emitting()) << "the swipe ended";
    EXPECT_GT(listener.Count("OnPreciseSwipeInProgress"), 0);
    EXPECT_GT(listener.lastSwipePointCount, 0u);

    Swipe(Point::Pixels(880, 700), Point::Pixels(200, 700));
    // Both the component and its object must be the same as before: the trail is reused and not
    // built anew.
    EXPECT_EQ(controls->sliceFX(), trail);
    EXPECT_EQ(controls->sliceFXGameObject(), trailObject);
    EXPECT_EQ(trail->soundPlayCount(), 2);
    EXPECT_FALSE(Logged("has no clip to play")) << "the slice sound and its clips load";
    EXPECT_EQ(listener.Count("OnSwipeStarted"), 2);
    // A fresh ribbon, drawn from right to left like the second swipe.
    ASSERT_GT(trail->trailRenderer()->positionCount(), 1u);
    // The first swipe ran from left to right. Had its points been kept, the first two would still
    // rise in x; falling, they belong to the second swipe.
    EXPECT_GT(trail->trailRenderer()->GetPosition(0).x, trail->trailRenderer()->GetPosition(1).x);
}

TEST_F(InGameControlsManagerTest, ALostLevelFadesTheFilterInThenAsksForTheScoreASecondLater) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    controls->ShowLostLevel();
    // At 1.5 s the filter stands at its final half transparency while the score has not been asked
    // for yet. The next wait makes it 2.1 s, by when it has been.
    TickSeconds(1.5f);
    engine::GameObject& filter = Find("LostLevelFilter");
    EXPECT_TRUE(filter.activeSelf());
    auto* image = filter.GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite(), ControlsTemplates::LOST_LEVEL_FILTER_SPRITE);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-3f);
    EXPECT_EQ(listener.Count("OnReadyToShowScore"), 0);
    TickSeconds(0.6f);
    EXPECT_EQ(listener.Count("OnReadyToShowScore"), 1);
    // Two more seconds show that the request is not repeated.
    TickSeconds(2.0f);
    EXPECT_EQ(listener.Count("OnReadyToShowScore"), 1);
}

TEST_F(InGameControlsManagerTest, AMissingFilterSpriteStillLeadsToTheScore) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    // Replaced before ShowLostLevel, which loads the sprite; the name leads to no asset, so the
    // loading fails.
    controls->lostLevelFilterAssetReference = engine::AssetReference("UI/HUD/no_such_filter");
    controls->ShowLostLevel();
    TickSeconds(2.5f);
    // The player must get to the score even without the filter, or a lost level would never end.
    EXPECT_EQ(listener.Count("OnReadyToShowScore"), 1);
    EXPECT_TRUE(Logged("Failed loading asset reference "));
}

TEST_F(InGameControlsManagerTest, TheRecapSlidesInAndOutAndItsButtonsLeaveOrRestart) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    engine::GameObject* recap = controls->ScoreRecapGameObject.Get();
    ASSERT_NE(recap, nullptr);
    // One full height of the 1920 screen below its shown place at 0.
    EXPECT_NEAR(recap->transform().localPosition().y, -1920.0f, 0.5f) << "waits below the screen";
    controls->SetScore(LevelScore{4200, 3}, false);
    controls->ShowScoreRecap(false, false, false);
    EXPECT_TRUE(controls->scoreRecapView()->enabled());
    // Long enough for the slide to finish, here and on the way out.
    TickSeconds(1.1f);
    EXPECT_NEAR(recap->transform().localPosition().y, 0.0f, 0.5f);
    // Calls what the recap's button leads to: the listener is told at once, and the recap slides
    // back to where it waited.
    controls->OnRestartLevel();
    EXPECT_EQ(listener.Count("OnRestartLevel"), 1);
    TickSeconds(1.1f);
    EXPECT_NEAR(recap->transform().localPosition().y, -1920.0f, 0.5f);
    controls->OnLeaveLevel();
    EXPECT_EQ(listener.Count("OnQuitRequested"), 1);
}

TEST_F(InGameControlsManagerTest, FeverShowsTheLightningsBannerAndPopsTheFeverText) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    engine::GameObject& text = Find("FeverText");
    // Kept for comparison, because the pop-in moves the text and must leave it where it found it
    // for the next fever.
    const engine::Vec3 textPosition = text.transform().localPosition();
    controls->ChangeLevelMode(LevelMode::FEVER);
    EXPECT_EQ(controls->machineComboView()->levelModeValue(), LevelMode::FEVER);
    // Both animations start with the change of mode itself, while the text waits for its cue.
    EXPECT_TRUE(Find("FeverLightningsFx").GetComponent<engine::Animator>()->IsInState("FX_fever_combo"));
    EXPECT_TRUE(Find("FeverTextFx").GetComponent<engine::Animator>()->IsInState("FX_fever_text"));
    EXPECT_FALSE(text.activeSelf());
    TickSeconds(0.5f); // the banner's cue
    EXPECT_TRUE(text.activeSelf());
    TickSeconds(2.5f); // the pop-in has gone up and out
    EXPECT_FALSE(text.activeSelf());
    // Position and scale are back at their starting values once the text is gone, so a second
    // fever would not start from where the first one ended.
    EXPECT_EQ(text.transform().localPosition(), textPosition);
    EXPECT_EQ(text.transform().localScale().x, 1.0f);

    // No frame runs between the two changes, so going back to normal must hide the effects itself
    // and not wait for their animations to end.
    controls->ChangeLevelMode(LevelMode::FEVER);
    controls->ChangeLevelMode(LevelMode::NORMAL);
    EXPECT_EQ(controls->machineComboView()->levelModeValue(), LevelMode::NORMAL);
    EXPECT_FALSE(Find("FeverLightningsFx").GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(Find("FeverTextFx").GetComponent<engine::Image>()->enabled());
}

TEST_F(InGameControlsManagerTest, TheFeverLightningsLightTheComboDisplayUpOnce) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    StartPlaying(*controls);
    engine::GameObject& target = Find("FeverComboTargetFx");
    auto* image = target.GetComponent<engine::Image>();
    auto* animator = target.GetComponent<engine::Animator>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(image->enabled());
    controls->ChangeLevelMode(LevelMode::FEVER);
    // The glow has to start between 0.3 s and 0.5 s after the change of mode.
    TickSeconds(0.3f);
    EXPECT_FALSE(image->enabled()) << "the lightnings strike the combo at their first flash";
    TickSeconds(0.2f);
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(animator->IsInState(FeverComboTargetFx::STATE));
    EXPECT_GT(image->color().a, 0.0f);
    // The glow rings the combo display.
    const engine::Vec2 combo =
        Find("MachineCombo").GetComponent<engine::RectTransform>()->GetScreenRect().center();
    EXPECT_TRUE(target.GetComponent<engine::RectTransform>()->GetScreenRect().Contains(combo));
    // 1.8 s after the change the glow has ended, and at 3.8 s, with the fever still on, it has not
    // come again.
    TickSeconds(1.3f);
    EXPECT_FALSE(image->enabled()) << "gone at the end of its glow";
    TickSeconds(2.0f);
    EXPECT_FALSE(image->enabled()) << "once for each start of the fever";
}

TEST_F(InGameControlsManagerTest, TheBottomFrameShiftsDownByThreeFifthsOfItsHeight) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    TickSeconds(1.0f); // the start's clearing of the bottom frame is over
    auto* frame = controls->MachineInterfaceViewGameObject->GetComponent<MachineInterfaceViewManager>();
    ASSERT_NE(frame, nullptr);
    auto* bottom = Find("Bottom").GetComponent<engine::RectTransform>();
    // Copied before the shift, since the rectangle is compared with the one measured after it.
    const engine::Rect before = bottom->GetScreenRect();
    const float localBefore = Find("BottomContainer").transform().localPosition().y;
    frame->ShiftBottomInterfaceDown();
    TickSeconds(0.25f);
    // Read halfway through the movement: already lower than at the start, so the frame neither
    // waits nor starts late.
    const float halfway = Find("BottomContainer").transform().localPosition().y;
    EXPECT_LT(halfway, localBefore) << "it moves over half a second";
    // Makes 0.6 s in all, a little more than the half second of the movement.
    TickSeconds(0.35f);
    const engine::Rect after = bottom->GetScreenRect();
    // 3/5 of its 200 canvas units, on a screen of the canvas's own size.
    EXPECT_NEAR(Find("BottomContainer").transform().localPosition().y, localBefore - 120.0f, 0.5f);
    // Only the distance is checked here; the direction is settled by the local position above. On
    // this screen one canvas unit is one pixel, so 120 units are 120 pixels.
    EXPECT_NEAR(std::fabs(after.center().y - before.center().y), 120.0f, 1.0f);
    // The frame is moved as a whole and not squeezed.
    EXPECT_NEAR(after.height, before.height, 0.5f);
}

TEST_F(InGameControlsManagerTest, TheTrainingViewIsSpawnedJustBelowThePauseMenu) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    // Where a drawn frame puts the overlay canvas: its centre on the screen's centre.
    Find("LevelCanvas").GetComponent<engine::Canvas>()->UpdateRootTransform();
    Tick(2);
    engine::GameObject& canvas = Find("LevelCanvas");
    const size_t count = canvas.transform().childCount();
    // Guards the unsigned `count - 2` below, which would wrap around to a huge index with fewer
    // than two children.
    ASSERT_GE(count, 2u);
    EXPECT_EQ(canvas.transform().GetChild(count - 1)->gameObject().name(), "PauseMenu");
    engine::GameObject& view = canvas.transform().GetChild(count - 2)->gameObject();
    ASSERT_NE(controls->trainingManager()->GetTrainingView(), nullptr);
    // Compares the objects themselves, so the child found by its position is the very view the
    // training manager holds.
    EXPECT_EQ(&controls->trainingManager()->GetTrainingView()->gameObject(), &view);
    // Spawned at the world origin (the canvas's corner), it must still cover the canvas on its anchors.
    auto* rect = view.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const engine::Vec2 placed = rect->anchoredPosition();
    // Zero on both axes means the view sits exactly on its anchors, with no offset left from where
    // it was spawned.
    EXPECT_FLOAT_EQ(placed.x, 0.0f);
    EXPECT_FLOAT_EQ(placed.y, 0.0f);
}

TEST_F(InGameControlsManagerTest, SetScoreShowsScoreAndComboAndKeepsTheSnapshot) {
    InGameControlsManager* controls = MakeControls();
    ASSERT_NE(controls, nullptr);
    controls->SetScore(LevelScore{2500, 4}, true);
    // Gives the counter time to run up to its target before the text is read.
    TickSeconds(1.1f);
    // Thousands are set apart by a space.
    EXPECT_EQ(controls->machineScoreView()->scoreText()->text(), "2 500");
    EXPECT_EQ(controls->machineComboView()->comboText()->text(), "x4");
    // The snapshot holds the score as it was passed in, apart from what the counter shows.
    EXPECT_EQ(controls->CurrentLevelScore.Score, 2500);
    EXPECT_EQ(controls->CurrentLevelScore.ComboMultiplier, 4);
}

} // namespace
} // namespace game::testing
