/*
 * Loads sounds through AudioClip, at once or in the background, and compares the samples with the
 * ones written or with a plain decode from the start. The fixture writes small files with
 * libsndfile to a temporary folder and points the resource roots there, so a test on shipped
 * sounds must put the saved roots back or use the plain AudioTest. Samples are interleaved: an
 * index is the frame times the channel count plus the channel. Background requests need an engine
 * tick before their clip is read.
 */
#include "AudioTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <string>

using namespace audiotest;
using engine::AudioClip;

namespace {

// The first channel has amplitude 0.5 and the others -0.25, so swapped or mixed channels do not
// pass for correct ones. In stereo, frame 3 of the second channel is at index 7.
std::vector<float> SineFrames(double hz, int rate, int frames, int channels) {
    std::vector<float> d(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            d[static_cast<size_t>(i * channels + c)] =
                (c == 0 ? 0.5f : -0.25f) *
                static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    return d;
}

// Takes interleaved samples and gets the frame count by dividing by the channels. A failed ASSERT
// leaves only this helper, not the calling test.
void WriteSound(const std::filesystem::path& file, int format, const std::vector<float>& d, int channels,
                int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open(file.string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
    const auto frames = static_cast<sf_count_t>(d.size() / static_cast<size_t>(channels));
    ASSERT_EQ(sf_writef_float(sf, d.data(), frames), frames);
    // Closing completes the file, so it must come before any load of it.
    sf_close(sf);
}

class AudioClipTest : public AudioTest {
protected:
    game::testing::TempDataFolder folder{"audio-clip", game::testing::TempDataFolder::Kind::Plain};
    // Refers into `folder`, which therefore has to be declared first.
    const std::filesystem::path& dir = folder.root();
    // Read while the fixture is constructed, before SetUp replaces the roots.
    std::vector<std::filesystem::path> savedRoots = engine::Resources::Roots();
    game::testing::LogCapture log;

    void SetUp() override {
        std::filesystem::create_directories(dir / "Sounds");
        engine::Resources::SetRoots({dir});
        // Three kinds of source: 16-bit stereo, lossy stereo, and one second of mono float at
        // 44100 Hz, which forces a resampling.
        WriteSound(dir / "Sounds/Beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                   SineFrames(440, kRate, 24000, 2), 2, kRate);
        WriteSound(dir / "Sounds/Tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                   SineFrames(440, kRate, 24000, 2), 2, kRate);
        WriteSound(dir / "Sounds/Cd.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, SineFrames(1000, 44100, 44100, 1),
                   1, 44100);
    }
    void TearDown() override { engine::Resources::SetRoots(savedRoots); }

    /// The messages of the error lines logged so far.
    std::vector<std::string> Errors() const {
        std::vector<std::string> messages;
        for (const auto& line : log.Errors())
            messages.push_back(line.message);
        return messages;
    }
};

TEST_F(AudioClipTest, LoadsAWavByResourcePath) {
    auto clip = AudioClip::Load("Sounds/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_EQ(clip->samples(), 24000);
    // 24000 frames lasting half a second put the output rate kRate at 48000.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    const auto expected = SineFrames(440, kRate, 24000, 2);
    // The step is odd, so the samples checked alternate between the two channels. The tolerance is
    // one step of a 16-bit sample.
    for (size_t i = 0; i < expected.size(); i += 101)
        ASSERT_NEAR(clip->data()[i], expected[i], 1.0 / 32768) << i;
}

TEST_F(AudioClipTest, LoadsAnOggVorbis) {
    auto clip = AudioClip::Load("Sounds/Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 24000);
    EXPECT_EQ(clip->channels(), 2);
    const auto expected = SineFrames(440, kRate, 24000, 2);
    double err = 0.0;
    for (size_t i = 0; i < expected.size(); ++i)
        err += std::pow(clip->data()[i] - expected[i], 2);
    // The root mean square of the sines is about 0.28. A shift by a single frame would already
    // give an error near 0.016 and fail.
    EXPECT_LT(std::sqrt(err / expected.size()), 0.01); // lossy, but the same sound in the same place
}

TEST_F(AudioClipTest, AnotherRateIsResampledToTheOutputRate) {
    auto clip = AudioClip::Load("Sounds/Cd");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), kRate);
    // One second at 44100 Hz must stay one second, so the frame count grows to kRate.
    EXPECT_EQ(clip->samples(), kRate);
    EXPECT_NEAR(clip->length(), 1.0f, 1e-4f);
    // Still a 1 kHz sine, away from the edges.
    for (int i = 1000; i < kRate - 1000; i += 97)
        ASSERT_NEAR(clip->data()[i], 0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * i / kRate), 2e-3) << i;
}

// A clip still held is shared by the next load of the same file; a file rewritten in between,
// even at once and to the same length, is decoded anew.
TEST_F(AudioClipTest, ALoadWhileTheClipIsHeldSharesItUnlessTheFileChanged) {
    auto first = AudioClip::Load("Sounds/Beep");
    ASSERT_NE(first, nullptr);
    // Compares pointers, which shows sharing and not just equal content. `first` has to stay held
    // for that.
    EXPECT_EQ(AudioClip::Load("Sounds/Beep"), first);
    // Same format and length with another pitch: the file's size alone would not give the change
    // away.
    WriteSound(dir / "Sounds/Beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, SineFrames(880, kRate, 24000, 2), 2,
               kRate);
    auto rewritten = AudioClip::Load("Sounds/Beep");
    ASSERT_NE(rewritten, nullptr);
    EXPECT_NE(rewritten, first);
    const auto expected = SineFrames(880, kRate, 24000, 2);
    for (size_t i = 0; i < expected.size(); i += 101)
        ASSERT_NEAR(rewritten->data()[i], expected[i], 1.0 / 32768) << i;
    // The first load decodes the bytes it read, however late its decode runs.
    const auto before = SineFrames(440, kRate, 24000, 2);
    for (size_t i = 0; i < before.size(); i += 101)
        ASSERT_NEAR(first->data()[i], before[i], 1.0 / 32768) << i;
}

/// The file decoded straight from its start, every channel kept.
std::vector<float> StraightDecode(const std::filesystem::path& file, int& channels) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.string().c_str(), SFM_READ, &info);
    EXPECT_NE(sf, nullptr) << file;
    if (sf == nullptr)
        return {};
    // Passed back through the reference because the vector alone does not tell how its samples are
    // grouped.
    channels = info.channels;
    std::vector<float> all;
    std::vector<float> chunk(static_cast<size_t>(1000) * info.channels);
    // The call returns frames, not samples, hence the product with the channels. A file of 2500
    // frames yields 1000, 1000 and 500, and then 0 ends the loop.
    for (sf_count_t got; (got = sf_readf_float(sf, chunk.data(), 1000)) > 0;)
        all.insert(all.end(), chunk.begin(), chunk.begin() + got * info.channels);
    sf_close(sf);
    return all;
}

void ExpectSameAsStraightDecode(const std::filesystem::path& file) {
    int channels = 0;
    const std::vector<float> straight = StraightDecode(file, channels);
    auto clip = AudioClip::LoadFile(file, "track", 0);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->channels(), channels);
    // Must stop the helper on a mismatch, since the loop below reads the clip up to the length of
    // the straight decode.
    ASSERT_EQ(static_cast<size_t>(clip->samples()) * channels, straight.size());
    size_t first = straight.size();
    // Compares bytes, so even 0.0 and -0.0 count as different. `first` keeps the full size as its
    // "no difference" value, and the loop ends at the first one found.
    for (size_t i = 0; i < straight.size() && first == straight.size(); ++i)
        if (std::memcmp(&straight[i], clip->data() + i, sizeof(float)) != 0)
            first = i;
    // One expectation for the whole track, so a broken decode gives one message with the place: in
    // stereo, index 2469 is frame 1234.
    EXPECT_EQ(first, straight.size()) << "first different sample at frame " << first / channels;
}

// A long track is decoded in parts on several threads; its samples are those of a decode from the
// start, bit for bit, to the last frame.
TEST_F(AudioClipTest, ALongTrackDecodesToTheSamplesOfAStraightDecode) {
    // 817234 frames at 48000 Hz; the extra 1234 keep the end off a whole second.
    constexpr int frames = 17 * kRate + 1234;
    std::vector<float> d(static_cast<size_t>(frames) * 2);
    // A fixed seed makes the noise the same in each run. The multiplication below is meant to
    // wrap, which unsigned arithmetic allows.
    uint32_t noise = 12345;
    for (int i = 0; i < frames; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double t = static_cast<double>(i) / kRate;
        // The upper 24 bits give a value from -0.5 up to just below 0.5, which the factor 0.05
        // below reduces to at most 0.025 either way.
        const float hiss = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f;
        // A rising sweep: the pitch goes from 220 Hz to about 1580 Hz after 17 s, so a stretch put
        // in the wrong place does not match the one that belongs there.
        d[static_cast<size_t>(i) * 2] =
            static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * (220.0 + 40.0 * t) * t)) +
            0.05f * hiss;
        // The second channel jumps between amplitude 0.06 and 0.3 every 4800 frames, a tenth of a
        // second, which gives the encoder both quiet and loud stretches.
        d[static_cast<size_t>(i) * 2 + 1] = static_cast<float>(
            0.3 * std::sin(2.0 * std::numbers::pi * 330.0 * t) * ((i / 4800) % 2 ? 1.0 : 0.2));
    }
    WriteSound(dir / "Sounds/Long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, d, 2, kRate);
    ExpectSameAsStraightDecode(dir / "Sounds/Long.ogg");
}

TEST_F(AudioClipTest, ALevelsMusicDecodesToTheSamplesOfAStraightDecode) {
    // SetUp pointed the roots at the temporary folder, which has no level music.
    engine::Resources::SetRoots(savedRoots);
    const auto file = engine::Resources::ResolveAudio("Levels/Music/Level_01");
    ASSERT_TRUE(file.has_value());
    ExpectSameAsStraightDecode(*file);
}

TEST_F(AudioClipTest, AMissingClipIsNullAndLogged) {
    EXPECT_EQ(AudioClip::Load("Sounds/Nothing"), nullptr);
    // Exactly one line: a missing file must not be reported at several levels.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Sounds/Nothing"), std::string::npos);
}

// With an audio engine the decode runs on its workers: the clip is there at once and holds no
// samples; without one the load decodes at once and gives null. Both say so in the log, naming the
// file, and nothing is sized from what a damaged header claims.
class DamagedClipTest : public AudioClipTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedClipTest, IsLoggedAndPlaysNothing) {
    const std::string damage = GetParam();
    std::filesystem::path file = dir / "Sounds/Broken.wav";
    if (damage == "not a sound") {
        std::ofstream(file) << "not a sound at all";
    } else {
        // A music track cut in half: the decoder cannot tell its length.
        file = dir / "Sounds/Broken.ogg";
        // Writes five sound seconds first and then cuts the file, so its start is intact and the
        // damage shows only later on.
        WriteSound(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS, SineFrames(440, kRate, 5 * kRate, 2), 2, kRate);
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    }
    const std::string name = file.filename().string();
    {
        // While this engine without audio lives, the load decodes at once and can return null. The
        // block ends it, so the next load runs with the fixture's audio engine again.
        game::testing::TestEngine bare;
        EXPECT_EQ(AudioClip::Load("Sounds/Broken"), nullptr);
    }
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(name), std::string::npos) << Errors()[0];
    auto clip = AudioClip::Load("Sounds/Broken");
    ASSERT_NE(clip, nullptr);
    // Read before the errors are counted: the decode runs on a worker, and its error line can only
    // be expected once it has finished.
    EXPECT_EQ(clip->samples(), 0);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[1].find(name), std::string::npos);
    // An empty clip can still be given to a source and played; the output must be pure silence.
    MakeSource(clip)->Play();
    for (float v : Render(512))
        ASSERT_EQ(v, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedClipTest, ::testing::Values("not a sound", "cut in half"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // gtest allows only letters, digits and underscores in test names, so
                             // the parameter with its spaces cannot be used directly.
                             return std::string(info.param) == "not a sound" ? "NotASound" : "CutInHalf";
                         });

// The engine's workers finish every queued decode before it goes: a clip outliving it is whole.
TEST_F(AudioClipTest, AClipLoadedJustBeforeItsEngineGoesIsWhole) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    {
        // The clips are kept outside the block and read only after this engine is gone, with no
        // tick in between to finish their decodes.
        game::testing::TestEngine other{{.audio = true}};
        for (const char* name : {"Sounds/Tone", "Sounds/Beep", "Sounds/Cd"})
            clips.push_back(AudioClip::Load(name));
    }
    ASSERT_EQ(clips.size(), 3u);
    for (const auto& clip : clips)
        ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clips[0]->samples(), 24000);
    EXPECT_EQ(clips[1]->samples(), 24000);
    EXPECT_EQ(clips[2]->samples(), kRate);
}

TEST_F(AudioClipTest, BackgroundLoadIsDoneByTheNextFrameWithTheSameSamples) {
    auto request = AudioClip::LoadAsync("Sounds/Tone");
    ASSERT_NE(request, nullptr);
    // Not done and without a clip before the first tick, however fast a worker may be.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->clip(), nullptr);
    engine.Tick(1.0f / 60.0f);
    ASSERT_TRUE(request->isDone());
    auto loaded = request->clip();
    auto direct = AudioClip::Load("Sounds/Tone");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->samples(), direct->samples());
    EXPECT_EQ(loaded->name(), "Tone");
    // Exact equality, since both ways decode the same file. The factor 2 covers both interleaved
    // channels.
    EXPECT_TRUE(std::equal(loaded->data(), loaded->data() + loaded->samples() * 2, direct->data()));
}

// Headless, a load is done from the end of its frame even when it is first read many frames later;
// the frames in between do not wait for the decode.
TEST_F(AudioClipTest, BackgroundLoadReadFramesLaterIsWholeAndLeftUnreadIsHarmless) {
    auto read = AudioClip::LoadAsync("Sounds/Tone");
    auto unread = AudioClip::LoadAsync("Sounds/Beep");
    EXPECT_FALSE(read->isDone());
    // Neither request is looked at during these frames, so nothing in the test makes them wait.
    for (int i = 0; i < 5; ++i)
        engine.Tick(1.0f / 60.0f);
    ASSERT_TRUE(read->isDone());
    EXPECT_FLOAT_EQ(read->progress(), 1.0f);
    auto loaded = read->clip();
    auto direct = AudioClip::Load("Sounds/Tone");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->samples(), direct->samples());
    EXPECT_TRUE(std::equal(loaded->data(), loaded->data() + loaded->samples() * 2, direct->data()));
    // `unread` is still pending in the loader when the engine goes: it must neither block nor leak.
}

TEST_F(AudioClipTest, BackgroundLoadOfAMissingClipIsDoneWithoutAClip) {
    auto request = AudioClip::LoadAsync("Sounds/Nothing");
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->clip(), nullptr);
    // The failure is logged once, and the request ends as done so that a caller waiting for it
    // does not wait forever.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(AudioClipTest, ManyBackgroundLoadsAllFinish) {
    std::vector<std::shared_ptr<engine::AudioClipRequest>> requests;
    // Eight requests for two files, four each, so loads of the same file overlap. A single tick
    // has to finish them all.
    for (int i = 0; i < 8; ++i)
        requests.push_back(AudioClip::LoadAsync(i % 2 ? "Sounds/Beep" : "Sounds/Cd"));
    engine.Tick(1.0f / 60.0f);
    for (auto& r : requests) {
        ASSERT_TRUE(r->isDone());
        EXPECT_NE(r->clip(), nullptr);
    }
}

TEST_F(AudioClipTest, ALoadedClipPlaysSampleForSample) {
    auto clip = AudioClip::Load("Sounds/Beep");
    auto* source = MakeSource(clip);
    source->Play();
    const auto out = Render(1000);
    // 1000 stereo frames are 2000 samples. Equality from the first one means a source with its
    // default settings adds no gain, fade or delay.
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(out[i], clip->data()[i]) << i;
}

// The sounds the build renders from content/ scores.
class GeneratedSoundTest : public AudioTest,
                           public ::testing::WithParamInterface<std::pair<const char*, float>> {};

TEST_P(GeneratedSoundTest, IsShortWithAClearAttackAndNoClipping) {
    // The parameter is a resource path with the longest length allowed, in seconds.
    const auto [path, maxLength] = GetParam();
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr) << path << " was not rendered (build the content_audio target)";
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_LT(clip->length(), maxLength);
    float peak = 0.0f;
    int firstLoud = -1;
    // Runs over the samples of all channels. `firstLoud` becomes the first frame in which some
    // channel passes 0.1, and stays -1 when none does.
    for (int i = 0; i < clip->samples() * clip->channels(); ++i) {
        const float v = std::fabs(clip->data()[i]);
        peak = std::max(peak, v);
        if (firstLoud < 0 && v > 0.1f)
            firstLoud = i / clip->channels();
    }
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);
    // Needed beside the next check, which -1 would pass.
    EXPECT_GE(firstLoud, 0);
    // At 48000 Hz this is frame 240.
    EXPECT_LT(firstLoud, kRate * 5 / 1000); // loud within 5 ms: taps feel immediate
}

INSTANTIATE_TEST_SUITE_P(Content, GeneratedSoundTest,
                         ::testing::Values(std::pair{"FX/Scripted/DoorOpening", 0.6f},
                                           std::pair{"FX/Scripted/DoorClosing", 0.6f},
                                           std::pair{"TambourineMetronome", 0.12f},
                                           std::pair{"BaguetteMetronome", 0.12f}));

TEST_F(AudioTest, MetronomeClicksAreDry) {
    // Sharp and dry: nearly all the energy within the first 30 ms.
    for (const char* path : {"TambourineMetronome", "BaguetteMetronome"}) {
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        double head = 0.0, total = 0.0;
        for (int i = 0; i < clip->samples(); ++i) {
            // Energy is the square of the sample, taken from the first channel only.
            const double e =
                static_cast<double>(clip->data()[i * clip->channels()]) * clip->data()[i * clip->channels()];
            total += e;
            // The first 1440 frames at 48000 Hz.
            if (i < kRate * 30 / 1000)
                head += e;
        }
        // A silent clip fails as well: 0 / 0 is not a number, and no comparison with it holds.
        EXPECT_GT(head / total, 0.9) << path;
    }
}

} // namespace
