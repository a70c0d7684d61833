#pragma once
// Shared by the score, tracker and scoring-table tests: a fresh engine (the shared game fixture), a
// temporary folder whose content/ is searched before the shipped one, the debug switch off and the store
// edition, the engine log kept for inspection, a rhythm clock the test sets by hand, and a session stand-in
// that records every scored period.

#include "app/GameBindings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"
#include "rhythm/clock/AbstractRhythmHandler.h"
#include "rhythm/judging/IPerformancePeriodListener.h"
#include "rhythm/judging/IRhythmicPerformanceTrackerListener.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/GameEngineFixture.h"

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

using game::testing::LogLine;

class ScoresTest : public game::testing::GameEngineFixture {
protected:
    void SetUp() override {
        savedRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots{root / "content"};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        engine::Resources::SetRoots(roots);
        game::DebugUtils::SetDebugEnabled(false);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        GameEngineFixture::SetUp();
    }

    void TearDown() override {
        GameEngineFixture::TearDown();
        game::DebugUtils::SetDebugEnabled(false);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        engine::Resources::SetRoots(savedRoots);
    }

    void UseEdition(const std::string& identifier) {
        engine::Application::SetIdentifier(identifier);
        game::BuildConfig::Reload();
    }

    /// Only the test's own content is searched (the shipped files are out of sight).
    void UseOnlyTestContent() { engine::Resources::SetRoots({root / "content"}); }

    void WriteContent(const std::string& relative, const std::string& text) {
        folder.Write("content/" + relative, text);
    }

    void Frames(int n) { Tick(n); }

    bool Logged(const std::string& text) const { return logs.HasMessage(text); }

    game::testing::TempDataFolder folder{"scores"};
    std::filesystem::path root = folder.root();
    game::testing::LogCapture logs;

private:
    std::vector<std::filesystem::path> savedRoots;
};

} // namespace scorestest
