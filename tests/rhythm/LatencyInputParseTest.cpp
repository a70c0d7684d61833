// What the latency entry reads as milliseconds: whole decimal numbers from 0 to the largest
// latency, with an optional sign and surrounding white space; anything else is refused (-1).

#include "rhythm/calibration/LatencyInputManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(LatencyInputParseTest, WholeMillisecondsAreTakenAndTheRestRefused) {
    struct Case {
        std::string text;
        int value;
    };
    const int max = LatencyInputManager::MAX_LATENCY_MS;
    const std::vector<Case> cases{
        {"120", 120},
        {"0", 0},
        {" 85 ", 85},
        {"\t40\n", 40},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {std::to_string(max), max},
        {"", -1},
        {"   ", -1},
        {"abc", -1},
        {"12ms", -1},
        {"ms12", -1},
        {"1 2", -1},
        {"-5", -1},
        {"12.5", -1},
        {"1e2", -1},
        {"0x10", -1},
        {"+", -1},
        {"--5", -1},
        {std::to_string(max + 1), -1},
        {"2147483647", -1},
        {"99999999999999999999", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LatencyInputManager::ParseLatency(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace game
