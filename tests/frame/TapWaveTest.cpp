/*
 * Creates tap ripples from their registered template and checks their colours, their placement in
 * the world and their life from showing to destruction. The animation is followed by ticking whole
 * frames and reading the sprite renderer and transform in between. A last test looks for the
 * ripple's sprite in the real content folder.
 */
#include "frame/fx/TapWave.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/touch/TouchTemplates.h"
#include "tests/frame/TouchTestFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using touch_testing::TouchTest;

class TapWaveTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        // MakeRipple looks the template up, so it has to be registered before a test asks for a
        // ripple.
        TouchTemplates::Register();
        Tick();
    }

    // Returns null when the template is not found, after recording a failure; callers assert on
    // the result before using it.
    TapWave* MakeRipple(engine::Transform* parent = nullptr) {
        const engine::Template* tmpl = engine::Templates::Instance().Find(TapWave::TEMPLATE);
        EXPECT_NE(tmpl, nullptr);
        return tmpl ? engine::Instantiate(*tmpl, parent)->GetComponent<TapWave>() : nullptr;
    }
};

TEST_F(TapWaveTest, ANewRippleTakesItsRenderersColourAndFadesToItsTransparentSelf) {
    TapWave* ripple = MakeRipple();
    ASSERT_NE(ripple, nullptr);
    auto* renderer = ripple->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->enabled()); // nothing shows before Show
    EXPECT_EQ(ripple->initialColor(), engine::Color::White());
    EXPECT_EQ(ripple->targetColor(), engine::Color(1, 1, 1, 0));

    const engine::Color calibration{0.35f, 0.59f, 0.68f, 1.0f};
    ripple->SetColor(calibration);
    EXPECT_EQ(renderer->color(), calibration);
    // A new colour must also replace the fade target, or the ripple would drift towards
    // transparent white.
    EXPECT_EQ(ripple->targetColor(), calibration.WithAlpha(0.0f));
}

TEST_F(TapWaveTest, ShowGrowsAndFadesTheRippleWhereThePlayerTappedThenDestroysIt) {
    engine::GameObject* recorder = engine::GameObject::Create("Recorder");
    TapWave* ripple = MakeRipple(&recorder->transform());
    ASSERT_NE(ripple, nullptr);
    auto* renderer = ripple->GetComponent<engine::SpriteRenderer>();
    // The handle can still be asked after the object is destroyed, when the raw ripple and
    // renderer pointers may no longer be used.
    engine::Handle<engine::GameObject> rippleObject(&ripple->gameObject());

    // One world unit right of the screen centre.
    ripple->Show({540.0f + 1920.0f / 19.0f, 960.0f});
    EXPECT_NEAR(ripple->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ripple->transform().position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ripple->transform().localScale().x, TapWave::INITIAL_SCALE_VALUE);
    EXPECT_TRUE(renderer->enabled());

    Tick(21);                                      // half of 0.7 s
    EXPECT_NEAR(renderer->color().a, 0.5f, 0.03f); // linear fade
    const float halfway = ripple->transform().localScale().x;
    EXPECT_GT(halfway, 0.155f); // the default ease is ahead of linear at half time
    EXPECT_LT(halfway, TapWave::TARGET_SCALE_VALUE);

    // These make 41 frames, about 0.683 s, so the ripple still exists. Three more reach about
    // 0.733 s, past its 0.7 s.
    Tick(20);
    ASSERT_TRUE(rippleObject);
    Tick(3);
    EXPECT_FALSE(rippleObject);
    EXPECT_EQ(recorder->transform().childCount(), 0u);
}

TEST_F(TapWaveTest, TheRippleSpriteShipsWithTheGame) {
    // Replaces the fixture's temporary content root with the game's own; TearDown puts the earlier
    // roots back.
    engine::Resources::SetRoots({(game::testing::SourceDir() / "content").string()});
    EXPECT_TRUE(engine::Resources::ResolveSprite(TouchTemplates::TAP_WAVE_SPRITE).has_value());
}

} // namespace
} // namespace game
