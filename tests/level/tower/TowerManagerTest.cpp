// The tower stacks its floors, gives every floor but the last its shield pieces, tells its
// listener, raises, flashes and drops the shield over time, and loses and rebuilds its top floor.

#include "TowerTestSupport.h"
#include "enemies/effects/FlashFx.h"
#include "engine/anim/Animator.h"
#include "level/tower/HouseManager.h"

#include <algorithm>

namespace game::testing {
namespace {

// Heights 3.0, 2.38 and 2.68 units once the overlaps are taken off.
std::vector<FloorDescription> ThreeFloors() {
    // The third floor alone has a horizontal offset, 30 pixels, so that a shifted floor can be
    // told apart from the tower's axis.
    return {TestFloor(1, 600, 300), TestFloor(2, 560, 250, 12), TestFloor(3, 540, 280, 12, 30)};
}

// Channels are compared with a small tolerance because tweened colours are floats. The piece must
// have a SpriteRenderer, as the pointer is used unchecked.
void ExpectColor(engine::GameObject* piece, engine::Color expected) {
    const engine::Color c = piece->GetComponent<engine::SpriteRenderer>()->color();
    EXPECT_NEAR(c.r, expected.r, 1e-3f);
    EXPECT_NEAR(c.g, expected.g, 1e-3f);
    EXPECT_NEAR(c.b, expected.b, 1e-3f);
    EXPECT_NEAR(c.a, expected.a, 1e-3f);
}

TEST_F(TowerTest, InitPutsTheBaseOnTheGroundAndStartsEmpty) {
    auto* tower = MakeTower<HouseManager>(ThreeFloors(), 0.75f);
    // MakeTower places the object at y 3.0 before Init, so finding GROUND here shows that Init
    // replaces y and keeps x.
    EXPECT_EQ(tower->transform().position(), (engine::Vec3{0.75f, GROUND, 0.0f}));
    EXPECT_EQ(tower->GetCurrentFloor(), 0);
    EXPECT_FLOAT_EQ(tower->GetCurrentHeight(), 0.0f);
    EXPECT_EQ(tower->GetTotalExpectedFloors(), 3);
    EXPECT_EQ(tower->GetLastFloorBuilt(), nullptr);
    // The answer depends on the expected total and the count passed in, not on what is built: no
    // floor stands yet, and 3 is already the last.
    EXPECT_TRUE(tower->IsLastFloor(3));
    EXPECT_FALSE(tower->IsLastFloor(2));
}

TEST_F(TowerTest, FloorsStackWithTheirOverlapsAndTheListenerHearsEachOne) {
    auto* tower = MakeTower<HouseManager>(ThreeFloors(), 0.75f);
    for (int i = 0; i < 3; ++i)
        tower->BuildNewFloor(false);

    const std::vector<Floor*> floors = tower->GetBuiltFloors();
    ASSERT_EQ(floors.size(), 3u);
    const float heights[3] = {3.0f, 2.38f, 2.68f};
    // Running height of the floors below, measured from the ground. It is the line the next floor
    // stands on.
    float bottom = 0.0f;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(floors[i]->Height(), heights[i], 1e-4f) << i;
        // The sprite's lower edge sits its overlap below the top of the floor underneath.
        const float spriteHeight =
            floors[i]->Height() + static_cast<float>(ThreeFloors()[i].Offset.Vertical) / 100.0f;
        // The position is the sprite's centre, so half its height leads to the lower edge.
        // Height() leaves out the overlap, which is why it was added back: for the second floor
        // 2.38 + 0.12 = 2.50, and the edge lies at -6.5 + 3.0 - 0.12 = -3.62.
        const float lowerEdge = floors[i]->transform().position().y - spriteHeight / 2.0f;
        EXPECT_NEAR(lowerEdge,
                    GROUND + bottom - static_cast<float>(ThreeFloors()[i].Offset.Vertical) / 100.0f, 1e-4f);
        // This floor is added before the listener's call is checked, because the call reports the
        // top of the new floor: -6.5 + 3.0 = -3.5 for the first one.
        bottom += heights[i];

        // Stops the test before the reference below could point past the end of the recorded
        // calls.
        ASSERT_GT(listener.calls.size(), i);
        const FloorBuiltCall& call = listener.calls[i];
        EXPECT_EQ(call.floorCount, static_cast<int>(i) + 1);
        // The reported x stays on the tower's axis, even for the third floor, whose own sprite is
        // shifted.
        EXPECT_NEAR(call.lastFloorPosition.x, 0.75f, 1e-4f);
        EXPECT_NEAR(call.lastFloorPosition.y, GROUND + bottom, 1e-4f);
        EXPECT_NEAR(call.newFloorHeight, heights[i], 1e-4f);
        EXPECT_FALSE(call.newFloorForbidden);
    }
    // Half of the horizontal offset reaches the position: 30 pixels are 0.30 units, and the floor
    // moves by 0.15.
    EXPECT_NEAR(floors[2]->transform().position().x, 0.75f + 0.15f, 1e-4f);
    EXPECT_NEAR(tower->GetCurrentHeight(), 3.0f + 2.38f + 2.68f, 1e-4f);
    EXPECT_EQ(tower->GetLastFloorBuilt(), floors[2]);
    EXPECT_EQ(tower->GetLastFloorBuilt()->GetNumber(), 3);
}

TEST_F(TowerTest, WithoutAListenerFloorsStillBuild) {
    auto* tower = MakeTower<HouseManager>(ThreeFloors());
    // MakeTower always attaches the listener, so it has to be taken off again here.
    tower->RemoveListener();
    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetCurrentFloor(), 1);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(TowerTest, ABuildPastTheLastFloorBuildsNothing) {
    auto* tower = MakeTower<HouseManager>({TestFloor(1, 600, 300)});
    tower->BuildNewFloor(false);
    // The one described floor already stands. This call must add no floor and send no call to the
    // listener either.
    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetCurrentFloor(), 1);
    EXPECT_EQ(tower->GetBuiltFloors().size(), 1u);
    EXPECT_EQ(listener.calls.size(), 1u);
}

// The height is in pixels at 100 to the unit. The piece positions are measured from the floor's
// centre, lowest first, and an empty list means the floor is too low for a piece.
struct ShieldCase {
    const char* name;
    int spriteHeight;
    std::vector<float> pieceYs;
};

class ShieldPiecesTest : public TowerTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldPiecesTest, AFloorGetsOnePiecePerTwoUnitsOfHeightCentredOnTheTower) {
    const ShieldCase& c = GetParam();
    // The floor under test is shifted right; its pieces come back over the tower's axis.
    auto* tower = MakeTower<HouseManager>({TestFloor(1, 600, c.spriteHeight, 0, 80), TestFloor(2, 500, 260)});
    // The tower has a second floor in its list so that the one built here is not the last, which
    // would get no pieces whatever its height.
    tower->BuildNewFloor(false);
    Floor* floor = tower->GetLastFloorBuilt();
    const std::vector<engine::GameObject*> pieces = tower->GetShieldGameObjects();
    ASSERT_EQ(pieces.size(), c.pieceYs.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->transform().parent(), &floor->transform());
        // A piece is a child of its floor and would follow the floor's shift. The opposite local x
        // cancels it: an offset of 80 pixels moves the floor by 0.40, so the piece sits at -0.40.
        EXPECT_NEAR(pieces[i]->transform().localPosition().x, -floor->transform().localPosition().x, 1e-4f);
        EXPECT_NEAR(pieces[i]->transform().localPosition().y, c.pieceYs[i], 1e-4f);
        ExpectColor(pieces[i], TowerManager::DEFAULT_SHIELD_COLOR);
        EXPECT_EQ(pieces[i]->GetComponent<engine::SpriteRenderer>()->sortingOrder(),
                  floor->GetSpriteRenderer()->sortingOrder() + 2);
        EXPECT_FALSE(pieces[i]->GetComponent<engine::Animator>()->enabled());
    }
}

// The heights lie on both sides of each step: 1.99 units give no piece, 2.00 and 3.99 give one,
// 4.00 gives two and 6.00 gives three. A single piece sits at the centre, while two or more start
// at -1 and go up in steps of 2, so three are not symmetrical about the centre.
INSTANTIATE_TEST_SUITE_P(Heights, ShieldPiecesTest,
                         ::testing::Values(ShieldCase{"BelowTwoUnits", 199, {}},
                                           ShieldCase{"TwoUnits", 200, {0.0f}},
                                           ShieldCase{"JustBelowFour", 399, {0.0f}},
                                           ShieldCase{"FourUnits", 400, {-1.0f, 1.0f}},
                                           ShieldCase{"SixUnits", 600, {-1.0f, 1.0f, 3.0f}}),
                         [](const ::testing::TestParamInfo<ShieldCase>& info) { return info.param.name; });

TEST_F(TowerTest, TheLastFloorGetsNoShieldPieces) {
    // The second floor is 5.00 units high, enough for two pieces by height alone, so their absence
    // comes from its being the last.
    auto* tower = MakeTower<HouseManager>({TestFloor(1, 600, 300), TestFloor(2, 600, 500)});
    tower->BuildNewFloor(false);
    ASSERT_EQ(tower->GetShieldGameObjects().size(), 1u);
    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetShieldGameObjects().size(), 1u);
    Floor* top = tower->GetLastFloorBuilt();
    // The children are searched as well, so a piece that was created but left out of the tower's
    // list would still be found.
    for (engine::Transform* child : top->transform().children())
        EXPECT_NE(child->gameObject().name(), "TowerShield");
}

TEST_F(TowerTest, AfterTheShieldBreaksTheSameTopFloorIsBuiltAgain) {
    auto* tower = MakeTower<HouseManager>(ThreeFloors());
    for (int i = 0; i < 3; ++i)
        tower->BuildNewFloor(false);
    Seconds(0.1f);
    tower->EnableFeverMode();
    // Long enough for the shield to finish rising before it is broken.
    Seconds(1.5f);
    const float fullHeight = tower->GetCurrentHeight();
    // A handle turns false once its floor is destroyed, which a raw pointer could not show.
    engine::Handle<Floor> lost = tower->GetLastFloorBuilt();

    tower->RemoveShieldAndLastBuiltFloor();
    // The count, the height and the last floor change within the call itself. The floor object is
    // only checked for destruction after a few frames have run.
    EXPECT_EQ(tower->GetCurrentFloor(), 2);
    EXPECT_NEAR(tower->GetCurrentHeight(), 3.0f + 2.38f, 1e-4f);
    EXPECT_EQ(tower->GetLastFloorBuilt()->GetNumber(), 2);
    Seconds(0.05f);
    EXPECT_FALSE(lost);
    // The two lower floors keep their (now fading) pieces.
    EXPECT_EQ(tower->GetShieldGameObjects().size(), 2u);

    // The count went back to 2, so this build takes the third description again and does not run
    // past the end of the list.
    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetCurrentFloor(), 3);
    EXPECT_NEAR(tower->GetCurrentHeight(), fullHeight, 1e-4f);
    Floor* rebuilt = tower->GetLastFloorBuilt();
    EXPECT_EQ(rebuilt->GetNumber(), 3);
    EXPECT_EQ(rebuilt->GetFloorDescription().Filename, ThreeFloors()[2].Filename);
    EXPECT_EQ(tower->GetShieldGameObjects().size(), 2u);
    // Three builds and one rebuild make four calls; the removal sends none.
    ASSERT_EQ(listener.calls.size(), 4u);
    EXPECT_EQ(listener.calls.back().floorCount, 3);
    EXPECT_TRUE(tower->IsLastFloor(listener.calls.back().floorCount));
}

TEST_F(TowerTest, RemovingFromAnEmptyTowerKeepsItEmpty) {
    auto* tower = MakeTower<HouseManager>(ThreeFloors());
    // The count must stop at zero. If it went to -1, the next build would not bring the tower to
    // floor 1.
    tower->RemoveLastBuiltFloor();
    EXPECT_EQ(tower->GetCurrentFloor(), 0);
    tower->BuildNewFloor(false);
    EXPECT_EQ(tower->GetCurrentFloor(), 1);
    EXPECT_EQ(tower->GetLastFloorBuilt()->GetNumber(), 1);
}

// Five floors of three units: four carry one piece each.
std::vector<FloorDescription> FiveFloors() {
    // The floors differ only in their number and share one sprite file.
    std::vector<FloorDescription> floors;
    for (int i = 1; i <= 5; ++i)
        floors.push_back(TestFloor(i, 600, 300));
    return floors;
}

TEST_F(TowerTest, TheShieldRisesTopFirstAPieceEveryTenthOfASecond) {
    auto* tower = MakeTower<HouseManager>(FiveFloors());
    for (int i = 0; i < 5; ++i)
        tower->BuildNewFloor(true);
    // The pieces are listed in creation order, lowest floor first, so a higher index is a higher
    // piece.
    const std::vector<engine::GameObject*> pieces = tower->GetShieldGameObjects();
    ASSERT_EQ(pieces.size(), 4u);
    Seconds(0.05f);

    tower->EnableFeverMode();
    // With starts a tenth apart from the top down, the four pieces begin at 0, 0.1, 0.2 and 0.3
    // seconds. At 0.4 all have begun, and not even the top one is finished.
    Seconds(0.4f);
    // The last created piece (the highest) has gone furthest; alpha falls off downwards.
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        EXPECT_LT(Alpha(pieces[i]), Alpha(pieces[i + 1])) << i;
    EXPECT_GT(Alpha(pieces[0]), 0.0f);
    EXPECT_LT(Alpha(pieces[3]), 1.0f);
    EXPECT_TRUE(pieces[3]->GetComponent<engine::Animator>()->enabled());

    Seconds(1.0f);
    for (engine::GameObject* piece : pieces) {
        ExpectColor(piece, {1.0f, 1.0f, 1.0f, 1.0f});
        EXPECT_TRUE(piece->GetComponent<engine::Animator>()->enabled());
    }
}

TEST_F(TowerTest, AHitTurnsTheShieldRedForFourTenthsOfASecond) {
    auto* tower = MakeTower<HouseManager>(FiveFloors());
    for (int i = 0; i < 5; ++i)
        tower->BuildNewFloor(true);
    tower->EnableFeverMode();
    // The rise is over by now, so the red can only come from the hit.
    Seconds(1.6f);
    const std::vector<engine::GameObject*> pieces = tower->GetShieldGameObjects();

    // The colour is checked with no frame in between: the hit shows at once and does not fade in.
    tower->ShowDamagesOnShield();
    for (engine::GameObject* piece : pieces)
        ExpectColor(piece, TowerManager::SHIELD_HIT_COLOR);
    Seconds(0.3f);
    for (engine::GameObject* piece : pieces)
        ExpectColor(piece, TowerManager::SHIELD_HIT_COLOR);
    // Brings the total to 27 frames, or 0.45 seconds, just past the 0.4 the red lasts. The pieces
    // must return to full white, not to the resting colour.
    Seconds(0.15f);
    for (engine::GameObject* piece : pieces)
        ExpectColor(piece, {1.0f, 1.0f, 1.0f, 1.0f});
}

TEST_F(TowerTest, AHitWhileTheShieldRisesIsNotWashedOutByTheRise) {
    auto* tower = MakeTower<HouseManager>(FiveFloors());
    for (int i = 0; i < 5; ++i)
        tower->BuildNewFloor(true);
    tower->EnableFeverMode();
    // The top piece is partly risen here, so its colour tween is still running when the hit
    // arrives.
    Seconds(0.2f);
    tower->ShowDamagesOnShield();
    // Still inside the hit's 0.4 seconds. A rise that kept writing its colour would have replaced
    // the red by now.
    Seconds(0.2f);
    // The top piece had started rising before the hit: it shows the hit.
    ExpectColor(tower->GetShieldGameObjects().back(), TowerManager::SHIELD_HIT_COLOR);
}

TEST_F(TowerTest, DisablingTheShieldFadesItOutOverOneSecond) {
    auto* tower = MakeTower<HouseManager>(FiveFloors());
    for (int i = 0; i < 5; ++i)
        tower->BuildNewFloor(true);
    tower->EnableFeverMode();
    Seconds(1.6f);
    const std::vector<engine::GameObject*> pieces = tower->GetShieldGameObjects();

    tower->DisableShield();
    // The animators stop with the call, while the colour still has its fade ahead.
    for (engine::GameObject* piece : pieces)
        EXPECT_FALSE(piece->GetComponent<engine::Animator>()->enabled());
    Seconds(0.5f);
    for (engine::GameObject* piece : pieces) {
        // The bounds are wide on purpose: halfway through, the piece only has to be clearly
        // between its two ends, whatever the easing.
        EXPECT_GT(Alpha(piece), 0.05f);
        EXPECT_LT(Alpha(piece), 0.95f);
    }
    // 1.1 seconds in total, just past the end of the fade.
    Seconds(0.6f);
    for (engine::GameObject* piece : pieces)
        ExpectColor(piece, TowerManager::DEFAULT_SHIELD_COLOR);
}

TEST_F(TowerTest, TheShieldBreakingDuringItsRiseStopsTheRise) {
    auto* tower = MakeTower<HouseManager>(FiveFloors());
    for (int i = 0; i < 5; ++i)
        tower->BuildNewFloor(true);
    tower->EnableFeverMode();
    // At 0.15 seconds the top two pieces have started and the lower two are still waiting for
    // their turn.
    Seconds(0.15f);
    tower->RemoveShieldAndLastBuiltFloor();
    // Covers the waiting starts as well as the fade. A start left pending would switch an animator
    // on or brighten a piece after the shield broke.
    Seconds(1.2f);
    for (engine::GameObject* piece : tower->GetShieldGameObjects()) {
        ExpectColor(piece, TowerManager::DEFAULT_SHIELD_COLOR);
        EXPECT_FALSE(piece->GetComponent<engine::Animator>()->enabled());
    }
}

TEST_F(TowerTest, ANewFloorCelebratesAndSoundsUnlessPrebuilt) {
    auto* tower = MakeTower<SoundProbe<HouseManager>>(ThreeFloors());
    Seconds(0.05f);
    // The argument marks the floor as prebuilt, which leaves out both the flash and the sound.
    tower->BuildNewFloor(true);
    Floor* prebuilt = tower->GetLastFloorBuilt();
    EXPECT_FALSE(prebuilt->CenterFlashFxGameObject->GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(SoundsInUse(), 0u);

    tower->BuildNewFloor(false);
    Floor* celebrated = tower->GetLastFloorBuilt();
    EXPECT_TRUE(
        celebrated->CenterFlashFxGameObject->GetComponent<engine::Animator>()->IsInState(FlashFx::FX));
    // The clip is compared by its exact name, so the unusual capital in it has to stay.
    EXPECT_TRUE(IsPlaying(tower->newFloorSoundFx, "BuildingFLoorComplete"));
}

using ProbedTower = SoundProbe<HouseManager>;

// Each case pairs an action with the sound member it should start. The member pointer is taken
// through ProbedTower because the probe is what brings these members into reach.
struct SoundCase {
    const char* name;
    void (*act)(TowerManager&);
    std::shared_ptr<SoundFxData> ProbedTower::*sound;
    const char* clip;
};

class TowerSoundTest : public TowerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(TowerSoundTest, PlaysItsSound) {
    auto* tower = MakeTower<ProbedTower>(FiveFloors());
    // The floors are prebuilt so that no build sound is in use, and the sound found later belongs
    // to the action.
    for (int i = 0; i < 5; ++i)
        tower->BuildNewFloor(true);
    Seconds(0.05f);
    EXPECT_EQ(SoundsInUse(), 0u);
    GetParam().act(*tower);
    EXPECT_TRUE(IsPlaying(tower->*GetParam().sound, GetParam().clip));
}

// The actions capture nothing, which lets them convert to the plain function pointer the case
// stores.
INSTANTIATE_TEST_SUITE_P(
    Fever, TowerSoundTest,
    ::testing::Values(SoundCase{"FeverStart", [](TowerManager& t) { t.EnableFeverMode(); },
                                &ProbedTower::feverStartedSoundFx, "FeverStart"},
                      SoundCase{"FeverEnd", [](TowerManager& t) { t.RemoveShieldAndLastBuiltFloor(); },
                                &ProbedTower::feverEndedSoundFx, "FeverEnd"},
                      SoundCase{"ShieldHit", [](TowerManager& t) { t.ShowDamagesOnShield(); },
                                &ProbedTower::shieldIsHit, "BuildingShieldIsHit"}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

} // namespace
} // namespace game::testing
