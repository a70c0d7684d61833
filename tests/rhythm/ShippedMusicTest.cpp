// The music the build renders from the content's scores: every level track named by a level
// description lasts the level's length at the level's tempo with its beats where the rhythm clock
// expects them, and the calibration and menu loops are whole beats long.

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "rhythm/music/BackgroundMusicManager.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestPaths.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

struct Track {
    std::string description;
    std::string resource;
    int length = 0;
    int bpm = 0;
};

std::vector<Track> LevelTracks() {
    std::vector<Track> tracks;
    const std::filesystem::path levels = (game::testing::SourceDir() / "content") / "Levels";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() != "Descriptions")
            continue;
        auto text = engine::Resources::ReadFile(entry.path());
        const nlohmann::json d = nlohmann::json::parse(*text);
        if (!d.contains("audioTrack"))
            continue;
        tracks.push_back({entry.path().string(), "Levels/" + d["audioTrack"]["filename"].get<std::string>(),
                          d["audioTrack"]["length"].get<int>(),
                          d["rhythmConfig"]["beatsPerMinute"].get<int>()});
    }
    return tracks;
}

/// Share of the beats whose first 10 ms is clearly louder than the 10 ms before it (the kick).
double BeatsWithAnOnset(const engine::AudioClip& clip, double bpm) {
    const int rate = clip.frequency();
    const int window = rate / 100;
    const int channels = clip.channels();
    const auto beats = static_cast<int>(clip.samples() / (60.0 / bpm * rate));
    int marked = 0;
    for (int k = 1; k < beats; ++k) {
        const long at = std::lround(k * 60.0 / bpm * rate);
        double after = 0.0, before = 0.0;
        for (int i = 0; i < window && at + i < clip.samples(); ++i) {
            const float a = clip.data()[(at + i) * channels];
            const float b = clip.data()[(at - window + i) * channels];
            after += a * a;
            before += b * b;
        }
        if (after > 2.0 * before)
            ++marked;
    }
    return beats > 1 ? static_cast<double>(marked) / (beats - 1) : 0.0;
}

class ShippedMusicTest : public ::testing::Test {
protected:
    testing::TestEngine engine{{.audio = true}};
    engine::AudioEngine* audio = engine.audio;
};

TEST_F(ShippedMusicTest, EveryLevelTrackLastsTheLevelsLengthAtItsTempo) {
    const std::vector<Track> tracks = LevelTracks();
    ASSERT_GE(tracks.size(), 7u);
    for (const Track& t : tracks) {
        SCOPED_TRACE(t.description);
        std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(t.resource);
        ASSERT_TRUE(clip) << t.resource;
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->samples(), t.length * 48000);
        // The score is written at the level's tempo, first beat at sample 0.
        auto score = engine::Resources::ReadFile((game::testing::SourceDir() / "content") /
                                                 (t.resource + ".score.json"));
        ASSERT_TRUE(score);
        EXPECT_EQ(nlohmann::json::parse(*score)["tempo"].get<double>(), t.bpm);
        EXPECT_GE(BeatsWithAnOnset(*clip, t.bpm), 0.95);
    }
}

TEST_F(ShippedMusicTest, CalibrationAndMenuLoopsAreWholeBeatsLong) {
    struct Loop {
        const char* resource;
        double bpm;
    };
    for (const Loop l : {Loop{"Calibration-master", 90.0}, Loop{BackgroundMusicManager::MENU_MUSIC, 108.0}}) {
        SCOPED_TRACE(l.resource);
        std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(l.resource);
        ASSERT_TRUE(clip);
        const double beats = clip->samples() / (60.0 / l.bpm * clip->frequency());
        EXPECT_NEAR(beats, std::round(beats), 1e-4);
        EXPECT_GE(beats, 32.0);
        EXPECT_GE(BeatsWithAnOnset(*clip, l.bpm), 0.95);
    }
    // At 90 BPM a beat is 32000 frames: the calibration loop ends exactly on a beat.
    EXPECT_EQ(engine::AudioClip::Load("Calibration-master")->samples() % 32000, 0);
}

} // namespace
} // namespace game
