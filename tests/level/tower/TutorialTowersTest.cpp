// The tutorials' towers: ghosts of the floors to come, and a tower of two floors that refuses more.

#include "TowerTestSupport.h"
#include "engine/anim/Animator.h"
#include "level/tower/GhostedHouseManager.h"
#include "level/tower/PrebuiltHouseManager.h"

namespace game::testing {
namespace {

// Heights 3.0, 2.38, 2.68 and 2.28.
std::vector<FloorDescription> FourFloors() {
    return {TestFloor(1, 600, 300), TestFloor(2, 560, 250, 12), TestFloor(3, 540, 280, 12),
            TestFloor(4, 520, 240, 12)};
}

TEST_F(TowerTest, TheFirstFloorLaysOutTheOthersAsGhostsThatDoNotCountInTheHeight) {
    auto* tower = MakeTower<GhostedHouseManager>(FourFloors());
    // One build creates all four floor objects, but only the first counts as built.
    tower->BuildNewFloor(false);

    EXPECT_EQ(tower->GetCurrentFloor(), 1);
    EXPECT_NEAR(tower->GetCurrentHeight(), 3.0f, 1e-4f);
    // The list includes the ghosts, so its size says nothing about progress; GetCurrentFloor does.
    const std::vector<Floor*> floors = tower->GetBuiltFloors();
    ASSERT_EQ(floors.size(), 4u);
    // Each ghost stands on the one below.
    const float bottoms[4] = {0.0f, 3.0f, 5.38f, 8.06f};
    // The bottoms are running sums of the heights: 3.0, then 3.0 + 2.38 = 5.38, then 5.38 + 2.68 =
    // 8.06. Each lower edge also drops by its overlap, so the third floor's lies at -6.5 + 5.38 -
    // 0.12 = -1.24.
    for (size_t i = 0; i < 4; ++i) {
        const float spriteHeight =
            floors[i]->Height() + static_cast<float>(FourFloors()[i].Offset.Vertical) / 100.0f;
        const float lowerEdge = floors[i]->transform().position().y - spriteHeight / 2.0f;
        EXPECT_NEAR(lowerEdge,
                    GROUND + bottoms[i] - static_cast<float>(FourFloors()[i].Offset.Vertical) / 100.0f, 1e-4f)
            << i;
        EXPECT_EQ(floors[i]->GetNumber(), static_cast<int>(i) + 1);
    }
    // The ghosts are not announced: the listener hears of the built floor alone, with the top of
    // that floor and not of the whole stack.
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_NEAR(listener.calls[0].lastFloorPosition.y, GROUND + 3.0f, 1e-4f);

    // Gives the alphas time to settle before they are compared.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(floors[0]), 1.0f);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(Alpha(floors[i]), GhostedHouseManager::GHOST_ALPHA, 1e-3f) << i;
    // Ghosts get no shield yet: only the built floor has its piece.
    EXPECT_EQ(tower->GetShieldGameObjects().size(), 1u);
}

TEST_F(TowerTest, EachLaterBuildBringsUpTheNextGhostBottomToTop) {
    auto* tower = MakeTower<GhostedHouseManager>(FourFloors());
    tower->BuildNewFloor(false);
    Seconds(1.1f);
    // Keeps the floor pointers, so that later comparisons show the same objects being brought up
    // and no new ones being made.
    const std::vector<Floor*> ghosts = tower->GetBuiltFloors();

    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetCurrentFloor(), 2);
    // The index counts from zero, so it equals the number of built floors: 0 and 1 are up, and 2
    // is the next ghost.
    EXPECT_EQ(tower->GetFirstGhostFloorIndex(), 2);
    EXPECT_NEAR(tower->GetCurrentHeight(), 3.0f + 2.38f, 1e-4f);
    EXPECT_EQ(tower->GetBuiltFloors(), ghosts);
    Seconds(1.1f);
    EXPECT_NEAR(Alpha(ghosts[1]), 1.0f, 1e-3f);
    EXPECT_NEAR(Alpha(ghosts[2]), GhostedHouseManager::GHOST_ALPHA, 1e-3f);
    EXPECT_NEAR(Alpha(ghosts[3]), GhostedHouseManager::GHOST_ALPHA, 1e-3f);
    // The brought-up floor is celebrated and shielded like any other.
    EXPECT_EQ(tower->GetShieldGameObjects().size(), 2u);
    EXPECT_EQ(tower->GetShieldGameObjects().back()->transform().parent(), &ghosts[1]->transform());

    // These two builds follow each other with no frame in between, so the second cannot rely on
    // the first floor's fade being over.
    tower->BuildNewFloor(false);
    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetCurrentFloor(), 4);
    EXPECT_EQ(tower->GetBuiltFloors(), ghosts);
    ASSERT_EQ(listener.calls.size(), 4u);
    EXPECT_EQ(listener.calls[3].floorCount, 4);
    // The top has now reached the full stack: 3.0 + 2.38 + 2.68 + 2.28 = 10.34 above the ground,
    // or y = 3.84.
    EXPECT_NEAR(listener.calls[3].lastFloorPosition.y, GROUND + 3.0f + 2.38f + 2.68f + 2.28f, 1e-4f);
    EXPECT_NEAR(listener.calls[3].newFloorHeight, 2.28f, 1e-4f);
    // The top floor has no shield.
    EXPECT_EQ(tower->GetShieldGameObjects().size(), 3u);
}

TEST_F(TowerTest, AGhostedTowerRebuildsItsLostTopFloorPastTheGhosts) {
    auto* tower = MakeTower<GhostedHouseManager>(FourFloors());
    for (int i = 0; i < 4; ++i)
        tower->BuildNewFloor(false);
    const float fullHeight = tower->GetCurrentHeight();
    engine::Handle<Floor> lost = tower->GetLastFloorBuilt();

    // All ghosts have been brought up by now, so the next build finds none waiting and has to
    // create a floor.
    tower->RemoveShieldAndLastBuiltFloor();
    EXPECT_EQ(tower->GetCurrentFloor(), 3);
    Seconds(0.05f);
    EXPECT_FALSE(lost);

    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetCurrentFloor(), 4);
    EXPECT_NEAR(tower->GetCurrentHeight(), fullHeight, 1e-4f);
    // Four again, so the lost floor has left the list and the new one has taken its place.
    ASSERT_EQ(tower->GetBuiltFloors().size(), 4u);
    Floor* rebuilt = tower->GetLastFloorBuilt();
    EXPECT_EQ(rebuilt->GetNumber(), 4);
    Seconds(1.1f);
    // A rebuilt floor ends fully opaque, not at the ghosts' alpha.
    EXPECT_FLOAT_EQ(Alpha(rebuilt), 1.0f);
    EXPECT_EQ(listener.calls.back().floorCount, 4);
}

TEST_F(TowerTest, ThePrebuiltTowerBuildsItsTwoFloorsQuietly) {
    auto* tower = MakeTower<PrebuiltHouseManager>(FourFloors());
    Seconds(0.05f);
    tower->BuildTwoFloors();

    EXPECT_EQ(tower->GetCurrentFloor(), 2);
    ASSERT_EQ(listener.calls.size(), 2u);
    // Building through BuildTwoFloors counts as permitted; the forbidden flag is raised by a
    // direct BuildNewFloor, as the refusal test shows.
    EXPECT_FALSE(listener.calls[0].newFloorForbidden);
    EXPECT_FALSE(listener.calls[1].newFloorForbidden);
    EXPECT_NEAR(listener.calls[1].newFloorHeight, 2.38f, 1e-4f);
    for (Floor* floor : tower->GetBuiltFloors())
        EXPECT_FALSE(floor->CenterFlashFxGameObject->GetComponent<engine::Animator>()->enabled());
    // Neither floor has taken a sound controller from the pool, just as neither has started its
    // flash.
    EXPECT_EQ(SoundsInUse(), 0u);
}

// floorsFirst is both the set-up and the expected count, since a refusal must not change it. The
// set-up handles 0 and 2 only.
struct RefusalCase {
    const char* name;
    int floorsFirst;
};

class PrebuiltRefusalTest : public TowerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PrebuiltRefusalTest, ARequestToBuildIsRefusedWithTheCountUnchangedAndNoHeight) {
    auto* tower = MakeTower<PrebuiltHouseManager>(FourFloors());
    if (GetParam().floorsFirst == 2)
        tower->BuildTwoFloors();
    // Height and child count are noted before the request, and the recorded calls are cleared so
    // that those from the set-up are not counted.
    const float height = tower->GetCurrentHeight();
    const size_t children = tower->transform().childCount();
    listener.calls.clear();

    tower->BuildNewFloor(false);

    // A refusal is not silent: the listener still gets one call, with the flag set and a height of
    // zero.
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].floorCount, GetParam().floorsFirst);
    EXPECT_FLOAT_EQ(listener.calls[0].newFloorHeight, 0.0f);
    EXPECT_TRUE(listener.calls[0].newFloorForbidden);
    // The position is the top of what already stands: the ground itself, -6.5, for the empty
    // tower, and -6.5 + 5.38 = -1.12 after two floors.
    EXPECT_NEAR(listener.calls[0].lastFloorPosition.y, GROUND + height, 1e-4f);
    EXPECT_EQ(tower->GetCurrentFloor(), GetParam().floorsFirst);
    EXPECT_FLOAT_EQ(tower->GetCurrentHeight(), height);
    // An unchanged child count shows that no floor object was created and left hanging under the
    // tower.
    EXPECT_EQ(tower->transform().childCount(), children);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PrebuiltRefusalTest,
                         ::testing::Values(RefusalCase{"Empty", 0}, RefusalCase{"AfterItsTwoFloors", 2}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

} // namespace
} // namespace game::testing
