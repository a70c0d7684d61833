/*
 * Checks where rectangles land on the screen and in the world for given anchors, pivots, sizes and
 * parents, and how a canvas scales its 1080 x 1920 reference to other screens. Each test sets the
 * screen size first, then builds an engine, a canvas and the rectangles below it. Screen positions
 * start at the lower left with y going up. No frame is run here, so a value read right after a
 * change must already include that change.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <ostream>

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeRect;
using test::ScreenSize;

// Allows a hundredth of a unit for float rounding. `what` names the case, since a failure is
// reported from these shared lines.
void ExpectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-2f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-2f) << what;
}

// Position and size both scale, because screen positions are measured from the corner at (0, 0).
Rect Scaled(Rect r, float s) {
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Anchors are fractions of the parent. The size is the span between the anchors plus sizeDelta,
// and the pivot sits anchoredPosition away from the same fraction of that span. For
// BottomBarRaised the span is 1080, so the width is 1080 - 40 = 1040; the pivot is at x 540, which
// puts the left edge at 540 - 520 = 20.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 sizeDelta;
    Vec2 anchoredPosition;
    /// On the 1080 x 1920 reference screen.
    Rect screenRect;
};

// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleOnTheScreen) {
    const LayoutCase& c = GetParam();
    // The same layout on the reference screen and on a half-size one (everything scales by 0.5).
    for (float scale : {1.0f, 0.5f}) {
        // Screen, engine and canvas are made anew on each pass, so nothing is carried over from
        // one scale to the next.
        ScreenSize screen(static_cast<int>(1080 * scale), static_cast<int>(1920 * scale));
        game::testing::TestEngine engine;
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Item", canvas->transform(), c.anchorMin, c.anchorMax, c.pivot,
                                     c.sizeDelta, c.anchoredPosition);
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-5f);
        std::string what = std::string(c.name) + " at scale " + std::to_string(scale);
        ExpectRect(rt->GetScreenRect(), Scaled(c.screenRect, scale), what);
        // Overlay world space is screen pixels.
        ExpectRect(rt->GetWorldRect(), Scaled(c.screenRect, scale), what + " (world)");
        // The local rectangle stays in canvas units, so it is compared with the unscaled size on
        // both screens.
        EXPECT_NEAR(rt->rect().width, c.screenRect.width, 1e-3f) << what;
        EXPECT_NEAR(rt->rect().height, c.screenRect.height, 1e-3f) << what;
        Vec2 inside = Scaled(c.screenRect, scale).center();
        EXPECT_TRUE(rt->ContainsScreenPoint(inside)) << what;
        // Two pixels above the top edge, clear of any rounding at the edge itself.
        EXPECT_FALSE(rt->ContainsScreenPoint({inside.x, Scaled(c.screenRect, scale).yMax() + 2.0f})) << what;
    }
}

// In UpperRightCorner the pivot is the rectangle's own upper right, at (1080 - 10, 1920 - 20) =
// (1070, 1900); less the size of 100 x 50 that gives (970, 1850). The names become part of the
// test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        LayoutCase{"CentredMoved",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {30, -40},
                   {470, 870, 200, 100}},
        LayoutCase{"LowerLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        LayoutCase{"UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {970, 1850, 100, 50}},
        LayoutCase{"PivotUpperLeftAtCentre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 1},
                   {100, 100},
                   {0, 0},
                   {540, 860, 100, 100}},
        LayoutCase{"StretchFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        LayoutCase{"StretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {50, 100, 980, 1720}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 300}, {0, 0}, {0, 1620, 1080, 300}},
        LayoutCase{"BottomBarRaised", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 200}, {0, 50}, {20, 50, 1040, 200}},
        LayoutCase{"LeftHalf", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 540, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, ChildrenLayOutInsideTheirParent) {
    ScreenSize screen(1080, 1920);
    game::testing::TestEngine engine;
    Canvas* canvas = MakeCanvas();
    // A 600 x 400 panel whose lower-left corner is at (100, 200).
    RectTransform* panel =
        MakeRect("Panel", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {600, 400}, {100, 200});
    // Ten units in from each side of the panel: 600 - 20 = 580 wide, starting at x 110.
    RectTransform* fill =
        MakeRect("Fill", panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
    RectTransform* corner = MakeRect("Corner", panel->transform(), {1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0});
    // Nested two levels deep and held at the middle of its parent's left edge: that parent runs
    // from y 210 to 590, so the middle is 400 and the lower edge 395.
    RectTransform* deep =
        MakeRect("Deep", fill->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 10}, {0, 0});
    ExpectRect(fill->GetScreenRect(), {110, 210, 580, 380}, "fill");
    ExpectRect(corner->GetScreenRect(), {650, 550, 50, 50}, "corner");
    ExpectRect(deep->GetScreenRect(), {110, 395, 10, 10}, "deep");

    // Resizing the parent moves the children with it.
    panel->SetSizeDelta({800, 400});
    // The panel's pivot is its lower-left corner, so only its right edge moves, from 700 to 900;
    // the corner item starts 50 before it.
    ExpectRect(corner->GetScreenRect(), {850, 550, 50, 50}, "corner after resize");
    ExpectRect(fill->GetScreenRect(), {110, 210, 780, 380}, "fill after resize");
}

TEST(RectTransformTest, RotationAndScaleApplyToTheDrawnRectangle) {
    ScreenSize screen(1080, 1920);
    game::testing::TestEngine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* bar =
        MakeRect("Bar", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0});
    // Unturned, the bar covers x 340 to 740 and y 910 to 1010. The first point is 150 to the right
    // and inside, the second 150 up and outside; a quarter turn swaps the two answers.
    EXPECT_TRUE(bar->ContainsScreenPoint({540 + 150, 960}));
    EXPECT_FALSE(bar->ContainsScreenPoint({540, 960 + 150}));
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar->ContainsScreenPoint({540 + 150, 960}));
    EXPECT_TRUE(bar->ContainsScreenPoint({540, 960 + 150}));
    ExpectRect(bar->GetScreenRect(), {490, 760, 100, 400}, "turned");
    // The turn is undone first, so that the next rectangle shows the scale alone: 400 x 0.5 and
    // 100 x 2 make a square of 200 about the same centre.
    bar->transform().SetLocalEulerAngles({});
    bar->transform().SetLocalScale({0.5f, 2.0f, 1.0f});
    ExpectRect(bar->GetScreenRect(), {440, 860, 200, 200}, "scaled");
    auto corners = bar->GetWorldCorners();
    // The corners go lower left, upper left, upper right, lower right.
    EXPECT_NEAR(corners[0].x, 440, 1e-2f);
    EXPECT_NEAR(corners[1].y, 1060, 1e-2f) << "the second corner is the upper left";
    EXPECT_NEAR(corners[2].x, 640, 1e-2f);
    EXPECT_NEAR(corners[3].y, 860, 1e-2f);
}

TEST(RectTransformTest, TransformMovesAndAnchoredPositionStayInStep) {
    ScreenSize screen(1080, 1920);
    game::testing::TestEngine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Item", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 0});
    // The canvas object's pivot is its centre, so the lower-left anchor is at (-540, -960) locally.
    EXPECT_EQ(rt->transform().localPosition(), (Vec3{-530, -960, 0}));
    Vec3 p = rt->transform().localPosition();
    // Writing the transform directly must carry over to the anchored position: 10 + 5 = 15 and 0 +
    // 7 = 7. The z of 3 has no part in the layout and is kept.
    rt->transform().SetLocalPosition({p.x + 5, p.y + 7, 3});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{15, 7}));
    // Moving the anchors keeps the anchored position and the z.
    rt->SetAnchors({1, 1}, {1, 1});
    // The upper-right anchor is at (540, 960) from the canvas centre, and adding (15, 7) gives
    // this position.
    EXPECT_EQ(rt->transform().localPosition(), (Vec3{555, 967, 3}));
    // A new screen shape moves the rectangle, not its anchored position.
    Screen::SetSize(1080, 2400);
    // Matching the width alone keeps the scale at 1080 / 1080 = 1. With some weight on the height,
    // 2400 / 1920 would raise it and the offsets of 15 and 7 would no longer be pixels.
    canvas->SetMatchWidthOrHeight(0);
    EXPECT_NEAR(rt->GetScreenRect().x, 1080 + 15 - 0.0f, 1e-3f);
    EXPECT_NEAR(rt->GetScreenRect().y, 2400 + 7, 1e-3f);
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{15, 7}));
}

// Each offset is measured from its own anchor corner, so an inset at the upper right is negative.
// Setting the second must leave the first alone: the width ends as 1080 - 20 - 40 = 1020 and the
// height as 1920 - 30 - 50 = 1840.
TEST(RectTransformTest, OffsetsMoveTheEdgesOfAStretchedRectangle) {
    ScreenSize screen(1080, 1920);
    game::testing::TestEngine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Item", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->SetOffsetMin({20, 30});
    rt->SetOffsetMax({-40, -50});
    EXPECT_EQ(rt->offsetMin(), (Vec2{20, 30}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-40, -50}));
    ExpectRect(rt->GetScreenRect(), {20, 30, 1020, 1840}, "inset");
}

// A match of 0 takes the scale from the width, 1 from the height, and values between blend the
// two. canvasSize is the screen size divided by that scale.
struct ScalerCase {
    const char* name;
    int width;
    int height;
    float match;
    float scale;
    Vec2 canvasSize;
};

void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, ScalesTheReferenceToTheScreen) {
    const ScalerCase& c = GetParam();
    ScreenSize screen(c.width, c.height);
    game::testing::TestEngine engine;
    Canvas* canvas = MakeCanvas();
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2f);
    // Stretched over the canvas, it must cover the whole screen whatever the scale, since canvas
    // size times scale gives the screen size back.
    RectTransform* full = MakeRect("Full", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(full->GetScreenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
               c.name);
}

// The blend is geometric, not a plain average: ratios of 4/3 and 1 at match 0.5 give the square
// root of 4/3, about 1.1547, where an average would give 1.1667. In SmallMatchHeight, 1200 / 1920
// = 0.625 and 540 / 0.625 = 864.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScalerCase{"Reference", 1080, 1920, 0, 1, {1080, 1920}},
                      ScalerCase{"WideMatchWidth", 1440, 1920, 0, 4.0f / 3.0f, {1080, 1440}},
                      ScalerCase{"WideMatchHeight", 1440, 1920, 1, 1, {1440, 1920}},
                      ScalerCase{"WideBlend", 1440, 1920, 0.5f, 1.1547005f, {1247.0804f, 1662.7739f}},
                      ScalerCase{"SmallMatchHeight", 540, 1200, 1, 0.625f, {864, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasTest, CameraCanvasStandsBeforeItsCameraAndCoversItsView) {
    ScreenSize screen(1440, 1920);
    game::testing::TestEngine engine;
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform().SetPosition({1, 2, -10});
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetOrthographicSize(9.5f);
    // Like the door: the canvas is a child of the camera.
    GameObject* canvasObject = GameObject::Create("Canvas", &camObject->transform());
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(500);
    canvas->SetSortingOrder(10000);
    RectTransform* full = MakeRect("Full", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    EXPECT_EQ(canvas->drawSpace(), DrawSpace::World);
    // The view keeps the reference's portrait shape: at the full height of 1920 it is 1080 wide,
    // which leaves (1440 - 1080) / 2 = 180 pixels on either side.
    ExpectRect(full->GetScreenRect(), {180, 0, 1080, 1920}, "screen");
    auto corners = full->GetWorldCorners();
    // The orthographic size is half the view's height, so half the width follows from the portrait
    // shape: 9.5 x 1080 / 1920, about 5.34.
    const float halfWidth = 9.5f * 1080.0f / 1920.0f;
    EXPECT_NEAR(corners[0].x, 1 - halfWidth, 1e-3f);
    EXPECT_NEAR(corners[0].y, 2 - 9.5f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1 + halfWidth, 1e-3f);
    EXPECT_NEAR(corners[2].y, 2 + 9.5f, 1e-3f);
    // The camera stands at z -10 and the plane is 500 in front of it.
    EXPECT_NEAR(corners[0].z, 490, 1e-3f);
    // The world height of the interface rectangle is the camera's view height.
    EXPECT_NEAR(Vec3::Distance(corners[0], corners[1]), 19.0f, 1e-3f);

    // The canvas follows its camera; without an enabled camera it is an overlay of the whole screen.
    camObject->transform().SetPosition({5, 2, -10});
    // The camera moved from x 1 to x 5 and its child canvas went with it, with no frame run in
    // between.
    EXPECT_NEAR(full->GetWorldCorners()[0].x, 5 - halfWidth, 1e-3f);
    camera->SetEnabled(false);
    EXPECT_EQ(canvas->drawSpace(), DrawSpace::Overlay);
    ExpectRect(full->GetScreenRect(), {0, 0, 1440, 1920}, "overlay");
}

} // namespace
} // namespace engine
