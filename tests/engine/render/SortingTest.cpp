/*
 * Checks which of two overlapping sprites ends up in front, at three levels. The first test maps
 * layer names to indices, the parameterised one renders a real frame and reads its middle pixel,
 * and the last compares sort keys directly with no engine. The rendered cases rest on the other
 * two: a name becomes an index, the index leads the key, and the sprite with the greater key is
 * drawn later and so covers the other.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace engine {
namespace {

TEST(SortingLayerTest, LayersRunBackToFrontAndUnknownNamesAreDefault) {
    const char* layers[] = {"Background", "Default", "Decor", "Characters", "Enemies", "Foreground", "UI"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(SpriteRenderer::SortingLayerIndex(layers[i]), i) << layers[i];
    // Default is index 1, not 0, so a fallback to the first layer would put unknown names in
    // Background and fail here.
    EXPECT_EQ(SpriteRenderer::SortingLayerIndex("Nope"), SpriteRenderer::SortingLayerIndex("Default"));
    EXPECT_EQ(SpriteRenderer::SortingLayerIndex(""), SpriteRenderer::SortingLayerIndex("Default"));
    // Names match by exact case: "ui" gives 1, not the 6 of "UI".
    EXPECT_EQ(SpriteRenderer::SortingLayerIndex("ui"), SpriteRenderer::SortingLayerIndex("Default"));
}

struct SortCase {
    const char* name;
    // The first sprite (red) is created before the second (blue).
    const char* firstLayer;
    // A higher order is nearer the front, but counts only between equal layers; the sub-order
    // counts only when the orders are equal too.
    int firstOrder;
    int firstSub;
    const char* secondLayer;
    int secondOrder;
    int secondSub;
    bool firstOnTop;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SortCase.
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SpriteSortTest, TheSpriteDrawnLastCoversTheOther) {
    const SortCase& c = GetParam();
    // Locals are destroyed in reverse, so the engine goes before the roots and the folder it uses.
    test::ScopedRoots roots(test::RenderTestData());
    test::TempDir dir;
    game::testing::TestEngine engine;
    Renderer* renderer = engine.AddRenderer(54, 96);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto add = [](const char* sprite, const char* layer, int order, int sub) {
        auto* s = GameObject::Create(sprite)->AddComponent<SpriteRenderer>();
        s->SetSprite(sprite);
        s->SetSize({3, 3});
        s->SetSortingLayerName(layer);
        s->SetSortingOrder(order);
        s->SetSortingSubOrder(sub);
        return s;
    };
    // Creation order matters: the sequence is the key's last field and decides CreationBreaksTies.
    SpriteRenderer* first = add("red", c.firstLayer, c.firstOrder, c.firstSub);
    SpriteRenderer* second = add("blue", c.secondLayer, c.secondOrder, c.secondSub);
    EXPECT_LT(first->drawSequence(), second->drawSequence());
    // The one created first is nearer the camera: depth does not sort sprites.
    first->transform().SetPosition({0, 0, -5});

    std::string file = dir.File("sort.png");
    // Requested before the tick, because the file is read straight after that single frame.
    renderer->RequestScreenshot(file);
    engine->Tick(1.0f / 60.0f);
    test::Picture shot(file);
    ASSERT_TRUE(shot.ok());
    if (c.firstOnTop)
        EXPECT_TRUE(shot.At(27, 48).Near(255, 0, 0));
    else
        EXPECT_TRUE(shot.At(27, 48).Near(0, 0, 255));
}

// In UnknownBelowDecor, "Nope" becomes layer 1 and Decor is 2, so order 9 against 0 is not
// consulted and blue covers red.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpriteSortTest,
    ::testing::Values(SortCase{"CreationBreaksTies", "Default", 0, 0, "Default", 0, 0, false},
                      SortCase{"LayerBeatsOrder", "Foreground", 0, 0, "Characters", 500, 9, true},
                      SortCase{"BackgroundBelowDefault", "Background", 50, 0, "Default", -50, 0, false},
                      SortCase{"OrderWithinALayer", "Enemies", 2, 0, "Enemies", 1, 5, true},
                      SortCase{"NegativeOrderBelow", "Decor", -1, 0, "Decor", 0, 0, false},
                      SortCase{"SubOrderAfterOrder", "UI", 3, 2, "UI", 3, 1, true},
                      SortCase{"UnknownLayerIsDefault", "Nope", 1, 0, "Default", 0, 0, true},
                      SortCase{"UnknownBelowDecor", "Nope", 9, 0, "Decor", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortKeyTest, ComparesLayerThenOrderThenSubOrderThenCreation) {
    using Key = Drawable::SortKey;
    // In these first three pairs the smaller key has larger later fields, so a comparison that
    // weighed those first would fail. The extra parentheses keep the macro from splitting its
    // argument at the commas.
    EXPECT_TRUE((Key{0, 9, 9, 9} < Key{1, 0, 0, 0}));
    EXPECT_TRUE((Key{1, 0, 9, 9} < Key{1, 1, 0, 0}));
    EXPECT_TRUE((Key{1, 1, 0, 9} < Key{1, 1, 1, 0}));
    EXPECT_TRUE((Key{1, 1, 1, 0} < Key{1, 1, 1, 1}));
    // Equal keys are not less than each other, as the strict ordering of standard sorts requires.
    EXPECT_FALSE((Key{1, 1, 1, 1} < Key{1, 1, 1, 1}));
}

} // namespace
} // namespace engine
