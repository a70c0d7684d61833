// What a run answers to what the user gave it: the exit code and the one message on the standard error.

#include "app/GameDriver.h"
#include "engine/core/Application.h"
#include "frame/core/BuildSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace game {
namespace {

// Gives each test its own folder of input scripts and runs the whole game inside the test process.
// The exit handler and the settings path are shared by the process, so SetUp and TearDown bracket
// them.
class ExitCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("hallowgrit-exit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // This script is valid JSON with an event type nobody knows, while the next one already
        // fails to parse; the two reach different refusals.
        std::ofstream(dir / "unknown-event.json") << R"({"events": [{"frame": 1, "type": "bogus"}]})";
        std::ofstream(dir / "not-json.json") << "{events";
        std::ofstream(dir / "escape.json")
            << R"({"events": [{"frame": 60, "type": "key", "key": "Escape"}]})";
        // Like the Escape script, it acts on frame 60, long before the screenshot on frame 500
        // that its row asks for.
        std::ofstream(dir / "quit.json") << R"({"events": [{"frame": 60, "type": "quit"}]})";
        GameDriver::RegisterContent();
        // A run ends through its driver, which says why; never by ending the process in the middle.
        engine::Application::SetExitHandler(
            [](int code) { ADD_FAILURE() << "the run ended the process with " << code; });
    }
    void TearDown() override {
        // The handler and the settings path would otherwise carry over into later tests of this
        // process.
        engine::Application::SetExitHandler(nullptr);
        BuildSettings::SetSettingsFilePath("");
        std::filesystem::remove_all(dir);
    }

    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir",
                                         (dir / "data").string()};
        // The extra options go last so that they can override the defaults: the screenshot test
        // passes --frames 10 after the 3 given here and expects a shot on frame 7.
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    std::string File(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

// Runs the rows one after another in the same process and data folder. In this table 2 stands for
// input refused, 1 for a run that could not deliver its screenshot, and 0 for a plain run.
TEST_F(ExitCodeTest, EachCaseExitsWithItsCodeAndOneMessageNamingWhatWasRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* settingsFile; // null: the shipped one
        int code;
        std::string message; // must appear on the standard error
    };
    // A named string, because the table keeps only its c_str() pointer; a temporary would be gone
    // before the loop reads it.
    const std::string missingSettings = File("no-settings.json");
    // Rows built with Headless stop after 3 frames, so a shot on frame 9 is never reached. The
    // Escape and quit rows give no --frames, so that the scripted event ends the run and not the
    // limit.
    const Case cases[] = {
        {"bad option", {"--frames", "x"}, nullptr, 2, "--frames takes"},
        {"frame rate too low to score alike", Headless({"--fps", "19"}), nullptr, 2,
         "--fps takes a number from 20 to 1000, not '19'"},
        {"missing script", Headless({"--input-script", File("none.json")}), nullptr, 2, File("none.json")},
        {"empty script name", Headless({"--input-script", ""}), nullptr, 2, "--input-script takes a file"},
        {"script with an unknown event", Headless({"--input-script", File("unknown-event.json")}), nullptr, 2,
         File("unknown-event.json")},
        {"script that is not JSON", Headless({"--input-script", File("not-json.json")}), nullptr, 2,
         File("not-json.json")},
        {"missing settings", Headless({}), missingSettings.c_str(), 2, missingSettings},
        {"level stage the level lacks", Headless({"--scene", "LevelScene", "--level", "0:Debug_level:Easy"}),
         nullptr, 2, "its stages: Medium"},
        // The debug level names its own stages even where the loop lacks the stage too.
        {"level outside the list, stage the loop lacks",
         Headless({"--scene", "LevelScene", "--level", "0:Debug_level:Hard"}), nullptr, 2,
         "level Debug_level has no Hard stage; its stages: Medium"},
        {"listed level, stage the loop lacks", Headless({"--scene", "LevelScene", "--level", "0:1:Hard"}),
         nullptr, 2, "game loop 0 has the stages Training, Easy, Medium"},
        {"screenshot never reached", Headless({"--screenshot", "9:" + File("late.png")}), nullptr, 1,
         "9:" + File("late.png")},
        // The splash's back key quits the game: the run still ends as every run does.
        {"Escape that quits before a screenshot",
         {"--headless", "--data-dir", (dir / "data").string(), "--input-script", File("escape.json"),
          "--screenshot", "500:" + File("late.png")},
         nullptr,
         1,
         "the run stopped after frame 60 before the screenshots 500:" + File("late.png")},
        {"quit before a screenshot",
         {"--headless", "--data-dir", (dir / "data").string(), "--input-script", File("quit.json"),
          "--screenshot", "500:" + File("late.png")},
         nullptr,
         1,
         "the run stopped after frame 60 before the screenshots 500:" + File("late.png")},
        {"screenshot that cannot be written",
         Headless({"--screenshot", "2:" + File("no/such/folder/shot.png")}), nullptr, 1,
         "cannot write the screenshot " + File("no/such/folder/shot.png")},
        {"plain run", Headless({}), nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for every row, or the missing file of one row would spoil the rows after it.
        BuildSettings::SetSettingsFilePath(c.settingsFile != nullptr ? c.settingsFile : "");
        ::testing::internal::CaptureStderr();
        const int code = GameDriver::Main(c.args);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << err;
        if (c.message.empty()) {
            // The prefix marks the game's own message, so a plain run may still write other lines
            // to the standard error.
            EXPECT_EQ(err.find("hallowgrit:"), std::string::npos) << err;
        } else {
            // One message: one line says the refusal, the game's, and no log line beside it.
            int lines = 0;
            std::istringstream stream(err);
            // Counts lines rather than occurrences: a log line repeating the refusal makes 2 and
            // fails, while one line holding the text twice still counts as 1.
            for (std::string line; std::getline(stream, line);)
                lines += line.find(c.message) != std::string::npos ? 1 : 0;
            EXPECT_EQ(lines, 1) << err;
            const size_t first = err.find("hallowgrit:");
            // Fatal, since npos + 1 wraps to 0 and the search below would start over from the
            // beginning. It also ends the whole test, leaving later rows unrun.
            ASSERT_NE(first, std::string::npos) << err;
            // Searching from one past the first hit finds only a second message.
            EXPECT_EQ(err.find("hallowgrit:", first + 1), std::string::npos) << err;
        }
    }
}

// Frame 7 is asked for before frame 5, and frame 5 twice, so a driver that only looked at the next
// request in the given order, or took one shot a frame, would miss some.
TEST_F(ExitCodeTest, ScreenshotsGivenOutOfOrderAreAllTaken) {
    const std::string late = File("late.png");
    const std::string early = File("early.png");
    EXPECT_EQ(GameDriver::Main(Headless({"--frames", "10", "--screenshot", "7:" + late, "--screenshot",
                                         "5:" + early, "--screenshot", "5:" + File("again.png")})),
              0);
    // The files are looked for as well, so the test does not rest on the exit code alone.
    EXPECT_TRUE(std::filesystem::exists(late));
    EXPECT_TRUE(std::filesystem::exists(early));
    EXPECT_TRUE(std::filesystem::exists(File("again.png")));
}

} // namespace
} // namespace game
