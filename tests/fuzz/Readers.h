/*
 * Feed switches on a Reader value and hands the bytes to one function per kind of input. Save,
 * content, enemies, tutorial and audio spend the first byte on choosing a record or file extension
 * and read the rest; the others take the input whole. Readers that work on files get the bytes
 * written to a scratch file first. Some functions go on to use what was read and throw
 * std::logic_error when a result breaks a rule. Several rely on process-wide state such as the
 * current engine, the data folder and the resource roots, so Host or a test's own engine must be
 * set up beforehand.
 */
#pragma once
// Every reader of outside input, fed raw bytes the way the game would read them: the fuzz targets
// and the seeded property test share these entry points. Feed returns true when the input was
// accepted and false when it was refused the documented way; any other exception escapes, and a
// crash or a sanitizer report is a finding.

#include "app/CommandLine.h"
#include "app/GameBindings.h"
#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "enemies/records/common/EnemiesConfiguration.h"
#include "enemies/records/common/EnemyPathResource.h"
#include "enemies/records/desolderer/DesoldererConfiguration.h"
#include "enemies/records/dummy/DummyConfiguration.h"
#include "enemies/records/horlobomb/HorlobombConfiguration.h"
#include "enemies/records/saboteur/SaboteurConfiguration.h"
#include "enemies/records/sniffer/SnifferConfiguration.h"
#include "enemies/records/thief/ThiefConfiguration.h"
#include "enemies/records/zapper/ZapperConfiguration.h"
#include "engine/anim/ArmatureDataParser.h"
#include "engine/assets/AddressablesCatalog.h"
#include "engine/assets/BoundedJson.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/path/PathManager.h"
#include "engine/path/SplineMove.h"
#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/render/TextureCache.h"
#include "frame/core/BuildSettings.h"
#include "frame/core/LoadException.h"
#include "frame/records/GameContentSummary.h"
#include "frame/records/GamePlayConfig.h"
#include "frame/records/JsonResourceLoader.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/NarrativeTutorialDescription.h"
#include "frame/saves/DecryptionException.h"
#include "frame/saves/GameAnalytics.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/GameStatus.h"
#include "frame/saves/IOFileHelper.h"
#include "frame/text/LocalizedTexts.h"
#include "frontend/tutorial/TutorialData.h"
#include "rhythm/scoring/ScoringSystem.h"
#include "services/DetailedRhythmicPerformance.h"
#include "services/research/LevelSummary.h"
#include "services/research/TapsSummary.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace game::fuzz {

// The fuzz target pastes HG_FUZZ_READER in as an enumerator, so renaming one also changes the
// build's settings. A new one needs a case in both ReaderName and Feed.
enum class Reader {
    Save,
    Script,
    Content,
    Settings,
    CommandLine,
    Enemies,
    Tutorial,
    Leaderboard,
    SessionLog,
    Svg,
    Audio
};

inline const char* ReaderName(Reader reader) {
    switch (reader) {
    case Reader::Save:
        return "save";
    case Reader::Script:
        return "script";
    case Reader::Content:
        return "content";
    case Reader::Settings:
        return "settings";
    case Reader::CommandLine:
        return "commandline";
    case Reader::Enemies:
        return "enemies";
    case Reader::Tutorial:
        return "tutorial";
    case Reader::Leaderboard:
        return "leaderboard";
    case Reader::SessionLog:
        return "sessionlog";
    case Reader::Svg:
        return "svg";
    case Reader::Audio:
        return "audio";
    }
    // Reached for a value outside the enumerators; the switch has no default, so a compiler can
    // warn about a missing case.
    return "?";
}

// One quiet engine for a whole fuzz run, with a throw-away data folder and a known progress key, so
// that the enciphered reads run too. Tests make their own engine instead.
inline engine::Engine& Host() {
    // Built on the first call and kept until the process exits; later calls return the same
    // engine. The data folder, environment and log sink are set before the engine is made.
    static std::unique_ptr<engine::Engine> host = [] {
        // The process id keeps fuzz jobs that run side by side out of each other's files.
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("hallowgrit-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        ::setenv("HALLOWGRIT_PROGRESS_KEY",
                 "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", 1);
        ::setenv("HALLOWGRIT_PROGRESS_IV", "000102030405060708090a0b0c0d0e0f", 1);
        engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
        auto e = std::make_unique<engine::Engine>();
        GameBindings::Install();
        return e;
    }();
    return *host;
}

// The first byte picks the record, so one target covers every reader of its kind.
inline bool FeedSave(std::string_view bytes) {
    // The cast matters where char is signed: a byte of 0xFF would otherwise be negative, and so
    // would its remainder. Empty input picks record 0.
    const unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    // The empty case is kept apart because substr(1) on an empty view throws std::out_of_range.
    const std::string text(bytes.empty() ? bytes : bytes.substr(1));
    // This bit is read apart from the remainder below, so each record is reached both ways. The
    // character '0' (48) gives plain settings; '4' (52) gives 52 % 3 = 1 with the bit set, an
    // enciphered game status.
    const bool decrypt = (pick & 4) != 0;
    try {
        IOFileHelper& io = IOFileHelper::Instance();
        switch (pick % 3) {
        case 0:
            io.Decrypt<GameSettings>(text, decrypt, "gameSettings");
            break;
        case 1:
            io.Decrypt<GameStatus>(text, decrypt, "gameStatus");
            break;
        default:
            io.Decrypt<GameAnalytics>(text, decrypt, "gameAnalytics");
            break;
        }
        return true;
    } catch (const DecryptionException&) {
    } catch (const engine::BoundedJson::Error&) {
    } catch (const nlohmann::json::exception&) {
    } catch (const JsonReader::FieldError&) {
    }
    // Reached through the four refusals listed above; another type of exception leaves the
    // function.
    return false;
}

// There is no picking byte here. std::invalid_argument derives from std::logic_error, not
// std::runtime_error, so it needs a catch of its own.
inline bool FeedScript(std::string_view bytes) {
    try {
        engine::ScriptedInputSource source;
        source.LoadFromString(bytes, "fuzz.json");
        return true;
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return false;
}

inline bool FeedContent(std::string_view bytes) {
    const unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const std::string text(bytes.empty() ? bytes : bytes.substr(1));
    try {
        // The digits '0' to '7' (48 to 55) leave remainders 0 to 7, so a seed file can name its
        // record with a readable first character.
        switch (pick % 8) {
        case 0:
            JsonResourceLoader::Parse<LevelDescription>("Levels/Default/Descriptions/F", text);
            break;
        case 1:
            JsonResourceLoader::Parse<GamePlayConfig>("Levels/Default/Gameplays/F", text);
            break;
        case 2:
            JsonResourceLoader::Parse<ScoringSystem>("Levels/ScoringSystem", text);
            break;
        case 3:
            JsonResourceLoader::Parse<GameContentSummary>("Levels/GameContentSummary", text);
            break;
        case 4: {
            LocalizedTexts texts;
            texts.FromText(text, "Languages/F");
            break;
        }
        case 5:
            engine::AddressablesCatalog::Parse(text, "AddressablesCatalog");
            break;
        case 6:
            engine::ArmatureDataParser::ParseSkeleton(text, 0.01f, "armatures/f_ske");
            break;
        default:
            engine::ArmatureDataParser::ParseTextureAtlas(text, 0.01f, "armatures/f_tex");
            break;
        }
        return true;
    } catch (const LoadException&) {
    } catch (const engine::BoundedJson::Error&) {
    } catch (const JsonReader::FieldError&) {
    } catch (const std::runtime_error&) {
        // The engine's content parsers refuse with std::runtime_error naming the file.
    }
    // The refusals are wider than in FeedSave, as std::runtime_error takes in what derives from
    // it. A bare nlohmann exception is not among them and would escape.
    return false;
}

// Every speed a path move follows, in a second of a patrol that starts again at each end, as the
// desolderer's does: a speed that cannot move would loop for ever inside one frame.
inline void Patrol(float speed) {
    // Works on the current engine, so one must exist. The path is two points one unit apart.
    engine::GameObject* pathObject = engine::GameObject::Create("FuzzPath");
    auto* path = pathObject->AddComponent<engine::PathManager>();
    path->SetWaypoints(
        {path->CreatePoint("A", {0.0f, 0.0f, 0.0f}), path->CreatePoint("B", {1.0f, 0.0f, 0.0f})});
    auto* mover = engine::GameObject::Create("FuzzMover")->AddComponent<engine::SplineMove>();
    mover->SetSpeed(speed);
    mover->SetPath(path);
    // Index 1 is the second of the two waypoints, the end. Setting the path again from inside the
    // listener restarts the move at once, which is how a single frame can come to hold many laps.
    mover->AddWaypointListener(1, [mover, path] { mover->SetPath(path); });
    // Sixty steps of a sixtieth make the one second.
    for (int frame = 0; frame < 60; ++frame)
        engine::Engine::Current().Tick(1.0f / 60.0f);
    // The mover goes before the path it follows; its listener holds plain pointers to both.
    engine::Destroy(&mover->gameObject());
    engine::Destroy(pathObject);
    // One more frame follows the destruction, so the next patrol begins on a frame of its own.
    engine::Engine::Current().Tick(1.0f / 60.0f);
}

// The enemy configurations, the common spawn points, a level's timeline and a path resource; the
// speeds a kind's file gives are then followed.
inline bool FeedEnemies(std::string_view bytes) {
    const unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const std::string text(bytes.empty() ? bytes : bytes.substr(1));
    // Filled while parsing and followed after the try block, so an exception thrown during a
    // patrol is not taken for a refusal of the file.
    std::vector<float> speeds;
    // Fits any configuration whose Mk1 to Mk3 may be absent and carry a plain Speed; absent blocks
    // are skipped.
    auto mk = [&](const auto& config) {
        for (const auto* block : {&config.Mk1, &config.Mk2, &config.Mk3})
            if (*block)
                speeds.push_back(static_cast<float>((*block)->Speed));
    };
    try {
        // The character '0' is 48, which leaves 0, and '9' is 57, which leaves 9. Remainders 9 to
        // 15 all fall to the path resource.
        switch (pick % 16) { // the digits 0 to 9 pick the records in this order
        case 0:
            mk(JsonResourceLoader::Parse<DesoldererConfiguration>("EnemiesConfig/Desolderer", text));
            break;
        case 1:
            mk(JsonResourceLoader::Parse<DummyConfiguration>("EnemiesConfig/Dummy", text));
            break;
        case 2:
            mk(JsonResourceLoader::Parse<HorlobombConfiguration>("EnemiesConfig/Horlobomb", text));
            break;
        // The sniffer's speed is a group of values of which Path is the one to follow, so mk does
        // not fit it.
        case 3: {
            const auto sniffer =
                JsonResourceLoader::Parse<SnifferConfiguration>("EnemiesConfig/Sniffer", text);
            for (const auto* block : {&sniffer.Mk1, &sniffer.Mk2, &sniffer.Mk3})
                if (*block)
                    speeds.push_back(static_cast<float>((*block)->Speed.Path));
            break;
        }
        // From here down the records are parsed and nothing more: no speeds are collected, so no
        // patrol runs.
        case 4:
            JsonResourceLoader::Parse<ThiefConfiguration>("EnemiesConfig/Thief", text);
            break;
        case 5:
            JsonResourceLoader::Parse<ZapperConfiguration>("EnemiesConfig/Zapper", text);
            break;
        case 6:
            JsonResourceLoader::Parse<SaboteurConfiguration>("EnemiesConfig/Easy/Saboteur", text);
            break;
        case 7:
            JsonResourceLoader::Parse<EnemiesCommonConfiguration>("Common/Enemies", text);
            break;
        case 8:
            JsonResourceLoader::Parse<EnemiesConfiguration>("Levels/Default/Gameplays/F (\"enemies\")", text);
            break;
        default:
            JsonResourceLoader::Parse<EnemyPathResource>("Paths/Dummy/F", text);
            break;
        }
    } catch (const LoadException&) {
        // LoadException is the one refusal accepted here; anything else the parsers throw escapes.
        return false;
    }
    // A block the file lacks keeps the speed 0, which never reaches a mover.
    for (float speed : speeds)
        if (speed != 0.0f)
            Patrol(speed);
    return true;
}

// A tutorial page's data asset and a narrative tutorial's description.
inline bool FeedTutorial(std::string_view bytes) {
    const unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const std::string text(bytes.empty() ? bytes : bytes.substr(1));
    try {
        // An even byte, such as '0', picks the page and an odd one, such as '1', the description.
        // Empty input goes to the page with empty text.
        if (pick % 2 == 0) {
            TutorialData page;
            page.FromJson(engine::BoundedJson::Parse(text, "DataAssets/TutorialData/F"));
        } else {
            JsonResourceLoader::Parse<NarrativeTutorialDescription>(
                "NarrativeTutorials/Default/Descriptions/F", text);
        }
        return true;
    } catch (const LoadException&) {
    } catch (const engine::BoundedJson::Error&) {
    } catch (const JsonReader::FieldError&) {
    }
    return false;
}

// A leaderboard file as the desktop games platform finds it: read, then a score posted over it. A
// post must always leave a board that reads back with the player's row.
inline bool FeedLeaderboard(std::string_view bytes) {
    // The service outlives the call and serves later inputs too, so the board's folder is cleared
    // each time instead.
    static engine::DesktopGamesPlatformService service;
    service.SetLocalPlayer("Fuzz");
    service.SetSignInAnswer(true);
    service.Authenticate({});
    const std::filesystem::path file = engine::DesktopGamesPlatformService::LeaderboardPath("Level_01");
    // Removes the board that the previous input's post left behind.
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the service reads them.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    using Status = engine::GamesPlatformService::Status;
    // Starts as a failure, so a callback that did not run counts as a refusal. The callbacks write
    // to locals by reference and must therefore run before this function returns.
    Status read = Status::IoError;
    service.LoadPlayerCenteredScores(
        "Level_01", 10,
        [&](Status status, const engine::GamesPlatformService::ScorePage&) { read = status; });
    bool posted = false;
    service.ReportScore("Level_01", 42, [&](bool success) { posted = success; });
    std::optional<int64_t> best;
    service.LoadPlayerCenteredScores("Level_01", 10,
                                     [&](Status, const engine::GamesPlatformService::ScorePage& page) {
                                         if (page.player)
                                             best = page.player->score;
                                     });
    // The input may already hold a better row for the player: 100 may stay 100, while 41 or no row
    // at all throws. If the post reports failure, nothing is checked.
    if (posted && (!best || *best < 42))
        throw std::logic_error("a posted score did not read back");
    // The answer is about the first read, not the post: a refused file gives false even when a
    // score was then posted over it.
    return read == Status::Success;
}

// The research log's JSON lines, made from any numbers: each must parse.
inline bool FeedSessionLog(std::string_view bytes) {
    // Reads the i-th float, or 0 when the input is too short for it. memcpy is used because the
    // bytes need not be aligned; any bit pattern gets through, NaN and infinity included.
    auto number = [&](size_t i) {
        float value = 0.0f;
        if (bytes.size() >= (i + 1) * sizeof(float))
            std::memcpy(&value, bytes.data() + i * sizeof(float), sizeof(float));
        return value;
    };
    // Left-over bytes are dropped: 10 bytes make 2 numbers.
    const size_t count = bytes.size() / sizeof(float);
    TapsSummary taps;
    taps.BeatDuration = number(0);
    taps.LevelDurationInMs = static_cast<int>(count);
    for (size_t i = 1; i < count; ++i) {
        // Starts a row at the first number and at each multiple of 8. With 18 numbers, indexes 1
        // to 17 make rows of 7, 8 and 2.
        if (taps.Taps.empty() || (static_cast<unsigned>(i) & 7u) == 0)
            taps.Taps.emplace_back();
        taps.Taps.back().push_back(number(i));
    }
    DetailedRhythmicPerformance performance;
    performance.PerformanceScore = static_cast<int>(count);
    performance.VectorLength = number(1);
    performance.VectorDirection = number(2);
    LevelSummary summary;
    summary.CompletionTime = number(3);
    summary.FloorsBuilt = static_cast<int>(count);
    // There is no catch here, so a line that does not parse escapes as an exception. NaN and
    // infinity have no JSON form, which makes them the telling inputs.
    for (const std::string& line : {taps.ToJson(), performance.ToJson(), summary.ToJson()})
        engine::BoundedJson::Parse(line, "the research log's line " + line);
    return true;
}

// An SVG sprite of the content: its size, and the image rasterised for a draw of 64 pixels.
inline bool FeedSvg(std::string_view bytes) {
    const std::filesystem::path root =
        std::filesystem::path(engine::Application::persistentDataPath()) / "svg";
    std::filesystem::create_directories(root / "Fuzz");
    std::ofstream(root / "Fuzz/Art.svg", std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
    // The roots are process-wide, so they are kept here and swapped for the scratch folder alone.
    const std::vector<std::filesystem::path> roots = engine::Resources::Roots();
    engine::Resources::SetRoots({root});
    std::optional<engine::Vec2> size;
    {
        // Without a renderer the rasterised image makes no texture, which is all that is left out.
        engine::TextureCache cache(nullptr);
        size = cache.NaturalSize("Fuzz/Art");
        if (size)
            cache.Get("Fuzz/Art", 64.0f, 64.0f);
    }
    // Put back before the size check, so that its throw leaves the roots as they were.
    engine::Resources::SetRoots(roots);
    // Written as a negated "greater than zero" so that a NaN size fails as well.
    if (size && !(size->x > 0.0f && size->y > 0.0f))
        throw std::logic_error("an SVG gave an empty size");
    return size.has_value();
}

// A sound file as a clip is decoded from it; the first byte picks the extension (the decoder looks
// at the bytes, not the name).
inline bool FeedAudio(std::string_view bytes) {
    static const char* const extensions[] = {".ogg", ".wav"};
    const unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    // An even byte gives .ogg and an odd one .wav. The two files are reused, each input
    // overwriting the last.
    const std::filesystem::path file = folder / (std::string("clip") + extensions[pick % 2]);
    std::filesystem::create_directories(folder);
    // Writes all but the picking byte; empty input makes an empty file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data() + (bytes.empty() ? 0 : 1),
               static_cast<long>(bytes.empty() ? 0 : bytes.size() - 1));
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::LoadFile(file, "Fuzz", 48000);
    // No clip is an ordinary refusal, and a clip of zero length is accepted.
    if (clip && clip->samples() < 0)
        throw std::logic_error("a clip with a negative length");
    return clip != nullptr;
}

inline bool FeedSettings(std::string_view bytes) {
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("hallowgrit-fuzz-settings-" + std::to_string(::getpid())))
            .string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
    // The path is shared by the whole class: it is set before the object is made and replaced
    // straight after, so later BuildSettings objects do not read the fuzzed file.
    BuildSettings::SetSettingsFilePath(file);
    BuildSettings settings;
    BuildSettings::SetSettingsFilePath("");
    return settings.FileProblem().empty();
}

// Arguments are separated by NUL bytes, as the kernel hands them over.
inline bool FeedCommandLine(std::string_view bytes) {
    std::vector<std::string> args;
    size_t start = 0;
    // Runs one step past the end so that the last argument is closed without a NUL after it. "a",
    // NUL, "b" gives two arguments, "a" and NUL gives "a" and an empty one, and empty input gives
    // a single empty argument.
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\0') {
            args.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    CommandLine::Result result = CommandLine::Parse(args);
    // Checked on accepted command lines alone; a separator in an identifier that was refused with
    // an error is fine.
    if (!result.options.appId.empty() && result.error.empty() &&
        result.options.appId.find('/') != std::string::npos)
        throw std::logic_error("an identifier with a separator was accepted");
    return result.error.empty();
}

// Catches nothing itself, so what escapes a reader's function reaches the fuzzer or the test.
inline bool Feed(Reader reader, std::string_view bytes) {
    switch (reader) {
    case Reader::Save:
        return FeedSave(bytes);
    case Reader::Script:
        return FeedScript(bytes);
    case Reader::Content:
        return FeedContent(bytes);
    case Reader::Settings:
        return FeedSettings(bytes);
    case Reader::CommandLine:
        return FeedCommandLine(bytes);
    case Reader::Enemies:
        return FeedEnemies(bytes);
    case Reader::Tutorial:
        return FeedTutorial(bytes);
    case Reader::Leaderboard:
        return FeedLeaderboard(bytes);
    case Reader::SessionLog:
        return FeedSessionLog(bytes);
    case Reader::Svg:
        return FeedSvg(bytes);
    case Reader::Audio:
        return FeedAudio(bytes);
    }
    return false;
}

} // namespace game::fuzz
