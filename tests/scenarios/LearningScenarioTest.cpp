// The enemy learning scenarios played in the narrative tutorial scene by a bot that reads the
// intern's messages, keeps the beat and fights the enemy as a person would: each kind's mandatory run
// ends with the farewell, its progress saved and the map's lock lifted; a thief that escapes brings
// the next one, the spawn points alternating and each enemy coming 3 s after the previous one's end;
// taps during the alarm opening never move the bubble on; a dummy left tickling brings the help; a
// loss during the fight sends no more enemies and goes back to the map.

#include "LearningScenarioBot.h"
#include "enemies/thief/AbstractThief.h"
#include "engine/render/Renderer.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/widgets/AbstractVerticalAnimatedButton.h"
#include "frontend/tutorial/DummyLearningManager.h"
#include "frontend/tutorial/NarrativeTutorialControlsManager.h"
#include "level/progression/LevelLockHelper.h"
#include "level/progression/NarrativeTutorialHelper.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace game::scenarios::learning {
namespace {

using Type = AbstractEnemyLearningManager::State;

/// One frame of the runs, with a margin for the frame a report lands on.
constexpr double FRAME = 1.0 / FPS;

// One row of the table behind the parameterised test. Rows are filled by position, so the order of
// the fields matters, and the two flags come last because they default to false: a row that needs
// the EMP must also spell out fightSaboteur, as the Desolderer's does.
struct Kind {
    // Also a building block for expected strings: "Thief" gives the farewell key
    // "NarrativeTutorialThiefEnd1" and the report "controlled Thief Mk1". Changing it for nicer
    // test output would break those checks.
    const char* name;
    int level;
    GamePlayProgress progress;
    // Must match the name the session receives in its launch and completion reports, such as
    // "Thief_mk1 mandatory".
    const char* tutorialName;
    // The exact number of controlled enemies at the end of the run. A value of 1, as for the
    // saboteur, also turns off the check on killedMessage.
    int toControl;
    const char* killInstruction;
    const char* killedMessage;
    bots::Tactics tactics;
    bool fightSaboteur = false;
    /// The worker's EMP must be on offer (the dummies' tutorial has been started).
    bool needsEmp = false;
};

// Takes a pointer to a member, so a table row can name the one flag it turns on and leave the
// others at their defaults.
bots::Tactics With(bool bots::Tactics::*field) {
    bots::Tactics tactics;
    tactics.*field = true;
    return tactics;
}

// Levels and progress values must agree with the game's own tutorials: the test checks that the
// level is locked before the run and unlocked after it.
const Kind KINDS[] = {
    {"Thief", 2, GamePlayProgress::THIEF_MK1, "Thief_mk1", 2, "NarrativeTutorialThiefIntro11",
     "NarrativeTutorialThiefKilled", With(&bots::Tactics::tapThieves)},
    {"Sniffer", 3, GamePlayProgress::SNIFFER_MK1, "Sniffer_mk1", 2, "NarrativeTutorialSnifferIntro7",
     "NarrativeTutorialSnifferKilled", With(&bots::Tactics::swipeSniffers)},
    {"Saboteur", 5, GamePlayProgress::SABOTEUR_MK1, "Saboteur_mk1", 1,
     "NarrativeTutorialSaboteurKillInstruction", "NarrativeTutorialSaboteurKilled",
     [] {
         bots::Tactics tactics; // and whatever it calls
         // On a beat the bot tries the saboteur's weak point first, and these tactics apply when
         // that gesture could not be made. They answer the thieves, horlobombs and zappers that
         // may be around in the meantime.
         tactics.tapThieves = tactics.swipeHorlobombs = tactics.swipeZappers = true;
         return tactics;
     }(),
     true},
    {"Dummy", 6, GamePlayProgress::DUMMY_MK1, "Dummy_mk1", 2, "NarrativeTutorialDummyKillInstruction",
     "NarrativeTutorialDummyKilled", With(&bots::Tactics::empDummies)},
    {"Desolderer", 9, GamePlayProgress::DESOLDERER_MK1, "Desolderer_mk1", 2,
     "NarrativeTutorialDesoldererKillInstruction", "NarrativeTutorialDesoldererKilled",
     With(&bots::Tactics::fightDesolderers), false, true},
    {"Horlobomb", 14, GamePlayProgress::HORLOBOMB_MK1, "Horlobomb_mk1", 2,
     "NarrativeTutorialHorlobombKillInstruction", "NarrativeTutorialHorlobombExplodedFarAway",
     With(&bots::Tactics::swipeHorlobombs)},
    {"Zapper", 20, GamePlayProgress::ZAPPER_MK1, "Zapper_mk1", 2, "NarrativeTutorialZapperKillInstruction",
     "NarrativeTutorialZapperKilled", With(&bots::Tactics::swipeZappers)},
};

/// Saves every tutorial before `level` as completed, so that `level` is the first one a tutorial locks;
/// with `emp` the dummies' tutorial is also started, which offers the workers' EMP.
void CompleteTutorialsBefore(const std::filesystem::path& dataDir, int level, bool emp) {
    engine::Application::SetIdentifier(engine::Application::DEFAULT_IDENTIFIER);
    BuildConfig::Reload();
    testing::HeadlessDriver::WithSavedData(dataDir, [&] {
        LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
        // The progression is a shared instance, so it is initialised again inside the callback,
        // while this folder's saved data is in use. ReadSaved follows the same order.
        progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
        const NarrativeTutorialHelper& helper = NarrativeTutorialHelper::Instance();
        // The comparison is strict, so the tutorial of the level itself stays pending. For level
        // 5, a tutorial at level 3 is saved as completed and the one at level 5 is not.
        for (int before : helper.LevelNumbers())
            if (before < level)
                progression.SaveCompletedTutorial(before);
        // Needed when the loop above stopped short of the dummies' tutorial. With the dummies at
        // level 6, a run at level 9 has already saved that tutorial as completed and skips this,
        // so a completed tutorial is not marked as merely started.
        if (emp && level < helper.GetLevelForGamePlayProgress(GamePlayProgress::DUMMY_MK1))
            progression.SaveStartedTutorial(helper.GetLevelForGamePlayProgress(GamePlayProgress::DUMMY_MK1));
    });
}

// The defaults describe a tutorial still to be done, so a read that filled nothing in could not
// pass for a finished one.
struct Saved {
    bool completed = false;
    bool lockedByTutorial = true;
};

// Initialises the shared progression again for this folder before asking it, then copies the two
// answers out, so callers can compare them once the callback is over. It is used both before a
// run, to check the starting point, and after it.
Saved ReadSaved(const std::filesystem::path& dataDir, GamePlayProgress progress, int level) {
    Saved saved;
    testing::HeadlessDriver::WithSavedData(dataDir, [&] {
        LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
        progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
        saved.completed = progression.HasCompletedTutorial(progress);
        saved.lockedByTutorial = LevelLockHelper(progression).IsLockedByTutorial(level);
    });
    return saved;
}

// Builds the LOOP:LEVEL:DIFFICULTY text that PlayTutorial expects: Level(9) gives "0:9:Easy".
std::string Level(int number) {
    return "0:" + std::to_string(number) + ":Easy";
}

class LearningScenarioTest : public ::testing::TestWithParam<Kind> {};

// Runs the same story for each row of KINDS: prepare the saved data, check the lock, play, then
// compare three witnesses of the run, namely what the bot recorded, what the session was told and
// what was saved.
TEST_P(LearningScenarioTest, TheBotControlsTheEnemiesAndTheInternLeavesWithTheProgressSaved) {
    const Kind& kind = GetParam();
    TempFolder folder(std::string("learning-") + kind.name);
    // Must come before PlayTutorial, which starts the game on the same folder.
    CompleteTutorialsBefore(folder.path / "data", kind.level, kind.needsEmp);
    // Without this check, the unlocked level at the end would prove nothing: it might not have
    // been locked at all.
    ASSERT_TRUE(ReadSaved(folder.path / "data", kind.progress, kind.level).lockedByTutorial)
        << "the level waits for its tutorial before the run";

    // PlayTutorial installs a lookup that holds a reference to this session, so it has to outlive
    // the run. Declaring it here also keeps the reports for the checks below.
    TutorialSession session;
    Playing playing;
    playing.tactics = kind.tactics;
    playing.fightSaboteur = kind.fightSaboteur;
    // No stop condition is given, so reaching the time limit before the intern leaves is reported
    // in run.failure.
    const TutorialRun run = PlayTutorial(Level(kind.level), folder.path, playing, session);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    std::string shown;
    for (const std::string& key : run.messages)
        shown += " " + key;
    // Adds the keys shown, in order, to the failures that follow, which tells how far the scenario
    // got.
    SCOPED_TRACE("messages:" + shown);

    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.killed, kind.toControl);
    // Stops the test here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(run.spawnPoints.empty());
    EXPECT_EQ(run.spawnPoints.front(), AbstractEnemyLearningManager::FIRST_SPAWN_POINT_NUMBER);
    // The kill instruction ends the intro, and the farewell follows the last control.
    const int instruction = run.Find(kind.killInstruction);
    // Find returns -1 when the key is missing, and the cast to size_t below would turn that into a
    // huge index, hence the fatal check.
    ASSERT_GE(instruction, 0);
    const std::string end = std::string("NarrativeTutorial") + kind.name + "End1";
    // The search starts at the instruction. A missing farewell gives -1, which is not greater than
    // the instruction's index, so it fails here too.
    EXPECT_GT(run.Find(end, static_cast<size_t>(instruction)), instruction);
    // No enemy comes into the farewell.
    const int farewell = run.Find(end);
    ASSERT_GE(farewell, 0);
    // Message and spawn times come from the same clock reading in a frame, so the strict
    // comparison also rejects an enemy sent on the very frame of the farewell.
    for (double sent : run.spawnTimes)
        EXPECT_LT(sent, run.messageTimes[static_cast<size_t>(farewell)]);
    // The enemies of the kind itself were controlled (the saboteur's called enemies do not count).
    const std::string version = kind.level == 5 ? "Mk0" : "Mk1";
    // A lower bound is enough here, because run.killed above already fixes the exact count.
    EXPECT_GE(session.Count(std::string("controlled ") + kind.name + " " + version), kind.toControl);
    if (kind.toControl > 1) {
        EXPECT_GE(run.Find(kind.killedMessage), 0) << "the first controlled enemy is commented";
    }

    ASSERT_EQ(session.launched.size(), 1u);
    EXPECT_EQ(session.launched.front(), std::string(kind.tutorialName) + " mandatory");
    ASSERT_EQ(session.completed.size(), 1u);
    EXPECT_EQ(session.completed.front().name, kind.tutorialName);
    EXPECT_TRUE(session.completed.front().mandatory);
    // The report counts the enemies sent, not those controlled, so an enemy that escaped during
    // the run would raise both sides.
    EXPECT_EQ(session.completed.front().enemies, static_cast<int>(run.spawnPoints.size()));

    // PlayTutorial has returned and its driver is destroyed by now, so this reads what the run
    // left in the folder.
    const Saved saved = ReadSaved(folder.path / "data", kind.progress, kind.level);
    EXPECT_TRUE(saved.completed);
    EXPECT_FALSE(saved.lockedByTutorial);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LearningScenarioTest, ::testing::ValuesIn(KINDS),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // GoogleTest builds the test name from this, so the names must be
                             // unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

TEST(LearningScenarioFailureTest, EscapedThievesBringTheNextAtPointsEightOneEightThreeSecondsAfterTheirEnd) {
    TempFolder folder("learning-escapes");
    CompleteTutorialsBefore(folder.path / "data", 2, false);
    TutorialSession session;
    Playing playing;
    // Lets the first two thieves escape, then catches the others.
    playing.adapt = [](AbstractEnemyLearningManager& tutorial, bots::Tactics& tactics) {
        // The bot calls this before it picks its gestures, and tactics is the bot's own copy, so
        // the value holds for the same frame. With one or two thieves sent it stays false; from
        // the third on it is true, which makes four thieves in all for two catches.
        tactics.tapThieves = tutorial.GetSentEnemies() > 2;
    };
    const TutorialRun run = PlayTutorial(Level(2), folder.path, playing, session, {}, 240.0);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.spawnPoints, (std::vector<int>{1, 8, 1, 8}));
    EXPECT_EQ(run.killed, 2);

    // Each later thief comes 3 s after the intern's comment on the previous one's end, with the
    // kill instruction.
    size_t from = 0;
    // Here k counts from 0, so k = 1 is the second thief. Thieves 2 and 3 follow an escape (k of 1
    // and 2), while thief 4 follows the catch of the third (k of 3).
    for (size_t k = 1; k < run.spawnPoints.size(); ++k) {
        const char* comment = k <= 2 ? "NarrativeTutorialThiefEscaped" : "NarrativeTutorialThiefKilled";
        // Searching from the previous instruction keeps the second "Escaped" comment from being
        // mistaken for the first, as both have the same key.
        const int said = run.Find(comment, from);
        ASSERT_GE(said, 0) << "no comment before thief " << k + 1;
        const double delay = run.spawnTimes[k] - run.messageTimes[static_cast<size_t>(said)];
        // Both times are taken when the bot looks, once a frame, so the measured delay can be off
        // by a frame at either end.
        EXPECT_NEAR(delay, AbstractEnemyLearningManager::DELAY_BEFORE_NEXT_ENEMY, 2 * FRAME)
            << "thief " << k + 1;
        const int instruction = run.Find("NarrativeTutorialThiefIntro11", static_cast<size_t>(said));
        ASSERT_GE(instruction, 0);
        EXPECT_NEAR(run.messageTimes[static_cast<size_t>(instruction)], run.spawnTimes[k], FRAME);
        // Moves the search past this thief's comment, ready for the next round.
        from = static_cast<size_t>(instruction);
    }
    EXPECT_EQ(session.Count("lost Thief Mk1"), 2);
    ASSERT_EQ(session.completed.size(), 1u);
    EXPECT_EQ(session.completed.front().enemies, 4) << "the failed thieves count too";
    EXPECT_TRUE(ReadSaved(folder.path / "data", GamePlayProgress::THIEF_MK1, 2).completed);
}

// Unlike the saboteur's row in KINDS, tapThieves stays off, so the called thieves get away. The
// run must still count the saboteur alone, in the kills, the spawn points and the completion
// report.
TEST(LearningScenarioFailureTest, ACalledThiefThatEscapesBringsNoSecondSaboteurAndOnlyTheSaboteurCounts) {
    TempFolder folder("learning-saboteur-calls");
    CompleteTutorialsBefore(folder.path / "data", 5, false);
    TutorialSession session;
    Playing playing;
    playing.tactics.swipeHorlobombs = playing.tactics.swipeZappers = true; // the thieves it calls escape
    playing.fightSaboteur = true;
    const TutorialRun run = PlayTutorial(Level(5), folder.path, playing, session, {}, 240.0);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    // The condition the test rests on: if no called thief had escaped, the checks below would pass
    // without showing anything about such escapes.
    EXPECT_GE(session.Count("lost Thief Mk1"), 1) << "a called thief got away with its loot";
    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.killed, 1);
    // The saboteur is sent once: the site holds one at a time, and its calls are not its own failures.
    EXPECT_EQ(run.spawnPoints, (std::vector<int>{AbstractEnemyLearningManager::FIRST_SPAWN_POINT_NUMBER}));
    const int instruction = run.Find("NarrativeTutorialSaboteurKillInstruction");
    ASSERT_GE(instruction, 0);
    // Starting one past the first instruction, Find must give -1, meaning that the key was not
    // shown again.
    EXPECT_LT(run.Find("NarrativeTutorialSaboteurKillInstruction", static_cast<size_t>(instruction) + 1), 0)
        << "no kill instruction for a saboteur that never comes";
    EXPECT_EQ(session.Count("controlled Saboteur Mk0"), 1);
    ASSERT_EQ(session.completed.size(), 1u);
    EXPECT_EQ(session.completed.front().enemies, 1);
    EXPECT_TRUE(ReadSaved(folder.path / "data", GamePlayProgress::SABOTEUR_MK1, 5).completed);
}

TEST(LearningScenarioSkipTest, TheSkipButtonDuringTheFightLeavesWithTheProgressSavedAndSendsNoMoreEnemies) {
    TempFolder folder("learning-skip");
    CompleteTutorialsBefore(folder.path / "data", 3, false);
    TutorialSession session;
    // The bot still reads the bubble, as readMessages defaults to true. That carries the scenario
    // through its intro to the fight.
    Playing playing; // leaves the sniffer alone
    bool pressed = false;
    size_t sentWhenPressed = 0;
    // Passed as the extra callback, so it runs after the bot on every frame, and the pressed flag
    // limits it to one tap. It waits until an enemy has been sent, so that the skip falls in the
    // fight and not in the intro.
    auto skipper = [&](AbstractEnemyLearningManager& tutorial) {
        NarrativeTutorialControlsManager* controls = tutorial.GetNarrativeTutorialControlsManager();
        AbstractVerticalAnimatedButton* skip = controls != nullptr ? controls->SkipButton.Get() : nullptr;
        engine::ScriptedInputSource* script = RunningInputScript();
        if (pressed || skip == nullptr || script == nullptr || tutorial.GetSentEnemies() == 0)
            return;
        // The plate at the end of the arm takes the tap.
        engine::Transform* plate =
            skip->transform().Find(std::string(AnimatedButton::BUTTON_SCREW_POINT) + "/Button");
        // A fatal check in a lambda leaves the lambda, not the test. The run goes on, and the test
        // ends later at the check on pressed.
        ASSERT_NE(plate, nullptr);
        const std::optional<engine::Vec2> centre = ScreenCentreOf(&plate->gameObject());
        ASSERT_TRUE(centre.has_value());
        // The current frame has already been played, so the tap is set for the next one.
        script->Tap(engine::ScriptedInputSource::When::AtFrame(engine::Time::frameCount() + 1),
                    engine::ScriptedInputSource::Point::Pixels(centre->x, centre->y));
        pressed = true;
        // Taken at the press, so an enemy sent between the tap and the end of the run shows up as
        // a larger spawnPoints.
        sentWhenPressed = static_cast<size_t>(tutorial.GetSentEnemies());
    };
    const TutorialRun run = PlayTutorial(Level(3), folder.path, playing, session, {}, 60.0, skipper);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.spawnPoints.size(), sentWhenPressed) << "no enemy after the skip";
    EXPECT_LT(run.Find("NarrativeTutorialSnifferEnd1"), 0) << "a skip has no farewell";
    EXPECT_TRUE(ReadSaved(folder.path / "data", GamePlayProgress::SNIFFER_MK1, 3).completed);
}

TEST(LearningScenarioLossTest, ALossDuringTheFightSendsTheThiefOffAndGoesBackToTheMapWithTheTutorialToDo) {
    TempFolder folder("learning-loss");
    CompleteTutorialsBefore(folder.path / "data", 2, false);
    TutorialSession session;
    Playing playing; // leaves the thief to its work
    // A negative value means that no enemy has been seen yet; game time is not negative.
    double sentAt = -1.0;
    bool lost = false;
    bool stayedLost = true;
    std::vector<std::string> shownAfter;
    // Works in three stages over the frames: wait for the thief, let two seconds of game time
    // pass, then report the loss. From the next frame on it watches that the state and the bubble
    // stay as the loss left them.
    auto loser = [&](AbstractEnemyLearningManager& tutorial) {
        if (lost) {
            // Combined with its previous value, so a single frame outside DONE_LOST is remembered
            // even if the state comes back.
            stayedLost =
                stayedLost && tutorial.GetCurrentState() == AbstractPlayableManager::State::DONE_LOST;
            const std::string key = BubbleKey(tutorial);
            // Compares with the last key kept, so a message that stays up for many frames is
            // listed once.
            if (key != InternAssistantMessageView::BLANK_MESSAGE_KEY &&
                (shownAfter.empty() || shownAfter.back() != key))
                shownAfter.push_back(key);
            return;
        }
        if (tutorial.GetSentEnemies() == 0)
            return;
        const double now = engine::Time::timeAsDouble();
        if (sentAt < 0.0)
            sentAt = now;
        // If the thief is first seen at 40.0 s, the loss comes on the first frame at or after 42.0
        // s.
        if (now - sentAt < 2.0)
            return;
        // What a level's overheat gauge calls at its maximum.
        tutorial.OnMaximumOverheatReached();
        lost = true;
    };
    const TutorialRun run = PlayTutorial(Level(2), folder.path, playing, session, {}, 60.0, loser);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    ASSERT_TRUE(lost);
    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.nextScene, SceneLoader::SCENE_MAP);
    EXPECT_TRUE(stayedLost);
    EXPECT_TRUE(shownAfter.empty()) << ::testing::PrintToString(shownAfter);
    EXPECT_EQ(run.spawnPoints.size(), 1u) << "no enemy after the loss";
    EXPECT_TRUE(session.completed.empty()) << "no farewell after a loss";
    EXPECT_LT(run.Find("NarrativeTutorialThiefEnd1"), 0);
    EXPECT_FALSE(ReadSaved(folder.path / "data", GamePlayProgress::THIEF_MK1, 2).completed);
}

TEST(LearningScenarioReplayTest, AReplayFromTheMapGoesBackToItAndLeavesThePendingTutorialUntouched) {
    TempFolder folder("learning-replay");
    // The thief's tutorial is done, the sniffer's pending: level 3 is chosen and the thief replayed.
    CompleteTutorialsBefore(folder.path / "data", 3, false);
    TutorialSession session;
    Playing playing;
    playing.tactics.tapThieves = true;
    // The empty stop and extra callbacks are there to reach the last parameter. PlayTutorial tests
    // both before calling them, and with no stop a run that reaches its limit still counts as a
    // failure.
    const TutorialRun run = PlayTutorial(Level(3), folder.path, playing, session, {}, 180.0, {},
                                         NarrativeTutorialData::Type::THIEF);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.nextScene, SceneLoader::SCENE_MAP);
    EXPECT_GE(run.Find("NarrativeTutorialThiefEnd1"), 0);
    ASSERT_EQ(session.launched.size(), 1u);
    // The word "replay" is what TutorialSession writes when the game passes mandatory as false.
    EXPECT_EQ(session.launched.front(), "Thief_mk1 replay");
    ASSERT_EQ(session.completed.size(), 1u);
    EXPECT_FALSE(session.completed.front().mandatory);
    // Asks about the sniffer, the chosen level's own tutorial, because finishing the thief's
    // replay must not be credited to it.
    const Saved sniffer = ReadSaved(folder.path / "data", GamePlayProgress::SNIFFER_MK1, 3);
    EXPECT_FALSE(sniffer.completed);
    EXPECT_TRUE(sniffer.lockedByTutorial) << "the pending tutorial still waits";
}

struct AlarmCase {
    const char* name;
    int level;
    // The one key, besides an empty or blank bubble, allowed during the alarm. It must also come
    // just before firstIntro in the recorded messages.
    const char* alert;
    const char* firstIntro;
};

class AlarmOpeningTest : public ::testing::TestWithParam<AlarmCase> {};

TEST_P(AlarmOpeningTest, TapsDuringTheAlarmNeverMoveTheBubbleOn) {
    const AlarmCase& c = GetParam();
    TempFolder folder(std::string("learning-alarm-") + c.name);
    CompleteTutorialsBefore(folder.path / "data", c.level, false);
    TutorialSession session;
    Playing playing;
    // Keeps the bot off the bubble, so the taps on it come from tapper alone.
    playing.readMessages = false;
    bool alarmSeen = false;
    bool backgroundSeen = false;
    bool clickAllowed = false;
    bool alarmHeard = false;
    // Starts true so that a run in which introShown was not called fails. Each call overwrites it,
    // which leaves the value of the last frame.
    bool alarmAfter = true;
    int taps = 0;
    std::vector<std::string> duringAlarm;
    // Runs before introShown on each frame and acts during ALERT only. Its flags gather with "or":
    // one frame is enough to prove that the alarm or background appeared, and one frame is enough
    // to show that a click was allowed.
    auto tapper = [&](AbstractEnemyLearningManager& tutorial) {
        if (tutorial.GetState() != Type::ALERT)
            return;
        alarmSeen = true;
        alarmHeard = alarmHeard || tutorial.IsAlarmPlaying();
        clickAllowed = clickAllowed || tutorial.AllowMessageClick();
        if (engine::GameObject* background = tutorial.AlertBackgroundViewGameObject.Get())
            backgroundSeen = backgroundSeen || background->activeInHierarchy();
        duringAlarm.push_back(BubbleKey(tutorial));
        // An impatient player taps the bubble every few frames.
        InternAssistantMessageView* view = tutorial.GetInternAssistantMessageView();
        engine::ScriptedInputSource* script = RunningInputScript();
        // Lets one frame in five through, such as frames 100, 105 and 110. The observations above
        // are still made on the frames between.
        if (view == nullptr || script == nullptr || engine::Time::frameCount() % 5 != 0)
            return;
        if (const std::optional<engine::Vec2> centre = ScreenCentreOf(&view->gameObject())) {
            script->Tap(engine::ScriptedInputSource::When::AtFrame(engine::Time::frameCount() + 1),
                        engine::ScriptedInputSource::Point::Pixels(centre->x, centre->y));
            ++taps;
        }
    };
    auto introShown = [&](AbstractEnemyLearningManager& tutorial) {
        alarmAfter = tutorial.IsAlarmPlaying();
        return tutorial.GetState() == Type::INTRO_TALK;
    };
    const TutorialRun run =
        PlayTutorial(Level(c.level), folder.path, playing, session, introShown, 30.0, tapper);
    // With a stop condition, PlayTutorial does not report the time limit as a failure. A run stuck
    // in the alarm is caught by the checks on alarmAfter and on the last message instead.
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    ASSERT_TRUE(alarmSeen);
    EXPECT_TRUE(backgroundSeen) << "the alert background pulses during the alarm";
    EXPECT_TRUE(alarmHeard) << "the alarm loops during the alarm";
    EXPECT_FALSE(alarmAfter) << "the alarm fades out with the panic";
    EXPECT_FALSE(clickAllowed) << "the bubble takes no tap during the alarm";
    // At one tap in five frames, 21 taps need an alarm of at least 101 frames, so a very short
    // alarm does not pass.
    EXPECT_GT(taps, 20);
    for (const std::string& key : duringAlarm) {
        if (!key.empty() && key != InternAssistantMessageView::BLANK_MESSAGE_KEY) {
            EXPECT_EQ(key, c.alert);
        }
    }
    // The intro starts at its first message once the intern has calmed down.
    ASSERT_GE(run.messages.size(), 2u);
    // The minimum size checked above keeps this subtraction from wrapping round. The bot records
    // the bubble before the stop condition is asked, so the message of the stopping frame is
    // included and must be the last.
    EXPECT_EQ(run.messages[run.messages.size() - 2], c.alert);
    EXPECT_EQ(run.messages.back(), c.firstIntro);
}

INSTANTIATE_TEST_SUITE_P(
    ThiefAndSaboteur, AlarmOpeningTest,
    ::testing::Values(AlarmCase{"Thief", 2, "NarrativeTutorialThiefAlert", "NarrativeTutorialThiefIntro1"},
                      AlarmCase{"Saboteur", 5, "NarrativeTutorialSaboteurAlert",
                                "NarrativeTutorialSaboteurIntro1"}),
    [](const ::testing::TestParamInfo<AlarmCase>& info) { return std::string(info.param.name); });

TEST(LearningScenarioDummyTest, ADummyLeftTicklingForThreeBeatsBringsTheHelpOnce) {
    TempFolder folder("learning-dummy-help");
    CompleteTutorialsBefore(folder.path / "data", 6, false);
    TutorialSession session;
    Playing playing;
    // Stays at -1 if the help does not appear, which then fails the comparison with the expected
    // number of beats.
    int countWhenHelped = -1;
    // Fires the EMP only once the intern has reminded how.
    playing.adapt = [&](AbstractEnemyLearningManager& tutorial, bots::Tactics& tactics) {
        auto* dummies = dynamic_cast<DummyLearningManager*>(&tutorial);
        if (dummies == nullptr)
            return;
        // The test on empDummies makes this happen once: the count is read on the first frame that
        // shows the help, before the EMP is allowed to end the tickling.
        if (!tactics.empDummies && BubbleKey(tutorial) == DummyLearningManager::HELP_MESSAGE) {
            countWhenHelped = dummies->GetAnnoyedBeatCount();
            tactics.empDummies = true;
        }
    };
    const TutorialRun run = PlayTutorial(Level(6), folder.path, playing, session);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_TRUE(run.left);
    EXPECT_EQ(countWhenHelped, DummyLearningManager::NUMBER_OF_BEATS_BEFORE_HELP_INSTRUCTION);
    const int help = run.Find(DummyLearningManager::HELP_MESSAGE);
    ASSERT_GE(help, 0);
    const int killed = run.Find("NarrativeTutorialDummyKilled");
    // Covers a missing message as well, since -1 cannot be greater than the index of the help.
    ASSERT_GT(killed, help);
    const int again = run.Find(DummyLearningManager::HELP_MESSAGE, static_cast<size_t>(help) + 1);
    // If the help is at index 12 and the kill comment at 15, a second help at 14 fails, while one
    // at 17 belongs to a later dummy and passes.
    EXPECT_TRUE(again < 0 || again > killed) << "the help comes once until a dummy is controlled";
    EXPECT_EQ(run.killed, 2);
}

// The picture of docs/learning-scenario.png: in the thief's scenario a thief circles the prebuilt
// tower while the intern's bubble tells how to catch it. The copy in docs/ is made by running this
// test with HG_LEARNING_SCREENSHOT set to the file to write.
TEST(LearningScenarioScreenshotTest, AThiefCirclesThePrebuiltTowerUnderTheKillInstruction) {
    TempFolder folder("learning-screenshot");
    CompleteTutorialsBefore(folder.path / "data", 2, false);
    const std::string shot = (folder.path / "learning.png").string();
    TutorialSession session;
    Playing playing; // leaves the thief alone, to watch it
    bool requested = false;
    // Waits for two things on the same frame, the kill instruction in the bubble and a thief in
    // the ATTACKING_TOP_SIDE state, then asks for the picture and does nothing on later frames.
    auto camera = [&](AbstractEnemyLearningManager& tutorial) {
        EnemiesAttacksManager* hub = bots::HubOf(tutorial);
        ThiefManager* thieves = hub != nullptr ? hub->GetThiefManager() : nullptr;
        if (requested || thieves == nullptr || BubbleKey(tutorial) != "NarrativeTutorialThiefIntro11")
            return;
        for (AbstractEnemy* enemy : thieves->Enemies())
            if (auto* thief = dynamic_cast<AbstractThief*>(enemy);
                thief != nullptr && thief->GetState() == AbstractThief::State::ATTACKING_TOP_SIDE) {
                auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>();
                ASSERT_NE(renderer, nullptr);
                renderer->RequestScreenshot(shot);
                if (const char* docs = std::getenv("HG_LEARNING_SCREENSHOT"))
                    renderer->RequestScreenshot(docs);
                requested = true;
            }
    };
    // Asking for a screenshot does not mean that the file is there yet, so the run goes on until
    // it exists.
    auto shotTaken = [&](AbstractEnemyLearningManager&) {
        return requested && std::filesystem::exists(shot);
    };
    const TutorialRun run = PlayTutorial(Level(2), folder.path, playing, session, shotTaken, 60.0, camera);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    // Reaching the 60 s limit is not a failure when a stop condition is given, so the test checks
    // for itself that the picture was asked for and written.
    ASSERT_TRUE(requested) << "no thief circled under the instruction";
    ASSERT_TRUE(std::filesystem::exists(shot));
    // A rough check that the picture has content: a file of 10000 bytes or less fails.
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

} // namespace
} // namespace game::scenarios::learning
