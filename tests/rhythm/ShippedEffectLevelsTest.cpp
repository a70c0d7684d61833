// The shipped sound effects sit below the music, as the art guide asks: every effect, as its asset
// plays it (the clip built from its score, at the asset's volume), is at least 3 dB below the quietest
// level track in RMS, measured on the OGG files the build renders.

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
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

constexpr double BELOW_MUSIC_DB = 3.0;

/// RMS of every sample of the clip, in dB of full scale.
double RmsDb(const engine::AudioClip& clip) {
    const size_t n = static_cast<size_t>(clip.samples()) * static_cast<size_t>(clip.channels());
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<double>(clip.data()[i]) * clip.data()[i];
    return n > 0 && sum > 0.0 ? 10.0 * std::log10(sum / static_cast<double>(n)) : -200.0;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    auto text = engine::Resources::ReadFile(file);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

class ShippedEffectLevelsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::AudioEngine* audio = engine.AddSystem(std::make_unique<engine::AudioEngine>());
    const std::filesystem::path content = game::testing::SourceDir() / "content";
};

TEST_F(ShippedEffectLevelsTest, EveryEffectAsPlayedIsThreeDecibelsBelowTheQuietestLevelMusic) {
    double quietestMusic = 0.0;
    int tracks = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "Levels")) {
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() != "Descriptions")
            continue;
        const nlohmann::json d = ReadJson(entry.path());
        if (!d.contains("audioTrack"))
            continue;
        const std::string resource = "Levels/" + d["audioTrack"]["filename"].get<std::string>();
        std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(resource);
        ASSERT_TRUE(clip) << resource;
        const double level = RmsDb(*clip);
        quietestMusic = tracks == 0 ? level : std::min(quietestMusic, level);
        ++tracks;
    }
    ASSERT_GT(tracks, 0);
    // The tracks are mixed to about -16 LUFS, which is about -18 dB RMS.
    EXPECT_NEAR(quietestMusic, -18.0, 2.0);

    int effects = 0;
    for (const char* folder : {"DataAssets/FX/Scripted", "DataAssets/Menus/Scripted"}) {
        for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            const nlohmann::json asset = ReadJson(entry.path());
            std::vector<std::string> clips;
            if (asset.contains("Clip"))
                clips.push_back(asset["Clip"].get<std::string>());
            if (asset.contains("Clips"))
                for (const auto& c : asset["Clips"])
                    clips.push_back(c.get<std::string>());
            const double volume = asset.value("Volume", 0.5);
            ASSERT_GT(volume, 0.0) << entry.path();
            for (const std::string& resource : clips) {
                SCOPED_TRACE(entry.path().filename().string() + ": " + resource);
                std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(resource);
                ASSERT_TRUE(clip);
                const double clipLevel = RmsDb(*clip);
                const double played = clipLevel + 20.0 * std::log10(volume);
                EXPECT_GT(clipLevel, -50.0) << "the clip is all but silent";
                EXPECT_LE(played, quietestMusic - BELOW_MUSIC_DB)
                    << "clip " << clipLevel << " dB at volume " << volume << " plays at " << played
                    << " dB against music at " << quietestMusic << " dB";
                // The clip alone, whatever volume a scene gives it, stays below the music too.
                EXPECT_LE(clipLevel, quietestMusic - BELOW_MUSIC_DB) << "clip " << clipLevel << " dB";
                ++effects;
            }
        }
    }
    EXPECT_GT(effects, 0);
}

} // namespace
} // namespace game
