#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    auto r = CommandLine::Parse(
        {"--headless", "--frames",     "120",      "--fps",          "30",      "--seed",    "7",
         "--data-dir", "/tmp/x",       "--app-id", "com.x.veltrane", "--scene", "HomeScene", "--screenshot",
         "10:a.png",   "--screenshot", "20:b.png", "--input-script", "s.json",  "--debug"});
    ASSERT_EQ(r.error, "");
    const LaunchOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_FLOAT_EQ(o.fps, 30.0f);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.appId, "com.x.veltrane");
    EXPECT_EQ(o.scene, "HomeScene");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 20u);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.inputScript, "s.json");
}

TEST(CommandLineTest, BadInputGivesAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number above 0, not 'ten'"},
        {{"--frames", "0"}, "--frames takes a whole number above 0, not '0'"},
        {{"--fps", "0"}, "--fps takes a number from 1 to 1000, not '0'"},
        {{"--seed", "-3"}, "--seed takes a whole number, not '-3'"},
        {{"--screenshot", "shot.png"}, "--screenshot takes FRAME:FILE with FRAME above 0, not 'shot.png'"},
        {{"--screenshot", "5:"}, "--screenshot takes FRAME:FILE with FRAME above 0, not '5:'"},
        {{"--app-id", ""}, "--app-id takes a non-empty identifier"},
        {{"--input-script", ""}, "--input-script takes a file, not an empty value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::Parse(c.args).error, c.expected) << c.args[0];
}

} // namespace
} // namespace game
