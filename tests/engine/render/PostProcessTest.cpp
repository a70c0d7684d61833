// A camera's post-processing layer grades and vignettes what the camera drew, only while enabled,
// and its pass draws the same picture through the software renderer's path and through SDL's calls.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareQuads.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

using test::Picture;
using test::TempDir;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int W = 108;
constexpr int H = 192;
// The background, (200, 100, 50).
constexpr Color BACKGROUND{200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f};

// The lift of 40/255 adds 40 to green on an 8-bit scale, and the multipliers act on the drawn
// colour before it. With an intensity of 0.6, a corner keeps 40% of its graded colour.
PostProcessLayer::Settings Look() {
    PostProcessLayer::Settings s;
    s.gradeMultiply = {0.5f, 1.0f, 0.8f, 1.0f};
    s.gradeLift = {0.0f, 40.0f / 255.0f, 0.0f, 1.0f};
    s.vignetteIntensity = 0.6f;
    s.vignetteSmoothness = 0.5f;
    return s;
}

class PostProcessTest : public ::testing::Test {
protected:
    // The engine owns the renderer and the camera's object owns the layer, so both pointers kept
    // here are plain observers, valid while the engine member lives. The renderer is headless and
    // W x H.
    PostProcessTest() {
        renderer = engine.AddSystem(std::make_unique<Renderer>(RendererSettings{true, W, H, ""}));
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0.0f, 0.0f, -10.0f});
        go->AddComponent<Camera>()->SetBackgroundColor(BACKGROUND);
        layer = go->AddComponent<PostProcessLayer>();
        layer->SetSettings(Look());
    }
    std::string Shoot(const char* name) {
        std::string file = dir.File(name);
        // The request has to come before the tick, because a headless renderer draws just the
        // frames for which a screenshot is pending.
        renderer->RequestScreenshot(file);
        engine.Tick(FRAME);
        return file;
    }

    TempDir dir;
    Engine engine;
    Renderer* renderer = nullptr;
    PostProcessLayer* layer = nullptr;
};

TEST_F(PostProcessTest, TheGradeMultipliesAndLiftsAndTheVignetteDarkensOnlyTowardsTheCorners) {
    Picture shot(Shoot("graded.png"));
    ASSERT_TRUE(shot.ok());
    // (200, 100, 50) × (0.5, 1, 0.8) + (0, 40, 0).
    EXPECT_TRUE(shot.At(W / 2, H / 2).Near(100, 140, 40, 2)) << "the middle is graded, not vignetted";
    // Pixel 1 has its centre at 1.5 pixels, so the corner sample sits at u = 1.5 / 108, about
    // 0.014, and v = 1.5 / 192, about 0.008.
    const float u = 1.5f / W;
    const float v = 1.5f / H;
    const float alpha = PostProcessLayer::VignetteAlpha(Look(), u, v);
    // Without a strong vignette at this pixel the expected colours would be close to the plain
    // graded ones, and the corner check would prove little.
    ASSERT_GT(alpha, 0.5f);
    // The vignette is black laid over the graded colour, which leaves 1 - alpha of each channel:
    // at an alpha of 0.6, a green of 140 becomes 56.
    const auto dark = [alpha](int value) { return static_cast<int>(std::lround(value * (1.0f - alpha))); };
    EXPECT_TRUE(shot.At(1, 1).Near(dark(100), dark(140), dark(40), 4)) << "a corner";
    EXPECT_GT(shot.At(W / 2, 1).g, shot.At(1, 1).g) << "the middle of an edge is lighter than a corner";
}

TEST_F(PostProcessTest, ADisabledLayerLeavesThePictureAsDrawn) {
    layer->SetEnabled(false);
    Picture shot(Shoot("plain.png"));
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(shot.At(W / 2, H / 2).Near(200, 100, 50, 1));
    EXPECT_TRUE(shot.At(1, 1).Near(200, 100, 50, 1));
}

TEST(VignetteAlphaTest, NothingInTheMiddleTheIntensityAtTheCornersAndNothingWithoutIntensity) {
    PostProcessLayer::Settings s = Look();
    EXPECT_FLOAT_EQ(PostProcessLayer::VignetteAlpha(s, 0.5f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(PostProcessLayer::VignetteAlpha(s, 0.0f, 0.0f), 0.6f);
    EXPECT_FLOAT_EQ(PostProcessLayer::VignetteAlpha(s, 1.0f, 1.0f), 0.6f);
    // Half the way to a corner and less is untouched with a smoothness of 0.5.
    EXPECT_FLOAT_EQ(PostProcessLayer::VignetteAlpha(s, 0.74f, 0.74f), 0.0f);
    s.vignetteIntensity = 0.0f;
    EXPECT_FLOAT_EQ(PostProcessLayer::VignetteAlpha(s, 0.0f, 0.0f), 0.0f);
}

// A software renderer over a surface of its own, drawn through SoftwareQuads (attached) or with
// SDL's calls alone.
struct Target {
    // Members are initialised in the order they are declared, so surface has to stay declared
    // before renderer, which is created from it.
    explicit Target(bool attached)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface)), attached(attached) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 100, 50));
        if (attached)
            SoftwareQuads::Attach(renderer, surface);
        pass = std::make_unique<PostProcessPass>(renderer);
    }
    ~Target() {
        // The pass was made from the renderer, so it goes first. Left to the member's own
        // destructor, it would be released after this body, when the renderer is already
        // destroyed.
        pass.reset();
        if (attached)
            SoftwareQuads::Detach(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void Draw() {
        for (const DrawCommand& command : pass->Commands(Look(), SDL_Rect{0, 0, W, H})) {
            if (attached)
                DrawList::Execute(renderer, command);
            else
                DrawList::ExecuteWithSdl(renderer, command);
        }
        // SDL may queue render calls, and At reads the surface's memory directly, so the queue has
        // to be carried out first.
        SDL_RenderFlush(renderer);
    }
    // Rows count from the top here, unlike Picture::At, which counts from the bottom. The pitch is
    // in bytes, so the row is found before the pointer is read as 32-bit pixels.
    SDL_Color At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_Color c{};
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b);
        return c;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    bool attached;
    std::unique_ptr<PostProcessPass> pass;
};

TEST(PostProcessPassTest, TheSoftwarePathAndSdlsCallsDrawTheSamePicture) {
    Target software(true);
    Target sdl(false);
    software.Draw();
    sdl.Draw();
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const SDL_Color a = software.At(x, y);
            const SDL_Color b = sdl.At(x, y);
            // A channel may differ by up to 3, which leaves room for the two paths to round
            // differently. One pixel beyond that fails the test.
            if (std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    // The comparison alone would also pass if both paths drew nothing, so the software picture is
    // checked against the graded background: 200 × 0.5 = 100, 100 + 40 = 140 and 50 × 0.8 = 40. An
    // unvignetted corner would have a green of 140 too.
    const SDL_Color middle = software.At(W / 2, H / 2);
    EXPECT_EQ(middle.r, 100);
    EXPECT_EQ(middle.g, 140);
    EXPECT_EQ(middle.b, 40);
    EXPECT_LT(software.At(0, 0).g, 100) << "the corner is vignetted";
}

} // namespace
} // namespace engine
