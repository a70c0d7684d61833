/*
 * Renders small scenes without a window, saves each as a screenshot and checks single pixels or
 * counts of pixels in an area. A test sets up sprites and canvases, then the fixture requests a
 * screenshot and ticks the engine once to draw it. Pixel y counts up from the bottom, as the UI
 * coordinates do, so reference units become pixels by a factor of 0.1. Expected colours are pure
 * red, green, blue or white against a grey background, which keeps the layers easy to tell apart.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeRect;
using test::Picture;

// A 108 x 192 headless screen: canvases scale the 1080 x 1920 reference by 0.1. The camera (size 5)
// shows 19.2 pixels per world unit, the origin at pixel (54, 96).
class CanvasDrawTest : public ::testing::Test {
protected:
    // The background of 0.2 comes out as 51 of 255, the grey that the tests look for where nothing
    // is drawn.
    CanvasDrawTest() {
        renderer = engine.AddRenderer(108, 192);
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1});
    }
    // No position is set, so sprites share the world origin, pixel (54, 96), and overlap there. A
    // size of 2 units is 38.4 pixels wide, from x 34.8 to 73.2.
    SpriteRenderer* AddSprite(const char* sprite, Vec2 size, int order) {
        auto* s = GameObject::Create(sprite)->AddComponent<SpriteRenderer>();
        s->SetSprite(sprite);
        s->SetSize(size);
        s->SetSortingOrder(order);
        return s;
    }
    // The request must come before the tick, which draws the frame to be saved. The file name is
    // the same at each call, so load the picture before shooting again.
    std::string Shoot() {
        std::string file = dir.File("ui.png");
        renderer->RequestScreenshot(file);
        engine->Tick(1.0f / 60.0f);
        return file;
    }

    // The data roots and the temporary directory come before the engine, so they are set up first
    // and go away only after it is destroyed.
    test::ScopedRoots roots{test::RenderTestData()};
    test::TempDir dir;
    game::testing::TestEngine engine;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CanvasDrawTest, ScreenshotShowsSpriteImageAndText) {
    AddSprite("red", {2, 2}, 0);
    Canvas* canvas = MakeCanvas();
    // A blue bar over the bottom 200 reference pixels (20 on this screen).
    RectTransform* bar = MakeRect("Bar", canvas->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 0});
    bar->gameObject().AddComponent<Image>()->SetSprite("blue");
    // White bold text in the top 400 reference pixels, centred.
    RectTransform* title =
        MakeRect("Title", canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 400}, {0, 0});
    auto* text = title->gameObject().AddComponent<Text>();
    text->SetText("HELLO");
    text->SetFontSize(240);
    text->SetBold(true);
    text->SetColor(Color::White());
    text->SetAlignment(TextAnchor::MiddleCenter);

    Picture shot(Shoot());
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(shot.At(54, 96).Near(255, 0, 0)) << "sprite";
    EXPECT_TRUE(shot.At(10, 10).Near(0, 0, 255)) << "bar";
    // The bar fills y 0..19, so this is its topmost row, and the check at y 22 is just past it.
    EXPECT_TRUE(shot.At(100, 19).Near(0, 0, 255)) << "bar top";
    EXPECT_TRUE(shot.At(54, 22).Near(51, 51, 51)) << "above the bar";
    // The text (24 pixels high) lies in y 152..192, centred: white pixels there, none beside it.
    int white = shot.CountNear(0, 152, 108, 192, 255, 255, 255, 60);
    EXPECT_GT(white, 40);
    EXPECT_EQ(shot.CountNear(0, 152, 12, 192, 255, 255, 255, 60), 0) << "centred, away from the left edge";
    // The band between bar and title holds the red sprite and background but no white, so no text
    // has strayed out of its rectangle.
    EXPECT_EQ(shot.CountNear(0, 30, 108, 140, 255, 255, 255, 60), 0);

    // A colour change tints the same rendered text.
    size_t renders = renderer->texts().renders();
    text->SetColor({0, 1, 0, 1});
    Picture green(Shoot());
    EXPECT_GT(green.CountNear(0, 152, 108, 192, 0, 255, 0, 60), 40);
    EXPECT_EQ(renderer->texts().renders(), renders);
}

// The layers are told apart by size: red spans x 15.6..92.4, the panel 24..84 and green
// 34.8..73.2. Pixels 54, 79 and 89 on the middle row therefore each show a different topmost
// layer.
TEST_F(CanvasDrawTest, CameraCanvasSortsAmongSpritesAndOverlaysGoOnTop) {
    AddSprite("red", {4, 4}, 5);
    AddSprite("green", {2, 2}, 20);
    Canvas* world = MakeCanvas("World");
    world->SetRenderMode(RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(camera);
    world->SetSortingOrder(10);
    RectTransform* panel =
        MakeRect("Panel", world->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600}, {});
    panel->gameObject().AddComponent<Image>(); // white, no sprite: a filled rectangle

    Canvas* overlay = MakeCanvas("Overlay");
    // Lower than every other order in the scene, so only its render mode can put this canvas on
    // top.
    overlay->SetSortingOrder(-100);
    RectTransform* corner =
        MakeRect("Corner", overlay->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {170, 600});
    corner->gameObject().AddComponent<Image>()->SetColor({0, 0, 1, 1});

    Picture shot(Shoot());
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(shot.At(54, 96).Near(0, 255, 0)) << "the green sprite (order 20) is above the canvas (10)";
    EXPECT_TRUE(shot.At(54 + 25, 96).Near(255, 255, 255)) << "the canvas is above the red sprite (5)";
    EXPECT_TRUE(shot.At(54 + 35, 96).Near(255, 0, 0)) << "red beyond the panel";
    // The overlay (x 17..27, y 60..70) lies over the red sprite and the panel's corner.
    EXPECT_TRUE(shot.At(20, 63).Near(0, 0, 255)) << "the overlay is above the world, whatever its order";
    EXPECT_TRUE(shot.At(25, 68).Near(0, 0, 255)) << "and above the camera canvas";
    // Just above the overlay's top edge at 70 but still inside the panel, which starts at (24,
    // 66).
    EXPECT_TRUE(shot.At(25, 72).Near(255, 255, 255));
}

// The gauge covers the whole screen. A vertical fill of 0.25 takes the lowest 48 of 192 rows, so y
// 20 is red and y 60 is background.
TEST_F(CanvasDrawTest, FilledImageShowsItsFillAmount) {
    Canvas* canvas = MakeCanvas();
    RectTransform* gauge = MakeRect("Gauge", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
    auto* image = gauge->gameObject().AddComponent<Image>();
    image->SetSprite("red");
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillAmount(0.25f);
    {
        Picture shot(Shoot());
        EXPECT_TRUE(shot.At(54, 20).Near(255, 0, 0));
        EXPECT_TRUE(shot.At(54, 60).Near(51, 51, 51));
    }
    // Origin 1 fills from the right, so half covers x 54..108. It is set before the method
    // changes, so the check also relies on SetFillMethod keeping the origin.
    image->SetFillOrigin(1);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    Picture shot(Shoot());
    EXPECT_TRUE(shot.At(80, 96).Near(255, 0, 0));
    EXPECT_TRUE(shot.At(30, 96).Near(51, 51, 51));
}

TEST_F(CanvasDrawTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    Canvas* canvas = MakeCanvas();
    // A square rectangle showing the 2:1 halves sprite: it keeps 2:1, centred, 108 x 54 pixels.
    RectTransform* rt = MakeRect("Img", canvas->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 1080}, {0, 420});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite("halves");
    image->SetPreserveAspect(true);
    Picture shot(Shoot());
    EXPECT_TRUE(shot.At(20, 42 + 54).Near(255, 0, 0));
    EXPECT_TRUE(shot.At(88, 42 + 54).Near(0, 0, 255));
    EXPECT_TRUE(shot.At(54, 42 + 54 + 35).Near(51, 51, 51)) << "above the fitted sprite";
}

} // namespace
} // namespace engine
