// A plain tower draws its floors from the towers the player earned, and builds the level's own
// tower when they offer nothing.

#include "TowerTestSupport.h"

namespace game::testing {
namespace {

// Checks which floor descriptions a TowerManager ends up with: the level's own list, or floors
// taken from earned towers. Earned towers arrive through a callback, set either on one tower or on
// the class as a source for towers made later, and the tests set it before the first build. Each
// test then builds floor by floor and compares file names with the expected ones.
std::vector<FloorDescription> LevelFloors() {
    return {TestFloor(1, 600, 300), TestFloor(2, 580, 260, 12), TestFloor(3, 560, 240, 12)};
}

TEST_F(TowerTest, WithNothingEarnedThePlainTowerBuildsTheLevelsOwnFloorsInOrder) {
    auto* tower = MakeTower<TowerManager>(LevelFloors());
    for (int i = 0; i < 3; ++i)
        tower->BuildNewFloor(false);
    // The floors come back in build order, so position i can be held against position i of the
    // level's list.
    const std::vector<Floor*> floors = tower->GetBuiltFloors();
    ASSERT_EQ(floors.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(floors[i]->GetFloorDescription().Filename, LevelFloors()[i].Filename) << i;
    // The current floor is a count of built floors, not an index, and IsLastFloor takes that same
    // count: 3 of 3 is the last.
    EXPECT_EQ(tower->GetCurrentFloor(), 3);
    EXPECT_TRUE(tower->IsLastFloor(tower->GetCurrentFloor()));
}

// The two expected lists run in parallel and must have the same length. The length of
// expectedFiles also sets how many floors the test builds.
struct EarnedCase {
    const char* name;
    std::vector<TowerDescription> earned;
    std::vector<int> expectedNumbers;
    std::vector<std::string> expectedFiles;
};

TowerDescription Earned(std::vector<FloorDescription> floors) {
    TowerDescription t;
    t.Floors = std::move(floors);
    return t;
}

class EarnedTowersTest : public TowerTest, public ::testing::WithParamInterface<EarnedCase> {};

TEST_P(EarnedTowersTest, PicksAnEarnedFirstFloorThenMiddleFloorsElseTheLevelsFloor) {
    const EarnedCase& c = GetParam();
    // MakeTower writes sprites only for the level's floors, so those of the earned floors have to
    // be written here, before any floor is built.
    for (const TowerDescription& t : c.earned)
        WriteSprites(t.Floors);
    auto* tower = MakeTower<TowerManager>(LevelFloors());
    // The lambda holds its own copy of the list, so it does not depend on the case object.
    tower->SetEarnedTowers([earned = c.earned] { return earned; });
    for (size_t i = 0; i < c.expectedFiles.size(); ++i)
        tower->BuildNewFloor(false);
    const std::vector<Floor*> floors = tower->GetBuiltFloors();
    ASSERT_EQ(floors.size(), c.expectedFiles.size());
    for (size_t i = 0; i < floors.size(); ++i) {
        EXPECT_EQ(floors[i]->GetNumber(), c.expectedNumbers[i]) << i;
        EXPECT_EQ(floors[i]->GetFloorDescription().Filename, c.expectedFiles[i]) << i;
    }
}

// In NoMiddleFloor the earned ground floor, number 0, stands in for the level's floor 1, and the
// level's list carries on at its second entry. That gives 0, 2, 3 and not 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Sources, EarnedTowersTest,
    ::testing::Values(
        // One earned tower of three: its ground floor, then its only middle floor every time.
        EarnedCase{"OneEarnedTower",
                   {Earned({TestFloor(0, 610, 310), TestFloor(1, 590, 270), TestFloor(2, 570, 250)})},
                   {0, 1, 1},
                   {TestFloor(0, 610, 310).Filename, TestFloor(1, 590, 270).Filename,
                    TestFloor(1, 590, 270).Filename}},
        // Two floors earned: a ground floor but no middle floor, so the level's floors follow.
        EarnedCase{"NoMiddleFloor",
                   {Earned({TestFloor(0, 610, 310), TestFloor(1, 590, 270)})},
                   {0, 2, 3},
                   {TestFloor(0, 610, 310).Filename, LevelFloors()[1].Filename, LevelFloors()[2].Filename}},
        EarnedCase{"EmptyList",
                   {},
                   {1, 2, 3},
                   {LevelFloors()[0].Filename, LevelFloors()[1].Filename, LevelFloors()[2].Filename}}),
    [](const ::testing::TestParamInfo<EarnedCase>& info) { return info.param.name; });

TEST_F(TowerTest, TheRunsEarnedTowersSourceReachesEveryPlainTower) {
    WriteSprites({TestFloor(0, 610, 310)});
    // The source is set on the class before the tower is made, and the tower itself is never given
    // a list.
    TowerManager::SetEarnedTowersSource(
        [] { return std::vector<TowerDescription>{Earned({TestFloor(0, 610, 310)})}; });
    auto* tower = MakeTower<TowerManager>(LevelFloors());
    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetLastFloorBuilt()->GetFloorDescription().Filename, TestFloor(0, 610, 310).Filename);
}

TEST_F(TowerTest, ADescriptionlessPlayableGivesAnEmptyTowerThatBuildsNothing) {
    // The tower is put together by hand because MakeTower always supplies a description through
    // Config.
    engine::GameObject* object = engine::GameObject::Create("Tower");
    auto* tower = object->AddComponent<TowerManager>();
    tower->Init(PlayableConfig{}, GROUND, 0);
    tower->SetListener(&listener);
    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetTotalExpectedFloors(), 0);
    EXPECT_EQ(tower->GetCurrentFloor(), 0);
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
} // namespace game::testing
