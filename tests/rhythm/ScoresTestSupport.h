#pragma once
// Shared by the score, tracker and scoring-table tests: a fresh engine, a temporary content folder
// searched before the shipped one, the debug switch off and the store edition, the engine log kept
// for inspection, a rhythm clock the test sets by hand, and a session stand-in that records every
// scored period.

#include "app/GameBindings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"
#include "rhythm/AbstractRhythmHandler.h"
#include "rhythm/IPerformancePeriodListener.h"
#include "rhythm/IRhythmicPerformanceTrackerListener.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace scorestest {

inline constexpr float kFrame = 1.0f / 60.0f;

/// A rhythm clock that reads `now`, or `clock` when one is given.
class ManualRhythmHandler : public game::AbstractRhythmHandler {
public:
    explicit ManualRhythmHandler(float beatDuration) { BeatDuration = beatDuration; }
    float GetRhythmElapsedTime() override { return clock ? clock() : now; }
    float GetNextBeatDelay() override { return BeatDuration; }
    float GenerateNextBeatDelay() override { return BeatDuration; }

    float now = 0.0f;
    std::function<float()> clock;
};

struct Period {
    std::vector<float> taps;
    bool eligible = false;
    float length = 0.0f;
    float angle = 0.0f;
    int score = -1;
};

/// The session's side of the period reports.
class RecordingSession : public game::IPerformancePeriodListener {
public:
    void CompletePeriod(const std::vector<float>& taps, bool tapsEligible, float vectorLength,
                        float vectorAngle, int performanceScore) override {
        periods.push_back({taps, tapsEligible, vectorLength, vectorAngle, performanceScore});
    }
    std::vector<Period> periods;
};

/// Counts beat events with the frame clock and the rhythm clock at each.
class BeatCounter : public game::IRhythmicPerformanceTrackerListener {
public:
    void OnValidOffBeatTap() override { ++offBeats; }
    void OnBeat() override {
        gameTimes.push_back(engine::Engine::Current().GameTime());
        if (rhythmClock)
            rhythmTimes.push_back(rhythmClock());
    }
    std::vector<double> gameTimes;
    std::vector<float> rhythmTimes;
    std::function<float()> rhythmClock;
    int offBeats = 0;
};

struct LogLine {
    engine::LogLevel level;
    std::string tag;
    std::string message;
};

class ScoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hg-scores-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        engine::Application::SetPersistentDataPath((root / "data").string());
        savedRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots{root / "content"};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        engine::Resources::SetRoots(roots);
        game::DebugUtils::SetDebugEnabled(false);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        previousSink =
            engine::Log::SetSink([this](engine::LogLevel level, std::string_view tag, std::string_view text) {
                logs.push_back({level, std::string(tag), std::string(text)});
            });
        engine = std::make_unique<engine::Engine>();
        game::GameBindings::Install();
    }

    void TearDown() override {
        engine.reset();
        engine::Log::SetSink(previousSink);
        game::DebugUtils::SetDebugEnabled(false);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        engine::Resources::SetRoots(savedRoots);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void UseEdition(const std::string& identifier) {
        engine::Application::SetIdentifier(identifier);
        game::BuildConfig::Reload();
    }

    /// Only the test's own content is searched (the shipped files are out of sight).
    void UseOnlyTestContent() { engine::Resources::SetRoots({root / "content"}); }

    void WriteContent(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root / "content" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Tick(kFrame);
    }

    bool Logged(const std::string& text) const {
        for (const LogLine& line : logs)
            if (line.message == text)
                return true;
        return false;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    std::vector<LogLine> logs;

private:
    std::vector<std::filesystem::path> savedRoots;
    engine::Log::Sink previousSink;
};

} // namespace scorestest
