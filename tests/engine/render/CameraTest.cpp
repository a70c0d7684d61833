/*
 * Checks how a camera turns screen size, view size and viewport into a pixel area, and which
 * camera counts as the main one. The letterbox cases test the pixel area first, because the
 * conversions after it are expected relative to that measured area. Screen size is static state
 * shared between tests, so a guard object puts it back.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <ostream>

namespace engine {
namespace {

// The initialisers read the old size before the body sets the new one, and the destructor restores
// it even when a failed assertion leaves the test early.
class ScreenSize {
public:
    ScreenSize(int w, int h) : w_(Screen::width()), h_(Screen::height()) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(w_, h_); }

private:
    int w_, h_;
};

void ExpectVec(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

struct LetterboxCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    Rect viewport;
    Rect pixelRect;
};

// GoogleTest finds this by argument-dependent lookup and reports a failing case by its name
// instead of its raw bytes.
void PrintTo(const LetterboxCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraLetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(CameraLetterboxTest, PixelRectAndConversions) {
    const LetterboxCase& c = GetParam();
    ScreenSize screen(c.screenWidth, c.screenHeight);
    game::testing::TestEngine engine;
    GameObject* go = GameObject::Create("Camera");
    // From z -10, points at world z 0 lie at depth 10, the z that the screen and viewport points
    // below carry.
    go->transform().SetPosition({2.0f, -3.0f, -10.0f});
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(9.5f);
    camera->SetRect(c.viewport);

    Rect r = camera->pixelRect();
    EXPECT_NEAR(r.x, c.pixelRect.x, 1e-3f);
    EXPECT_NEAR(r.y, c.pixelRect.y, 1e-3f);
    EXPECT_NEAR(r.width, c.pixelRect.width, 1e-3f);
    EXPECT_NEAR(r.height, c.pixelRect.height, 1e-3f);
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-4f);

    // The view reaches 9.5 units up from its centre, so 9.5 * 0.5625 = 5.34375 sideways; its lower
    // edge is at -3 - 9.5 = -12.5.
    const float halfWidth = 9.5f * 1080.0f / 1920.0f;
    // The camera's position is the centre of its area, its view edges the area's edges.
    ExpectVec(camera->WorldToScreenPoint({2.0f, -3.0f, 0.0f}), {r.center().x, r.center().y, 10.0f}, "centre");
    ExpectVec(camera->WorldToScreenPoint({2.0f + halfWidth, -3.0f + 9.5f, 0.0f}), {r.xMax(), r.yMax(), 10.0f},
              "upper right");
    ExpectVec(camera->ScreenToWorldPoint({r.xMin(), r.yMin(), 10.0f}), {2.0f - halfWidth, -12.5f, 0.0f},
              "lower left");
    ExpectVec(camera->ViewportToWorldPoint({0.5f, 1.0f, 10.0f}), {2.0f, 6.5f, 0.0f}, "viewport top");
    ExpectVec(camera->WorldToViewportPoint({2.0f + halfWidth, -12.5f, 0.0f}), {1.0f, 0.0f, 10.0f},
              "viewport corner");
    Vec3 p{0.25f, 7.0f, 0.0f};
    ExpectVec(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, "round trip");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CameraLetterboxTest,
    ::testing::Values(LetterboxCase{"Reference", 1080, 1920, {0, 0, 1, 1}, {0, 0, 1080, 1920}},
                      LetterboxCase{"HalfReference", 540, 960, {0, 0, 1, 1}, {0, 0, 540, 960}},
                      LetterboxCase{"WiderBarsLeftRight", 1440, 1920, {0, 0, 1, 1}, {180, 0, 1080, 1920}},
                      LetterboxCase{"TallerBarsTopBottom", 1080, 2400, {0, 0, 1, 1}, {0, 240, 1080, 1920}},
                      LetterboxCase{"Landscape", 1920, 1080, {0, 0, 1, 1}, {656.25f, 0, 607.5f, 1080}},
                      // A viewport already narrowed to 9:16 is not narrowed again.
                      LetterboxCase{
                          "NarrowedViewport", 1440, 1920, {0.125f, 0, 0.75f, 1}, {180, 0, 1080, 1920}},
                      LetterboxCase{"LowerHalfViewport", 1080, 1920, {0, 0, 1, 0.5f}, {270, 0, 540, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

// The untagged camera is made first, so the tag has to outrank creation order. A disabled
// component and an inactive object both drop out.
TEST(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    game::testing::TestEngine engine;
    GameObject* plain = GameObject::Create("Plain");
    auto* first = plain->AddComponent<Camera>();
    GameObject* tagged = GameObject::Create("Main");
    tagged->SetTag("MainCamera");
    auto* second = tagged->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    second->SetEnabled(true);
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    plain->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, MainFindsATaggedCameraOfASceneStillBeingBuilt) {
    game::testing::TestEngine engine;
    Camera* seen = nullptr;
    {
        ConstructionScope scope;
        GameObject* go = GameObject::Create("Main");
        go->SetTag("MainCamera");
        Camera* camera = go->AddComponent<Camera>();
        // Asked while the scope is still open; the check after the block shows that closing it
        // does not change the answer.
        seen = Camera::main();
        EXPECT_EQ(seen, camera);
    }
    EXPECT_EQ(Camera::main(), seen);
}

} // namespace
} // namespace engine
