// The calibration scene played headless by a scripted player: steady players are calibrated to
// their own lateness, an irregular one is asked to retry, a lost focus starts over, the home
// screen's request shows the back button, a calibrated device goes straight home, an update that
// needs a new calibration shows its dialog; then a fresh game is calibrated 80 ms late and plays a
// level as an on-beat player does, and players from 550 ms late to 100 ms early play the fastest level
// with the latency they saved.

#include "CalibrationBot.h"
#include "LevelScenarioSupport.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RichText.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "frontend/home/HomeManager.h"
#include "rhythm/calibration/CalibrationCanvasManager.h"
#include "rhythm/calibration/CalibrationRhythmicPerformanceTracker.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "rhythm/version/VersionUpdateData.h"
#include "rhythm/version/VersionUpdateManager.h"
#include "tests/support/FrontendRunFixture.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

namespace game::scenarios {
namespace {

using State = CalibrationManager::State;

class CalibrationScenarioTest : public frontendtest::FrontendTest {
public:
    CalibrationBot Bot() {
        return CalibrationBot([this] { return driver->Step(); });
    }

    nlohmann::json Settings() const {
        std::ifstream file(dataDir / "gameSettings.json");
        if (!file.good())
            return nlohmann::json::object();
        return nlohmann::json::parse(file);
    }

    void WriteSettings(const nlohmann::json& settings) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "gameSettings.json") << settings.dump();
    }

    /// The analytics events recorded so far, by name, with their parameters.
    std::vector<nlohmann::json> Events(const std::string& prefix = "Calibration") const {
        std::vector<nlohmann::json> events;
        std::ifstream file(dataDir / engine::DesktopAnalyticsService::EVENTS_FILE);
        for (std::string line; std::getline(file, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event.at("event").get<std::string>().rfind(prefix, 0) == 0)
                events.push_back(event);
        }
        return events;
    }

    static bool Shows(const char* name) {
        engine::GameObject* object = FindObject(name);
        return object != nullptr && object->activeInHierarchy();
    }

    /// After the calibration: the validation messages read, then Continue, then home.
    void ContinueHome(CalibrationBot& bot) {
        ASSERT_TRUE(bot.ReadUntil([] { return ArmOut("ContinueButton"); }))
            << "no Continue button after the validation";
        ASSERT_TRUE(TapOn("CalibrationContinueButton"));
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; }, 60 * 10)) << "Continue led nowhere";
    }

    /// From the first scene, as a player starts the game (the splash turns the analytics on), to `scene`.
    void StartGameUntil(const std::string& scene) {
        Start(engine::Application::DEFAULT_IDENTIFIER, "", false);
        ASSERT_TRUE(RunUntil([scene] { return ActiveScene() == scene; })) << "never reached " << scene;
    }

    static std::string BubbleText() {
        auto* view = Find<InternAssistantMessageView>();
        return view != nullptr && view->GetMessageText() != nullptr
                   ? view->GetMessageText()->textKey.value_or("")
                   : "";
    }
};

TEST_F(CalibrationScenarioTest, ASteadyPlayerIsCalibratedToItsOwnLateness) {
    for (double late : {0.120, 0.040}) {
        SCOPED_TRACE(late);
        std::filesystem::remove_all(dataDir);
        StartGameUntil("CalibrationScene");
        CalibrationBot bot = Bot();
        ASSERT_TRUE(bot.Calibrate(late)) << "not calibrated";
        CalibrationManager* manager = CalibrationBot::Manager();
        EXPECT_NEAR(manager->GetTracker()->TouchLatency, late, 0.002);
        EXPECT_TRUE(manager->IsMandatoryCalibration());
        EXPECT_TRUE(manager->IsFirstLaunch());
        EXPECT_FALSE(Shows("BackButton")) << "a first calibration has no way back";
        // The latency shown is the one saved, in milliseconds.
        const nlohmann::json settings = Settings();
        EXPECT_NEAR(settings.at("Latency").get<double>(), late, 0.002);
        EXPECT_TRUE(settings.at("IsCalibrated").get<bool>());
        EXPECT_TRUE(settings.at("IsFirstLaunch").get<bool>());
        EXPECT_EQ(settings.at("LastCalibrationVersion").get<int>(),
                  VersionUpdateManager::Instance().GetVersionUpdateData().Version);
        auto* latencyText = FindObject("LatencyText")->GetComponent<engine::RichText>();
        EXPECT_EQ(latencyText->text(), "Latency: " +
                                           std::to_string(static_cast<int>(
                                               std::lround(settings.at("Latency").get<double>() * 1000))) +
                                           " ms");

        const std::vector<nlohmann::json> events = Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].at("event"), "CalibrationStart");
        EXPECT_EQ(events[0].at("parameters").at("Mandatory"), "True");
        EXPECT_EQ(events[1].at("event"), "CalibrationEnd");
        EXPECT_EQ(events[1].at("parameters").at("Mandatory"), "True");
        EXPECT_EQ(events[1].at("parameters").at("Success"), "True");
        EXPECT_EQ(events[1].at("parameters").at("TapsCount").get<int>(), manager->TotalTaps() - 1);
        EXPECT_NEAR(events[1].at("parameters").at("Latency").get<double>(), late, 0.002);
        ContinueHome(bot);
    }
}

// The analytics start-up check answers on a worker thread, which a busy machine may run late; the
// splash waits for it frame by frame. A headless run reaches the calibration at the same frame
// however long the worker takes.
TEST_F(CalibrationScenarioTest, TheCalibrationComesAtTheSameFrameHoweverLateTheAnalyticsWorkerAnswers) {
    std::vector<uint64_t> arrivals;
    for (bool slowWorker : {false, true}) {
        SCOPED_TRACE(slowWorker);
        std::filesystem::remove_all(dataDir);
        Start(engine::Application::DEFAULT_IDENTIFIER, "", true);
        auto* service = dynamic_cast<engine::DesktopAnalyticsService*>(&engine::AnalyticsService::Instance());
        ASSERT_NE(service, nullptr);
        // A failed check logs its error on the worker; the slow worker takes 300 ms over it.
        service->SetDependencyStatus(engine::AnalyticsService::DependencyStatus::UnavailableOther);
        const engine::Log::Sink previous =
            engine::Log::SetSink([slowWorker](engine::LogLevel, std::string_view tag, std::string_view) {
                if (slowWorker && tag == "AnalyticsServiceManager")
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
            });
        const bool reached = RunUntil([] { return ActiveScene() == "CalibrationScene"; });
        engine::Log::SetSink(previous);
        ASSERT_TRUE(reached) << "never reached CalibrationScene";
        arrivals.push_back(engine::Engine::Current().FrameCount());
    }
    EXPECT_EQ(arrivals[1], arrivals[0]);
}

TEST_F(CalibrationScenarioTest, AnIrregularPlayerIsAskedToRetryAndThenCalibrated) {
    StartGameUntil("CalibrationScene");
    CalibrationBot bot = Bot();
    ASSERT_TRUE(bot.ReadUntil([] { return CalibrationBot::Manager()->IsRhythmTapExpected(); }));
    // Touches beside the circle are no taps.
    for (uint64_t frame = 1; frame <= 3; ++frame)
        CalibrationBot::Script()->Tap(
            engine::ScriptedInputSource::When::AtFrame(engine::Engine::Current().FrameCount() + frame * 10),
            engine::ScriptedInputSource::Point::Pixels(CalibrationBot::ASIDE_X, CalibrationBot::ASIDE_Y));
    Frames(40);
    EXPECT_EQ(CalibrationBot::Manager()->TotalTaps(), 0);
    EXPECT_TRUE(CalibrationBot::Manager()->GetTracker()->RecordedTaps.empty());
    // Taps anywhere in the beat: no rhythm is found within the attempt's 20 taps.
    bot.TapBeats(0.0, CalibrationManager::MAX_TAPS_TO_FIND_RHYTHM, 1.0, 11);
    ASSERT_TRUE(bot.RunUntil([] { return BubbleText() == "CalibrationRetryMessage1"; })) << "no retry";
    CalibrationManager* manager = CalibrationBot::Manager();
    EXPECT_EQ(manager->GetState(), State::FIND_RHYTHM);
    EXPECT_FALSE(manager->IsRhythmTapExpected());
    EXPECT_FALSE(Settings().at("IsCalibrated").get<bool>()) << "a failed attempt saves nothing";

    ASSERT_TRUE(bot.Calibrate(0.1)) << "the retry never calibrated";
    EXPECT_NEAR(Settings().at("Latency").get<double>(), 0.1, 0.002);
    const std::vector<nlohmann::json> events = Events();
    // The retry is the same calibration: one start, then the failed and the successful ends.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].at("event"), "CalibrationEnd");
    EXPECT_EQ(events[1].at("parameters").at("Success"), "False");
    EXPECT_EQ(events[1].at("parameters").at("TapsCount").get<int>(),
              CalibrationManager::MAX_TAPS_TO_FIND_RHYTHM);
    EXPECT_EQ(events[1].at("parameters").at("Latency").get<double>(), -1.0);
    EXPECT_EQ(events[2].at("event"), "CalibrationEnd");
    EXPECT_EQ(events[2].at("parameters").at("Success"), "True");
}

TEST_F(CalibrationScenarioTest, ARhythmFoundButNeverKeptPreciselyEndsTheAttemptAtItsFortiethTap) {
    StartGameUntil("CalibrationScene");
    CalibrationBot bot = Bot();
    ASSERT_TRUE(bot.ReadUntil([] { return CalibrationBot::Manager()->IsRhythmTapExpected(); }));
    // Eleven steady taps find the rhythm; the rest alternate 60 ms either side of the player's
    // lateness: as regular as a drummer's, but their precise score (84 + 3) never reaches 95.
    std::vector<double> lateness(11, 0.05);
    for (int i = 0; static_cast<int>(lateness.size()) < CalibrationManager::MAX_TAPS; ++i)
        lateness.push_back(i % 2 == 0 ? 0.11 : -0.01);
    bot.TapLate(lateness);
    CalibrationManager* manager = CalibrationBot::Manager();
    ASSERT_TRUE(bot.RunUntil([&] { return manager->TotalTaps() == 11; }));
    EXPECT_EQ(manager->GetState(), State::KEEP_RHYTHM) << "the eleventh tap finds the rhythm";
    ASSERT_TRUE(bot.RunUntil([&] { return manager->TotalTaps() == CalibrationManager::MAX_TAPS; }));
    EXPECT_FALSE(manager->IsRhythmTapExpected()) << "the retry comes with the fortieth tap";
    EXPECT_EQ(manager->GetState(), State::TAMBOURIN_STARTED);
    ASSERT_TRUE(bot.RunUntil([] { return BubbleText() == "CalibrationRetryMessage1"; })) << "no retry";
    const std::vector<nlohmann::json> events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].at("event"), "CalibrationEnd");
    EXPECT_EQ(events[1].at("parameters").at("Success"), "False");
    EXPECT_EQ(events[1].at("parameters").at("TapsCount").get<int>(), CalibrationManager::MAX_TAPS);
    EXPECT_EQ(events[1].at("parameters").at("Latency").get<double>(), -1.0);
    EXPECT_FALSE(Settings().at("IsCalibrated").get<bool>()) << "a failed attempt saves nothing";
}

TEST_F(CalibrationScenarioTest, RecalibratingMeasuresAgainAndItsBackButtonKeepsTheSavedLatency) {
    StartGameUntil("CalibrationScene");
    CalibrationBot bot = Bot();
    ASSERT_TRUE(bot.Calibrate(0.06));
    ASSERT_TRUE(bot.ReadUntil([] { return ArmOut("RecalibrateButton"); }));
    ASSERT_TRUE(TapOn("CalibrationRecalibrateButton"));
    ASSERT_TRUE(bot.RunUntil([] { return BubbleText() == "CalibrationWelcomeMessage4"; }))
        << "no new attempt";
    EXPECT_FALSE(CalibrationBot::Manager()->GetAudioManager()->IsPlaying()) << "the music stops";
    // Nothing failed: the intern never says so, from the tap on Again to the new try's circle.
    bool failureSaid = false;
    ASSERT_TRUE(bot.ReadUntil([&] {
        failureSaid = failureSaid || BubbleText() == "CalibrationRetryMessage1" ||
                      BubbleText() == "CalibrationRetryMessage2";
        return CalibrationBot::Manager()->IsRhythmTapExpected();
    }));
    EXPECT_FALSE(failureSaid) << "a saved calibration is no failed attempt";
    ASSERT_TRUE(bot.Calibrate(0.15)) << "the second attempt never ended";
    EXPECT_NEAR(Settings().at("Latency").get<double>(), 0.15, 0.002) << "the new measure is saved";

    // Once more, then the back button: home, with the last saved latency.
    ASSERT_TRUE(bot.ReadUntil([] { return ArmOut("RecalibrateButton"); }));
    ASSERT_TRUE(TapOn("CalibrationRecalibrateButton"));
    ASSERT_TRUE(bot.RunUntil([] { return ArmOut("BackButton"); }))
        << "no back button after a saved calibration";
    ASSERT_TRUE(TapOn("CalibrationBackButton"));
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; }, 60 * 10)) << "back led nowhere";
    EXPECT_TRUE(exitCodes.empty()) << "the back button never quits";
    EXPECT_NEAR(Settings().at("Latency").get<double>(), 0.15, 0.002);
}

TEST_F(CalibrationScenarioTest, FromHomeItShowsItsBackButtonAndStartsOverAfterALostFocus) {
    WriteSettings({{"Version", 13},
                   {"Latency", 0.05},
                   {"IsCalibrated", true},
                   {"IsFirstLaunch", false},
                   {"LastCalibrationVersion", 13}});
    StartGameUntil("HomeScene");
    ASSERT_TRUE(RunUntil([] {
        auto* home = Find<HomeManager>();
        return home != nullptr && home->isDoorOpen() && ArmOut("CalibrationButton");
    })) << "no calibration button at home";
    ASSERT_TRUE(TapOn("HomeCalibrationButton"));
    CalibrationBot bot = Bot();
    ASSERT_TRUE(bot.ReadUntil([] {
        CalibrationManager* m = CalibrationBot::Manager();
        return m != nullptr && m->IsRhythmTapExpected();
    }));
    const CalibrationManager* first = CalibrationBot::Manager();
    EXPECT_TRUE(first->IsCalibrationRequestedByPlayer());
    EXPECT_FALSE(first->IsMandatoryCalibration());
    EXPECT_TRUE(Shows("BackButton"));

    auto* script = CalibrationBot::Script();
    const uint64_t now = engine::Engine::Current().FrameCount();
    script->FocusLost(engine::ScriptedInputSource::When::AtFrame(now + 1));
    script->FocusGained(engine::ScriptedInputSource::When::AtFrame(now + 5));
    // The scene is built again: a new controller, back at the welcome.
    ASSERT_TRUE(RunUntil([] {
        CalibrationManager* m = CalibrationBot::Manager();
        return m != nullptr && !m->IsRhythmTapExpected() && m->GetState() < State::MUSIC_STARTED;
    })) << "the calibration did not start over";
    CalibrationManager* again = CalibrationBot::Manager();
    EXPECT_TRUE(again->IsCalibrationRequestedByPlayer()) << "the reason is kept across the restart";
    EXPECT_FALSE(again->IsCalibrationRequestedByVersion());
    std::vector<nlohmann::json> events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("parameters").at("Mandatory"), "False");
    EXPECT_EQ(events[1].at("event"), "CalibrationRestartAfterLostFocus");

    // The restarted calibration shows its back button again; the back key leads home with nothing
    // saved, and does not quit, since the player asked.
    ASSERT_TRUE(bot.RunUntil([] { return ArmOut("BackButton"); })) << "no back button after the restart";
    again->OnBackPressed();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; }, 60 * 10)) << "back led nowhere";
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_NEAR(Settings().at("Latency").get<double>(), 0.05, 1e-6);
}

TEST_F(CalibrationScenarioTest, ACalibratedDeviceGoesStraightHomeAndAnUpdateAsksAgain) {
    WriteSettings({{"Version", 13},
                   {"Latency", 0.05},
                   {"IsCalibrated", true},
                   {"IsFirstLaunch", true},
                   {"LastCalibrationVersion", 13}});
    StartGameUntil("HomeScene");
    EXPECT_FALSE(Settings().at("IsFirstLaunch").get<bool>()) << "the not-first-launch mark is saved";
    EXPECT_TRUE(Events().empty()) << "no calibration ran";

    // A device last calibrated by version 12, now running 13: the dialog must be acknowledged.
    driver.reset();
    WriteSettings({{"Version", 12},
                   {"Latency", 0.05},
                   {"IsCalibrated", true},
                   {"IsFirstLaunch", false},
                   {"LastCalibrationVersion", 12}});
    StartGameUntil("CalibrationScene");
    ASSERT_TRUE(RunUntil([] { return ArmOut("CalibrationRequiredDialogOk"); })) << "no dialog";
    CalibrationManager* manager = CalibrationBot::Manager();
    EXPECT_TRUE(manager->IsCalibrationRequestedByVersion());
    Frames(120);
    EXPECT_EQ(manager->GetState(), State::SETUP_READY) << "the calibration waits for the dialog";
    EXPECT_TRUE(Events().empty());
    ASSERT_TRUE(TapOn("CalibrationRequiredDialogOkButton"));
    ASSERT_TRUE(RunUntil([manager] { return manager->GetState() >= State::SETUP_DONE; }, 60 * 5));
    EXPECT_FALSE(Shows("CalibrationRequiredDialog"));
    ASSERT_TRUE(RunUntil([this] { return !Events().empty(); }, 60 * 5));
    EXPECT_EQ(Events()[0].at("parameters").at("Mandatory"), "True");
    // Nobody asked from home: the back key quits.
    manager->OnBackPressed();
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_F(CalibrationScenarioTest, AFreshGameCalibrated80MsLatePlaysALevelAsAnOnBeatPlayer) {
    constexpr double LATE = 0.08;
    Start(engine::Application::DEFAULT_IDENTIFIER, "", false);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "CalibrationScene"; }))
        << "the disclaimer led elsewhere";
    CalibrationBot bot = Bot();
    ASSERT_TRUE(bot.Calibrate(LATE));
    ContinueHome(bot);
    driver.reset();

    const LevelTiming timing = TimingOf("Level_01", Difficulty::Easy);
    LevelRun late = PlayLevel("0:1:Easy", OnBeatPlayer(timing, LATE), root);
    ASSERT_TRUE(late.reachedRecap) << late.failure;
    TempFolder onBeatFolder("ontime");
    SaveCalibratedLatency(onBeatFolder.path / "data", 0.0f);
    LevelRun onBeat = PlayLevel("0:1:Easy", OnBeatPlayer(timing), onBeatFolder.path);
    ASSERT_TRUE(onBeat.reachedRecap) << onBeat.failure;
    EXPECT_EQ(late.state, onBeat.state);
    EXPECT_EQ(late.score, onBeat.score);
    EXPECT_GT(late.score, 0);
}

// Steady players from 550 ms late to 100 ms early, some straying either side of their delay, are
// calibrated, then play the fastest level's warm-up and music with the latency they saved. Each tap's
// delay is read around the taps' circular mean, so an early player saves 0, never almost a whole beat
// (which would keep it in the warm-up of most levels), and a player half a second late saves its
// delay, never 0 (which would keep it in the calibration for ever).
struct CalibratedPlayer {
    const char* what;
    double late;       // seconds after each beat, negative for early
    double spread;     // with jitter: taps drawn from `late` to `late + spread`
    double latency;    // the latency it should save
    bool scoredOnBeat; // its level scores as an on-beat player's
};

constexpr CalibratedPlayer CALIBRATED_PLAYERS[] = {
    {"Late120", 0.120, 0.0, 0.120, true},
    {"Late40", 0.040, 0.0, 0.040, true},
    {"OnTheBeat", 0.0, 0.0, 0.0, true},
    {"Early40", -0.040, 0.0, 0.0, true},
    // A tenth of a second early is a quarter beat at 140 bpm: its steps grade below an on-beat
    // player's, yet it warms up and plays the level through.
    {"Early100", -0.100, 0.0, 0.0, false},
    {"Jitter20", -0.020, 0.040, 0.0, true},
    // Wireless headphones: a third of a second late and more, each tap 20 ms either way.
    {"Late360Jitter20", 0.340, 0.040, 0.360, true},
    {"Late450Jitter20", 0.430, 0.040, 0.450, true},
    {"Late550Jitter20", 0.530, 0.040, 0.550, true},
};

constexpr const char* FASTEST_LEVEL = "Level_24";

class CalibratedPlayersTest : public CalibrationScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(CalibratedPlayersTest, SavesItsLatencyAndPlaysTheFastestLevel) {
    const CalibratedPlayer& who = CALIBRATED_PLAYERS[GetParam()];
    constexpr uint32_t SEED = 5;
    StartGameUntil("CalibrationScene");
    CalibrationBot bot = Bot();
    ASSERT_TRUE(bot.Calibrate(who.late, who.spread / CalibrationBot::Manager()->BeatDuration(), SEED))
        << "not calibrated";
    // Within a millisecond, and a jittered player's mean within a few.
    EXPECT_NEAR(Settings().at("Latency").get<double>(), who.latency, who.spread > 0.0 ? 0.006 : 0.001);
    EXPECT_GE(Settings().at("Latency").get<double>(), 0.0);
    ContinueHome(bot);
    driver.reset();

    const LevelTiming timing = TimingOf(FASTEST_LEVEL, Difficulty::Training);
    for (int number = 1; number < 24; ++number) {
        const std::string other = (number < 10 ? "Level_0" : "Level_") + std::to_string(number);
        ASSERT_LE(timing.beat, TimingOf(other, Difficulty::Training).beat) << other << " is faster";
    }
    const std::string level = "0:24:Training";
    Player player = OnBeatPlayer(timing, who.late);
    if (who.spread > 0.0) {
        // As jittery in the level, around the same delay.
        player = JitteryPlayer(timing, SEED, who.spread / 2.0);
        const double centre = who.late + who.spread / 2.0;
        for (double& t : player.trainingTaps)
            t += centre;
        for (double& t : player.musicTaps)
            t += centre;
    }
    LevelRun run = PlayLevel(level, player, root);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_GT(run.score, 0) << "past the warm-up";

    TempFolder onBeatFolder("ontime");
    SaveCalibratedLatency(onBeatFolder.path / "data", 0.0f);
    LevelRun onBeat = PlayLevel(level, OnBeatPlayer(timing), onBeatFolder.path);
    ASSERT_TRUE(onBeat.reachedRecap) << onBeat.failure;
    EXPECT_EQ(run.state, onBeat.state);
    if (who.scoredOnBeat)
        EXPECT_EQ(run.score, onBeat.score);
    else
        EXPECT_LT(run.score, onBeat.score);
}

INSTANTIATE_TEST_SUITE_P(CalibratedPlayers, CalibratedPlayersTest,
                         ::testing::Range(0, static_cast<int>(std::size(CALIBRATED_PLAYERS))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(CALIBRATED_PLAYERS[info.param].what);
                         });

} // namespace
} // namespace game::scenarios
