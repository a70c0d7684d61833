/*
 * Checks how the camera component fits its viewport to the screen and its safe area. The work
 * happens when a frame runs, not when the component is added, so each test sets up the screen and
 * camera first, adds the component, runs a frame and then reads the rectangle back. Later frames
 * leave the fit alone unless the window is resized, and a resize starts again from the first
 * viewport.
 */
#include "frame/cameras/SimpleCamera.h"

#include "tests/frame/CameraTestSupport.h"

#include <string>

namespace game {
namespace {

using engine::Rect;

class SimpleCameraTest : public testing::CameraTest {};

// The safe area is in pixels, while the initial and expected viewports are fractions of the
// screen. The two flags are what the component should report about the fit it made.
struct FitCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    Rect safeArea;
    Rect initial;
    Rect expected;
    bool adjusted;
    bool matchesHeight;
};

TEST_F(SimpleCameraTest, FitsTheViewportToTheSafeAreaOnItsFirstFrame) {
    // For the plain wide case, the part to remove is 1 - 1080 / 1440 = 0.25. Half goes to each
    // side, giving x = 0.125 and width 0.75. Starting from a width of 0.9, the same cut leaves
    // 0.65, so the fit is taken from the existing viewport and does not replace it.
    const FitCase cases[] = {
        {"reference screen, no insets",
         1080,
         1920,
         {0, 0, 1080, 1920},
         {0, 0, 1, 1},
         {0, 0, 1, 1},
         false,
         false},
        {"wide safe area", 1440, 1920, {0, 0, 1440, 1920}, {0, 0, 1, 1}, {0.125f, 0, 0.75f, 1}, true, true},
        {"wide, from a smaller viewport",
         1440,
         1920,
         {0, 0, 1440, 1920},
         {0, 0.1f, 0.9f, 0.8f},
         {0.125f, 0.1f, 0.65f, 0.8f},
         true,
         true},
        // 102 / 1920 = 0.053125, rounded up to 0.054.
        {"bottom inset", 1080, 2340, {0, 102, 1080, 2160}, {0, 0, 1, 1}, {0, 0, 1, 0.946f}, true, false},
        // W = 1440 x 1920 / 1872 = 1476.92, e = 1 - 1080 / W = 0.26875; d = 0.025.
        {"wide with a bottom inset",
         1440,
         1920,
         {0, 48, 1440, 1872},
         {0, 0, 1, 1},
         {0.134375f, 0, 0.73125f, 0.975f},
         true,
         true},
        // Taller than the reference: neither narrowed nor lowered.
        {"tall screen", 1080, 2400, {0, 0, 1080, 2400}, {0, 0, 1, 1}, {0, 0, 1, 1}, false, false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture by hand so that each row gets a new camera and a component that has
        // not fitted yet. The set-up made before the loop is torn down by the first pass, and the
        // last one by the test framework.
        TearDown();
        SetUp();
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        engine::Screen::SetSafeArea(c.safeArea);
        camera->SetRect(c.initial);
        auto* simple = cameraObject->AddComponent<SimpleCamera>();
        EXPECT_FALSE(simple->IsViewportChecked());

        Frames(1);
        EXPECT_TRUE(simple->IsViewportChecked());
        EXPECT_EQ(simple->IsViewportAdjusted(), c.adjusted);
        EXPECT_EQ(simple->ViewportMatchesHeight(), c.matchesHeight);
        const Rect r = camera->rect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-5f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-5f);
        // An exact comparison, stricter than the tolerances above: a viewport that needs no change
        // must not pick up even a rounding error.
        if (!c.adjusted) {
            EXPECT_EQ(r, c.initial);
        }
        EXPECT_FLOAT_EQ(simple->GetCameraRectSize().x, r.width);
        EXPECT_FLOAT_EQ(simple->GetCameraRectSize().y, r.height);
    }
}

TEST_F(SimpleCameraTest, SetsTheViewSizeAndFitsOnlyOnce) {
    camera->SetOrthographicSize(5.0f);
    engine::Screen::SetSize(1440, 1920);
    auto* simple = cameraObject->AddComponent<SimpleCamera>();
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), SimpleCamera::ORTHOGRAPHIC_SIZE);
    EXPECT_NEAR(camera->rect().x, 0.125f, 1e-6f);

    // A later change of the safe area is not followed, and the fit never narrows twice.
    engine::Screen::SetSafeArea({0, 200, 1440, 1720});
    Frames(3);
    EXPECT_NEAR(camera->rect().x, 0.125f, 1e-6f);
    // A second narrowing would take another 0.25 and leave 0.5.
    EXPECT_NEAR(camera->rect().width, 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(camera->rect().height, 1.0f);
    EXPECT_TRUE(simple->IsViewportChecked());
}

TEST_F(SimpleCameraTest, AResizedWindowIsFittedAgainFromTheFirstViewport) {
    // Landscape, then portrait, then landscape again: the portrait frame follows each shape.
    engine::Screen::SetSize(1200, 700);
    auto* simple = cameraObject->AddComponent<SimpleCamera>();
    Frames(1);
    // The height of 700 scaled to 1920 makes the width 1200 x 1920 / 700 = 3291.43. Of that, 1080
    // is kept, so the fraction is 1080 / 3291.43 = 0.328125.
    const float narrowed = 1.0f - (1200.0f * 1920.0f / 700.0f - 1080.0f) / (1200.0f * 1920.0f / 700.0f);
    EXPECT_NEAR(camera->rect().width, narrowed, 1e-5f);
    EXPECT_TRUE(simple->IsViewportAdjusted());

    engine::Screen::SetSize(540, 960);
    Frames(1);
    // 540 x 960 has the same shape as the 1080 x 1920 reference, so nothing is cut. The full
    // rectangle can only come back if the first viewport was remembered, since the current one was
    // already narrowed.
    EXPECT_EQ(camera->rect(), (Rect{0, 0, 1, 1}));
    EXPECT_FALSE(simple->IsViewportAdjusted());
    EXPECT_FLOAT_EQ(camera->pixelRect().width, 540.0f);
    EXPECT_FLOAT_EQ(camera->pixelRect().height, 960.0f);

    engine::Screen::SetSize(1200, 700);
    Frames(1);
    EXPECT_NEAR(camera->rect().width, narrowed, 1e-5f);
    EXPECT_NEAR(camera->pixelRect().height, 700.0f, 1e-3f);
    // 700 x 1080 / 1920 = 393.75 pixels, the same as 0.328125 of the 1200 pixel width.
    EXPECT_NEAR(camera->pixelRect().width, 700.0f * 1080.0f / 1920.0f, 1e-3f);
}

TEST_F(SimpleCameraTest, AnEmptySafeAreaLeavesTheViewportAlone) {
    // An area of no size gives nothing to fit to. The camera still counts as checked, but it is
    // not reported as adjusted and keeps its full viewport.
    engine::Screen::SetSafeArea({0, 0, 0, 0});
    auto* simple = cameraObject->AddComponent<SimpleCamera>();
    Frames(1);
    EXPECT_TRUE(simple->IsViewportChecked());
    EXPECT_FALSE(simple->IsViewportAdjusted());
    EXPECT_EQ(camera->rect(), (Rect{0, 0, 1, 1}));
}

} // namespace
} // namespace game
