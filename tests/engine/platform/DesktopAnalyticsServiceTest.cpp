/*
 * Runs the desktop analytics service against a temporary data folder and checks what ends up in
 * its events file, which holds one JSON object per line. Events are written while collection is
 * switched on and dropped otherwise. The start-up check is asked for with a callback that answers
 * on another thread, so those tests wait for the check before they read what the callback stored.
 */
#include "engine/platform/DesktopAnalyticsService.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

class DesktopAnalyticsServiceTest : public ::testing::Test {
protected:
    // Reads the events file back, one object per line. A file that does not exist gives an empty
    // list, and a malformed line makes the parser throw, which fails the test. The ordered JSON
    // type matters: the plain one sorts its keys, so Latency would come before Mandatory and the
    // order check would mean nothing.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(root / "data" / engine::DesktopAnalyticsService::EVENTS_FILE);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    game::testing::TestEngine engine;
    game::testing::TempDataFolder folder{"analytics"};
    // Refers to the folder's own path, so it must stay declared after the folder.
    const std::filesystem::path& root = folder.root();
};

TEST_F(DesktopAnalyticsServiceTest, RecordsEventsWithTheirParametersOnlyWhileCollectionIsOn) {
    engine::DesktopAnalyticsService service;
    // Collection starts switched off. The count of two below also shows that this event is lost
    // for good, not kept and written once collection is on.
    service.LogEvent("Dropped");
    service.SetAnalyticsCollectionEnabled(true);
    service.LogEvent("CalibrationRestartAfterLostFocus");
    service.LogEvent("CalibrationEnd",
                     {{"Mandatory", std::string("True")}, {"TapsCount", int64_t{24}}, {"Latency", 0.125}});
    service.SetAnalyticsCollectionEnabled(false);
    service.LogEvent("AlsoDropped");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "CalibrationRestartAfterLostFocus");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_EQ(lines[1]["event"], "CalibrationEnd");
    EXPECT_EQ(lines[1]["parameters"]["Mandatory"], "True");
    EXPECT_EQ(lines[1]["parameters"]["TapsCount"], 24);
    EXPECT_DOUBLE_EQ(lines[1]["parameters"]["Latency"].get<double>(), 0.125);
    // Parameters keep the order they were added in.
    EXPECT_EQ(lines[1]["parameters"].begin().key(), "Mandatory");
}

TEST_F(DesktopAnalyticsServiceTest, StartUpCheckAnswersOnAWorkerThreadWithTheConfiguredStatus) {
    engine::DesktopAnalyticsService service;
    service.SetDependencyStatus(engine::AnalyticsService::DependencyStatus::UnavailableMissing);
    std::atomic<bool> answered{false};
    std::thread::id answeringThread;
    // Starts as a status other than the configured one, so the final comparison fails unless the
    // callback really wrote it.
    engine::AnalyticsService::DependencyStatus answer = engine::AnalyticsService::DependencyStatus::Available;
    service.CheckAndFixDependenciesAsync([&](engine::AnalyticsService::DependencyStatus status) {
        answeringThread = std::this_thread::get_id();
        answer = status;
        // Set last: once the test sees this atomic as true, the plain writes to the thread id and
        // the status before it are visible too.
        answered = true;
    });
    service.WaitForCheck();
    ASSERT_TRUE(answered);
    EXPECT_NE(answeringThread, std::this_thread::get_id());
    EXPECT_EQ(answer, engine::AnalyticsService::DependencyStatus::UnavailableMissing);
}

// Headless runs hold the check until the frame's end waits for it, so its answer comes at a fixed
// frame; a held check that nothing waits for never runs.
TEST_F(DesktopAnalyticsServiceTest, AHeldCheckAnswersOnAWorkerThreadOnlyWhenWaitedFor) {
    // Lives outside the inner block because the second callback refers to it and the check after
    // the block still reads it once the service is gone.
    std::atomic<bool> dropped{false};
    {
        engine::DesktopAnalyticsService service;
        service.HoldChecksUntilWait(true);
        std::atomic<bool> answered{false};
        std::thread::id answeringThread;
        service.CheckAndFixDependenciesAsync([&](engine::AnalyticsService::DependencyStatus) {
            answeringThread = std::this_thread::get_id();
            answered = true;
        });
        // Gives a check that was wrongly started right away time to answer, so that the next line
        // would catch it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(answered) << "a held check ran before the wait";
        service.WaitForCheck();
        ASSERT_TRUE(answered);
        EXPECT_NE(answeringThread, std::this_thread::get_id());
        // Nothing waits for this second check, so the end of the block destroys the service with
        // it still held. It must be dropped then, not run.
        service.CheckAndFixDependenciesAsync(
            [&](engine::AnalyticsService::DependencyStatus) { dropped = true; });
    }
    EXPECT_FALSE(dropped) << "a held check ran as the service went";
}

TEST_F(DesktopAnalyticsServiceTest, CrashReportSwitchIsKept) {
    engine::DesktopAnalyticsService service;
    EXPECT_FALSE(service.IsCrashReportCollectionEnabled());
    service.SetCrashReportCollectionEnabled(true);
    EXPECT_TRUE(service.IsCrashReportCollectionEnabled());
}

} // namespace
