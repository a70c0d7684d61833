// Taps are judged at the instant of their touch, not at the frame that noticed it: the same scripted
// players record the same tap times, within 0.1 ms of the script's, and save the same score at 30,
// 60, 100 and 144 frames per second. Most play on the music clock; one plays by ear, on the track's
// own position as the music source plays it, which the music clock must read from the track's
// first sample on.

#include "LevelScenarioSupport.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "frame/core/EnumNames.h"
#include "frame/core/TimeHelper.h"
#include "level/controls/InGameControlsManager.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/AudioManager.h"

#include <iterator>
#include <string>
#include <tuple>

namespace game::scenarios {
namespace {

struct LevelCase {
    const char* level; // LOOP:LEVEL:DIFFICULTY
    const char* name;
    int number;
    Difficulty difficulty;
};

/// The clock of a player who taps by ear: seconds of the track as the music source has played it.
constexpr const char* HEARD = "heard";

struct PlayerCase {
    const char* what; // the test's name
    double late;      // seconds after each beat, and the calibrated latency
    double jitter;    // seconds either way, 0 for none
    uint32_t seed;
    const char* clock = "music"; // of the taps in the music
    double grid = 0.0;           // the taps moved to the nearest multiple, 0 for none
    // Taps with the space key, which no interface element in front of the touch point can catch;
    // else touches at the screen's centre.
    bool spaceKey = true;
    // Taps on the 0 of the warm-up and of the music too: the first frame that sees a clock running
    // notices those late by a part of a frame.
    bool fromZero = false;
};

constexpr LevelCase LEVELS[] = {
    {"0:3:Medium", "Level_03", 3, Difficulty::Medium},
    {"1:5:Hard", "Level_05", 5, Difficulty::Hard},
    {"0:14:Training", "Level_14", 14, Difficulty::Training},
};

// A ±60 ms player puts taps within a frame of a step's end on either side: the frame that ends the
// step has noticed some of them already. The player by ear taps just before a twelfth of a second
// of the track, a frame at 60 and at 144 frames per second, where the frame that hears the music
// start lies a whole frame after its first sample.
constexpr PlayerCase PLAYERS[] = {
    {"OnTheBeat", 0.0, 0.0, 0},
    {"Late80Calibrated", 0.08, 0.0, 0},
    {"Jitter10", 0.0, 0.010, 101},
    {"Jitter30", 0.0, 0.030, 303},
    {"Jitter60", 0.0, 0.060, 606},
    {"ByEar30", 0.0, 0.030, 1, HEARD, 1.0 / 12.0},
    {"FromZeroOnTheBeat", 0.0, 0.0, 0, "music", 0.0, true, true},
    {"FromZeroJitter30", 0.0, 0.030, 303, "music", 0.0, true, true},
};

constexpr float RATES[] = {30.0f, 60.0f, 100.0f, 144.0f};

struct Recorded {
    std::vector<float> taps; // music-clock times as the tracker recorded them
    int score = -1;
    int saved = -1; // the best score saved for the stage
};

// Gives the script the track's position on the level's music source, once the level has one.
void HearTheMusic(LevelManager& manager, bool& done) {
    if (done)
        return;
    engine::GameObject* controlsObject = manager.ControlsManagerGameObject.Get();
    auto* controls =
        controlsObject != nullptr ? controlsObject->GetComponent<InGameControlsManager>() : nullptr;
    AudioManager* music = controls != nullptr ? controls->audioManager() : nullptr;
    engine::ScriptedInputSource* script = RunningInputScript();
    if (music == nullptr || music->GetAudioSource() == nullptr || script == nullptr)
        return;
    done = true;
    engine::Handle<engine::AudioSource> source(music->GetAudioSource());
    script->SetClock(HEARD, [source]() -> double {
        const engine::AudioSource* playing = source.Get();
        if (playing == nullptr || !playing->clip() || playing->timeSamples() <= 0)
            return -1.0;
        return playing->timeSamples() / static_cast<double>(playing->clip()->frequency());
    });
}

Recorded Play(const LevelCase& level, const PlayerCase& who, const Player& player, float fps) {
    TempFolder folder("instant");
    SaveCalibratedLatency(folder.path / "data", static_cast<float>(who.late));
    Recorded recorded;
    float last = 0.0f;
    bool clockGiven = player.musicClock != HEARD;
    auto director = [&](LevelManager& manager) {
        HearTheMusic(manager, clockGiven);
        auto* tracker = manager.GetComponent<InGameRhythmicPerformanceTracker>();
        if (tracker != nullptr && tracker->LastBeatTapTime != last) {
            last = tracker->LastBeatTapTime;
            recorded.taps.push_back(last);
        }
    };
    LevelRun run = PlayLevel(level.level, player, folder.path, 7, {}, director, fps);
    EXPECT_TRUE(run.reachedRecap) << run.failure;
    recorded.score = run.score;
    // The stage is saved in its own campaign: the hard one for Hard.
    const SavedStage saved = ReadSavedStage(folder.path, level.difficulty == Difficulty::Hard ? 1 : 0,
                                            level.number, level.difficulty);
    EXPECT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    recorded.saved = saved.status.BestScore;
    return recorded;
}

Player PlayerOf(const LevelCase& level, const PlayerCase& who) {
    const LevelTiming timing = TimingOf(level.name, level.difficulty);
    Player player =
        who.jitter > 0.0 ? JitteryPlayer(timing, who.seed, who.jitter) : OnBeatPlayer(timing, who.late);
    player.spaceKey = who.spaceKey;
    player.musicClock = who.clock;
    if (who.grid > 0.0)
        for (double& t : player.musicTaps)
            t = std::round(t / who.grid) * who.grid;
    if (who.fromZero) {
        player.trainingTaps.insert(player.trainingTaps.begin(), who.late);
        player.musicTaps.insert(player.musicTaps.begin(), who.late);
    }
    return player;
}

/// Plays `player` (`who` gives the latency) on `level` at each rate: every recorded tap is one of
/// the script's, at its own time, and every rate records as many taps and saves the same score.
void ExpectOneScoreAtEveryRate(const LevelCase& level, const PlayerCase& who, const Player& player,
                               const std::vector<float>& rates) {
    std::vector<double> scripted;
    for (double t : player.musicTaps)
        scripted.push_back(t - EARLY);
    Recorded reference;
    for (float fps : rates) {
        SCOPED_TRACE(fps);
        Recorded run = Play(level, who, player, fps);
        ASSERT_GT(run.taps.size(), scripted.size() / 2);
        for (float tap : run.taps) {
            auto nearest = std::min_element(scripted.begin(), scripted.end(), [tap](double a, double b) {
                return std::fabs(a - tap) < std::fabs(b - tap);
            });
            EXPECT_NEAR(tap, *nearest, 1e-4);
        }
        EXPECT_EQ(run.saved, run.score);
        if (reference.score < 0) {
            reference = run;
            continue;
        }
        EXPECT_EQ(run.taps.size(), reference.taps.size());
        EXPECT_EQ(run.saved, reference.saved);
    }
}

void ExpectOneScoreAtEveryRate(const LevelCase& level, const PlayerCase& who,
                               const std::vector<float>& rates) {
    ExpectOneScoreAtEveryRate(level, who, PlayerOf(level, who), rates);
}

// One level and one player per test, so that the table's runs spread over ctest's entries.
class TapInstantTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(TapInstantTest, TheSamePlayerRecordsTheSameTapsAndSavesTheSameScoreAtEveryFrameRate) {
    ExpectOneScoreAtEveryRate(LEVELS[std::get<0>(GetParam())], PLAYERS[std::get<1>(GetParam())],
                              std::vector<float>(std::begin(RATES), std::end(RATES)));
}

// A player up to 30 ms off the beat who touches the screen's centre just before a frame at 30, 60 and
// 144 frames per second, on the music clock: the fever's flash, whose frames differ with the rate,
// must not swallow any of those touches.
constexpr LevelCase GRID_LEVELS[] = {
    {"0:1:Easy", "Level_01", 1, Difficulty::Easy},
    {"1:1:Hard", "Level_01", 1, Difficulty::Hard},
    {"0:Debug_level:Medium", "Debug_level", 1, Difficulty::Medium},
};
constexpr PlayerCase GRID_PLAYERS[] = {
    {"Grid30", 0.0, 0.030, 1, "music", 1.0 / 12.0, false},
    {"Grid30FromZero", 0.0, 0.030, 1, "music", 1.0 / 12.0, false, true},
};

class GridPlayerTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(GridPlayerTest, SavesTheSameScoreAt30And60And144FramesPerSecond) {
    ExpectOneScoreAtEveryRate(GRID_LEVELS[std::get<0>(GetParam())], GRID_PLAYERS[std::get<1>(GetParam())],
                              {30.0f, 60.0f, 144.0f});
}

// A player on every beat from the music's very first sample (a script's 0, which the frame that
// first sees the music places on that sample) but for three taps about 42 ms off, just before whole
// twelfths of a second. The tap on the music's 0 reads 0, no tap, at every rate: 50, 100 and 144
// frames per second once found it a few nanoseconds after the start and recorded it, for one point
// more than the other rates.
TEST(FirstSampleTapTest, ThreeOffTapsFromTheMusicsFirstSampleSaveOneScoreAtEveryFrameRate) {
    const LevelCase level{"0:1:Easy", "Level_01", 1, Difficulty::Easy};
    const PlayerCase who{"ThreeOff", 0.0, 0.0, 0};
    Player player = PlayerOf(level, who);
    // The script's times are the player's less EARLY: EARLY itself is the script's 0.
    player.trainingTaps.insert(player.trainingTaps.begin(), EARLY);
    player.musicTaps.insert(player.musicTaps.begin(), EARLY);
    for (double off : {7.0 / 12.0, 23.0 / 12.0, 38.0 / 12.0}) {
        auto beat =
            std::min_element(player.musicTaps.begin(), player.musicTaps.end(),
                             [off](double a, double b) { return std::fabs(a - off) < std::fabs(b - off); });
        *beat = off;
    }
    ExpectOneScoreAtEveryRate(level, who, player, {48.0f, 50.0f, 60.0f, 100.0f, 144.0f});
}

// The lowest frame rate the command line takes saves what 60 frames a second save, on the stage
// where the last floor's build ends closest before its step's pop-in has risen (at 12 frames a
// second it ends after, and the fever doubles one step fewer).
TEST(LowestFrameRateTest, TheLowestRateTheGameTakesSavesWhatSixtySave) {
    const LevelCase level{"0:22:Training", "Level_22", 22, Difficulty::Training};
    const PlayerCase who{"OnTheBeat", 0.0, 0.0, 0};
    ExpectOneScoreAtEveryRate(level, who, {static_cast<float>(CommandLine::MIN_FPS), 60.0f});
}

INSTANTIATE_TEST_SUITE_P(Grid, GridPlayerTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(GRID_LEVELS))),
                                            ::testing::Range(0, static_cast<int>(std::size(GRID_PLAYERS)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             const LevelCase& level = GRID_LEVELS[std::get<0>(info.param)];
                             return std::string(level.name) + "_" + std::string(EnumName(level.difficulty)) +
                                    "_" + GRID_PLAYERS[std::get<1>(info.param)].what;
                         });

INSTANTIATE_TEST_SUITE_P(Players, TapInstantTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(LEVELS))),
                                            ::testing::Range(0, static_cast<int>(std::size(PLAYERS)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(LEVELS[std::get<0>(info.param)].name) + "_" +
                                    PLAYERS[std::get<1>(info.param)].what;
                         });

} // namespace
} // namespace game::scenarios
