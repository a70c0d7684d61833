// The desktop stand-ins that append a line to a file of the data folder (the analytics events, the
// store reviews) write only to a regular file of their own: a pipe at the name is never waited on,
// a link is never followed out of the data folder, and the failure is said.

#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/DesktopReviewService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

struct Writer {
    const char* file;
    // Appends one line and returns what the writer said of a failure.
    std::function<std::string(game::testing::LogCapture&)> append;
};

struct Hostile {
    const char* name;
    std::function<void(const fs::path& at, const fs::path& outside)> plant;
    std::function<void(const fs::path& at)> unchanged;
};

class DesktopAppendTest : public ::testing::Test {
protected:
    game::testing::TestEngine engine;
    game::testing::TempDataFolder folder{"append"};
};

TEST_F(DesktopAppendTest, AppendsGoToARegularFileOfTheirOwnOnlyAndNeverWait) {
    const Writer writers[] = {
        {engine::DesktopAnalyticsService::EVENTS_FILE,
         [](game::testing::LogCapture& log) {
             engine::DesktopAnalyticsService service;
             service.SetAnalyticsCollectionEnabled(true);
             service.LogEvent("LevelStart");
             return log.Contains(engine::DesktopAnalyticsService::EVENTS_FILE) ? std::string("logged") : "";
         }},
        {engine::DesktopReviewService::REVIEWS_FILE,
         [](game::testing::LogCapture&) {
             engine::DesktopReviewService service;
             auto answer = service.LaunchReviewFlow();
             return answer->failed ? answer->error : std::string();
         }},
    };
    const Hostile hostile[] = {
        {"pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         [](const fs::path& at) { EXPECT_TRUE(fs::is_fifo(at)); }},
        {"link out of the data folder",
         [](const fs::path& at, const fs::path& outside) {
             game::testing::TempDataFolder::WriteFile(outside, "precious");
             fs::create_symlink(outside, at);
         },
         [](const fs::path& at) { EXPECT_TRUE(fs::is_symlink(at)); }},
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); },
         [](const fs::path& at) { EXPECT_TRUE(fs::is_directory(at / "inside")); }},
    };
    for (const Writer& writer : writers) {
        for (const Hostile& thing : hostile) {
            SCOPED_TRACE(std::string(writer.file) + " at a " + thing.name);
            const fs::path at = folder.data() / writer.file;
            const fs::path outside = folder.root() / "outside.txt";
            fs::remove_all(at);
            fs::remove(outside);
            fs::create_directories(folder.data());
            thing.plant(at, outside);
            game::testing::LogCapture log;
            const std::string failure = writer.append(log);
            EXPECT_FALSE(failure.empty()) << "the failure is said";
            if (failure != "logged") {
                EXPECT_NE(failure.find(writer.file), std::string::npos) << failure;
            }
            thing.unchanged(at);
            if (fs::exists(outside)) {
                EXPECT_EQ(game::testing::TempDataFolder::ReadFile(outside), "precious");
            }
        }
        // A regular file takes the line.
        const fs::path at = folder.data() / writer.file;
        fs::remove_all(at);
        game::testing::LogCapture log;
        EXPECT_TRUE(writer.append(log).empty()) << writer.file;
        EXPECT_NE(game::testing::TempDataFolder::ReadFile(at).find('\n'), std::string::npos) << writer.file;
    }
}

} // namespace
