/*
 * Checks how the floors of several towers are sorted by their place in each tower, and how random
 * picks are drawn from those groups. File names made of the tower name and floor index let the
 * results be compared as plain strings.
 */
#include "level/TowerHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// Numbers floors from 0 at the bottom, so Tower("a", 4) holds a0 to a3 and its roof is a3.
TowerDescription Tower(const std::string& name, int floors) {
    TowerDescription tower;
    for (int i = 0; i < floors; ++i) {
        FloorDescription floor;
        floor.Number = i;
        floor.Filename = name + std::to_string(i);
        tower.Floors.push_back(floor);
    }
    return tower;
}

std::vector<std::string> Names(const std::vector<FloorDescription>& floors) {
    std::vector<std::string> names;
    for (const auto& floor : floors)
        names.push_back(floor.Filename);
    return names;
}

TEST(TowerHelperTest, SortsEarnedFloorsIntoFirstMiddleAndRoofs) {
    testing::TestEngine engine;
    const std::vector<TowerDescription> towers{Tower("a", 4), Tower("b", 2)};
    auto& helper = TowerHelper::Instance();
    EXPECT_EQ(Names(helper.GetFirstFloors(towers)), (std::vector<std::string>{"a0", "b0"}));
    // Tower b has just two floors, a first and a roof, so it adds nothing to the middle group.
    EXPECT_EQ(Names(helper.GetMiddleFloors(towers)), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(Names(helper.GetRoofs(towers)), (std::vector<std::string>{"a3", "b1"}));
}

TEST(TowerHelperTest, RandomFloorCoversTheListAndIsNoneWhenEmpty) {
    testing::TestEngine engine;
    // A fixed seed makes the draws the same on each run, so the coverage check below cannot fail
    // by chance.
    engine::Random::Instance().InitState(7);
    auto& helper = TowerHelper::Instance();
    const std::vector<TowerDescription> towers{Tower("a", 5)};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(helper.GetRandomMiddleFloorDescription(towers)->Filename);
    // With 200 draws over three middle floors each one should turn up; a0 and a4 must not, being
    // the first floor and the roof.
    EXPECT_EQ(seen, (std::set<std::string>{"a1", "a2", "a3"}));
    // With nothing to choose from, the result is an empty optional, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(helper.GetRandomRoofDescription({}).has_value());
    EXPECT_FALSE(helper.GetRandomFloor({}).has_value());
}

} // namespace
} // namespace game
