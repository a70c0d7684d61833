// A recorded tap log played through the whole road of a tap: scripted touches on the music clock,
// the tap recorder, a stand-in level that hands each tap to the tracker and scores every measure
// and step on the music clock, a focus loss that pauses the level for half a second. The scores
// must be the same on every run and match the golden file beside the log; set
// HALLOWGRIT_UPDATE_GOLDEN=1 to write the golden file anew after a deliberate change.

#include "RhythmTestSupport.h"
#include "ScoresTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "rhythm/clock/MusicRhythmHandler.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/judging/IBeatTapsRecorderListener.h"
#include "rhythm/judging/IRhythmicPerformanceTrackerListener.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"
#include "tests/support/TestPaths.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

using scorestest::RecordingSession;
using scorestest::ScoresTest;

constexpr float kBeat = 0.5f; // 120 beats per minute
constexpr int kBeatsPerStep = 8;
constexpr int kBeatsPerMeasure = 4;
constexpr int kSteps = 6;
constexpr float kLatency = 0.04f;
constexpr int kPauseFrames = 30;

std::filesystem::path DataFolder() {
    return game::testing::SourceDir() / "tests/rhythm/data";
}

/// Scores every measure and step at its end on the music clock, as the level does, starts the beat
/// events once the music plays, and pauses on a focus loss, resuming by itself half a second later.
class ReplayLevel : public engine::Component,
                    public IBeatTapsRecorderListener,
                    public IRhythmicPerformanceTrackerListener {
public:
    InGameRhythmicPerformanceTracker* tracker = nullptr;
    AudioManager* player = nullptr;
    MusicRhythmHandler* clock = nullptr;
    std::vector<std::string> lines;
    /// The music clock at each beat event.
    std::vector<float> beats;

    bool Done() const { return step == kSteps; }

    void OnTapRecorded() override { tracker->HandleTap(); }
    void OnValidOffBeatTap() override {}
    void OnBeat() override { beats.push_back(clock->GetRhythmElapsedTime()); }

    void OnFocusChanged(bool hasFocus) override {
        if (hasFocus || paused)
            return;
        paused = true;
        pausedFrames = 0;
        tracker->OnPause();
        player->Pause();
        engine::Time::SetTimeScale(0.0f);
        lines.push_back(fmt::format("pause at {:.3f}", tracker->GetReferenceElapsedTime()));
    }

    void OnUpdate() override {
        if (paused) {
            if (++pausedFrames < kPauseFrames)
                return;
            paused = false;
            player->Resume();
            engine::Time::SetTimeScale(1.0f);
        }
        const float now = clock->GetRhythmElapsedTime();
        if (!beatsStarted && now > 0.3f) {
            beatsStarted = true;
            tracker->NotifyBeatSynchronizations();
        }
        const float measureLength = kBeat * static_cast<float>(kBeatsPerMeasure);
        const float stepLength = kBeat * static_cast<float>(kBeatsPerStep);
        while (measure < kSteps * kBeatsPerStep / kBeatsPerMeasure &&
               now >= static_cast<float>(measure + 1) * measureLength) {
            const size_t taps = tracker->IntermediateRecordedTaps().size();
            const int score = tracker->GetShortRhythmicPerformanceScore(kBeatsPerMeasure);
            lines.push_back(fmt::format("measure {}: {} ({} taps)", measure, score, taps));
            ++measure;
        }
        while (step < kSteps && now >= static_cast<float>(step + 1) * stepLength) {
            const size_t taps = tracker->RecordedTaps.size();
            const int score = tracker->GetPeriodRhythmicPerformanceScore(kBeatsPerStep);
            lines.push_back(fmt::format("step {}: {} ({} taps)", step, score, taps));
            ++step;
        }
    }

private:
    int measure = 0;
    int step = 0;
    bool paused = false;
    int pausedFrames = 0;
    bool beatsStarted = false;
};

class TapLogReplayTest : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        // A plain track one second longer than the steps, under the temporary content folder.
        const double seconds = kSteps * kBeatsPerStep * kBeat + 1.0;
        rhythmtest::WriteWav(root / "content" / "Tracks" / "Replay.wav",
                             std::vector<float>(static_cast<size_t>(seconds * rhythmtest::kRate), 0.25f),
                             rhythmtest::kRate);
    }

    /// One whole run in a fresh engine: the score lines, then a line per reported period.
    std::vector<std::string> Replay() {
        systems = {.input = true, .audio = true};
        Restart();
        engine::ScriptedInputSource* script = input;
        RecordingSession session;
        RhythmicPerformanceScoreHelper::Instance().SetSessionManager(&session);

        engine::GameObject* music = engine::GameObject::Create("Music");
        auto* player = music->AddComponent<DoubleSourceAudioManager>();
        player->MainAudioSource = music->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = music->AddComponent<engine::AudioSource>();
        player->Init("Tracks/Replay", nullptr, false);
        MusicRhythmHandler clock(player, kBeat);

        engine::GameObject* level = engine::GameObject::Create("Level");
        auto* recorder = level->AddComponent<BeatTapsRecorder>();
        recorder->IsRecording = true;
        auto* tracker = level->AddComponent<InGameRhythmicPerformanceTracker>();
        auto* replay = level->AddComponent<ReplayLevel>();
        tracker->Configure(kBeat, kLatency, false, &clock, replay);
        replay->tracker = tracker;
        replay->player = player;
        replay->clock = &clock;
        recorder->AddListener(replay);

        script->SetClock("music", [player] { return static_cast<double>(player->GetElapsedTime()); });
        script->Load(DataFolder() / "ReplayTapLog.json");
        player->StartRoutine(player->LoadPrepareAndStartMusic(false));
        for (int frame = 0; frame < 3000 && !replay->Done(); ++frame)
            engine->Tick(scorestest::kFrame);
        EXPECT_TRUE(replay->Done());
        EXPECT_TRUE(script->Finished());

        // The beats were aligned on the music once and then followed the frame clock, the pause
        // included: each still falls on a beat of the music, within a frame and the timer's slack.
        EXPECT_GE(replay->beats.size(), static_cast<size_t>(kSteps * kBeatsPerStep - 2));
        for (float beat : replay->beats) {
            const float offBeat = std::fabs(beat - kBeat * std::round(beat / kBeat));
            EXPECT_LT(offBeat, 0.03f + 2.0f * scorestest::kFrame) << "beat at " << beat;
        }
        std::vector<std::string> lines = replay->lines;
        lines.push_back(fmt::format("beats: {}, first at {:.3f}", replay->beats.size(),
                                    replay->beats.empty() ? -1.0f : replay->beats.front()));
        for (const auto& period : session.periods)
            lines.push_back(fmt::format("period: {} ({} taps, eligible {})", period.score, period.taps.size(),
                                        period.eligible));
        recorder->RemoveListener(replay);
        return lines;
    }
};

TEST_F(TapLogReplayTest, ARecordedTapLogGivesTheSameScoresEveryRun) {
    const std::vector<std::string> first = Replay();
    const std::vector<std::string> second = Replay();
    EXPECT_EQ(first, second);

    const std::filesystem::path golden = DataFolder() / "ReplayTapLog.golden";
    if (const char* update = std::getenv("HALLOWGRIT_UPDATE_GOLDEN");
        update != nullptr && std::string(update) == "1") {
        std::ofstream out(golden);
        for (const std::string& line : first)
            out << line << "\n";
        GTEST_SKIP() << "wrote " << golden;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in) << "no golden file " << golden;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            expected.push_back(line);
    EXPECT_EQ(first, expected);
}

} // namespace
} // namespace game
