#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/RichText.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeRect;
using test::Picture;
using test::Rgba;

// A 216 x 384 headless screen: canvases scale the 1080 x 1920 reference by 0.2, so a text of size
// 300 is 60 pixels high on screen. The background is dark grey.
class RichTextDrawTest : public ::testing::Test {
protected:
    RichTextDrawTest() {
        renderer = engine.AddRenderer(216, 384);
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0, 0, -10});
        go->AddComponent<Camera>()->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1});
        canvas = MakeCanvas();
    }
    // A text filling the whole canvas, centred.
    RichText* MakeText(const std::string& content, int size = 300) {
        RectTransform* rt = MakeRect("Text", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
        auto* text = rt->gameObject().AddComponent<RichText>();
        text->SetText(content);
        text->SetFontSize(size);
        text->SetColor(Color::White());
        text->SetAlignment(TextAnchor::MiddleCenter);
        return text;
    }
    std::string Shoot(const char* name = "rich.png") {
        std::string file = dir.File(name);
        renderer->RequestScreenshot(file);
        engine->Tick(1.0f / 60.0f);
        return file;
    }

    test::ScopedRoots roots{test::RenderTestData()};
    test::TempDir dir;
    game::testing::TestEngine engine;
    Renderer* renderer = nullptr;
    Canvas* canvas = nullptr;
};

// The ink's bounds: pixels near a colour.
struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};
Bounds Find(const Picture& shot, int r, int g, int b, int tolerance = 40, bool unlike = false,
            int belowY = 1 << 30) {
    Bounds out;
    for (int y = 0; y < std::min(shot.height(), belowY); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.At(x, y).Near(r, g, b, tolerance) != unlike) {
                out.x0 = std::min(out.x0, x);
                out.y0 = std::min(out.y0, y);
                out.x1 = std::max(out.x1, x);
                out.y1 = std::max(out.y1, y);
            }
    return out;
}

const char* const TWO_COLOURS = "<color=#FF0000>\u2588\u2588</color><color=#0000FF>\u2588\u2588</color>";

TEST_F(RichTextDrawTest, ColourTagsDrawTheirLettersInTheirColours) {
    RichText* text = MakeText(TWO_COLOURS);
    Picture shot(Shoot());
    ASSERT_TRUE(shot.ok());
    Bounds red = Find(shot, 255, 0, 0);
    Bounds blue = Find(shot, 0, 0, 255);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(blue.empty());
    EXPECT_LT(red.x1, blue.x0) << "the red letters come first";
    EXPECT_GT(red.x1 - red.x0, 40) << "two blocks, 60 pixels high";
    EXPECT_NEAR(red.y1 - red.y0, blue.y1 - blue.y0, 1);
    EXPECT_NEAR((red.x0 + blue.x1) / 2, 108, 2) << "centred";
    EXPECT_NEAR((red.y0 + red.y1) / 2, 192, 12);
    EXPECT_EQ(shot.CountNear(0, 0, 216, 384, 255, 255, 255, 60), 0) << "the text's own white shows nowhere";

    // The tag's colour wins over the text's colour, whose alpha still applies.
    text->SetColor({0, 1, 0, 0.5f});
    Picture faded(Shoot("faded.png"));
    Rgba mid = faded.At(red.x0 + (red.x1 - red.x0) / 4, (red.y0 + red.y1) / 2); // inside the first block
    EXPECT_TRUE(mid.Near(153, 26, 26, 12)) << mid.r << " " << mid.g << " " << mid.b;
}

TEST_F(RichTextDrawTest, OnlyTheVisibleCharactersAreDrawn) {
    RichText* text = MakeText(TWO_COLOURS);
    text->SetMaxVisibleCharacters(2);
    {
        Picture shot(Shoot());
        EXPECT_GT(shot.CountNear(0, 0, 216, 384, 255, 0, 0), 500);
        EXPECT_EQ(shot.CountNear(0, 0, 216, 384, 0, 0, 255), 0);
    }
    text->SetMaxVisibleCharacters(3);
    {
        Picture shot(Shoot());
        int blue = shot.CountNear(0, 0, 216, 384, 0, 0, 255);
        EXPECT_GT(blue, 500);
        text->SetMaxVisibleCharacters(RichText::ALL_CHARACTERS);
        Picture all(Shoot("all.png"));
        EXPECT_NEAR(all.CountNear(0, 0, 216, 384, 0, 0, 255), 2 * blue, blue / 5);
    }
    text->SetMaxVisibleCharacters(0);
    Picture none(Shoot());
    EXPECT_EQ(none.CountNear(0, 0, 216, 384, 51, 51, 51, 4), 216 * 384) << "nothing but the background";
    text->SetMaxVisibleCharacters(4);
    text->SetAlpha(0.0f);
    Picture hidden(Shoot());
    EXPECT_EQ(hidden.CountNear(0, 0, 216, 384, 51, 51, 51, 4), 216 * 384)
        << "alpha 0 hides tagged letters too";
}

TEST_F(RichTextDrawTest, GradientsBlendAcrossEachLetter) {
    RichText* text = MakeText("\u2588");
    text->SetEnableVertexGradient(true);
    text->SetColorGradient(VertexGradient::Vertical({1, 0, 0, 1}, {0, 0, 1, 1}));
    Picture shot(Shoot());
    Bounds ink = Find(shot, 51, 51, 51, 4, true); // whatever is not the background
    ASSERT_FALSE(ink.empty());
    int cx = (ink.x0 + ink.x1) / 2;
    Rgba top = shot.At(cx, ink.y1 - 2);
    Rgba bottom = shot.At(cx, ink.y0 + 2);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    Rgba middle = shot.At(cx, (ink.y0 + ink.y1) / 2);
    EXPECT_NEAR(middle.r, middle.b, 60) << "blended half way";

    // The text's colour multiplies the gradient; horizontal gradients run left to right.
    text->SetColor({1, 1, 0, 1});
    text->SetColorGradient(VertexGradient::Horizontal({0, 1, 0, 1}, {1, 0, 1, 1}));
    Picture across(Shoot("across.png"));
    Rgba left = across.At(ink.x0 + 2, (ink.y0 + ink.y1) / 2);
    Rgba right = across.At(ink.x1 - 2, (ink.y0 + ink.y1) / 2);
    EXPECT_TRUE(left.Near(0, 255, 0, 50)) << left.r << " " << left.g << " " << left.b;
    EXPECT_TRUE(right.Near(255, 0, 0, 50)) << right.r << " " << right.g << " " << right.b;

    text->SetEnableVertexGradient(false);
    Picture plain(Shoot("plain.png"));
    EXPECT_TRUE(plain.At(cx, ink.y1 - 2).Near(255, 255, 0, 10));
    EXPECT_TRUE(plain.At(cx, ink.y0 + 2).Near(255, 255, 0, 10));
}

TEST_F(RichTextDrawTest, TheSharedMaterialOutlinesEveryTextThatHoldsIt) {
    RichText* outlined = MakeText("\u2588");
    RichText* other = MakeText("\u2588");
    other->rectTransform()->SetAnchoredPosition({0, 600});
    auto material = std::make_shared<FontMaterial>();
    material->SetFloat(FontMaterial::OUTLINE_WIDTH, 20); // 4 pixels on this screen
    material->SetColor(FontMaterial::OUTLINE_COLOR, {0, 1, 0, 1});
    outlined->SetFontSharedMaterial(material);
    EXPECT_EQ(other->fontSharedMaterial(), FontMaterial::Default());
    EXPECT_EQ(FontMaterial::Default()->outlineWidth(), 0.0f);

    Picture shot(Shoot());
    Bounds face = Find(shot, 255, 255, 255, 30, false, 250); // the lower text
    Bounds green = Find(shot, 0, 255, 0, 60);
    ASSERT_FALSE(green.empty());
    EXPECT_LT(green.y1, 250) << "only the lower text is outlined";
    int midY = (face.y0 + face.y1) / 2;
    EXPECT_TRUE(shot.At(face.x0 - 2, midY).Near(0, 255, 0, 60)) << "left of the face";
    EXPECT_TRUE(shot.At(face.x1 + 2, midY).Near(0, 255, 0, 60)) << "right of the face";
    EXPECT_NEAR(face.x0 - green.x0, green.x1 - face.x1, 1) << "the same width all round";
    EXPECT_NEAR(face.x0 - green.x0, 4, 1);
    EXPECT_TRUE(shot.At(face.x0 + 3, midY).Near(255, 255, 255, 30)) << "the face is drawn over its outline";

    other->SetFontSharedMaterial(material);
    material->SetColor(FontMaterial::OUTLINE_COLOR, {1, 0, 0, 1});
    Picture both(Shoot("both.png"));
    Bounds red = Find(both, 255, 0, 0, 60);
    EXPECT_GT(red.y1, 230) << "the upper text holds the material too";
    EXPECT_LT(red.y0, 200);
    EXPECT_TRUE(Find(both, 0, 255, 0, 60).empty());
}

TEST_F(RichTextDrawTest, GlyphsRenderOncePerSizeAndScaledTextsRenderFewSizes) {
    MakeText("abcabc");
    Shoot();
    size_t first = renderer->texts().glyphRenders();
    EXPECT_EQ(first, 3u);
    Shoot();
    EXPECT_EQ(renderer->texts().glyphRenders(), first);

    std::vector<int> sizes;
    for (float px = 1.0f; px <= 1024.0f; px += 0.5f) {
        int size = RichText::GlyphPixelSize(px);
        EXPECT_LE(std::abs(static_cast<float>(size) - px), std::max(0.5f, px * 0.04f)) << px;
        if (sizes.empty() || sizes.back() != size)
            sizes.push_back(size);
    }
    EXPECT_LT(sizes.size(), 200u);
}

// A text growing draw after draw takes its glyphs from a few coarse sizes instead of one for every
// pixel it passes; once its size holds, its glyphs are made once more, at the size shown.
TEST_F(RichTextDrawTest, AChangingSizeRendersFewGlyphSizesAndItsOwnOnceItHolds) {
    RichText* text = MakeText("abc", 100); // 20 pixels high
    const Bounds held = Find(Picture(Shoot()), 255, 255, 255, 120);
    ASSERT_FALSE(held.empty());
    const size_t first = renderer->texts().glyphRenders();
    EXPECT_EQ(first, 3u);
    // 2 % a draw for 38 draws: from 20 to 42 pixels, through 22 sizes of a whole pixel. A headless
    // renderer draws the frames it is asked a picture of. Drawn from its coarse glyphs, the text
    // still shows at its own size, not at theirs.
    float scale = 1.0f;
    for (int i = 0; i < 38; ++i) {
        scale *= 1.02f;
        text->transform().SetLocalScale({scale, scale, 1.0f});
        const Bounds ink = Find(Picture(Shoot()), 255, 255, 255, 120);
        ASSERT_FALSE(ink.empty());
        const float width = static_cast<float>(held.x1 - held.x0 + 1) * scale;
        const float height = static_cast<float>(held.y1 - held.y0 + 1) * scale;
        // An edge may round a pixel either way; at its coarse glyph's own size, the text would be
        // up to a ninth too small or too large.
        EXPECT_NEAR(static_cast<float>(ink.x1 - ink.x0 + 1), width, 2.0f + width * 0.03f) << "at x" << scale;
        EXPECT_NEAR(static_cast<float>(ink.y1 - ink.y0 + 1), height, 1.0f + height * 0.02f)
            << "at x" << scale;
    }
    const size_t grown = renderer->texts().glyphRenders() - first;
    EXPECT_GE(grown, 3u * 3);
    EXPECT_LE(grown, 3u * 5);
    for (int i = 0; i < RichText::SIZE_HOLDS + 4; ++i)
        Shoot();
    EXPECT_EQ(renderer->texts().glyphRenders() - first - grown, 3u);
    EXPECT_EQ(RichText::GlyphPixelSize(20.0f * scale), 42);
}

// In every window the portrait frame letterboxes into, a small text's letters are drawn whole:
// each one on screen is its glyph, column for column and row for row, wherever its pen stands.
// Scaled by the few hundredths its glyph size differs from the size shown, a letter drops a column
// here and there, and a word reads wrong ("Groove" as "Grcove", "dans" as "dars").
struct WindowCase {
    const char* name;
    int width, height;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class SmallTextDrawTest : public ::testing::TestWithParam<WindowCase> {
protected:
    SmallTextDrawTest() {
        renderer = engine.AddRenderer(GetParam().width, GetParam().height);
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 0, 1});
        // As the game's canvases: drawn by the camera, in its letterboxed portrait frame.
        canvas = MakeCanvas();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
    }

    test::ScopedRoots roots{test::RenderTestData()};
    test::TempDir dir;
    game::testing::TestEngine engine;
    Renderer* renderer = nullptr;
    Canvas* canvas = nullptr;
};

/// A glyph's or a patch of screen's ink, column by column (summed over its rows) and row by row.
struct Ink {
    std::vector<int> columns, rows;
};

/// Drops the empty columns and rows at either end.
void Trim(std::vector<int>& v) {
    while (!v.empty() && v.back() == 0)
        v.pop_back();
    size_t first = 0;
    while (first < v.size() && v[first] == 0)
        ++first;
    v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(first));
}

/// Whether two profiles are the same within `tolerance` a place.
bool Same(const std::vector<int>& a, const std::vector<int>& b, int tolerance) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

std::string Show(const std::vector<int>& v) {
    std::string out;
    for (int n : v)
        out += std::to_string(n) + " ";
    return out;
}

TEST_P(SmallTextDrawTest, EveryLetterOfASmallTextIsItsGlyphColumnForColumn) {
    // The letters of the words the player read wrong, each on its own so that none overlaps the
    // next, a third of a pixel further right and lower than the one before.
    const std::string letters = "Grovedanscte";
    constexpr int SIZE = 44; // the bubble's and the panels' texts, in canvas units
    const float scale = canvas->scaleFactor();
    ASSERT_LT(scale, 1.0f);
    const float cell = 2.0f * SIZE;
    std::vector<RichText*> texts;
    for (size_t i = 0; i < letters.size(); ++i) {
        RectTransform* rt =
            MakeRect("Letter", canvas->transform(), {0, 1}, {0, 1}, {0, 1}, {cell, cell},
                     {cell * static_cast<float>(i % 6) + static_cast<float>(i) / (3.0f * scale),
                      -cell * static_cast<float>(1 + i / 6) - static_cast<float>(i) / (3.0f * scale)});
        auto* text = rt->gameObject().AddComponent<RichText>();
        text->SetText(std::string(1, letters[i]));
        text->SetFontSize(SIZE);
        text->SetColor(Color::White());
        text->SetAlignment(TextAnchor::MiddleCenter);
        texts.push_back(text);
    }
    const std::string file = dir.File("letters.png");
    renderer->RequestScreenshot(file);
    engine->Tick(1.0f / 60.0f);
    test::Picture shot(file);
    ASSERT_TRUE(shot.ok());

    const int pixelSize = RichText::GlyphPixelSize(static_cast<float>(SIZE) * scale);
    for (size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(std::string("'") + letters[i] + "' at " + std::to_string(pixelSize) + " pixels");
        // The glyph as made for the screen: its alpha, column by column and row by row.
        const GlyphImage* glyph =
            renderer->texts().Glyph(static_cast<char32_t>(letters[i]), pixelSize, false, 0);
        ASSERT_NE(glyph, nullptr);
        Ink expected{std::vector<int>(static_cast<size_t>(glyph->width)),
                     std::vector<int>(static_cast<size_t>(glyph->height))};
        void* locked = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(glyph->texture, nullptr, &locked, &pitch), 0) << SDL_GetError();
        for (int y = 0; y < glyph->height; ++y)
            for (int x = 0; x < glyph->width; ++x) {
                const Uint32 argb = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(locked) + static_cast<std::ptrdiff_t>(y) * pitch)[x];
                const int alpha = static_cast<int>(argb >> 24);
                expected.columns[static_cast<size_t>(x)] += alpha;
                expected.rows[static_cast<size_t>(y)] += alpha;
            }
        SDL_UnlockTexture(glyph->texture);
        // The letter on screen, white over black: its red is its glyph's alpha.
        const Rect area = texts[i]->rectTransform()->GetScreenRect();
        const int x0 = static_cast<int>(area.xMin());
        const int y0 = static_cast<int>(area.yMin());
        const int x1 = static_cast<int>(std::ceil(area.xMax()));
        const int y1 = static_cast<int>(std::ceil(area.yMax()));
        Ink drawn{std::vector<int>(static_cast<size_t>(x1 - x0)),
                  std::vector<int>(static_cast<size_t>(y1 - y0))};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int red = shot.At(x, y).r;
                drawn.columns[static_cast<size_t>(x - x0)] += red;
                drawn.rows[static_cast<size_t>(y1 - 1 - y)] += red;
            }
        for (Ink* ink : {&expected, &drawn}) {
            Trim(ink->columns);
            Trim(ink->rows);
        }
        // A pixel's blend may round one step either way.
        EXPECT_TRUE(Same(drawn.columns, expected.columns, glyph->height))
            << "columns drawn " << Show(drawn.columns) << "\nof the glyph  " << Show(expected.columns);
        EXPECT_TRUE(Same(drawn.rows, expected.rows, glyph->width))
            << "rows drawn " << Show(drawn.rows) << "\nof the glyph  " << Show(expected.rows);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SmallTextDrawTest,
                         ::testing::Values(WindowCase{"small", 360, 640}, WindowCase{"half", 540, 960},
                                           WindowCase{"landscape", 1600, 900},
                                           WindowCase{"tablet", 768, 1024}, WindowCase{"tall", 720, 1560}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
