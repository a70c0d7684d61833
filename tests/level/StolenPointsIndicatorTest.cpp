/*
 * Takes a points label through its life: it is given a number and a colour for a steal or a
 * restore, then moves in a straight line and destroys its own object on arrival. The engine is
 * built with tweens on, and the test ticks it by hand to move the label.
 */
#include "level/gauges/StolenPointsIndicator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>

namespace game {
namespace {

TEST(StolenPointsIndicatorTest, ShowsThePointsThenFliesAtConstantSpeedAndDestroysItself) {
    testing::TestEngine engine{{.tweens = true}};
    engine->BeginConstruction();
    engine::GameObject* label = engine::GameObject::Create("StolenPoints");
    engine::GameObject* textObject = engine::GameObject::Create("Text", &label->transform());
    auto* text = textObject->AddComponent<engine::Text>();
    auto* indicator = label->AddComponent<StolenPointsIndicator>();
    indicator->PointsTextGameObject = textObject;
    engine->EndConstruction();

    // A steal shows red and a restore blue; the second call replaces both the text and the colour
    // of the first.
    indicator->InitForSteal(42);
    EXPECT_EQ(text->text(), "42");
    EXPECT_FLOAT_EQ(text->color().r, 1.0f);
    EXPECT_FLOAT_EQ(text->color().b, 0.0f);
    indicator->InitForRestore(7);
    EXPECT_EQ(text->text(), "7");
    EXPECT_FLOAT_EQ(text->color().b, 1.0f);
    EXPECT_FLOAT_EQ(text->color().r, 0.0f);

    // The label deletes itself, so a raw pointer could not tell whether it still exists; the
    // handle turns false once it is gone.
    engine::Handle<engine::GameObject> handle(label);
    indicator->Move({0.0f, 3.0f});
    for (int i = 0; i < 30; ++i)
        engine->Tick(1.0f / 60.0f);
    ASSERT_TRUE(handle);
    // 30 ticks of 1/60 make half a second, and half of 3.0 is 1.5. One tick covers 0.05, so the
    // tolerance of 0.06 allows for being a frame off.
    EXPECT_NEAR(label->transform().position().y, 1.5f, 0.06f) << "linear: halfway at half the time";
    for (int i = 0; i < 40; ++i)
        engine->Tick(1.0f / 60.0f);
    EXPECT_FALSE(handle) << "the label destroys its object when it arrives";
}

} // namespace
} // namespace game
