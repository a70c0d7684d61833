// Screen, viewport and world conversions through the main camera at two window shapes, the
// off-screen margin, the screen walls and the canvas scale adaptation.

#include "frame/cameras/ViewportUtils.h"

#include "WidgetTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "frame/cameras/CanvasScaleAdapter.h"
#include "frame/cameras/ScreenBounds.h"
#include "frame/cameras/SimpleCamera.h"
#include "frame/core/GameObjectUtils.h"

#include <cmath>

namespace game::testing {
namespace {

constexpr float EPS = 1e-3f;
// Half the visible width at the level camera's size on the 9:16 reference: 9.5 * 9 / 16.
constexpr float HALF_WIDTH = 5.34375f;
constexpr float HALF_HEIGHT = 9.5f;

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.z, expected.z, EPS);
}

void ExpectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
}

struct WindowCase {
    const char* name;
    int width;
    int height;
    /// Screen pixels of the visible world's upper right corner (letterboxed to 9:16, centred).
    engine::Vec2 upperRight;
    /// World x of the window's right edge (beyond the visible world on a wider window).
    float windowRightWorldX;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewportConversionTest : public WidgetTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ViewportConversionTest, ScreenViewportAndWorldAgreeThroughTheMainCamera) {
    const WindowCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    const engine::Vec2 centre{c.width / 2.0f, c.height / 2.0f};

    ExpectNear(ViewportUtils::GetScreenToWorldPoint(centre), {0.0f, 0.0f, 0.0f});
    ExpectNear(ViewportUtils::GetScreenToWorldPoint(c.upperRight), {HALF_WIDTH, HALF_HEIGHT, 0.0f});
    EXPECT_NEAR(ViewportUtils::GetScreenToWorldPoint(engine::Vec2{static_cast<float>(c.width), centre.y}).x,
                c.windowRightWorldX, EPS);

    // The world point is taken at z = -camera z: 20 in front of a camera at z -10.
    ExpectNear(ViewportUtils::GetWorldToScreenPoint({HALF_WIDTH, HALF_HEIGHT, 5.0f}),
               {c.upperRight.x, c.upperRight.y, 20.0f});
    ExpectNear(ViewportUtils::GetAdjustedWorldToScreenPoint({HALF_WIDTH, HALF_HEIGHT, 0.0f}),
               {c.upperRight.x - centre.x, c.upperRight.y - centre.y, 20.0f});
    ExpectNear(ViewportUtils::GetWorldToViewportPoint({HALF_WIDTH, -HALF_HEIGHT, 3.0f}),
               engine::Vec2{1.0f, 0.0f});
    ExpectNear(ViewportUtils::GetViewportToWorldPoint({0.25f, 0.75f}),
               engine::Vec2{-HALF_WIDTH / 2.0f, HALF_HEIGHT / 2.0f});

    ExpectNear(ViewportUtils::GetScreenSize(),
               {static_cast<float>(c.width), static_cast<float>(c.height), 0.0f});
    const float drawnHeight = std::min(static_cast<float>(c.height), c.width * 16.0f / 9.0f);
    ExpectNear(ViewportUtils::GetCameraScreenSize(), engine::Vec2{drawnHeight * 9.0f / 16.0f, drawnHeight});
    // Whatever the window, the half extents of what the camera shows.
    ExpectNear(ViewportUtils::GetScreenSizeWorldDimensions(), {HALF_WIDTH, HALF_HEIGHT, 0.0f});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ViewportConversionTest,
    ::testing::Values(WindowCase{"Reference1080x1920", 1080, 1920, {1080, 1920}, HALF_WIDTH},
                      WindowCase{"Half540x960", 540, 960, {540, 960}, HALF_WIDTH},
                      // 1440 wide: bars of 180 pixels left and right.
                      WindowCase{"Wide1440x1920", 1440, 1920, {1260, 1920}, 7.125f},
                      // 2400 high: bars of 240 pixels above and below.
                      WindowCase{"Tall1080x2400", 1080, 2400, {1080, 2160}, HALF_WIDTH}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewportConversionTest, FollowsTheCameraWhenItMoves) {
    cameraObject->transform().SetPosition({2.0f, -3.0f, -10.0f});
    ExpectNear(ViewportUtils::GetScreenToWorldPoint(SCREEN_CENTRE), {2.0f, -3.0f, 0.0f});
    ExpectNear(ViewportUtils::GetWorldToViewportPoint({2.0f, -3.0f, 0.0f}), engine::Vec2{0.5f, 0.5f});
    // The world point of the screen's corner, scaled: half extents only for a camera at the origin.
    ExpectNear(ViewportUtils::GetScreenSizeWorldDimensions(), {HALF_WIDTH + 2.0f, HALF_HEIGHT - 3.0f, 0.0f});
}

TEST_F(ViewportConversionTest, APointFourPercentBeyondAnEdgeIsStillOnScreenAndSixPercentIsNot) {
    struct Case {
        engine::Vec2 viewport;
        bool out;
    };
    const Case cases[] = {
        {{1.04f, 0.5f}, false},  {{1.06f, 0.5f}, true},  {{-0.04f, 0.5f}, false},
        {{-0.06f, 0.5f}, true},  {{0.5f, 1.04f}, false}, {{0.5f, 1.06f}, true},
        {{0.5f, -0.04f}, false}, {{0.5f, -0.06f}, true}, {{0.5f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        // World point of that viewport position.
        const engine::Vec3 world{(c.viewport.x - 0.5f) * 2.0f * HALF_WIDTH,
                                 (c.viewport.y - 0.5f) * 2.0f * HALF_HEIGHT, 0.0f};
        EXPECT_EQ(ViewportUtils::IsWorldPointOutOfScreen(world), c.out)
            << c.viewport.x << ", " << c.viewport.y;
        EXPECT_EQ(ViewportUtils::IsOutOfScreen(c.viewport), c.out) << c.viewport.x << ", " << c.viewport.y;
    }
}

TEST_F(ViewportConversionTest, WorldHeightOfAnInterfaceRectangle) {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* rect = MakeRect("Panel", canvas->transform(), {300, 250});
    rect->RefreshLayout();
    // An overlay canvas's world is screen pixels, one per canvas unit on the reference screen.
    EXPECT_NEAR(ViewportUtils::GetWorldHeight(*rect), 250.0f, EPS);
    rect->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(ViewportUtils::GetWorldHeight(*rect), 250.0f, EPS);
}

TEST_F(ViewportConversionTest, WithoutAMainCameraConversionsAnswerZeroAndSaySo) {
    MainCameraHolder::Instance().SetMainCamera(nullptr);
    ExpectNear(ViewportUtils::GetScreenToWorldPoint(SCREEN_CENTRE), {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(ViewportUtils::IsWorldPointOutOfScreen({100.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no main camera"));
}

class ScreenBoundsTest : public WidgetTest {};

TEST_F(ScreenBoundsTest, BuildsFourWallsJustOutsideTheViewOnceAndThenDisablesItself) {
    // The level camera's size once zoomed in, when the level activates its walls.
    camera->SetOrthographicSize(9.0f);
    const float halfWidth = 9.0f * 9.0f / 16.0f;
    engine::GameObject* owner = engine::GameObject::Create("ScreenBounds");
    owner->SetTag("ScreenBounds");
    owner->SetLayer(9);
    auto* bounds = owner->AddComponent<ScreenBounds>();
    bounds->mainCamera = camera;
    EXPECT_EQ(owner->transform().childCount(), 0u);

    Frames(1);
    ASSERT_EQ(owner->transform().childCount(), 4u);
    EXPECT_FALSE(bounds->enabled());
    // The half extents as seen from the origin, kept for later.
    EXPECT_NEAR(bounds->screenSize().x, halfWidth, EPS);
    EXPECT_NEAR(bounds->screenSize().y, 9.0f, EPS);

    const engine::Vec3 s{halfWidth, 9.0f, 0.0f};
    const float w = 2.0f;
    struct Wall {
        const char* name;
        engine::Vec3 position;
        engine::Vec3 scale;
    };
    const Wall walls[] = {
        {"TopBound", {0.0f, s.y + w / 2, 0}, {2 * w + 2 * s.x, w, 0}},
        {"BottomBound", {0.0f, -s.y - w / 2, 0}, {2 * w + 2 * s.x, w, 0}},
        {"RightBound", {s.x + w / 2, 0.0f, 0}, {w, 2 * s.y, 0}},
        {"LeftBound", {-s.x - w / 2, 0.0f, 0}, {w, 2 * s.y, 0}},
    };
    for (const Wall& wall : walls) {
        engine::Transform* t = owner->transform().Find(wall.name);
        ASSERT_NE(t, nullptr) << wall.name;
        ExpectNear(t->position(), wall.position);
        ExpectNear(t->localScale(), wall.scale);
        EXPECT_EQ(t->gameObject().tag(), "ScreenBounds");
        EXPECT_EQ(t->gameObject().layer(), 9);
        ASSERT_NE(t->gameObject().GetComponent<engine::BoxCollider2D>(), nullptr);
        ExpectNear(GameObjectUtils::GetColliderSize(&t->gameObject()),
                   engine::Vec2{wall.scale.x, wall.scale.y});
    }

    // Built once: enabling it again builds nothing more.
    bounds->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(owner->transform().childCount(), 4u);
}

class CanvasScaleAdapterTest : public WidgetTest {};

TEST_F(CanvasScaleAdapterTest, WaitsForTheViewportFitAndThenMatchesTheHeightOfAWideScreen) {
    engine::Screen::SetSize(1440, 1920);
    engine::Canvas* canvas = MakeCanvas();
    auto* adapter = canvas->gameObject().AddComponent<CanvasScaleAdapter>();
    Frames(3);
    // No viewport fit yet: it keeps waiting.
    EXPECT_FALSE(adapter->IsAdjusted());
    EXPECT_TRUE(adapter->enabled());

    cameraObject->AddComponent<SimpleCamera>();
    Frames(2);
    EXPECT_TRUE(adapter->IsAdjusted());
    EXPECT_FALSE(adapter->enabled());
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 1.0f);
}

TEST_F(CanvasScaleAdapterTest, AReferenceScreenLeavesTheMatchAlone) {
    engine::Canvas* canvas = MakeCanvas();
    canvas->SetMatchWidthOrHeight(0.5f);
    cameraObject->AddComponent<SimpleCamera>();
    auto* adapter = canvas->gameObject().AddComponent<CanvasScaleAdapter>();
    Frames(3);
    EXPECT_TRUE(adapter->IsAdjusted());
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 0.5f);
}

} // namespace
} // namespace game::testing
