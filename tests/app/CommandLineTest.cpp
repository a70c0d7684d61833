/*
 * Checks the command line parser through its result alone. Parse takes the arguments without the
 * program name and returns the options with an error text, which is empty when the line was
 * accepted. The tests cover a line with many options at once, the accepted frame rates, and a
 * table of refused inputs with their messages.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

// The repeated --screenshot must add to the list in the order given, not replace the earlier one.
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
    // Fatal on a wrong size, because the lines below read element 1.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 20u);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.inputScript, "s.json");
}

TEST(CommandLineTest, TakesFrameRatesFrom20To1000) {
    // Both limits are themselves accepted, and 144.5 shows that fractions are.
    for (const char* fps : {"20", "144.5", "1000"}) {
        auto r = CommandLine::Parse({"--fps", fps});
        EXPECT_EQ(r.error, "") << fps;
        EXPECT_FLOAT_EQ(r.options.fps, std::stof(fps)) << fps;
    }
}

TEST(CommandLineTest, BadInputGivesAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Messages are compared whole, so a change of wording in the parser must be made here too.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number above 0, not 'ten'"},
        {{"--frames", "0"}, "--frames takes a whole number above 0, not '0'"},
        {{"--fps", "0"}, "--fps takes a number from 20 to 1000, not '0'"},
        {{"--fps", "1"}, "--fps takes a number from 20 to 1000, not '1'"},
        {{"--fps", "19.5"}, "--fps takes a number from 20 to 1000, not '19.5'"},
        {{"--fps", "1000.5"}, "--fps takes a number from 20 to 1000, not '1000.5'"},
        {{"--seed", "-3"}, "--seed takes a whole number, not '-3'"},
        {{"--screenshot", "shot.png"}, "--screenshot takes FRAME:FILE with FRAME above 0, not 'shot.png'"},
        {{"--screenshot", "5:"}, "--screenshot takes FRAME:FILE with FRAME above 0, not '5:'"},
        {{"--app-id", ""}, "--app-id takes a non-empty identifier"},
        {{"--input-script", ""}, "--input-script takes a file, not an empty value"},
    };
    // The failure note prints the first argument, so a case needs at least one.
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::Parse(c.args).error, c.expected) << c.args[0];
}

} // namespace
} // namespace game
