// The flash plays its sprite or interface state and, at its end, destroys or only hides itself.

#include "enemies/effects/FlashFx.h"

#include "TowerTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::testing {
namespace {

// Keeps one entry per end, so a test can require exactly one and notice an effect that ends twice.
struct EndListener : IFxListener {
    void OnFxEnded(AbstractFx* fx) override { ended.push_back(fx); }
    std::vector<AbstractFx*> ended;
};

class FlashFxTest : public TowerTest {
protected:
    FlashFx* MakeFlash(bool onImage) {
        // The parts are put together between BeginConstruction and EndConstruction, with FlashFx
        // added last, so the renderer or image and the animator are on the object before it.
        engine.BeginConstruction();
        engine::GameObject* object = nullptr;
        if (onImage) {
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            object = engine::GameObject::Create("Flash", &canvas->transform());
            object->AddComponent<engine::RectTransform>();
            // The image starts switched off, as the sprite does in the other branch, so nothing is
            // drawn before Show.
            object->AddComponent<engine::Image>()->SetEnabled(false);
        } else {
            object = engine::GameObject::Create("Flash");
            object->AddComponent<engine::SpriteRenderer>()->SetEnabled(false);
        }
        object->AddComponent<engine::Animator>()->Setup(FlashFx::Animations());
        auto* flash = object->AddComponent<FlashFx>();
        engine.EndConstruction();
        return flash;
    }
};

// The expected state follows from onImage: FX on a sprite, FX_UI on an image. The test never
// passes it to the flash, which has to pick it from the components it finds.
struct FlashCase {
    const char* name;
    bool onImage;
    bool killWhenFinished;
    const char* state;
};

// FlashFxTest already has the gtest base class, so only the parameter interface is added.
class FlashFxEndTest : public FlashFxTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(FlashFxEndTest, PlaysItsStateThenEndsAsAsked) {
    const FlashCase& c = GetParam();
    FlashFx* flash = MakeFlash(c.onImage);
    flash->KillWhenFinished = c.killWhenFinished;
    EndListener listener;
    flash->Listener = &listener;
    // A handle turns false once its object is destroyed, so it can still be asked after a killing
    // flash has ended.
    engine::Handle<engine::GameObject> object = &flash->gameObject();
    auto* animator = flash->GetComponent<engine::Animator>();
    Seconds(0.05f);

    flash->Show();
    EXPECT_EQ(flash->GetFx(), c.state);
    EXPECT_TRUE(animator->IsInState(c.state));
    // The extra 0.05 seconds, three frames, carries the clock past the end rather than just up to
    // it.
    Seconds(FlashFx::DURATION + 0.05f);

    ASSERT_EQ(listener.ended.size(), 1u);
    // Gives a requested destruction time to take effect before the handle is read.
    Seconds(0.05f);
    EXPECT_EQ(static_cast<bool>(object), !c.killWhenFinished);
    // The animator pointer belongs to the object, so it may be used only while the handle still
    // holds.
    if (object) {
        EXPECT_FALSE(animator->enabled());
        if (c.onImage)
            EXPECT_FALSE(object->GetComponent<engine::Image>()->enabled());
        else
            EXPECT_FALSE(object->GetComponent<engine::SpriteRenderer>()->enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, FlashFxEndTest,
                         ::testing::Values(FlashCase{"SpriteKilled", false, true, FlashFx::FX},
                                           FlashCase{"SpriteHidden", false, false, FlashFx::FX},
                                           FlashCase{"ImageKilled", true, true, FlashFx::FX_UI},
                                           FlashCase{"ImageHidden", true, false, FlashFx::FX_UI}),
                         [](const ::testing::TestParamInfo<FlashCase>& info) { return info.param.name; });

} // namespace
} // namespace game::testing
