/*
 * Builds small scenes, ticks an engine and checks the colours of single pixels in the PNG that
 * comes out. The fixture's helpers form the usual path: a renderer is added to an engine, a camera
 * and sprites are created in the current scene, and a screenshot is requested just before a tick
 * and read back as a Picture. Counters of frames, draws, rasterisations, cached textures and SDL
 * holders show what a picture cannot. The engine has to exist before objects are created, since
 * the helpers that create them are not told which engine they belong to.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SdlSubsystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::LogCapture;
using test::Picture;
using test::Rgba;
using test::TempDir;

constexpr float FRAME = 1.0f / 60.0f;

// A 108 x 192 screen under a camera of size 5 at the origin: 19.2 pixels per unit, the world point
// (0, 0) at pixel (54, 96).
class RendererTest : public ::testing::Test {
protected:
    Renderer* AddRenderer(Engine& engine, int w = 108, int h = 192) {
        // The first setting selects headless mode. The engine owns the renderer, so the returned
        // pointer is good for as long as that engine lives.
        return engine.AddSystem(std::make_unique<Renderer>(RendererSettings{true, w, h, ""}));
    }
    // The default background of 0.2 is 51 on an 8-bit scale, the (51, 51, 51) that tests look for
    // wherever nothing should be drawn.
    Camera* AddCamera(Color background = {0.2f, 0.2f, 0.2f, 1.0f}) {
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = go->AddComponent<Camera>();
        camera->SetBackgroundColor(background);
        return camera;
    }
    // The name serves both as the object's name and as the sprite's path under the test data. The
    // default size of 2 x 2 units covers 38.4 x 38.4 pixels on the default screen.
    SpriteRenderer* AddSprite(const char* sprite, Vec3 position, Vec2 size = {2.0f, 2.0f}) {
        GameObject* go = GameObject::Create(sprite);
        go->transform().SetPosition(position);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->SetSprite(sprite);
        s->SetSize(size);
        return s;
    }
    // Each call costs one tick, and the request comes first so that this tick's frame is the one
    // written. A test that compares several shots has to give them different names, or a later one
    // replaces an earlier one.
    std::string Shoot(Engine& engine, Renderer* renderer, const char* name = "shot.png") {
        std::string file = dir.File(name);
        renderer->RequestScreenshot(file);
        engine.Tick(FRAME);
        return file;
    }

    // Engines are locals of the test bodies, so they are destroyed before these members: the
    // sprite folder stays in place for an engine's whole life, and the previous roots return
    // afterwards.
    test::ScopedRoots roots{test::RenderTestData()};
    TempDir dir;
};

TEST_F(RendererTest, ScreenshotShowsTheSpriteWhereItStands) {
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    AddCamera();
    AddSprite("red", {1.0f, 2.0f, 0.0f});
    Picture shot(Shoot(engine, renderer));
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 108);
    ASSERT_EQ(shot.height(), 192);
    // (1, 2) is at pixel (73.2, 134.4); the sprite reaches 19.2 pixels to each side.
    EXPECT_TRUE(shot.At(73, 134).Near(255, 0, 0)) << "centre";
    // The sprite spans x from 54 to 92.4 and y from 115.2 to 153.6. The inside samples lie about
    // two pixels within two opposite corners, and the outside ones about three pixels beyond the
    // left and top edges, so a small error in position or scale is caught.
    EXPECT_TRUE(shot.At(56, 117).Near(255, 0, 0)) << "inside its lower left";
    EXPECT_TRUE(shot.At(90, 152).Near(255, 0, 0)) << "inside its upper right";
    EXPECT_TRUE(shot.At(51, 134).Near(51, 51, 51)) << "left of it";
    EXPECT_TRUE(shot.At(73, 156).Near(51, 51, 51)) << "above it";
    EXPECT_TRUE(shot.At(10, 10).Near(51, 51, 51)) << "background";
}

TEST_F(RendererTest, OtherWindowShapesGetBlackBars) {
    Engine engine;
    Renderer* renderer = AddRenderer(engine, 300, 192);
    AddCamera({0.0f, 0.0f, 1.0f, 1.0f});
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    // A sprite wider than the view must not spill into the bars.
    AddSprite("green", {0.0f, -4.0f, 0.0f}, {40.0f, 1.0f});
    Picture shot(Shoot(engine, renderer));
    ASSERT_TRUE(shot.ok());
    // The 9:16 area is 108 pixels wide, from x = 96 to 204.
    EXPECT_TRUE(shot.At(150, 96).Near(255, 0, 0));
    EXPECT_TRUE(shot.At(100, 150).Near(0, 0, 255));
    // The green strip is centred at 96 - 4 × 19.2 = 19.2 and is 19.2 pixels high, so row 20 runs
    // through it. It is 768 pixels wide before clipping, which makes the bar samples on the same
    // row the ones that would show a spill.
    EXPECT_TRUE(shot.At(200, 20).Near(0, 255, 0));
    EXPECT_TRUE(shot.At(20, 20).Near(0, 0, 0, 2)) << "left bar";
    EXPECT_TRUE(shot.At(280, 20).Near(0, 0, 0, 2)) << "right bar";
    EXPECT_TRUE(shot.At(90, 96).Near(0, 0, 0, 2)) << "just left of the view";
    // The screen size is the whole surface with its bars, not the 108 pixels of the view.
    EXPECT_EQ(Screen::width(), 300);
}

struct OrientationCase {
    const char* name;
    bool flipX;
    float rotationZ;
    bool redOnLeft;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name on a
// failure instead of the struct's raw bytes.
void PrintTo(const OrientationCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteOrientationTest : public RendererTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(SpriteOrientationTest, HalvesLandOnTheExpectedSide) {
    const OrientationCase& c = GetParam();
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    AddCamera();
    // Zero size: the sprite's own 200 x 100 pixels at 100 per unit, so 2 x 1 units.
    SpriteRenderer* s = AddSprite("halves", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f});
    // The flip and the half turn each swap the red and blue halves, so together they cancel out
    // and red is on the left again.
    s->SetFlipX(c.flipX);
    s->transform().SetLocalEulerAngles({0.0f, 0.0f, c.rotationZ});
    Picture shot(Shoot(engine, renderer));
    ASSERT_TRUE(shot.ok());
    Rgba left = shot.At(54 - 10, 96);
    Rgba right = shot.At(54 + 10, 96);
    if (c.redOnLeft) {
        EXPECT_TRUE(left.Near(255, 0, 0));
        EXPECT_TRUE(right.Near(0, 0, 255));
    } else {
        EXPECT_TRUE(left.Near(0, 0, 255));
        EXPECT_TRUE(right.Near(255, 0, 0));
    }
    // 2 x 1 units is 38.4 x 19.2 pixels; nothing above its top edge at 105.6.
    EXPECT_TRUE(shot.At(54, 108).Near(51, 51, 51));
    // Pixel (71, 104) lies just inside the upper right corner, which is at (73.2, 105.6). It shows
    // that the sprite really fills its own size, and it carries the colour of the right half.
    EXPECT_TRUE(shot.At(54 + 17, 96 + 8).Near(c.redOnLeft ? 0 : 255, 0, c.redOnLeft ? 255 : 0));
}

// The last argument turns a case into the suffix of its test name, so each name has to be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Orientations, SpriteOrientationTest,
                         ::testing::Values(OrientationCase{"AsAuthored", false, 0.0f, true},
                                           OrientationCase{"FlippedX", true, 0.0f, false},
                                           OrientationCase{"HalfTurn", false, 180.0f, false},
                                           OrientationCase{"FlippedAndHalfTurn", true, 180.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, DisabledSpritesAndInactiveObjectsAreNotDrawn) {
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    AddCamera();
    SpriteRenderer* red = AddSprite("red", {-1.5f, 0.0f, 0.0f});
    SpriteRenderer* blue = AddSprite("blue", {1.5f, 0.0f, 0.0f});
    // Two ways of hiding are covered: switching off the component alone and deactivating the whole
    // object. The second shot turns both back on, so a sprite that is dropped but never taken up
    // again would fail too.
    red->SetEnabled(false);
    blue->gameObject().SetActive(false);
    {
        Picture shot(Shoot(engine, renderer, "off.png"));
        // 1.5 units are 28.8 pixels, so the sprites are centred about 29 pixels to each side of
        // column 54.
        EXPECT_TRUE(shot.At(54 - 29, 96).Near(51, 51, 51));
        EXPECT_TRUE(shot.At(54 + 29, 96).Near(51, 51, 51));
    }
    red->SetEnabled(true);
    blue->gameObject().SetActive(true);
    Picture shot(Shoot(engine, renderer, "on.png"));
    EXPECT_TRUE(shot.At(54 - 29, 96).Near(255, 0, 0));
    EXPECT_TRUE(shot.At(54 + 29, 96).Near(0, 0, 255));
}

TEST_F(RendererTest, MissingAndBrokenSpritesAreLoggedOncePerPathAndDrawNothing) {
    LogCapture log;
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    AddCamera();
    AddSprite("no/such/sprite", {-1.5f, 0.0f, 0.0f});
    // The second sprite with the same missing path, together with the second frame below, tells
    // once per path apart from once per sprite or once per frame.
    AddSprite("no/such/sprite", {-1.5f, 3.0f, 0.0f});
    AddSprite("broken", {0.0f, -3.0f, 0.0f});
    AddSprite("blue", {1.5f, 0.0f, 0.0f});
    Shoot(engine, renderer, "1.png");
    Picture shot(Shoot(engine, renderer, "2.png"));
    EXPECT_EQ(log.Count("no/such/sprite"), 1);
    EXPECT_EQ(log.Count("broken"), 1);
    EXPECT_TRUE(shot.At(54 - 29, 96).Near(51, 51, 51));
    // The broken sprite stands 3 units below the centre, 57.6 pixels, so its middle would be at
    // row 38.
    EXPECT_TRUE(shot.At(54, 96 - 58).Near(51, 51, 51));
    EXPECT_TRUE(shot.At(54 + 29, 96).Near(0, 0, 255));
}

TEST_F(RendererTest, HeadlessDrawsOnlyTheFramesThatAskForAScreenshot) {
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    AddCamera();
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    // Ticks without a request draw nothing, so the count stays at zero.
    for (int i = 0; i < 5; ++i)
        engine.Tick(FRAME);
    EXPECT_EQ(renderer->framesDrawn(), 0u);
    std::string a = dir.File("a.png");
    std::string b = dir.File("b.png");
    renderer->RequestScreenshot(a);
    renderer->RequestScreenshot(b);
    engine.Tick(FRAME);
    // Both requests are served by the first of these two ticks. The second finds none pending and
    // draws nothing, which is why the count is 1 and not 2.
    engine.Tick(FRAME);
    EXPECT_EQ(renderer->framesDrawn(), 1u);
    EXPECT_EQ(renderer->pendingScreenshots(), 0u);
    EXPECT_TRUE(Picture(a).At(54, 96).Near(255, 0, 0));
    EXPECT_TRUE(Picture(b).At(54, 96).Near(255, 0, 0));
}

TEST_F(RendererTest, ACaptureIsThePngOfTheScreenAsItIsNow) {
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    AddCamera();
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    // No screenshot is pending, so this tick leaves nothing drawn. The red pixel checked at the
    // end can come only from a draw made by the capture itself.
    engine.Tick(FRAME);
    const std::vector<uint8_t> png = renderer->CapturePng();
    // A PNG starts with a signature of 8 bytes. The assertion also keeps the reading of the first
    // four bytes below within the vector.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin(), png.begin() + 4), "\x89PNG");
    const std::string file = dir.File("capture.png");
    game::testing::TempDataFolder::WriteFile(file, std::string(png.begin(), png.end()));
    Picture picture(file);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), renderer->width());
    EXPECT_TRUE(picture.At(54, 96).Near(255, 0, 0)) << "drawn for the capture, not a blank frame";
}

TEST_F(RendererTest, AScreenshotThatCannotBeWrittenIsLogged) {
    LogCapture log;
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    // The parent folder does not exist, so opening the file fails. No camera is needed: the write
    // is attempted for a frame without one as well.
    renderer->RequestScreenshot(dir.File("no/such/folder/shot.png"));
    engine.Tick(FRAME);
    EXPECT_EQ(log.Count("cannot write the screenshot"), 1);
}

// A screen wider than the picture format allows cannot be encoded: the shot is a failure, no file
// is left at its name, and a capture comes back empty rather than as a PNG of nothing.
TEST_F(RendererTest, AScreenThatCannotBeEncodedWritesNoFileAndSaysSo) {
    LogCapture log;
    Engine engine;
    // A height of one pixel keeps the surface at about a million pixels in spite of its width.
    Renderer* renderer = AddRenderer(engine, 1000001, 1);
    const std::string file = dir.File("too-wide.png");
    renderer->RequestScreenshot(file);
    engine.Tick(FRAME);
    // This has to stop the test on a mismatch, because calling front on an empty list is
    // undefined.
    ASSERT_EQ(renderer->failedScreenshots().size(), 1u);
    EXPECT_NE(renderer->failedScreenshots().front().find(file), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(log.Count("cannot write the screenshot"), 1);
    EXPECT_TRUE(renderer->CapturePng().empty());
}

TEST_F(RendererTest, ScreenFollowsTheSurfaceAndIsRestoredAfterwards) {
    // The size from before the first engine is noted, because that is what has to return when the
    // engine is destroyed at the end of the block.
    int w = Screen::width();
    int h = Screen::height();
    {
        Engine engine;
        AddRenderer(engine, 200, 300);
        EXPECT_EQ(Screen::width(), 200);
        EXPECT_EQ(Screen::height(), 300);
    }
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);
    Engine engine;
    // A size of zero asks for the default, which is 1080 x 1920 in headless mode. Window mode has
    // a default of its own, checked in a later test.
    Renderer* renderer = engine.AddSystem(std::make_unique<Renderer>(RendererSettings{true, 0, 0, ""}));
    EXPECT_EQ(renderer->width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Renderer::Instance(), renderer);
}

TEST_F(RendererTest, EnginesSideBySideEachDrawTheirOwnScene) {
    Engine outer;
    Renderer* outerRenderer = AddRenderer(outer);
    AddCamera();
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    {
        Engine inner;
        Renderer* innerRenderer = AddRenderer(inner);
        // The renderer made last is the current one. When the inner engine goes, the outer
        // renderer has to become current again, which is checked after the block.
        EXPECT_EQ(Renderer::Instance(), innerRenderer);
        // Each renderer holds the font subsystem once, so the count follows the number of living
        // renderers and the inner one's end must not shut fonts down for the outer.
        EXPECT_EQ(SdlSubsystem::HolderCount(SdlSubsystem::Kind::Fonts), 2);
        AddCamera();
        AddSprite("blue", {0.0f, 0.0f, 0.0f});
        EXPECT_TRUE(Picture(Shoot(inner, innerRenderer, "inner.png")).At(54, 96).Near(0, 0, 255));
    }
    EXPECT_EQ(Renderer::Instance(), outerRenderer);
    EXPECT_EQ(SdlSubsystem::HolderCount(SdlSubsystem::Kind::Fonts), 1);
    // Both sprites stand at the origin of their own scene, so a blue pixel here would mean that
    // the scenes had mixed.
    EXPECT_TRUE(Picture(Shoot(outer, outerRenderer, "outer.png")).At(54, 96).Near(255, 0, 0));
}

TEST_F(RendererTest, WindowModeDrawsEveryFrameAndTakesScreenshots) {
    // SDL's dummy driver opens windows without a display. SDL reads the variable when video is
    // initialised, so it is set before the renderer is made, and being declared first it is
    // restored after the engine is gone.
    test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    Engine engine;
    Renderer* renderer = engine.AddSystem(std::make_unique<Renderer>(RendererSettings{false, 0, 0, "test"}));
    EXPECT_EQ(SdlSubsystem::HolderCount(SdlSubsystem::Kind::Video), 1);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    AddCamera();
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    // Neither tick had a screenshot pending, yet both drew, unlike in headless mode.
    EXPECT_EQ(renderer->framesDrawn(), 2u);
    Picture shot(Shoot(engine, renderer));
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 540);
    // The view is 960 pixels high for 10 units, so the sprite covers 192 x 192 pixels around (270,
    // 480).
    EXPECT_TRUE(shot.At(270, 480).Near(255, 0, 0));
    EXPECT_TRUE(shot.At(20, 20).Near(51, 51, 51));
}

// The name LLVM by itself must not decide, since drivers of real graphics chips mention it too. An
// empty name counts as not software.
TEST(RendererDriverTest, OnlyDriversThatRasteriseOnTheProcessorAreTakenForSoftware) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        // Chips whose Mesa driver names its LLVM shader compiler.
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Renderer::IsProcessorRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

// The folder passed in takes the place of the system's device folder, so each case can lay out its
// own nodes. The existence of a dri folder is not enough, as the by-path case shows.
TEST(RendererDriverTest, AGraphicsDeviceIsANodeOfMesasOrNvidias) {
    struct Case {
        const char* name;
        std::vector<std::string> nodes;
        bool device;
    };
    const Case cases[] = {
        {"None", {}, false},
        {"OnlyOtherDevices", {"null", "dri/by-path"}, false},
        {"RenderNode", {"dri/renderD128"}, true},
        {"DisplayNode", {"dri/card0"}, true},
        {"Nvidia", {"nvidia0"}, true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        for (const std::string& node : c.nodes) {
            const std::filesystem::path path = dir.root() / node;
            // A node such as dri/card0 lies in a subfolder, which has to exist before the file can
            // be created. Plain files are enough here, so the answer does not depend on a real
            // device.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path).put('\n');
        }
        EXPECT_EQ(Renderer::HasGraphicsDevice(dir.root()), c.device) << c.name;
    }
}

// Counts its draws; draws a small green square at the world origin.
class CountedBox : public Component, public Drawable {
public:
    int draws = 0;
    void OnEnable() override { ShowDrawable(); }
    void OnDisable() override { HideDrawable(); }
    int drawLayer() const override { return 0; }
    int drawOrder() const override { return 10; }
    void Draw(RenderContext& context, const Camera* camera) override {
        // Each call counts, including one made during a walk that merely notes what will be drawn,
        // so the number shows how often the scene was walked.
        ++draws;
        // FillRect is given screen pixels, so the world origin is converted first: on the default
        // screen it is (54, 96), and the square covers 2 pixels to each side of it.
        const Vec3 at = camera->WorldToScreenMatrix().Apply({0.0f, 0.0f});
        context.FillRect({at.x - 2.0f, at.y - 2.0f, 4.0f, 4.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f}, false);
    }
};

// The first frame walks the scene once without drawing to note its sprites and has them rasterised
// together; later frames draw straight away, and a sprite new to them is rasterised when drawn.
TEST_F(RendererTest, TheFirstFrameRasterisesItsSpritesTogether) {
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    AddCamera();
    AddSprite("red", {-2.0f, 2.0f, 0.0f});
    AddSprite("blue", {2.0f, 2.0f, 0.0f});
    AddSprite("halves", {0.0f, -2.5f, 0.0f}, {4.0f, 2.0f});
    auto* box = GameObject::Create("Box")->AddComponent<CountedBox>();
    // The count is taken as a baseline, and the checks below look at the difference from it.
    const size_t before = renderer->textures().rasterisations();
    {
        Picture shot(Shoot(engine, renderer, "first.png"));
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(shot.At(54 - 38, 96 + 38).Near(255, 0, 0));
        EXPECT_TRUE(shot.At(54 + 38, 96 + 38).Near(0, 0, 255));
        EXPECT_TRUE(shot.At(54, 96).Near(0, 255, 0));
    }
    // One call came from the noting walk and one from the real drawing. The three sprites were
    // rasterised once each and none is left waiting.
    EXPECT_EQ(box->draws, 2);
    EXPECT_EQ(renderer->textures().rasterisations() - before, 3u);
    EXPECT_EQ(renderer->textures().pendingCount(), 0u);

    AddSprite("green", {0.0f, 3.5f, 0.0f}, {1.0f, 1.0f});
    {
        Picture shot(Shoot(engine, renderer, "second.png"));
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(shot.At(54, 96 + 67).Near(0, 255, 0));
        EXPECT_TRUE(shot.At(54 - 38, 96 + 38).Near(255, 0, 0));
    }
    // The second frame adds a single draw, so there was no noting walk, and a single
    // rasterisation, for the new green sprite. The three sprites from before were reused.
    EXPECT_EQ(box->draws, 3);
    EXPECT_EQ(renderer->textures().rasterisations() - before, 4u);
}

TEST_F(RendererTest, WindowModeWithoutADisplaySaysToUseHeadless) {
    test::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-video-driver");
    Engine engine;
    try {
        // The renderer is built directly, since the constructor is what has to throw.
        Renderer renderer(RendererSettings{false, 0, 0, "test"});
        FAIL() << "a window opened without a display";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("no display"), std::string::npos) << message;
        EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    }
    // A constructor that throws never gets its destructor run, so whatever it had already taken
    // has to be released on the way out. Zero holders for both subsystems shows that it was.
    EXPECT_EQ(SdlSubsystem::HolderCount(SdlSubsystem::Kind::Video), 0);
    EXPECT_EQ(SdlSubsystem::HolderCount(SdlSubsystem::Kind::Fonts), 0);
}

// Another engine folder's drawn thing, through the Drawable interface.
class OverlayBox : public Component, public Drawable {
public:
    // Screen pixels counted from the lower left, over the whole surface and not just the camera's
    // view.
    Rect area;
    Color color;
    void OnEnable() override { ShowDrawable(); }
    void OnDisable() override { HideDrawable(); }
    DrawSpace drawSpace() const override { return DrawSpace::Overlay; }
    int drawLayer() const override { return 0; }
    int drawOrder() const override { return 0; }
    void Draw(RenderContext& context, const Camera* camera) override {
        // The overlay is drawn without a camera, so a drawable in this space must not use the
        // pointer. World drawables such as CountedBox do get one.
        EXPECT_EQ(camera, nullptr);
        context.FillRect(area, color, true);
    }
};

TEST_F(RendererTest, OverlayDrawablesGoOverTheWorldAndTheBars) {
    Engine engine;
    Renderer* renderer = AddRenderer(engine, 300, 192);
    AddCamera();
    // Even a sprite on the front layer with a huge order stays below the overlay.
    SpriteRenderer* s = AddSprite("red", {0.0f, 0.0f, 0.0f}, {20.0f, 20.0f});
    s->SetSortingLayerName("UI");
    s->SetSortingOrder(100000);
    auto* box = GameObject::Create("Box")->AddComponent<OverlayBox>();
    box->area = {0.0f, 80.0f, 300.0f, 30.0f};
    box->color = {0.0f, 1.0f, 0.0f, 1.0f};
    Picture shot(Shoot(engine, renderer));
    EXPECT_TRUE(shot.At(150, 95).Near(0, 255, 0));
    EXPECT_TRUE(shot.At(10, 95).Near(0, 255, 0)) << "in the bar";
    EXPECT_TRUE(shot.At(150, 150).Near(255, 0, 0));
}

// Drawn on several threads, each frame is the very picture drawn on one: the layer cache's live
// commands, turned and scaled sprites, and the overlay.
TEST_F(RendererTest, AFrameDrawnOnSeveralThreadsIsTheFrameDrawnOnOne) {
    // Builds the same scene in a new engine for the given number of threads and shoots four
    // frames. The red sprite turns by 25 degrees a frame and the half-transparent blue one climbs
    // 0.3 units, 5.76 pixels, while the halves stay still.
    auto shoot = [this](int threads) {
        Engine engine;
        Renderer* renderer =
            engine.AddSystem(std::make_unique<Renderer>(RendererSettings{true, 108, 192, "", threads}));
        AddCamera();
        AddSprite("halves", {0.0f, 2.0f, 0.0f}, {4.0f, 2.0f});
        SpriteRenderer* turning = AddSprite("red", {-1.0f, -1.0f, 0.0f}, {2.5f, 1.5f});
        SpriteRenderer* moving = AddSprite("blue", {1.0f, 0.0f, 0.0f});
        moving->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
        auto* box = GameObject::Create("Box")->AddComponent<OverlayBox>();
        box->area = {10.0f, 20.0f, 60.0f, 25.0f};
        box->color = {0.0f, 1.0f, 0.0f, 1.0f};
        std::vector<std::string> files;
        for (int i = 0; i < 4; ++i) {
            turning->transform().SetLocalEulerAngles({0.0f, 0.0f, 25.0f * static_cast<float>(i)});
            moving->transform().SetPosition({1.0f, 0.3f * static_cast<float>(i), 0.0f});
            // The number of threads is part of the file name, so the second run does not overwrite
            // the pictures of the first.
            files.push_back(Shoot(engine, renderer,
                                  (std::to_string(threads) + "-" + std::to_string(i) + ".png").c_str()));
        }
        return files;
    };
    const std::vector<std::string> one = shoot(1);
    const std::vector<std::string> four = shoot(4);
    for (size_t i = 0; i < one.size(); ++i) {
        Picture a(one[i]);
        Picture b(four[i]);
        ASSERT_TRUE(a.ok() && b.ok());
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Rgba p = a.At(x, y);
                // A tolerance of 0 demands equal red, green and blue. Alpha is not compared.
                if (!b.At(x, y).Near(p.r, p.g, p.b, 0))
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << "frame " << i;
    }
    // Two equally empty runs would also match, so one pixel inside the overlay box is checked for
    // its colour.
    EXPECT_TRUE(Picture(four.back()).At(40, 32).Near(0, 255, 0)) << "the overlay, drawn";
}

TEST_F(RendererTest, ANewScenesFirstFrameHoldsTheTexturesOfWhatItShowsAlone) {
    // Each scene shows one sprite; the sprite of the scene left behind is not held any more.
    SceneRegistry::Instance().Register("RedScene", [this](Scene&) {
        AddCamera();
        AddSprite("red", {0.0f, 0.0f, 0.0f});
    });
    SceneRegistry::Instance().Register("BlueScene", [this](Scene&) {
        AddCamera();
        AddSprite("blue", {0.0f, 0.0f, 0.0f});
    });
    Engine engine;
    Renderer* renderer = AddRenderer(engine);
    TextureCache& cache = renderer->textures();
    engine.scenes().LoadSceneNow("RedScene");
    Shoot(engine, renderer);
    ASSERT_EQ(cache.textureCount(), 1u);
    // The bytes of one sprite at this size are the measure for every later scene. If the sprite
    // left behind were still held, both the count and the bytes would be higher.
    const size_t red = cache.textureBytes();
    // Going back to a scene shown before checks that a texture dropped earlier is made again, and
    // that repeated changes do not pile textures up.
    for (const char* scene : {"BlueScene", "RedScene", "BlueScene"}) {
        SCOPED_TRACE(scene);
        engine.scenes().LoadScene(scene);
        // LoadScene, unlike LoadSceneNow, is given a tick of its own before the shot. No
        // screenshot is pending in that tick, so the shot is the new scene's first drawn frame.
        engine.Tick(FRAME);
        Shoot(engine, renderer);
        EXPECT_EQ(cache.textureCount(), 1u);
        EXPECT_EQ(cache.textureBytes(), red) << "both sprites are drawn at the same size";
    }
}

} // namespace
} // namespace engine
