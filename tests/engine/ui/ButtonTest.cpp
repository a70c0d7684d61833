/*
 * Plays scripted touch and mouse input through a real engine and checks which buttons report a
 * click and what a raycast hits. The fixture hands an input script to the input system and keeps a
 * pointer to it, so a test can add one frame of events and tick the engine once to play it.
 * Buttons made by the fixture append their name to a shared list, and the tests compare that list,
 * so it shows both the number and the order of clicks. The last test uses a bare test engine
 * instead, to check raycasting with no event system present.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace engine {
namespace {

using test::InputScript;
using test::MakeCanvas;
using test::MakeRect;
using test::ScreenSize;

constexpr float FRAME = 1.0f / 60.0f;
// A 200 x 100 button centred on the 1080 x 1920 screen: x 440..640, y 910..1010.
const Vec2 INSIDE{540, 960};
// Near the top right corner of the button, at 60 right of and 40 above its centre, so a press and
// a release can be at different points of the same button.
const Vec2 INSIDE_TOO{600, 1000};
// Same x as INSIDE, but 190 above the button's top edge at 1010.
const Vec2 OUTSIDE{540, 1200};

class ButtonTest : public ::testing::Test {
protected:
    // The script pointer is taken before the unique_ptr is moved away. Moving passes on ownership
    // but leaves the object where it is, so the pointer stays good for as long as the new owner
    // keeps the script.
    ButtonTest() {
        auto owned = std::make_unique<InputScript>();
        script = owned.get();
        engine.AddSystem(std::make_unique<InputSystem>(std::move(owned)));
        engine.AddSystem(std::make_unique<EventSystem>());
        canvas = MakeCanvas();
    }

    // Anchors and pivot are all at the middle, so position is the offset of the button's centre
    // from the centre of its parent. The Image gives the button something for the pointer to hit.
    Button* MakeButton(const char* name, Transform& parent, Vec2 size = {200, 100}, Vec2 position = {}) {
        RectTransform* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
        rt->gameObject().AddComponent<Image>();
        auto* button = rt->gameObject().AddComponent<Button>();
        // The lambda holds the name as a pointer and makes a string from it at each click, so the
        // characters must outlive the button. String literals do.
        button->onClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // Queues the events first and then ticks, so each call adds one scripted frame for one tick. A
    // test can check state between two calls, for example while a button is held down.
    void Frame(std::function<void(InputFrameBuilder&)> events) {
        script->frames.push_back(std::move(events));
        engine.Tick(FRAME);
    }
    // Press and release go into separate frames, followed by one without events. The lambdas copy
    // the points because they are stored in the script and can outlive this call.
    void Tap(Vec2 down, Vec2 up) {
        Frame([=](InputFrameBuilder& f) { f.TouchDown(0, down); });
        Frame([=](InputFrameBuilder& f) { f.TouchUp(0, up); });
        Frame([](InputFrameBuilder&) {});
    }

    // Members are built in this order and destroyed in reverse, so the screen size object is there
    // before the engine and outlasts it.
    ScreenSize screen{1080, 1920};
    Engine engine;
    InputScript* script = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

// One row of the gesture table: each entry of frames is played in its own tick, and clicks is the
// total expected at the end.
struct GestureCase {
    const char* name;
    std::vector<std::function<void(InputFrameBuilder&)>> frames;
    int clicks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GestureCase. It makes a failure show the case's name instead of the bytes of the struct.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

// ButtonTest already derives from testing::Test, so only the parameter interface is added here.
// Deriving from TestWithParam as well would bring in a second Test base.
class ButtonGestureTest : public ButtonTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ButtonGestureTest, ClicksOnlyForADownAndUpOnTheButton) {
    MakeButton("Play", canvas->transform());
    for (const auto& f : GetParam().frames)
        Frame(f);
    // One more tick without events, as in Tap, before the clicks are counted.
    Frame([](InputFrameBuilder&) {});
    EXPECT_EQ(static_cast<int>(clicks.size()), GetParam().clicks);
}

using F = InputFrameBuilder;
// What counts is where the pointer is at press and at release: dragging out and back still clicks
// once, while a cancel or a missing release gives none. The lambda at the end turns each case name
// into part of the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    ::testing::Values(
        GestureCase{"TouchDownAndUpInside",
                    {[](F& f) { f.TouchDown(0, INSIDE); }, [](F& f) { f.TouchUp(0, INSIDE_TOO); }},
                    1},
        GestureCase{"ReleasedOutside",
                    {[](F& f) { f.TouchDown(0, INSIDE); }, [](F& f) { f.TouchUp(0, OUTSIDE); }},
                    0},
        GestureCase{
            "PressedOutside", {[](F& f) { f.TouchDown(0, OUTSIDE); }, [](F& f) { f.TouchUp(0, INSIDE); }}, 0},
        GestureCase{"DraggedOutAndBack",
                    {[](F& f) { f.TouchDown(0, INSIDE); }, [](F& f) { f.TouchMove(0, OUTSIDE); },
                     [](F& f) { f.TouchMove(0, INSIDE_TOO); }, [](F& f) { f.TouchUp(0, INSIDE_TOO); }},
                    1},
        GestureCase{
            "Canceled", {[](F& f) { f.TouchDown(0, INSIDE); }, [](F& f) { f.TouchCancel(0, INSIDE); }}, 0},
        GestureCase{
            "HeldWithoutRelease",
            {[](F& f) { f.TouchDown(0, INSIDE); }, [](F&) {}, [](F& f) { f.TouchMove(0, INSIDE_TOO); }},
            0},
        GestureCase{"MouseClickInside",
                    {[](F& f) { f.MouseMove(INSIDE); }, [](F& f) { f.MouseButton(0, true); },
                     [](F& f) { f.MouseButton(0, false); }},
                    1},
        GestureCase{"MouseReleasedOutside",
                    {[](F& f) { f.MouseMove(INSIDE); }, [](F& f) { f.MouseButton(0, true); },
                     [](F& f) { f.MouseMove(OUTSIDE); }, [](F& f) { f.MouseButton(0, false); }},
                    0},
        GestureCase{"RightMouseButtonDoesNotClick",
                    {[](F& f) { f.MouseMove(INSIDE); }, [](F& f) { f.MouseButton(1, true); },
                     [](F& f) { f.MouseButton(1, false); }},
                    0},
        GestureCase{"TwoTaps",
                    {[](F& f) { f.TouchDown(0, INSIDE); }, [](F& f) { f.TouchUp(0, INSIDE); },
                     [](F& f) { f.TouchDown(0, INSIDE_TOO); }, [](F& f) { f.TouchUp(0, INSIDE_TOO); }},
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TheTopmostRaycastTargetWins) {
    MakeButton("Below", canvas->transform());
    // Covers x 540..640, the right half of the lower button. The first tap is at x 600, well
    // within both, as INSIDE would lie right on this button's left edge.
    MakeButton("Above", canvas->transform(), {100, 100}, {50, 0}); // later sibling: drawn over
    Tap(INSIDE_TOO, INSIDE_TOO);
    Tap({460, 960}, {460, 960}); // only the lower one is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(ButtonTest, ABlockingImageStopsTheClickAndAPlainTextDoesNot) {
    MakeButton("Play", canvas->transform());
    // Anchors from (0, 0) to (1, 1) with zero size stretch the label over the whole canvas. Being
    // a later sibling, it lies over the button.
    RectTransform* label =
        MakeRect("Label", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->gameObject().AddComponent<Text>()->SetText("covering everything");
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks.size(), 1u) << "a text does not catch the pointer";

    RectTransform* veil = MakeRect("Veil", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = veil->gameObject().AddComponent<Image>();
    image->SetColor(Color::Clear()); // invisible, still a raycast target
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks.size(), 1u) << "the veil is above the button";

    // The veil stays in place and only stops being a raycast target, so the second click shows
    // that this flag alone was blocking the button.
    image->SetRaycastTarget(false);
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, AChildGraphicPressesItsButton) {
    Button* button = MakeButton("Play", canvas->transform());
    // The icon covers x 520..560, y 940..980 and so lies over the button at INSIDE. The pointer
    // hits the icon's image, and the press has to find its way up to the button on the parent.
    RectTransform* icon =
        MakeRect("Icon", button->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {});
    icon->gameObject().AddComponent<Image>();
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks.size(), 1u);
}

// Each state is undone before the next is set, so every blocked tap has a single cause. The last
// tap must click, which proves the empty list was not due to a broken setup.
TEST_F(ButtonTest, NonInteractableInactiveOrDisabledButtonsDoNotClick) {
    Button* button = MakeButton("Play", canvas->transform());
    button->SetInteractable(false);
    Tap(INSIDE, INSIDE);
    button->SetInteractable(true);
    button->gameObject().SetActive(false);
    Tap(INSIDE, INSIDE);
    button->gameObject().SetActive(true);
    canvas->SetEnabled(false);
    Tap(INSIDE, INSIDE);
    canvas->SetEnabled(true);
    EXPECT_TRUE(clicks.empty());
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, ButtonsDisabledBetweenPressAndReleaseDoNotClick) {
    Button* button = MakeButton("Play", canvas->transform());
    Frame([](F& f) { f.TouchDown(0, INSIDE); });
    EXPECT_EQ(EventSystem::Instance()->pressedButton(), button);
    // Changed between the two frames, while the button is held. The release must then give no
    // click, yet still clear the pressed button.
    button->SetInteractable(false);
    Frame([](F& f) { f.TouchUp(0, INSIDE); });
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(EventSystem::Instance()->pressedButton(), nullptr);
}

TEST_F(ButtonTest, OverlayCanvasesStackBySortingOrderAboveCameraCanvases) {
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform().SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    Canvas* world = MakeCanvas("World");
    world->SetRenderMode(RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(camera);
    // Far above the other canvases' orders, so if the sorting order alone decided, this canvas
    // would win every tap.
    world->SetSortingOrder(30000);
    MakeButton("OnCamera", world->transform());
    // The fixture's overlay canvas is still empty here, so the tap reaches the camera canvas below
    // it.
    Tap(INSIDE, INSIDE);

    Canvas* high = MakeCanvas("High");
    high->SetSortingOrder(5);
    MakeButton("High", high->transform());
    MakeButton("Low", canvas->transform()); // the fixture's canvas, order 0, made first
    Tap(INSIDE, INSIDE);
    // Now below the fixture's canvas at 0, so the same tap goes to Low. Creation order alone would
    // still favour High.
    high->SetSortingOrder(-5);
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnCamera", "High", "Low"}));
}

TEST_F(ButtonTest, PointerOverUiFollowsRaycastTargets) {
    MakeButton("Play", canvas->transform());
    // Sits in the bottom left corner, x and y 0..100, so the mouse at (50, 50) is over it.
    RectTransform* plain = MakeRect("Plain", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {});
    plain->gameObject().AddComponent<Image>()->SetRaycastTarget(false);

    Frame([](F& f) { f.MouseMove(INSIDE); });
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Frame([](F& f) { f.MouseMove(OUTSIDE); });
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    Frame([](F& f) { f.MouseMove({50, 50}); });
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "not a raycast target";
    // A touch takes over from the mouse as the primary pointer.
    Frame([](F& f) { f.TouchDown(3, INSIDE); });
    // The mouse was left at (50, 50), over no raycast target, so this can only hold if the touch
    // is used. Its id is 3, so the primary touch need not have id 0.
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_EQ(EventSystem::PointerPosition(), INSIDE);
}

TEST(EventSystemTest, RaycastWorksWithoutInputOrEventSystem) {
    ScreenSize screen(1080, 1920);
    game::testing::TestEngine engine;
    Canvas* canvas = MakeCanvas();
    // Covers 10..110 on both axes: (50, 50) hits it and (150, 50) misses.
    RectTransform* rt = MakeRect("Img", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10});
    auto* image = rt->gameObject().AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast({50, 50}), image);
    EXPECT_EQ(EventSystem::Raycast({150, 50}), nullptr);
    EXPECT_EQ(EventSystem::Instance(), nullptr);
    // Without input the pointer rests at (0, 0), outside the image.
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // The image now covers 0..100, and its corner at (0, 0) counts as inside.
    rt->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // An image on an object without a RectTransform has no rectangle to be hit in.
    GameObject::Create("Loose", &canvas->transform())->AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast({540, 960}), nullptr);
}

} // namespace
} // namespace engine
