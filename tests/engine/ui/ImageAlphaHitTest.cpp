// An image with an alpha hit threshold lets presses through its see-through parts to what lies
// below; its padding insets the area that takes presses at all.

#include "engine/core/Engine.h"
#include "engine/render/SpriteAlphaMask.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeRect;
using test::ScreenSize;

// "see-through": 200 x 100, its left half opaque red, its right half blue at alpha 0.3.
constexpr const char* SPRITE = "see-through";

struct HitCase {
    const char* name;
    Vec2 size;       // of the image, centred on the 1080 x 1920 screen
    float threshold; // 0: no alpha test
    bool preserveAspect;
    float fillAmount; // of a horizontal fill from the left; 1 is a simple image
    Graphic::Padding padding;
    Vec2 press;  // from the screen centre
    bool caught; // by the image, else by the backdrop below it
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageAlphaHitTest : public ::testing::TestWithParam<HitCase> {
protected:
    ImageAlphaHitTest() {
        SpriteAlphaMask::Instance().Clear();
        engine.AddSystem(std::make_unique<EventSystem>());
        Canvas* canvas = MakeCanvas();
        RectTransform* back = MakeRect("Backdrop", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        backdrop = back->gameObject().AddComponent<Image>();
        image =
            MakeRect("Image", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {})
                ->gameObject()
                .AddComponent<Image>();
        image->SetSprite(SPRITE);
    }
    ~ImageAlphaHitTest() override { SpriteAlphaMask::Instance().Clear(); }

    Graphic* PressAt(Vec2 fromCentre) { return EventSystem::Raycast(Vec2{540, 960} + fromCentre); }

    ScreenSize screen{1080, 1920};
    test::ScopedRoots roots{test::RenderTestData()};
    Engine engine;
    Image* backdrop = nullptr;
    Image* image = nullptr;
};

TEST_P(ImageAlphaHitTest, PressLandsWhereTheSpriteIsSolidEnough) {
    const HitCase& c = GetParam();
    image->GetComponent<RectTransform>()->SetSizeDelta(c.size);
    image->SetAlphaHitTestMinimumThreshold(c.threshold);
    image->SetPreserveAspect(c.preserveAspect);
    if (c.fillAmount < 1.0f) {
        image->SetType(Image::Type::Filled);
        image->SetFillAmount(c.fillAmount);
    }
    image->SetRaycastPadding(c.padding);
    Graphic* hit = PressAt(c.press);
    EXPECT_EQ(hit, c.caught ? static_cast<Graphic*>(image) : static_cast<Graphic*>(backdrop));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageAlphaHitTest,
    ::testing::Values(
        HitCase{"no threshold, see-through half", {200, 100}, 0.0f, false, 1.0f, {}, {50, 0}, true},
        HitCase{"solid half", {200, 100}, 0.5f, false, 1.0f, {}, {-50, 0}, true},
        HitCase{"see-through half under the threshold", {200, 100}, 0.5f, false, 1.0f, {}, {50, 0}, false},
        HitCase{"see-through half over a low threshold", {200, 100}, 0.25f, false, 1.0f, {}, {50, 0}, true},
        // Stretched four times as wide: the press still reads the sprite where it is drawn.
        HitCase{"stretched, solid part", {800, 100}, 0.5f, false, 1.0f, {}, {-150, 0}, true},
        HitCase{"stretched, see-through part", {800, 100}, 0.5f, false, 1.0f, {}, {150, 0}, false},
        // Its aspect kept in an 800-wide rectangle, the sprite is drawn 200 wide in the middle.
        HitCase{"kept aspect, beside the sprite", {800, 100}, 0.5f, true, 1.0f, {}, {-200, 0}, false},
        HitCase{"kept aspect, on the solid half", {800, 100}, 0.5f, true, 1.0f, {}, {-50, 0}, true},
        // A quarter filled from the left: the right of the solid half is not drawn.
        HitCase{"unfilled part of a solid half", {200, 100}, 0.5f, false, 0.25f, {}, {-25, 0}, false},
        HitCase{"filled part", {200, 100}, 0.5f, false, 0.25f, {}, {-75, 0}, true},
        HitCase{"bottom padding", {200, 100}, 0.0f, false, 1.0f, {0, 40, 0, 0}, {-50, -30}, false},
        HitCase{"above the bottom padding", {200, 100}, 0.0f, false, 1.0f, {0, 40, 0, 0}, {-50, -5}, true}));

TEST(ImageAlphaHitMissingSpriteTest, AMissingSpriteCatchesPressesOnItsWholeRectangle) {
    ScreenSize screen{1080, 1920};
    test::ScopedRoots roots{test::RenderTestData()};
    test::LogCapture log;
    SpriteAlphaMask::Instance().Clear();
    Engine engine;
    engine.AddSystem(std::make_unique<EventSystem>());
    Canvas* canvas = MakeCanvas();
    auto* image =
        MakeRect("Image", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {})
            ->gameObject()
            .AddComponent<Image>();
    image->SetSprite("no-such-sprite");
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_EQ(EventSystem::Raycast({590, 960}), image);
    EXPECT_TRUE(log.Contains("no-such-sprite"));
    SpriteAlphaMask::Instance().Clear();
}

} // namespace
} // namespace engine
