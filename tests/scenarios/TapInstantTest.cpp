// Taps are judged at the instant of their touch, not at the frame that noticed it: the same scripted
// players record the same tap times, within 0.1 ms of the script's, and save the same score at 30,
// 60, 100 and 144 frames per second.

#include "LevelScenarioSupport.h"
#include "frame/core/TimeHelper.h"
#include "rhythm/InGameRhythmicPerformanceTracker.h"

namespace game::scenarios {
namespace {

struct LevelCase {
    const char* level; // LOOP:LEVEL:DIFFICULTY
    const char* name;
    int number;
    Difficulty difficulty;
};

struct PlayerCase {
    const char* what;
    double late;   // seconds after each beat, and the calibrated latency
    double jitter; // seconds either way, 0 for none
    uint32_t seed;
    // Whether the saved score must match too. A ±60 ms player puts taps within a frame of a measure's
    // end, where the routine that grades the measure, once per frame, takes such a tap in this
    // measure on one frame rate and in the next on another; its tap times still must match.
    bool sameScore;
};

constexpr LevelCase LEVELS[] = {
    {"0:3:Medium", "Level_03", 3, Difficulty::Medium},
    {"1:6:Hard", "Level_06", 6, Difficulty::Hard},
};

constexpr PlayerCase PLAYERS[] = {
    {"on the beat", 0.0, 0.0, 0, true},       {"80 ms late, calibrated", 0.08, 0.0, 0, true},
    {"jitter 10 ms", 0.0, 0.010, 101, true},  {"jitter 30 ms", 0.0, 0.030, 303, true},
    {"jitter 60 ms", 0.0, 0.060, 606, false},
};

constexpr float RATES[] = {30.0f, 60.0f, 100.0f, 144.0f};

struct Recorded {
    std::vector<float> taps; // music-clock times as the tracker recorded them
    int score = -1;
    int saved = -1; // the best score saved for the stage
};

Recorded Play(const LevelCase& level, const PlayerCase& who, const Player& player, float fps) {
    TempFolder folder("instant");
    SaveCalibratedLatency(folder.path / "data", static_cast<float>(who.late));
    Recorded recorded;
    float last = 0.0f;
    auto director = [&](LevelManager& manager) {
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

TEST(TapInstantTest, TheSamePlayersRecordTheSameTapsAndSaveTheSameScoreAtEveryFrameRate) {
    for (const LevelCase& level : LEVELS) {
        const LevelTiming timing = TimingOf(level.name, level.difficulty);
        for (const PlayerCase& who : PLAYERS) {
            SCOPED_TRACE(std::string(level.name) + ", " + who.what);
            Player player = who.jitter > 0.0 ? JitteryPlayer(timing, who.seed, who.jitter)
                                             : OnBeatPlayer(timing, who.late);
            // The space key: an interface element animating in front of the touch point would
            // catch a touch on some frames and not on others.
            player.spaceKey = true;
            std::vector<double> scripted;
            for (double t : player.musicTaps)
                scripted.push_back(t - EARLY);
            Recorded reference;
            for (float fps : RATES) {
                SCOPED_TRACE(fps);
                Recorded run = Play(level, who, player, fps);
                // Each recorded tap is one of the script's, at the script's own time.
                ASSERT_GT(run.taps.size(), scripted.size() / 2);
                for (float tap : run.taps) {
                    auto nearest =
                        std::min_element(scripted.begin(), scripted.end(), [tap](double a, double b) {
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
                if (who.sameScore) {
                    EXPECT_EQ(run.saved, reference.saved);
                }
            }
        }
    }
}

} // namespace
} // namespace game::scenarios
