// A floor places itself from its sprite's size and its offsets, and celebrates with a flash and
// confetti left then right.

#include "TowerTestSupport.h"
#include "enemies/effects/FlashFx.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "level/tower/ConfettisFx.h"
#include "tests/support/LogCapture.h"

namespace game::testing {
namespace {

class FloorTest : public TowerTest {
protected:
    // The floor hangs under a parent placed at the given point, so the positions a test expects
    // start from there and not from the world's origin.
    Floor* MakeFloor(engine::Vec3 at) {
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        parent->transform().SetPosition(at);
        const engine::Template* tmpl = engine::Resources::LoadTemplate(TowerTemplates::FLOOR);
        EXPECT_NE(tmpl, nullptr);
        return engine::Instantiate(*tmpl, &parent->transform())->GetComponent<Floor>();
    }
};

// Width, height and offsets are in pixels and bottom is in world units. The number here is the
// position in the stack, separate from the number in the floor's description.
struct PlacementCase {
    const char* name;
    int width, height, vertical, horizontal;
    float bottom;
    int number;
};

class FloorPlacementTest : public FloorTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FloorPlacementTest, MovesByItsOffsetsAndTakesItsHeightWithoutTheOverlap) {
    const PlacementCase& c = GetParam();
    // The description always carries number 7, which no case uses as its stack position, so mixing
    // up the two numbers would show in the checks below.
    const FloorDescription description = TestFloor(7, c.width, c.height, c.vertical, c.horizontal);
    // The sprite file has to exist before Init, because the floor takes its size from it.
    WriteSprites({description});
    const engine::Vec3 at{1.5f, -2.0f, 0.0f};
    Floor* floor = MakeFloor(at);
    ASSERT_NE(floor, nullptr);

    floor->Init(description, c.bottom, c.number);

    const float ppu = 100.0f;
    // Only half of the horizontal offset counts: 40 pixels move the floor 0.2 units, from 1.5 to
    // 1.7.
    const float x = at.x + static_cast<float>(c.horizontal) / ppu / 2.0f;
    // The position is the sprite's centre, hence half the height, while the vertical offset counts
    // in full. For 300 pixels high, offset 12 and bottom 3, that is -2 + 3 - 0.12 + 1.5 = 2.38.
    const float y =
        at.y + c.bottom - static_cast<float>(c.vertical) / ppu + static_cast<float>(c.height) / ppu / 2.0f;
    EXPECT_NEAR(floor->transform().position().x, x, 1e-4f);
    EXPECT_NEAR(floor->transform().position().y, y, 1e-4f);
    // The overlap is taken off: 300 - 12 pixels make 2.88 units. A floor with that height would
    // put the next one's bottom at 2.88, the value the third case starts from.
    EXPECT_NEAR(floor->Height(), static_cast<float>(c.height - c.vertical) / ppu, 1e-4f);
    EXPECT_NEAR(floor->TargetPositionForFollower().x, x, 1e-4f);
    EXPECT_NEAR(floor->TargetPositionForFollower().y, y, 1e-4f);
    EXPECT_EQ(floor->GetNumber(), 7);
    engine::SpriteRenderer* sprite = floor->GetSpriteRenderer();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(sprite->sprite(), description.Filename);
    // One step up the stack adds one to the sorting order, so an upper floor is drawn in front of
    // the floor it overlaps.
    EXPECT_EQ(sprite->sortingOrder(), TowerTemplates::FLOOR_SORTING_ORDER + c.number);
}

INSTANTIATE_TEST_SUITE_P(Offsets, FloorPlacementTest,
                         ::testing::Values(PlacementCase{"NoOffset", 600, 300, 0, 0, 0.0f, 0},
                                           PlacementCase{"OverlapsTheFloorBelow", 600, 300, 12, 0, 3.0f, 1},
                                           PlacementCase{"ShiftedRightByHalfItsOffset", 500, 250, 12, 40,
                                                         2.88f, 2},
                                           PlacementCase{"ShiftedLeft", 640, 280, 20, -60, 5.5f, 4}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(FloorTest, AMissingSpriteGivesAFloorWithNoHeightAndSaysSo) {
    // Declared outside the block, so the messages can be checked after the capture has gone out of
    // scope.
    std::vector<LogLine> errors;
    {
        LogCapture log;
        Floor* floor = MakeFloor({0, 0, 0});
        FloorDescription missing;
        missing.Filename = "TowerTest/nothing_here";
        floor->Init(missing, 1.0f, 0);
        errors = log.Errors();
        EXPECT_FLOAT_EQ(floor->Height(), 0.0f);
    }
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().message, "Sprite load failed.");
}

TEST_F(FloorTest, TheSvgFallbackReadsTheSameSizeAsTheSpriteDeclares) {
    // This file gives a size only through its viewBox. The stream is a temporary, closed at the
    // end of the statement, so the file is complete before it is read.
    std::ofstream(contentRoot / "TowerTest" / "boxed.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 420 230\"></svg>";
    // Width and height win over the viewBox: the answer is 530 by 250, not 53 by 25. The text also
    // mixes both kinds of quotes, a px suffix, a line break and height before width, and the
    // reader has to cope with each.
    std::ofstream(contentRoot / "TowerTest" / "sized.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\"\n  height=\"250px\" width='530' viewBox=\"0 0 53 "
           "25\"></svg>";
    EXPECT_EQ(Floor::SpritePixelSize("TowerTest/boxed"), (engine::Vec2{420.0f, 230.0f}));
    EXPECT_EQ(Floor::SpritePixelSize("TowerTest/sized"), (engine::Vec2{530.0f, 250.0f}));
    // A missing file gives no value at all, which a caller can tell apart from a size of zero.
    EXPECT_FALSE(Floor::SpritePixelSize("TowerTest/absent").has_value());
}

TEST_F(FloorTest, TheCelebrationFlashesThenShowsTheLeftConfettiThenTheRightOne) {
    const FloorDescription description = TestFloor(1, 600, 300);
    WriteSprites({description});
    Floor* floor = MakeFloor({0, 0, 0});
    floor->Init(description, 0.0f, 0);
    // Held by handle because the flash is destroyed during the test. The confetti objects stay, so
    // plain pointers do for their components.
    engine::Handle<engine::GameObject> flash = floor->CenterFlashFxGameObject;
    auto* left = floor->LeftConfettisFxGameObject->GetComponent<engine::Animator>();
    auto* right = floor->RightConfettisFxGameObject->GetComponent<engine::Animator>();
    auto* leftSprite = floor->LeftConfettisFxGameObject->GetComponent<engine::SpriteRenderer>();
    Seconds(0.05f);

    floor->ShowConfettis();
    ASSERT_TRUE(flash);
    EXPECT_TRUE(flash->GetComponent<engine::Animator>()->IsInState(FlashFx::FX));
    // Checked with no tick after the call, so the confetti wait for the flash and don't start
    // along with it.
    EXPECT_FALSE(leftSprite->enabled());

    // Goes just past the moment the flash sets off the left confetti. The right one must still be
    // idle, which holds as long as its delay is longer than the 0.02 seconds of margin.
    Seconds(FlashFx::FIRST_TRIGGER_TIME + 0.02f);
    EXPECT_TRUE(left->IsInState(ConfettisFx::FX));
    EXPECT_TRUE(leftSprite->enabled());
    EXPECT_FALSE(right->IsInState(ConfettisFx::FX));

    // The margin from the wait above carries over, so this ends shortly after the right confetti
    // are due.
    Seconds(Floor::RIGHT_CONFETTIS_DELAY);
    EXPECT_TRUE(right->IsInState(ConfettisFx::FX));

    // The flash goes with its object at its end; the confetti hide themselves at theirs.
    Seconds(FlashFx::DURATION);
    EXPECT_FALSE(flash);
    // The right confetti started last, and both waits since then add up to more than their
    // duration, so by now the two sides are finished.
    Seconds(ConfettisFx::DURATION);
    EXPECT_FALSE(leftSprite->enabled());
    EXPECT_FALSE(left->enabled());
    EXPECT_FALSE(floor->RightConfettisFxGameObject->GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(FloorTest, WithoutAFlashTheConfettiComeAtOnce) {
    const FloorDescription description = TestFloor(1, 600, 300);
    WriteSprites({description});
    Floor* floor = MakeFloor({0, 0, 0});
    floor->Init(description, 0.0f, 0);
    engine::Destroy(floor->CenterFlashFxGameObject);
    // Lets the destruction take effect first, so the floor really finds no flash when it is asked
    // to celebrate.
    Seconds(0.05f);
    floor->ShowConfettis();
    // No time passes after the call: without a flash to set them off, the confetti have to start
    // inside ShowConfettis itself.
    EXPECT_TRUE(
        floor->LeftConfettisFxGameObject->GetComponent<engine::Animator>()->IsInState(ConfettisFx::FX));
}

} // namespace
} // namespace game::testing
