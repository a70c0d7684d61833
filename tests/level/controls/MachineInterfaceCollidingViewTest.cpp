// A frame part that enemies pass behind: half opacity while any enemy overlaps it.

#include "level/controls/MachineInterfaceCollidingView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/level/controls/ControlsTestFixture.h"

namespace game::testing {
namespace {

// Puts the view on a part with an image, a disabled image and a text as children, then calls its
// enter and leave methods directly, with no enemies or colliders involved. The view keeps a count
// of overlapping enemies, and its children's opacity follows whether that count is above zero.
// Opacity changes over several ticks, so the tests let time pass before they read it.
class MachineInterfaceCollidingViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        engine::GameObject* part = engine::GameObject::Create("Part");
        image = engine::GameObject::Create("Image", &part->transform())->AddComponent<engine::Image>();
        hiddenImage = engine::GameObject::Create("Hidden", &part->transform())->AddComponent<engine::Image>();
        hiddenImage->SetEnabled(false);
        text = engine::GameObject::Create("Text", &part->transform())->AddComponent<engine::Text>();
        view = part->AddComponent<MachineInterfaceCollidingView>();
        Tick();
    }

    // Runs 20 ticks first, enough for a fade in either direction to finish, and checks on every
    // call that the disabled image has kept its full opacity.
    void ExpectAlpha(float alpha, const char* when) {
        Tick(20);
        EXPECT_NEAR(image->color().a, alpha, 1e-4f) << when;
        EXPECT_NEAR(text->color().a, alpha, 1e-4f) << when;
        EXPECT_NEAR(hiddenImage->color().a, 1.0f, 1e-4f) << "a disabled image is left alone, " << when;
    }

    MachineInterfaceCollidingView* view = nullptr;
    engine::Image* image = nullptr;
    engine::Image* hiddenImage = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(MachineInterfaceCollidingViewTest, TwoEnemiesFadeThePartUntilBothHaveLeft) {
    view->AddOverlappingEnemy();
    ExpectAlpha(0.5f, "first enemy in");
    view->AddOverlappingEnemy();
    ExpectAlpha(0.5f, "second enemy in");
    // The count goes from 2 to 1, so the part has to stay faded.
    view->RemoveOverlappingEnemy();
    ExpectAlpha(0.5f, "one enemy left");
    view->RemoveOverlappingEnemy();
    ExpectAlpha(1.0f, "both gone");
    EXPECT_EQ(view->overlappingEnemiesCount(), 0);
}

TEST_F(MachineInterfaceCollidingViewTest, FadingDownIsQuickerThanFadingBack) {
    view->AddOverlappingEnemy();
    Tick(7); // past the 0.1 s fade down
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
    view->RemoveOverlappingEnemy();
    // The same seven ticks that completed the fade down leave this one part-way, hence an opacity
    // strictly between 0.5 and 1.
    Tick(7); // well inside the 0.2 s fade back
    EXPECT_GT(image->color().a, 0.5f);
    EXPECT_LT(image->color().a, 1.0f);
}

TEST_F(MachineInterfaceCollidingViewTest, AnEnemyLeavingThatNeverEnteredDoesNotBlockTheNextFade) {
    // The count must stop at 0. At -1, the next enemy would only bring it back to 0 and the part
    // would not fade.
    view->RemoveOverlappingEnemy();
    EXPECT_EQ(view->overlappingEnemiesCount(), 0);
    ExpectAlpha(1.0f, "stray exit");
    view->AddOverlappingEnemy();
    ExpectAlpha(0.5f, "next enemy in");
}

} // namespace
} // namespace game::testing
