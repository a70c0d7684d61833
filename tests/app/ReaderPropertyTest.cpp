// Every reader of outside input takes a bounded number of seeded random inputs (random bytes,
// random JSON shapes with the reader's own keys and extreme numbers, and mutations of its seed
// corpus) and either accepts or refuses each one the documented way: any other exception fails the
// test, and under the sanitizers any crash or report does. The readers are those of the fuzz targets.

#include "app/GameBindings.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/fuzz/Readers.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using fuzz::Reader;

// One round makes one input of each of the three kinds, so 150 rounds come to 450 random inputs
// per reader, besides its seeds.
constexpr int INPUTS_PER_KIND = 150;

// The file name travels with the text because its prefix decides whether the reader is expected to
// accept the seed.
struct Seed {
    std::string name;
    std::string text;
};

// Takes every entry of the reader's own folder, in whatever order the file system lists them. A
// missing folder throws from directory_iterator; an empty one gives an empty list, which the test
// refuses.
std::vector<Seed> Corpus(Reader reader) {
    std::vector<Seed> seeds;
    for (const auto& entry :
         fs::directory_iterator(testing::SourceDir() / "tests/fuzz/corpus" / fuzz::ReaderName(reader))) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.push_back({entry.path().filename().string(),
                         std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    return seeds;
}

// Keys the readers know, so that random shapes reach the records' fields and not only the roots.
const char* const KEYS[] = {"events",
                            "type",
                            "frame",
                            "time",
                            "x",
                            "y",
                            "u",
                            "v",
                            "from",
                            "to",
                            "frames",
                            "duration",
                            "finger",
                            "key",
                            "clocks",
                            "Version",
                            "Latency",
                            "IsCalibrated",
                            "GameOptions",
                            "language",
                            "gameLoopStatusList",
                            "levelsStatusMap",
                            "totalPlayedTime",
                            "tower",
                            "position",
                            "floors",
                            "rhythmConfig",
                            "beatsPerMinute",
                            "texts",
                            "name",
                            "locations",
                            "armature",
                            "bone",
                            "progressKey",
                            "progressIv",
                            "performancesThresholds",
                            "gameLoops",
                            "levels"};

// All draws come from one generator, so each value depends on every draw before it: adding,
// removing or reordering a Pick changes all the inputs that follow for the same seed.
class Shapes {
public:
    explicit Shapes(uint32_t seed) : random(seed) {}

    nlohmann::json Value(int depth) {
        // Picks 5 to 7 make containers, 0 to 4 plain values. Past depth 6 only the plain ones
        // remain, which ends the recursion: containers nest at most seven deep, at depths 0 to 6.
        switch (Pick(depth > 6 ? 5 : 8)) {
        case 0:
            return nullptr;
        case 1:
            return Pick(2) == 0;
        case 2: {
            // Doubles at the edges of narrower types: 1e39 overflows a float while 3.4e38 just
            // fits, 2.5e9 is beyond a 32-bit int and 9.3e18 beyond a signed 64-bit one.
            const double extremes[] = {0.0,   -1.0,  0.5,    1e39,  -1e300, 3.4e38,
                                       1e-45, 2.5e9, -2.5e9, 1e308, 9.3e18, -0.0};
            return extremes[Pick(std::size(extremes))];
        }
        case 3: {
            // 2147483648 and -2147483649 lie one step outside a 32-bit int, and 9007199254740993
            // is 2^53 + 1, which a double cannot hold exactly.
            const long long whole[] = {0, 1, -1, 14, 42, 2147483648LL, -2147483649LL, 9007199254740993LL};
            return whole[Pick(std::size(whole))];
        }
        case 4:
            // One string in three is a known key; the others are 0 to 39 letters long, so the
            // empty string comes up too.
            return Pick(3) == 0 ? std::string(KEYS[Pick(std::size(KEYS))]) : std::string(Pick(40), 'a');
        case 5:
        case 6: {
            nlohmann::json array = nlohmann::json::array();
            for (size_t n = Pick(5); n > 0; --n)
                array.push_back(Value(depth + 1));
            return array;
        }
        default: {
            nlohmann::json object = nlohmann::json::object();
            // A key drawn twice overwrites its earlier value, so the object may end with fewer
            // than the n members drawn.
            for (size_t n = Pick(6); n > 0; --n)
                object[KEYS[Pick(std::size(KEYS))]] = Value(depth + 1);
            return object;
        }
        }
    }

    // From 0 to 299 bytes of any value, including NUL and sequences that are not valid UTF-8.
    std::string Bytes() {
        std::string bytes(Pick(300), '\0');
        for (char& c : bytes)
            c = static_cast<char>(Pick(256));
        return bytes;
    }

    // Flips, cuts, repeats or splices a few spots of a seed.
    std::string Mutate(std::string seed) {
        // Makes one to four edits, each on the result of the last. A cut at 0 empties the text,
        // and the loop must then stop, since there is no byte left to index.
        for (size_t n = 1 + Pick(4); n > 0 && !seed.empty(); --n) {
            size_t at = Pick(seed.size());
            switch (Pick(4)) {
            case 0:
                seed[at] = static_cast<char>(Pick(256));
                break;
            case 1:
                seed.resize(at);
                break;
            case 2:
                // The literal has seven characters, so Pick(7) leaves out its terminating NUL. One
                // of them is repeated 1 to 200 times: a run of brackets nests deeply, a run of
                // digits makes a huge number.
                seed.insert(at, std::string(1 + Pick(200), "[{\"0-e9"[Pick(7)]));
                break;
            default:
                // dump() throws on invalid UTF-8, but Value builds its strings only from KEYS and
                // the letter a, so it is not met here.
                seed.insert(at, Value(0).dump());
                break;
            }
        }
        return seed;
    }

    // Uniform over 0 to n - 1. Without the test for zero, n - 1 would wrap round to the largest
    // size_t.
    size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random); }

private:
    std::mt19937 random;
};

class ReaderPropertyTest : public ::testing::TestWithParam<Reader> {
protected:
    void SetUp() override {
        // mkdtemp needs the six closing X's and overwrites them in place, so root is taken from
        // the pattern only after the call succeeds.
        std::string pattern = (fs::temp_directory_path() / "hg-readers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        engine::Application::SetPersistentDataPath((root / "data").string());
        ::setenv("HALLOWGRIT_PROGRESS_KEY",
                 "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", 1);
        ::setenv("HALLOWGRIT_PROGRESS_IV", "000102030405060708090a0b0c0d0e0f", 1);
        previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
        host = std::make_unique<engine::Engine>();
        GameBindings::Install();
    }

    void TearDown() override {
        // The engine goes first, while the silent sink, the variables and the folder it ran with
        // are still in place.
        host.reset();
        engine::Log::SetSink(previousSink);
        ::unsetenv("HALLOWGRIT_PROGRESS_KEY");
        ::unsetenv("HALLOWGRIT_PROGRESS_IV");
        fs::remove_all(root);
    }

    fs::path root;
    engine::Log::Sink previousSink;
    std::unique_ptr<engine::Engine> host;
};

TEST_P(ReaderPropertyTest, AcceptsItsSeedsAndRefusesTheRestCleanly) {
    const Reader reader = GetParam();
    const std::vector<Seed> seeds = Corpus(reader);
    // Also guards the mutations below, which index seeds and would read past an empty list.
    ASSERT_FALSE(seeds.empty());
    // The seeds are good input, but for those named "bad-": a reader that refused everything would
    // pass the rest trivially.
    for (const Seed& seed : seeds)
        EXPECT_EQ(fuzz::Feed(reader, seed.text), seed.name.rfind("bad-", 0) != 0)
            << fuzz::ReaderName(reader) << " seed " << seed.name;

    // Adding the reader's number gives each reader its own stream, the same on every run.
    Shapes shapes(20261218u + static_cast<uint32_t>(reader));
    for (int i = 0; i < INPUTS_PER_KIND; ++i) {
        // The first byte picks the record in the readers that have several.
        const std::string pick(1, static_cast<char>('0' + shapes.Pick(8)));
        // A braced list is evaluated from left to right, which fixes the order of the draws. Only
        // the JSON gets the picking byte; a mutated seed starts with whatever its own file holds.
        const std::string inputs[] = {shapes.Bytes(), pick + shapes.Value(0).dump(),
                                      shapes.Mutate(seeds[shapes.Pick(seeds.size())].text)};
        // The verdict is ignored, as a random input may happen to be valid; only an escaping
        // exception fails the test.
        for (const std::string& input : inputs)
            EXPECT_NO_THROW(fuzz::Feed(reader, input)) << fuzz::ReaderName(reader) << " input " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderPropertyTest,
                         ::testing::Values(Reader::Save, Reader::Script, Reader::Content, Reader::Settings,
                                           Reader::CommandLine, Reader::Enemies, Reader::Tutorial,
                                           Reader::Leaderboard, Reader::SessionLog, Reader::Svg,
                                           Reader::Audio),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores
                             // here, so ReaderName, which also names the corpus folder, must keep
                             // to them.
                             return std::string(fuzz::ReaderName(info.param));
                         });

} // namespace
} // namespace game
