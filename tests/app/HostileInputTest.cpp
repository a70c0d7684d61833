// Hostile and broken input given to the whole game, as a user or a damaged install would give it:
// each row runs the game headless in-process through GameDriver::Main with a temporary data folder
// (and, for content rows, a copy of the content with one file broken), and checks the exit code, the
// message and what was left in the data folder.

#include "app/GameDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/DataHome.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "frame/saves/EncryptionHelper.h"
#include "tests/support/ContentShadow.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> LEVEL = {"--headless", "--frames", "40",      "--scene",
                                        "LevelScene", "--level",  "0:1:Easy"};
// Level 9 sends desolderers from its first seconds.
const std::vector<std::string> LEVEL_9 = {"--headless", "--frames", "400",     "--scene",
                                          "LevelScene", "--level",  "0:9:Easy"};
// What a level that cannot load its content exits with: the scene logs the error and stays empty.
constexpr int LOAD_FAILED = 0;

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a row changes before the run: files in the data folder, the content copy, the environment.
struct Folders {
    fs::path data;
    fs::path content; // a copy of the shipped content, used only by rows that break it
    fs::path scratch; // for scripts and the like
};

struct Row {
    const char* name;
    std::function<void(const Folders&)> prepare;
    std::function<std::vector<std::string>(const Folders&)> args;
    int exitCode;
    std::vector<std::string> mentions;         // every one must appear in the output
    std::function<void(const Folders&)> check; // what the data folder must hold afterwards
    bool brokenContent = false;
};

std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

std::vector<std::string> Level(const Folders& s, const std::vector<std::string>& more = {}) {
    return With(With(LEVEL, {"--data-dir", s.data.string()}), more);
}

// From the splash screen to the home screen.
std::vector<std::string> FromTheStart(const Folders& s, const std::vector<std::string>& more = {}) {
    return With({"--headless", "--frames", "400", "--data-dir", s.data.string()}, more);
}

std::function<std::vector<std::string>(const Folders&)> Script(const std::string& text) {
    return [text](const Folders& s) {
        WriteText(s.scratch / "script.json", text);
        return Level(s, {"--input-script", (s.scratch / "script.json").string()});
    };
}

void MakePipe(const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

// The shipped settings with one more setting, named by the environment.
std::function<void(const Folders&)> SettingsWith(const std::string& key, nlohmann::json value) {
    return [key, value](const Folders& s) {
        nlohmann::json settings =
            nlohmann::json::parse(ReadText(game::testing::SourceDir() / "config/settings.json"));
        settings[key] = value;
        WriteText(s.scratch / "settings.json", settings.dump());
        ::setenv("HALLOWGRIT_SETTINGS_FILE", (s.scratch / "settings.json").c_str(), 1);
    };
}

std::function<void(const Folders&)> SaveFile(const std::string& name, std::string text) {
    return [name, text](const Folders& s) { WriteText(s.data / name, text); };
}

std::function<void(const Folders&)> SetAsideAndFresh(const std::string& name) {
    return [name](const Folders& s) {
        EXPECT_TRUE(fs::exists(s.data / (name + ".unreadable"))) << name << " was not set aside";
        // The game started on defaults; a settings file is written back at once.
        if (name == "gameSettings.json") {
            ASSERT_TRUE(fs::exists(s.data / name));
            EXPECT_NE(ReadText(s.data / name).find("\"IsFirstLaunch\":true"), std::string::npos);
        }
    };
}

// Edits a content file of the copy as JSON.
std::function<void(const Folders&)> EditContent(const std::string& file,
                                                std::function<void(nlohmann::json&)> edit) {
    return [file, edit](const Folders& s) {
        nlohmann::json j = nlohmann::json::parse(ReadText(s.content / file));
        edit(j);
        WriteText(s.content / file, j.dump());
    };
}

std::function<void(const Folders&)> TruncateContent(const std::string& file) {
    return [file](const Folders& s) {
        std::string text = ReadText(s.content / file);
        WriteText(s.content / file, text.substr(0, text.size() / 2));
    };
}

std::function<void(const Folders&)> DeleteContent(const std::string& file) {
    return [file](const Folders& s) { fs::remove(s.content / file); };
}

const std::string SETTINGS_IN_FRENCH =
    R"({"Version":1,"Latency":0.0,"IsCalibrated":true,"IsFirstLaunch":false,)"
    R"("LastCalibrationVersion":1,"GameOptions":{"sfxVolume":1,)"
    R"("musicVolume":1,"menuMusic":true,"language":14}})";

// "[{},{},...]" of about `bytes` bytes: an array of many objects must cost no more than its size.
std::string ManyObjects(size_t bytes) {
    std::string text = "[{}";
    while (text.size() + 4 < bytes)
        text += ",{}";
    return text + "]";
}

// A progress file of the record `plain`, enciphered as the store edition writes it.
std::function<void(const Folders&)> ProgressRecord(const std::string& plain) {
    return [plain](const Folders& s) {
        std::string enciphered;
        {
            game::testing::TestEngine scratch;
            enciphered = EncryptionHelper::Instance().Encrypt(plain);
        }
        WriteText(s.data / "gameStatus.json", enciphered + "\n");
    };
}

// A progress file of one won stage of the first level: `stage` is the stage's record and `loop` the
// selected loop index, as raw JSON.
std::function<void(const Folders&)> Progress(const std::string& stage, const std::string& loop = "0") {
    return ProgressRecord(
        R"({"gameLoopStatusList":[{"levelsStatusMap":{"1":{"levelDifficultyStatus":{"Easy":)" + stage +
        R"(}}},"lastPlayedLevelNumber":1}],"gamePlayProgressSet":{},)" + R"("selectedGameLoopIndex":)" +
        loop + R"(,"totalPlayedTime":1.0})");
}

// The progress saved in the data folder, deciphered.
nlohmann::json SavedProgress(const fs::path& data) {
    const std::string saved = ReadText(data / "gameStatus.json");
    if (saved.empty())
        return {};
    game::testing::TestEngine scratch;
    return nlohmann::json::parse(EncryptionHelper::Instance().Decrypt(saved.substr(0, saved.size() - 1)));
}

const fs::path LEVEL_MUSIC = "Levels/Music/Level_01.ogg";

// The rendered content with the level's music replaced by what `plant` puts at its name.
std::function<void(const Folders&)> LevelMusic(std::function<void(const fs::path&)> plant) {
    return [plant](const Folders& s) {
        std::vector<fs::path> roots = engine::Resources::Roots();
        const fs::path shadow = s.scratch / "generated";
        game::testing::ShadowContentExcept(roots.back(), shadow, LEVEL_MUSIC);
        plant(shadow / LEVEL_MUSIC);
        roots.back() = shadow;
        engine::Resources::SetRoots(roots);
    };
}

fs::path RenderedLevelMusic() {
    return engine::Resources::Roots().back() / LEVEL_MUSIC;
}

// What a start without HOME and XDG_DATA_HOME finds in the user database: `home`, or none.
std::function<void(const Folders&)> WithoutHomeVariables(bool userHasHome) {
    return [userHasHome](const Folders& s) {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        ::setenv("TMPDIR", (s.scratch / "missing").c_str(), 1);
        const fs::path home = s.scratch / "home";
        engine::DataHome::SetUserDatabaseHome([userHasHome, home]() -> std::optional<fs::path> {
            if (userHasHome)
                return home;
            return std::nullopt;
        });
    };
}

// The home variables as a row gives them: a value, or unset for none; the user database gives
// `databaseHome` (none when empty).
std::function<void(const Folders&)> WithHome(std::function<std::optional<std::string>(const Folders&)> home,
                                             std::function<std::optional<std::string>(const Folders&)> xdg,
                                             std::string databaseHome = {}) {
    return [home, xdg, databaseHome](const Folders& s) {
        WriteText(s.scratch / "a file", "not a folder");
        for (const auto& [name, value] : {std::pair{"HOME", home(s)}, std::pair{"XDG_DATA_HOME", xdg(s)}}) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
        engine::DataHome::SetUserDatabaseHome([databaseHome]() -> std::optional<fs::path> {
            if (databaseHome.empty())
                return std::nullopt;
            return fs::path(databaseHome);
        });
    };
}

std::function<std::optional<std::string>(const Folders&)> In(const std::string& name) {
    return [name](const Folders& s) { return (s.scratch / name).string(); };
}

std::function<std::optional<std::string>(const Folders&)> Value(std::optional<std::string> value) {
    return [value](const Folders&) { return value; };
}

// The first start's settings file is in the default folder under `base`, and nothing was made at
// the relative `stray` (which is removed if it was).
std::function<void(const Folders&)> SavedUnder(std::function<fs::path(const Folders&)> base, fs::path stray) {
    return [base, stray](const Folders& s) {
        EXPECT_TRUE(fs::is_regular_file(base(s) / "com.hallowgrit.game/gameSettings.json"));
        EXPECT_FALSE(fs::exists(stray)) << "saves went under the working folder";
        fs::remove_all(stray);
    };
}

// A folder at a save file's name goes aside like an unreadable file, and the save is written.
Row FolderAtSave(const char* row, const std::string& name) {
    return {row,
            [name](const Folders& s) { fs::create_directories(s.data / name / "inside"); },
            [](const Folders& s) { return Level(s); },
            0,
            {name + " is a folder; moved aside"},
            [name](const Folders& s) {
                EXPECT_TRUE(fs::is_regular_file(s.data / name));
                EXPECT_TRUE(fs::is_directory(s.data / (name + ".unreadable") / "inside"));
            }};
}

// Level music that cannot be read plays as silence of the level's length, logged (the whole level
// is played to its win in the level tests). The debug switch skips the warm-up to the music.
Row DamagedLevelMusic(const char* row, std::function<void(const fs::path&)> plant) {
    return {row,
            LevelMusic(std::move(plant)),
            [](const Folders& s) {
                return Level(s, {"--frames", "400", "--debug"});
            },
            0,
            {"Level_01", "80 s of silence play in its place"},
            nullptr};
}

// The count only grows from 0: below it, it counts as 0 with a warning naming it, and the calibration,
// language and volumes beside it stay.
Row RatingCounterBelowZero(const char* row, const std::string& count) {
    return {row,
            SaveFile("gameSettings.json",
                     R"({"Version":1,"Latency":0.1,"IsCalibrated":true,"IsFirstLaunch":false,"GameOptions":)"
                     R"({"sfxVolume":0.3,"musicVolume":0.6,"menuMusic":true,"language":14},"RateUsInfo":)"
                     R"({"hasBeenAskedForRatingUs":true,"keepAsking":true,)"
                     R"("numberOfLevelsCompletedSinceLastPopup":)" +
                         count + "}}"),
            [](const Folders& s) { return Level(s); },
            0,
            {"\"RateUsInfo.numberOfLevelsCompletedSinceLastPopup\" " + count + " is below 0; counted as 0"},
            [](const Folders& s) {
                EXPECT_FALSE(fs::exists(s.data / "gameSettings.json.unreadable"))
                    << "the settings went aside";
                const nlohmann::json kept = nlohmann::json::parse(ReadText(s.data / "gameSettings.json"));
                EXPECT_NEAR(kept.at("Latency").get<double>(), 0.1, 1e-6) << kept.dump();
                EXPECT_EQ(kept.at("IsCalibrated"), true) << kept.dump();
                EXPECT_EQ(kept.at("IsFirstLaunch"), false) << kept.dump();
                EXPECT_EQ(kept.at("GameOptions").at("language"), 14) << kept.dump();
                EXPECT_NEAR(kept.at("GameOptions").at("musicVolume").get<double>(), 0.6, 1e-6) << kept.dump();
            }};
}

// Something other than a regular file at the lock's name refuses the start, naming the lock and what
// stands there; nothing is written, in the data folder or where a link points.
Row AtTheLock(const char* row, std::function<void(const Folders&, const fs::path&)> plant, std::string kind) {
    return {row,
            [plant](const Folders& s) { plant(s, s.data / engine::DataFolderLock::FILE_NAME); },
            [](const Folders& s) { return Level(s); },
            2,
            {"the data folder ", "instance.lock is " + kind + ", not a regular file"},
            [](const Folders& s) {
                EXPECT_FALSE(fs::exists(s.data / "gameSettings.json")) << "the refused game saved";
                EXPECT_FALSE(fs::exists(s.scratch / "outside.lock")) << "the lock followed a link";
                if (fs::exists(s.scratch / "outside.txt")) {
                    EXPECT_EQ(ReadText(s.scratch / "outside.txt"), "precious");
                }
            }};
}

void BindSocket(const fs::path& file) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.string().size(), sizeof(address.sun_path)) << file;
    std::strcpy(address.sun_path, file.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << file;
    ::close(fd);
}

// A data folder of `length` characters below `base`, in names a folder may hold.
fs::path FolderOfLength(const fs::path& base, size_t length) {
    std::string path = base.string();
    while (path.size() + 1 < length)
        path += "/" + std::string(std::min<size_t>(200, length - path.size() - 1), 'd');
    return path;
}

// The longest data folder path that leaves room for every name the game writes there.
constexpr size_t BOARD_ROOM = 4095 - 1 - (27 + 64 + 5 + 4 + 1 + 10 + 1 + 10 + 1 + 10);

std::vector<Row> Rows() {
    const std::string deep(3 * 1024 * 1024, '[');
    return {
        // Save files: refused, set aside, and the game goes on with defaults.
        {"huge gameSettings",
         SaveFile("gameSettings.json", deep),
         [](const Folders& s) { return Level(s); },
         0,
         {"gameSettings.json", "larger than 1048576 bytes", "moved aside"},
         SetAsideAndFresh("gameSettings.json")},
        {"huge gameStatus",
         SaveFile("gameStatus.json", deep),
         [](const Folders& s) { return Level(s); },
         0,
         {"gameStatus.json", "larger than", "moved aside"},
         SetAsideAndFresh("gameStatus.json")},
        {"deep gameAnalytics",
         SaveFile("gameAnalytics.json", std::string(5000, '[')),
         [](const Folders& s) { return Level(s); },
         0,
         {"gameAnalytics", "nests deeper than 64 levels", "moved aside"},
         SetAsideAndFresh("gameAnalytics.json")},
        {"settings Latency beyond a float",
         SaveFile("gameSettings.json", R"({"Version":1,"Latency":1e300,"IsCalibrated":true})"),
         [](const Folders& s) { return Level(s); },
         0,
         {"\"Latency\"", "1e+300", "out of the range of a float"},
         [](const Folders& s) {
             SetAsideAndFresh("gameSettings.json")(s);
             EXPECT_NE(ReadText(s.data / "gameSettings.json").find("\"Latency\":0"), std::string::npos);
         }},
        {"gameSettings of a megabyte of objects",
         SaveFile("gameSettings.json", ManyObjects(1024 * 1024)),
         [](const Folders& s) { return Level(s); },
         0,
         {"gameSettings.json", "moved aside"},
         SetAsideAndFresh("gameSettings.json")},
        {"links at the save files' temporary names",
         [](const Folders& s) {
             WriteText(s.scratch / "outside.txt", "precious");
             for (const char* name : {"gameSettings.json", "gameStatus.json", "gameAnalytics.json"})
                 fs::create_symlink(s.scratch / "outside.txt", s.data / (std::string(name) + ".tmp"));
         },
         [](const Folders& s) { return Level(s); },
         0,
         {},
         [](const Folders& s) {
             EXPECT_EQ(ReadText(s.scratch / "outside.txt"), "precious");
             EXPECT_NE(ReadText(s.data / "gameSettings.json").find("\"IsFirstLaunch\""), std::string::npos);
             EXPECT_TRUE(fs::exists(s.data / "gameStatus.json"));
         }},
        // Scripts: refused before the first frame, naming the file, the event and the value.
        {"script of 300,000 objects",
         nullptr,
         Script(R"({"events":)" + ManyObjects(900 * 1000) + "}"),
         2,
         {"script.json", "event 0"},
         nullptr},
        {"tap beyond the float range",
         nullptr,
         Script(R"({"events":[{"frame":5,"type":"tap","x":1e39,"y":100}]})"),
         2,
         {"script.json", "event 0", "\"x\" is 1e+39"},
         nullptr},
        {"fraction beyond the screen",
         nullptr,
         Script(R"({"events":[{"frame":5,"type":"tap","u":1e36,"v":0.5}]})"),
         2,
         {"script.json", "event 0", "\"u\" is 1e+36", "0.0 to 1.0"},
         nullptr},
        {"time that overflows a double",
         nullptr,
         Script(R"({"events":[{"time":1e999,"type":"quit"}]})"),
         2,
         {"script.json", "number overflow", "1e999"},
         nullptr},
        {"deeply nested script",
         nullptr,
         Script("{\"events\":" + std::string(100000, '[')),
         2,
         {"script.json", "nests deeper than 64 levels"},
         nullptr},
        {"endless script",
         nullptr,
         [](const Folders& s) {
             return Level(s, {"--input-script", "/dev/zero"});
         },
         2,
         {"/dev/zero", "is not a regular file"},
         nullptr},
        // The settings file named by the environment.
        {"endless settings file",
         [](const Folders&) { ::setenv("HALLOWGRIT_SETTINGS_FILE", "/dev/zero", 1); },
         [](const Folders& s) { return Level(s); },
         2,
         {"/dev/zero", "is not a regular file"},
         nullptr},
        {"settings file that is a pipe",
         [](const Folders& s) {
             MakePipe(s.scratch / "settings.json");
             ::setenv("HALLOWGRIT_SETTINGS_FILE", (s.scratch / "settings.json").c_str(), 1);
         },
         [](const Folders& s) { return Level(s); },
         2,
         {"settings.json", "is not a regular file"},
         nullptr},
        {"research settings file that is a pipe",
         [](const Folders& s) {
             MakePipe(s.scratch / "settings.json");
             ::setenv("HALLOWGRIT_SETTINGS_FILE", (s.scratch / "settings.json").c_str(), 1);
         },
         [](const Folders& s) {
             return Level(s, {"--app-id", "com.hallowgrit.veltrane"});
         },
         2,
         {"settings.json", "is not a regular file"},
         nullptr},
        // Never opened, so never waited on: no settings file is there, and the first one is saved.
        {"gameSettings that is a pipe",
         [](const Folders& s) { MakePipe(s.data / "gameSettings.json"); },
         [](const Folders& s) { return Level(s); },
         0,
         {},
         [](const Folders& s) {
             EXPECT_TRUE(fs::is_regular_file(s.data / "gameSettings.json"));
             EXPECT_NE(ReadText(s.data / "gameSettings.json").find("\"IsFirstLaunch\":true"),
                       std::string::npos);
         }},
        {"settings value that is a boolean",
         SettingsWith("gamesPlatform", true),
         [](const Folders& s) { return Level(s); },
         2,
         {"settings.json", "\"gamesPlatform\"", "a boolean, not a text"},
         nullptr},
        {"settings value that is a number",
         SettingsWith("mailPort", 587),
         [](const Folders& s) { return Level(s); },
         2,
         {"settings.json", "\"mailPort\"", "a number, not a text"},
         nullptr},
        // The command line: the identifier names a folder, so it must be one plain name.
        {"root as identifier",
         nullptr,
         [](const Folders& s) {
             return Level(s, {"--app-id", "/"});
         },
         2,
         {"--app-id", "'/'"},
         nullptr},
        {"climbing identifier",
         nullptr,
         [](const Folders& s) {
             return Level(s, {"--app-id", "../.."});
         },
         2,
         {"--app-id", "'../..'"},
         nullptr},
        {"dots only",
         nullptr,
         [](const Folders& s) {
             return Level(s, {"--app-id", ".."});
         },
         2,
         {"--app-id"},
         nullptr},
        {"empty data folder",
         nullptr,
         [](const Folders&) {
             return With(LEVEL, {"--data-dir", ""});
         },
         2,
         {"--data-dir"},
         nullptr},
        // Content: shown whatever the debug switch, naming the file, the key and the value. The
        // --level check reads the description first and refuses the level it cannot load.
        {"tower below the float range",
         EditContent("Levels/Default/Descriptions/Level_01.json",
                     [](nlohmann::json& j) { j["tower"]["position"]["y"] = -1e300; }),
         [](const Folders& s) { return Level(s); },
         2,
         {"Levels/Default/Descriptions/Level_01", "tower.position.y", "-1e+300"},
         nullptr,
         true},
        {"data asset of the wrong kind",
         EditContent("DataAssets/FX/Scripted/DoorOpening.json",
                     [](nlohmann::json& j) { j["Loop"] = nlohmann::json::array(); }),
         [](const Folders& s) { return Level(s); },
         1,
         {"DataAssets/FX/Scripted/DoorOpening.json", "\"Loop\""},
         nullptr,
         true},
        {"truncated scoring table",
         TruncateContent("Levels/ScoringSystem.json"),
         [](const Folders& s) { return Level(s); },
         0,
         {"Levels/ScoringSystem", "does not parse"},
         nullptr,
         true},
        {"deleted scoring table",
         DeleteContent("Levels/ScoringSystem.json"),
         [](const Folders& s) { return Level(s); },
         0,
         {"ScoringSystem", "not found"},
         nullptr,
         true},
        {"truncated common levels file",
         TruncateContent("Common/Levels.json"),
         [](const Folders& s) { return Level(s); },
         0,
         {"Common/Levels", "does not parse"},
         nullptr,
         true},
        {"truncated French texts",
         [](const Folders& s) {
             TruncateContent("Languages/French.json")(s);
             WriteText(s.data / "gameSettings.json", SETTINGS_IN_FRENCH);
         },
         [](const Folders& s) { return Level(s); },
         0,
         {"Languages/French", "does not parse"},
         nullptr,
         true},
        {"desolderer at a negative speed",
         EditContent("EnemiesConfig/Desolderer.json", [](nlohmann::json& j) { j["mk1"]["speed"] = -1; }),
         [](const Folders& s) {
             return With(LEVEL_9, {"--data-dir", s.data.string()});
         },
         LOAD_FAILED,
         {"EnemiesConfig/Desolderer", "mk1.speed", "-1"},
         nullptr,
         true},
        {"broken Easy gameplay",
         TruncateContent("Levels/Default/Easy/Gameplays/Level_02.json"),
         [](const Folders& s) {
             return With({"--headless", "--frames", "40", "--scene", "LevelScene", "--level", "0:2:Easy"},
                         {"--data-dir", s.data.string(), "--debug"});
         },
         2,
         {"Levels/Default/Easy/Gameplays/Level_02", "does not parse"},
         nullptr,
         true},
        {"horlobomb path entry without its path",
         EditContent("EnemiesConfig/Horlobomb.json", [](nlohmann::json& j) { j["paths"][0].erase("path"); }),
         [](const Folders& s) {
             return With({"--headless", "--frames", "40", "--scene", "LevelScene", "--level", "0:14:Easy"},
                         {"--data-dir", s.data.string()});
         },
         LOAD_FAILED,
         {"EnemiesConfig/Horlobomb", "paths[0].path"},
         nullptr,
         true},
        {"achievements that are a list",
         [](const Folders& s) { WriteText(s.content / "DataAssets/AchievementsData.json", "[]"); },
         [](const Folders& s) { return Level(s); },
         1,
         {"DataAssets/AchievementsData.json", "expected an object, not array"},
         nullptr,
         true},
        {"achievements that are a text",
         [](const Folders& s) { WriteText(s.content / "DataAssets/AchievementsData.json", "\"on\""); },
         [](const Folders& s) { return Level(s); },
         1,
         {"DataAssets/AchievementsData.json", "expected an object, not a text"},
         nullptr,
         true},
        // The research log names its folder after the version.
        {"folder in place of the version notice",
         [](const Folders& s) {
             fs::remove(s.content / "DataAssets/VersionUpdateData.json");
             fs::create_directories(s.content / "DataAssets/VersionUpdateData.json");
         },
         [](const Folders& s) {
             return FromTheStart(s, {"--app-id", "com.hallowgrit.veltrane"});
         },
         0,
         {"DataAssets/VersionUpdateData.json is not a regular file"},
         nullptr,
         true},
        {"dangling link in place of the achievements",
         [](const Folders& s) {
             fs::remove(s.content / "DataAssets/AchievementsData.json");
             fs::create_symlink(s.scratch / "nothing.json", s.content / "DataAssets/AchievementsData.json");
         },
         [](const Folders& s) { return Level(s); },
         0,
         {"DataAssets/AchievementsData.json is not a regular file"},
         nullptr,
         true},
        {"research files folder that is a file",
         SaveFile("files", "not a folder"),
         [](const Folders& s) {
             return FromTheStart(s, {"--app-id", "com.hallowgrit.veltrane"});
         },
         0,
         {"cannot create the external files folder", "/files: Not a directory"},
         nullptr},
        // An order the level's start refuses is refused by --level at once, as a broken description is.
        {"timeline of 100,000 orders",
         EditContent("Levels/Default/Easy/Gameplays/Level_09.json",
                     [](nlohmann::json& j) {
                         nlohmann::json& timeline = j["enemies"]["timeline"];
                         const nlohmann::json first = timeline[0];
                         timeline = nlohmann::json::array();
                         for (int i = 0; i < 100000; ++i)
                             timeline.push_back(first);
                     }),
         [](const Folders& s) {
             return With(LEVEL_9, {"--data-dir", s.data.string()});
         },
         2,
         {"--level 0:9:Easy", "Levels/Default/Easy/Gameplays/Level_09", "\"timeline\"", "100000 orders"},
         nullptr,
         true},
        {"a crowd of thieves at one second",
         EditContent("Levels/Default/Easy/Gameplays/Level_09.json",
                     [](nlohmann::json& j) {
                         nlohmann::json& timeline = j["enemies"]["timeline"];
                         for (int i = 0; i < 13; ++i)
                             timeline.push_back(timeline[0]);
                     }),
         [](const Folders& s) {
             return With(LEVEL_9, {"--data-dir", s.data.string()});
         },
         2,
         {"--level 0:9:Easy", "Levels/Default/Easy/Gameplays/Level_09", "\"timeline\"",
          "orders due from second"},
         nullptr,
         true},
        {"timeline order from an unknown spawn point",
         EditContent("Levels/Default/Easy/Gameplays/Level_09.json",
                     [](nlohmann::json& j) { j["enemies"]["timeline"][0]["spawnPoint"] = "spawn99"; }),
         [](const Folders& s) {
             return With(LEVEL_9, {"--data-dir", s.data.string()});
         },
         2,
         {"--level 0:9:Easy", "Levels/Default/Easy/Gameplays/Level_09", "enemies.timeline[0].spawnPoint",
          "spawn99", "\"Common/Enemies\" does not have"},
         nullptr,
         true},
        {"timeline zapper at a spawn point without a side",
         EditContent("Levels/Default/Easy/Gameplays/Level_09.json",
                     [](nlohmann::json& j) {
                         nlohmann::json& order = j["enemies"]["timeline"][0];
                         order["type"] = "Zapper";
                         order["version"] = "Mk1";
                         order["spawnPoint"] = "spawn10";
                     }),
         [](const Folders& s) {
             return With(LEVEL_9, {"--data-dir", s.data.string()});
         },
         2,
         {"--level 0:9:Easy", "enemies.timeline[0].spawnPoint", "spawn10", "a zapper has no side"},
         nullptr,
         true},
        {"calibration music cut in half",
         [](const Folders& s) {
             const fs::path music = s.content / "Calibration-master.ogg";
             fs::copy_file(engine::Resources::Roots().back() / "Calibration-master.ogg", music);
             fs::resize_file(music, fs::file_size(music) / 2);
         },
         // A worker decodes the music in the background, and tells its damage whenever the machine
         // lets it; the taps move the intern's welcome on until the music starts, and the start
         // waits for the decode's answer, so the damage is told within the run however loaded the
         // machine is.
         [](const Folders& s) {
             std::string events;
             for (int frame = 100; frame <= 300; frame += 20)
                 events += (events.empty() ? "" : ",") + std::string("{\"frame\": ") + std::to_string(frame) +
                           R"(, "type": "tap", "u": 0.5, "v": 0.1})";
             WriteText(s.scratch / "welcome.json", "{\"events\": [" + events + "]}");
             return std::vector<std::string>{"--headless",
                                             "--frames",
                                             "600",
                                             "--scene",
                                             "CalibrationScene",
                                             "--input-script",
                                             (s.scratch / "welcome.json").string(),
                                             "--data-dir",
                                             s.data.string()};
         },
         0,
         {"Calibration-master.ogg", "damaged"},
         nullptr,
         true},
        // Every file the game writes goes through its one safe writer: regular files only, never a
        // link followed, never waited on.
        {"screenshot into a pipe",
         [](const Folders& s) { MakePipe(s.scratch / "shot.png"); },
         [](const Folders& s) {
             return Level(s, {"--screenshot", "5:" + (s.scratch / "shot.png").string()});
         },
         1,
         {"shot.png", "is not a regular file"},
         [](const Folders& s) { EXPECT_TRUE(fs::is_fifo(s.scratch / "shot.png")); }},
        // A device of the test's own, never the system's: a writer that replaced it would replace
        // /dev/full itself when the tests run as root. Without the right to make one, a pipe.
        {"screenshot onto a device",
         [](const Folders& s) {
             if (::mknod((s.scratch / "full").c_str(), S_IFCHR | 0600, ::makedev(1, 7)) != 0)
                 MakePipe(s.scratch / "full");
         },
         [](const Folders& s) {
             return Level(s, {"--screenshot", "5:" + (s.scratch / "full").string()});
         },
         1,
         {"full", "is not a regular file"},
         [](const Folders& s) {
             EXPECT_TRUE(fs::is_character_file(s.scratch / "full") || fs::is_fifo(s.scratch / "full"));
         }},
        {"analytics events file that is a pipe",
         [](const Folders& s) { MakePipe(s.data / engine::DesktopAnalyticsService::EVENTS_FILE); },
         // The calibration's start is the first event.
         [](const Folders& s) {
             return FromTheStart(s, {"--frames", "600"});
         },
         0,
         {engine::DesktopAnalyticsService::EVENTS_FILE, "is not a regular file"},
         [](const Folders& s) {
             EXPECT_TRUE(fs::is_fifo(s.data / engine::DesktopAnalyticsService::EVENTS_FILE));
         }},
        {"analytics events file that is a link out of the data folder",
         [](const Folders& s) {
             WriteText(s.scratch / "outside.txt", "precious");
             fs::create_symlink(s.scratch / "outside.txt",
                                s.data / engine::DesktopAnalyticsService::EVENTS_FILE);
         },
         // The calibration's start is the first event.
         [](const Folders& s) {
             return FromTheStart(s, {"--frames", "600"});
         },
         0,
         {engine::DesktopAnalyticsService::EVENTS_FILE, "is not a regular file"},
         [](const Folders& s) { EXPECT_EQ(ReadText(s.scratch / "outside.txt"), "precious"); }},
        // A run stops after the frames it was given: a shot of the last one is taken, one of the
        // frame after it is not.
        {"frames limit",
         nullptr,
         [](const Folders& s) {
             return Level(s, {"--screenshot", "40:" + (s.scratch / "last.png").string(), "--screenshot",
                              "41:" + (s.scratch / "after.png").string()});
         },
         1,
         {"stopped after frame 40 before the screenshots 41:"},
         [](const Folders& s) {
             EXPECT_TRUE(fs::is_regular_file(s.scratch / "last.png"));
             EXPECT_FALSE(fs::exists(s.scratch / "after.png"));
         }},
        FolderAtSave("folder at gameSettings", "gameSettings.json"),
        FolderAtSave("folder at gameStatus", "gameStatus.json"),
        // The temporary files of saves that were killed halfway: a start removes those of processes
        // that are gone, and leaves a running one's and what is not the game's.
        {"leftovers of interrupted saves",
         [](const Folders& s) {
             for (const char* name : {"gameSettings.json.tmp.999999-0-1", "gameStatus.json.tmp.999999-3-7",
                                      "gameAnalytics.json.tmp.999998-1-2", "gameStatus.json.tmp.1-0-1",
                                      "gameStatus.json.tmp", "notes.txt.tmp.999999-0-1"})
                 WriteText(s.data / name, "half a save");
         },
         [](const Folders& s) { return Level(s); },
         0,
         {},
         [](const Folders& s) {
             for (const char* gone : {"gameSettings.json.tmp.999999-0-1", "gameStatus.json.tmp.999999-3-7",
                                      "gameAnalytics.json.tmp.999998-1-2"})
                 EXPECT_FALSE(fs::exists(s.data / gone)) << gone;
             for (const char* kept :
                  {"gameStatus.json.tmp.1-0-1", "gameStatus.json.tmp", "notes.txt.tmp.999999-0-1"})
                 EXPECT_TRUE(fs::exists(s.data / kept)) << kept;
         }},
        // The same for the boards and saved games of the games platform, whose names come at run time.
        {"leftovers of interrupted board writes",
         [](const Folders& s) {
             const fs::path boards = s.data / "gamesPlatform" / "leaderboards";
             for (const char* name : {"Level_01.json.tmp.999999-0-1", "Level_01.json.tmp.1-0-1",
                                      "Level_01.json", "a.tmp.5-x.json"})
                 WriteText(boards / name, R"({"scores": []})");
             WriteText(s.data / "gamesPlatform" / "savedGames" / "progress.json.tmp.999998-2-3", "half");
         },
         [](const Folders& s) { return Level(s); },
         0,
         {},
         [](const Folders& s) {
             const fs::path boards = s.data / "gamesPlatform" / "leaderboards";
             EXPECT_FALSE(fs::exists(boards / "Level_01.json.tmp.999999-0-1"));
             EXPECT_FALSE(
                 fs::exists(s.data / "gamesPlatform" / "savedGames" / "progress.json.tmp.999998-2-3"));
             // A running writer's temporary and the boards themselves stay.
             for (const char* kept : {"Level_01.json.tmp.1-0-1", "Level_01.json", "a.tmp.5-x.json"})
                 EXPECT_TRUE(fs::exists(boards / kept)) << kept;
         }},
        // Without HOME and XDG_DATA_HOME the saves go under the user's home from the user database,
        // never to a shared temporary folder; without that either, the start is refused.
        {"no home variables",
         WithoutHomeVariables(true),
         [](const Folders&) { return LEVEL; },
         0,
         {},
         [](const Folders& s) {
             EXPECT_TRUE(
                 fs::is_regular_file(s.scratch / "home/.local/share/com.hallowgrit.game/gameSettings.json"));
         }},
        {"no home at all",
         WithoutHomeVariables(false),
         [](const Folders&) { return LEVEL; },
         2,
         {"XDG_DATA_HOME", "HOME", "--data-dir"},
         nullptr},
        {"no home at all but a data folder",
         WithoutHomeVariables(false),
         [](const Folders& s) { return Level(s); },
         0,
         {},
         [](const Folders& s) { EXPECT_TRUE(fs::is_regular_file(s.data / "gameSettings.json")); }},
        // A settings or progress file whose values do not fit is set aside naming the key and value.
        {"settings Latency below zero",
         SaveFile("gameSettings.json", R"({"Version":1,"Latency":-1,"IsCalibrated":true})"),
         [](const Folders& s) { return Level(s); },
         0,
         {"\"Latency\"", "-1", "out of the range 0 to 1 seconds", "moved aside"},
         [](const Folders& s) {
             SetAsideAndFresh("gameSettings.json")(s);
             EXPECT_NE(ReadText(s.data / "gameSettings.json").find("\"Latency\":0"), std::string::npos);
         }},
        RatingCounterBelowZero("rating counter of -1", "-1"),
        RatingCounterBelowZero("rating counter below zero", "-2147483648"),
        {"settings Latency beyond a second",
         SaveFile("gameSettings.json", R"({"Version":1,"Latency":1.5,"IsCalibrated":true})"),
         [](const Folders& s) { return Level(s); },
         0,
         {"\"Latency\"", "1.5", "out of the range", "moved aside"},
         SetAsideAndFresh("gameSettings.json")},
        {"progress medal beyond an integer",
         Progress(R"({"levelDifficultyState":4,"bestScore":10,"medals":[2147483648]})"),
         [](const Folders& s) { return Level(s); },
         0,
         {"medals", "2147483648", "moved aside"},
         SetAsideAndFresh("gameStatus.json")},
        {"progress state of 99",
         Progress(R"({"levelDifficultyState":99,"bestScore":10,"medals":[0]})"),
         [](const Folders& s) { return Level(s); },
         0,
         {"levelDifficultyState", "99", "moved aside"},
         SetAsideAndFresh("gameStatus.json")},
        // A record without its loop list starts a new progress, in the regular campaign with its first
        // level open, as a missing file does.
        {"progress without a game loop list",
         ProgressRecord(R"({"gamePlayProgressSet":{},"selectedGameLoopIndex":1,"totalPlayedTime":1.0})"),
         [](const Folders& s) {
             return std::vector<std::string>{"--headless", "--frames",   "120",          "--scene",
                                             "MapScene",   "--data-dir", s.data.string()};
         },
         0,
         {"no \"gameLoopStatusList\"; a new progress starts"},
         [](const Folders& s) {
             const nlohmann::json status = SavedProgress(s.data);
             EXPECT_EQ(status.value("selectedGameLoopIndex", -1), 0) << status.dump();
             ASSERT_TRUE(status.contains("gameLoopStatusList")) << status.dump();
             ASSERT_EQ(status["gameLoopStatusList"].size(), 1u) << status.dump();
             EXPECT_TRUE(
                 status["gameLoopStatusList"][0]["levelsStatusMap"]["1"]["levelDifficultyStatus"].contains(
                     "Training"))
                 << status.dump();
         }},
        {"progress loop index of 1.5",
         Progress(R"({"levelDifficultyState":4,"bestScore":10,"medals":[0]})", "1.5"),
         [](const Folders& s) { return Level(s); },
         0,
         {"selectedGameLoopIndex", "1.5", "moved aside"},
         SetAsideAndFresh("gameStatus.json")},
        // The data folder is created and written at the start, or the run is refused naming it.
        {"data folder under a regular file",
         [](const Folders& s) { WriteText(s.scratch / "a file", "not a folder"); },
         [](const Folders& s) {
             return With(LEVEL, {"--data-dir", (s.scratch / "a file" / "data").string()});
         },
         2,
         {"the data folder ", "a file/data cannot be created", "Not a directory"},
         nullptr},
        {"data folder in the process folder",
         nullptr,
         [](const Folders&) {
             return With(LEVEL, {"--data-dir", "/proc/self"});
         },
         2,
         {"the data folder /proc/self cannot be written"},
         nullptr},
        {"HOME a regular file",
         WithHome(In("a file"), Value(std::nullopt)),
         [](const Folders&) { return LEVEL; },
         2,
         {"a file/.local/share/com.hallowgrit.game cannot be created", "Not a directory"},
         nullptr},
        {"XDG_DATA_HOME a regular file",
         WithHome(In("home"), In("a file")),
         [](const Folders&) { return LEVEL; },
         2,
         {"a file/com.hallowgrit.game cannot be created", "Not a directory"},
         nullptr},
        // Only absolute home folders count: a relative or empty one would move the saves with the
        // folder the game was started from.
        {"relative XDG_DATA_HOME",
         WithHome(In("home"), Value("hallowgrit-relative-data")),
         [](const Folders&) { return LEVEL; },
         0,
         {},
         SavedUnder([](const Folders& s) { return s.scratch / "home/.local/share"; },
                    "hallowgrit-relative-data")},
        {"empty HOME",
         [](const Folders& s) {
             WithHome(Value(""), Value(std::nullopt), (s.scratch / "database home").string())(s);
         },
         [](const Folders&) { return LEVEL; },
         0,
         {},
         SavedUnder([](const Folders& s) { return s.scratch / "database home/.local/share"; },
                    ".local/share/com.hallowgrit.game")},
        {"relative home in the user database",
         WithHome(Value(std::nullopt), Value(std::nullopt), "hallowgrit-relative-home"),
         [](const Folders&) { return LEVEL; },
         2,
         {"XDG_DATA_HOME", "HOME", "--data-dir"},
         [](const Folders&) {
             EXPECT_FALSE(fs::exists("hallowgrit-relative-home")) << "saves went under the working folder";
             fs::remove_all("hallowgrit-relative-home");
         }},
        AtTheLock(
            "dangling link at the lock",
            [](const Folders& s, const fs::path& lock) {
                fs::create_symlink(s.scratch / "outside.lock", lock);
            },
            "a symbolic link"),
        AtTheLock(
            "link at the lock to a file outside",
            [](const Folders& s, const fs::path& lock) {
                WriteText(s.scratch / "outside.txt", "precious");
                fs::create_symlink(s.scratch / "outside.txt", lock);
            },
            "a symbolic link"),
        AtTheLock(
            "folder at the lock", [](const Folders&, const fs::path& lock) { fs::create_directories(lock); },
            "a folder"),
        AtTheLock(
            "socket at the lock", [](const Folders&, const fs::path& lock) { BindSocket(lock); }, "a socket"),
        AtTheLock(
            "pipe at the lock", [](const Folders&, const fs::path& lock) { MakePipe(lock); }, "a pipe"),
        // The system's empty device, made here: opening it would take the lock without a file.
        AtTheLock(
            "device at the lock",
            [](const Folders&, const fs::path& lock) {
                if (::mknod(lock.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
                    GTEST_SKIP() << "making a device needs root";
            },
            "a device"),
        // The lock's name fits the path limit, the save files' temporaries would not: refused at the
        // start, not at the first save.
        {"data folder path without room for the saves' temporaries",
         nullptr,
         [](const Folders& s) {
             return With(LEVEL, {"--data-dir", FolderOfLength(s.scratch, 4051).string()});
         },
         2,
         {"cannot be written: its path leaves no room for the names of the files the game writes there",
          "File name too long"},
         [](const Folders& s) {
             EXPECT_FALSE(fs::exists(FolderOfLength(s.scratch, 4051) / "gameSettings.json"));
         }},
        // The longest name written there is a board's temporary: "gamesPlatform/leaderboards/", a
        // 64-character identifier, ".json", ".tmp." and three ten-digit numbers apart by dashes. A path
        // of the folder, a slash and that name takes at most 4095 bytes.
        {"data folder path with just room for a board's temporary",
         nullptr,
         [](const Folders& s) {
             const fs::path folder = FolderOfLength(s.scratch, BOARD_ROOM);
             EXPECT_EQ(folder.string().size(), BOARD_ROOM);
             return With(LEVEL, {"--data-dir", folder.string()});
         },
         0,
         {},
         [](const Folders& s) {
             EXPECT_TRUE(fs::exists(FolderOfLength(s.scratch, BOARD_ROOM) / "gameSettings.json"));
         }},
        {"data folder path one byte short of room for a board's temporary",
         nullptr,
         [](const Folders& s) {
             const fs::path folder = FolderOfLength(s.scratch, BOARD_ROOM + 1);
             EXPECT_EQ(folder.string().size(), BOARD_ROOM + 1);
             return With(LEVEL, {"--data-dir", folder.string()});
         },
         2,
         {"cannot be written: its path leaves no room for the names of the files the game writes there (133 "
          "characters)"},
         [](const Folders& s) {
             EXPECT_FALSE(fs::exists(FolderOfLength(s.scratch, BOARD_ROOM + 1) / "gameSettings.json"));
         }},
        // The lock of a game that has ended holds nothing.
        {"lock left by an ended game",
         SaveFile(engine::DataFolderLock::FILE_NAME, "999999"),
         [](const Folders& s) { return Level(s); },
         0,
         {},
         [](const Folders& s) { EXPECT_TRUE(fs::is_regular_file(s.data / "gameSettings.json")); }},
        {"level music cut at a page past its half",
         LevelMusic([](const fs::path& track) {
             const std::string real = ReadText(RenderedLevelMusic());
             WriteText(track, real.substr(0, real.find("OggS", real.size() / 2)));
         }),
         [](const Folders& s) {
             return Level(s, {"--frames", "400", "--debug"});
         },
         0,
         {"Level_01", "less than its level's 80 s; silence plays to the level's end"},
         nullptr},
        {"track length no level can have",
         EditContent("Levels/Default/Descriptions/Level_01.json",
                     [](nlohmann::json& j) { j["audioTrack"]["length"] = 2147483647; }),
         [](const Folders& s) { return Level(s); },
         2,
         {"Levels/Default/Descriptions/Level_01", "\"audioTrack.length\"", "2147483647"},
         nullptr,
         true},
        // A level that does not play indefinitely needs a length, or it would never end.
        {"track length of 0",
         EditContent("Levels/Default/Descriptions/Level_01.json",
                     [](nlohmann::json& j) { j["audioTrack"]["length"] = 0; }),
         [](const Folders& s) { return Level(s); },
         2,
         {"Levels/Default/Descriptions/Level_01", "\"audioTrack.length\" is 0", "1 to 3600 seconds"},
         nullptr,
         true},
        {"no track length",
         EditContent("Levels/Default/Descriptions/Level_01.json",
                     [](nlohmann::json& j) { j["audioTrack"].erase("length"); }),
         [](const Folders& s) { return Level(s); },
         2,
         {"Levels/Default/Descriptions/Level_01", "\"audioTrack.length\" is 0 (or missing)"},
         nullptr,
         true},
        DamagedLevelMusic("level music cut in half",
                          [](const fs::path& track) {
                              fs::copy_file(RenderedLevelMusic(), track);
                              fs::resize_file(track, fs::file_size(track) / 2);
                          }),
        DamagedLevelMusic("level music of no bytes", [](const fs::path& track) { WriteText(track, ""); }),
        DamagedLevelMusic("level music of random bytes",
                          [](const fs::path& track) {
                              std::mt19937 random(3);
                              std::string bytes(200000, '\0');
                              for (char& c : bytes)
                                  c = static_cast<char>(random());
                              WriteText(track, bytes);
                          }),
        DamagedLevelMusic("folder in place of the level music",
                          [](const fs::path& track) { fs::create_directories(track); }),
        DamagedLevelMusic("pipe in place of the level music", [](const fs::path& track) { MakePipe(track); }),
    };
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class HostileInputTest : public ::testing::TestWithParam<Row> {};

TEST_P(HostileInputTest, RefusesNamingTheFileAndNeverCrashes) {
    const Row& row = GetParam();
    const fs::path root =
        fs::temp_directory_path() / ("hallowgrit-hostile-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    Folders setup{root / "data", root / "content", root / "scratch"};
    fs::create_directories(setup.data);
    fs::create_directories(setup.scratch);
    const std::vector<fs::path> roots = engine::Resources::Roots();
    if (row.brokenContent) {
        fs::copy(game::testing::SourceDir() / "content", setup.content, fs::copy_options::recursive);
        std::vector<fs::path> broken = roots;
        broken.front() = setup.content;
        engine::Resources::SetRoots(broken);
    }
    // What the rows without a home change, put back after the run; a run without --data-dir
    // starts from the default folder.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "TMPDIR"}) {
        const char* value = std::getenv(name);
        environment.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    engine::Application::SetPersistentDataPath("");
    if (row.prepare)
        row.prepare(setup);
    // A row whose case this machine cannot make is not run.
    const bool run = !IsSkipped();

    int code = row.exitCode;
    std::string output;
    if (run) {
        ::testing::internal::CaptureStderr();
        code = GameDriver::Main(row.args(setup));
        output = ::testing::internal::GetCapturedStderr();
    }
    engine::Resources::SetRoots(roots);
    ::unsetenv("HALLOWGRIT_SETTINGS_FILE");
    for (const auto& [name, value] : environment) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    engine::DataHome::SetUserDatabaseHome(nullptr);
    if (!run) {
        fs::remove_all(root);
        return;
    }

    EXPECT_EQ(code, row.exitCode) << output;
    for (const std::string& word : row.mentions)
        EXPECT_NE(output.find(word), std::string::npos) << "no \"" << word << "\" in:\n" << output;
    if (row.check)
        row.check(setup);
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileInputTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A test's own folder under the temporary one, removed with the object.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("hallowgrit-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    const fs::path path;
};

// Two games on one data folder would each write back the progress they loaded: a second one is
// refused while the first runs, naming the folder, and starts once the first has ended.
TEST(DataFolderInUseTest, ASecondGameIsRefusedWhileTheFirstHoldsTheFolder) {
    ScratchFolder folder("in-use");
    const std::vector<std::string> args = With(LEVEL, {"--data-dir", folder.path.string()});
    {
        engine::DataFolderLock first(folder.path);
        ::testing::internal::CaptureStderr();
        const int code = GameDriver::Main(args);
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << output;
        EXPECT_NE(
            output.find("the data folder " + folder.path.string() + " is in use by another running game"),
            std::string::npos)
            << output;
        EXPECT_FALSE(fs::exists(folder.path / "gameSettings.json")) << "the refused game wrote a save";
    }
    ::testing::internal::CaptureStderr();
    const int code = GameDriver::Main(args);
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << output;
    EXPECT_TRUE(fs::is_regular_file(folder.path / "gameSettings.json"));
}

// A log whose reader has gone (the game's output piped into a command that ended) loses its lines;
// the game goes on and saves as usual.
TEST(ClosedLogTest, TheGameGoesOnWhenItsLogCannotBeWritten) {
    ScratchFolder folder("closed-log");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    const int code = GameDriver::Main(With(LEVEL, {"--data-dir", folder.path.string(), "--debug"}));
    std::fflush(stderr);
    std::clearerr(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_regular_file(folder.path / "gameSettings.json"));
}

// While it lives, this thread is refused what file permissions refuse, also when the tests run as
// root: the override of file permissions leaves the thread's effective capabilities until the end.
class PermissionsObeyed {
public:
    PermissionsObeyed() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        dropped[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        dropped_ = ::syscall(SYS_capset, &header_, dropped) == 0;
    }
    ~PermissionsObeyed() {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsObeyed(const PermissionsObeyed&) = delete;
    PermissionsObeyed& operator=(const PermissionsObeyed&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// A regular lock file this user may not open (left by a game run as another user, or made
// read-only) refuses the start naming the lock and why, not the folder, which can be written.
TEST(DataFolderLockUnopenableTest, ALockFileThatCannotBeOpenedIsNamed) {
    ScratchFolder folder("unopenable-lock");
    const fs::path data = folder.path / "data";
    const fs::path lock = data / engine::DataFolderLock::FILE_NAME;
    WriteText(lock, "");
    fs::permissions(lock, fs::perms::owner_read);
    int code = -1;
    std::string output;
    bool refusesTheOpen = false;
    {
        PermissionsObeyed plainUser;
        const int fd = ::open(lock.c_str(), O_RDWR);
        refusesTheOpen = fd < 0;
        if (fd >= 0) {
            ::close(fd);
        } else {
            ::testing::internal::CaptureStderr();
            code = GameDriver::Main(With(LEVEL, {"--data-dir", data.string()}));
            output = ::testing::internal::GetCapturedStderr();
        }
    }
    fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
    if (!refusesTheOpen)
        GTEST_SKIP() << "this thread may open a read-only file for writing here";
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("the data folder " + data.string() + " cannot be locked: " + lock.string() +
                          " cannot be opened for writing (Permission denied)"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("cannot be written"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data / "gameSettings.json"));
}

// A data folder used once and then made read-only still opens its lock, which exists: the start
// makes a file beside it, so the run is refused naming the folder instead of playing a level whose
// every save fails.
TEST(DataFolderReadOnlyTest, AFolderThatRefusesNewFilesIsRefusedAtTheStart) {
    ScratchFolder folder("read-only");
    const fs::path data = folder.path / "data";
    const std::vector<std::string> args = With(LEVEL, {"--data-dir", data.string()});
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(GameDriver::Main(args), 0) << ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStderr();
    const std::string settings = ReadText(data / "gameSettings.json");
    ASSERT_FALSE(settings.empty());
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int code = -1;
    std::string output;
    bool refusesNewFiles = false;
    {
        PermissionsObeyed plainUser;
        const fs::path trial = data / "trial";
        const int fd = ::open(trial.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        refusesNewFiles = fd < 0;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(trial.c_str());
        } else {
            ::testing::internal::CaptureStderr();
            code = GameDriver::Main(args);
            output = ::testing::internal::GetCapturedStderr();
        }
    }
    fs::permissions(data, fs::perms::owner_all);
    if (!refusesNewFiles)
        GTEST_SKIP() << "this thread may create files in a read-only folder here";
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("the data folder " + data.string() +
                          " cannot be written: a new file cannot be made in it: Permission denied"),
              std::string::npos)
        << output;
    EXPECT_EQ(ReadText(data / "gameSettings.json"), settings);
}

// The game as its own process, for what a process is given at its start: limits and descriptors.
struct ProcessEnd {
    int status = -1;    // as waitpid gives it
    std::string errors; // its standard error, unless the child closed it
};

// `inChild` runs in the child just before the game starts, with its standard error on a pipe that
// this process reads; it may only make system calls.
ProcessEnd RunGameProcess(const std::vector<std::string>& args, const std::function<void()>& inChild) {
    std::vector<std::string> line = {HG_GAME_BINARY};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : line)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int ends[2];
    ProcessEnd end;
    if (::pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return end;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        inChild();
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof(buffer))) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        end.errors.append(buffer, static_cast<size_t>(n));
    }
    ::close(ends[0]);
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        return end;
    }
    while (::waitpid(child, &end.status, 0) < 0 && errno == EINTR) {
    }
    return end;
}

std::vector<std::string> TemporariesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp.") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

// A file-size limit refuses the won progress as a full disk would: the write fails instead of the
// signal ending the game, the previous file stays whole, a warning says so, and the run ends as a run.
TEST(FileSizeLimitTest, AWriteBeyondTheLimitIsAFailedSaveAndTheRunGoesOn) {
    ScratchFolder folder("file-size");
    const fs::path data = folder.path / "data";
    WriteText(folder.path / "win.json", R"({"events": [{"frame": 60, "type": "key", "key": "W"}]})");
    const ProcessEnd end = RunGameProcess({"--headless", "--frames", "300", "--scene", "LevelScene",
                                           "--level", "0:1:Easy", "--debug", "--input-script",
                                           (folder.path / "win.json").string(), "--data-dir", data.string()},
                                          [] {
                                              rlimit limit{};
                                              ::getrlimit(RLIMIT_FSIZE, &limit);
                                              limit.rlim_cur = 512;
                                              ::setrlimit(RLIMIT_FSIZE, &limit);
                                          });
    ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status) << "\n" << end.errors;
    EXPECT_EQ(WEXITSTATUS(end.status), 0) << end.errors;
    EXPECT_NE(end.errors.find("Couldn't save " + (data / "gameStatus.json").string() +
                              " (write: File too large); the previous file is kept"),
              std::string::npos)
        << end.errors;
    EXPECT_NE(end.errors.find("stopped after 300 frames"), std::string::npos) << end.errors;
    EXPECT_EQ(TemporariesIn(data), std::vector<std::string>{});
    // The level's start was saved within the limit; that file is whole.
    const std::string saved = ReadText(data / "gameStatus.json");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), '\n');
    const nlohmann::json status = SavedProgress(data);
    EXPECT_TRUE(status.contains("gameLoopStatusList")) << status.dump();
}

// A game started with standard descriptors closed opens them on nothing first, so that no file it
// opens takes one: its log lines never go into the lock file or a save.
TEST(ClosedStandardStreamsTest, NoLogLineGoesIntoAFileOfTheDataFolder) {
    const std::vector<std::vector<int>> closings = {
        {STDERR_FILENO}, {STDOUT_FILENO, STDERR_FILENO}, {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}};
    for (const std::vector<int>& closed : closings) {
        SCOPED_TRACE(::testing::PrintToString(closed));
        ScratchFolder folder("closed-streams");
        const fs::path data = folder.path / "data";
        const ProcessEnd end =
            RunGameProcess(With(LEVEL, {"--data-dir", data.string(), "--debug"}), [&closed] {
                for (int fd : closed)
                    ::close(fd);
            });
        ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status);
        EXPECT_EQ(WEXITSTATUS(end.status), 0);
        EXPECT_EQ(fs::file_size(data / engine::DataFolderLock::FILE_NAME), 0u)
            << "the log went into the lock";
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string text = ReadText(entry.path());
            EXPECT_EQ(text.find("[info]"), std::string::npos) << entry.path();
            EXPECT_EQ(text.find("[warning]"), std::string::npos) << entry.path();
        }
        EXPECT_TRUE(nlohmann::json::parse(ReadText(data / "gameSettings.json")).is_object());
    }
}

} // namespace
} // namespace game
