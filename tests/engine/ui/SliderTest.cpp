/*
 * Checks that a Slider turns presses and drags into values, keeps its fill and handle in step with
 * them, and reports changes. The fixture builds the slider by hand, and its listener gathers the
 * reported values in a list that tests compare as a whole. Down, Move and Up only schedule a touch
 * for the coming frame; nothing happens until Next ticks the engine. Setters called in code need
 * no tick.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeRect;
using test::ScreenSize;
using When = ScriptedInputSource::When;
using Point = ScriptedInputSource::Point;

// A 400 x 40 slider centred on the 1080 x 1920 screen (x 340..740, y 940..980), from 0 to 100: its
// track spans it, so a value is 4 pixels; the handle is 40 pixels wide.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        script = engine.input;
        Canvas* canvas = MakeCanvas();
        RectTransform* root =
            MakeRect("Slider", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {});
        root->gameObject().AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.3f, 1});
        // Anchored to both corners of its parent with no extra size, so it covers the slider
        // exactly; the handle's area below does the same.
        RectTransform* fillArea =
            MakeRect("Fill Area", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
        // Starts with no width at the left edge. The slider then moves its anchors, so anchorMax.x
        // is the filled share when counting from the left.
        fill = MakeRect("Fill", fillArea->transform(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {});
        // Keeps the fill from catching the pointer, so a press over it goes to the slider behind.
        fill->gameObject().AddComponent<Image>()->SetRaycastTarget(false);
        RectTransform* slideArea =
            MakeRect("Handle Slide Area", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
        handle = MakeRect("Handle", slideArea->transform(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {40, 0}, {});
        handle->gameObject().AddComponent<Image>();
        slider = root->gameObject().AddComponent<Slider>();
        // Set before the value, since values are clamped to the range.
        slider->SetMaxValue(100);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Set without notifying and before the listener is added, so changes starts out empty.
        slider->SetValueWithoutNotify(25);
        slider->onValueChanged().AddListener([this](const float& v) { changes.push_back(v); });
    }
    void Down(Vec2 at) { script->TouchDown(When::AtFrame(frame), Point::Pixels(at.x, at.y)); }
    void Move(Vec2 at) { script->TouchMove(When::AtFrame(frame), Point::Pixels(at.x, at.y)); }
    void Up(Vec2 at) { script->TouchUp(When::AtFrame(frame), Point::Pixels(at.x, at.y)); }
    void Next() {
        // Moves on together with the tick, so touches scheduled afterwards land on the following
        // frame.
        ++frame;
        engine->Tick(1.0f / 60.0f);
    }
    float HandleCentreX() { return handle->GetScreenRect().center().x; }

    ScreenSize screen{1080, 1920};
    game::testing::TestEngine engine{{.input = true, .events = true}};
    ScriptedInputSource* script = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
    // The frame that the next tick will run. It must keep pace with the engine, so tests tick
    // through Next and not directly.
    uint64_t frame = 1;
};

TEST_F(SliderTest, DraggingTheHandleMovesTheValueWithoutAJump) {
    // A value of 25 is 100 pixels into the track: 340 + 100.
    EXPECT_FLOAT_EQ(HandleCentreX(), 440.0f);
    Down({450, 960}); // on the handle, 10 pixels right of its centre
    Next();
    EXPECT_FLOAT_EQ(slider->value(), 25.0f) << "grabbing the handle does not move it";
    EXPECT_TRUE(changes.empty());
    // The 10 pixels between pointer and centre are kept during the drag: 550 - 10 is 540, 200
    // pixels into the track, which is 50.
    Move({550, 965});
    Next();
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);
    EXPECT_FLOAT_EQ(HandleCentreX(), 540.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f) << "the fill reaches the value";
    Move({1000, 700}); // far off the slider: still dragged, clamped
    Next();
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    Move({100, 960});
    Next();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // Less the same 10 pixels this is 380, 40 pixels into the track, so 10. No separate move is
    // sent; the release position itself is used.
    Up({390, 960});
    Next();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "the last move, on the release frame, counts";
    EXPECT_EQ(changes, (std::vector<float>{50, 100, 0, 10}));

    Move({600, 960}); // the pointer is up: nothing follows it
    Next();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(SliderTest, APressOnTheTrackJumpsThereAndWholeNumbersRound) {
    slider->SetWholeNumbers(true);
    Down({641, 960}); // 301 pixels into the track: 75.25
    Next();
    EXPECT_FLOAT_EQ(slider->value(), 75.0f);
    Move({651, 960}); // 77.75
    Next();
    // Rounds to the nearest whole number: 75.25 went down to 75, while 77.75 goes up to 78 where
    // cutting off would give 77.
    EXPECT_FLOAT_EQ(slider->value(), 78.0f);
    Up({651, 960});
    Next();
    EXPECT_EQ(changes, (std::vector<float>{75, 78}));
}

TEST_F(SliderTest, ReversedDirectionsCountFromTheOtherEnd) {
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Counted from the right end: 740 - 100. The handle moves as soon as the direction is set,
    // without a tick.
    EXPECT_FLOAT_EQ(HandleCentreX(), 640.0f);
    // The fill now grows from the right, so its left anchor moves and covers the last quarter.
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.75f);
    Down({440, 960});
    Next();
    // The press is 300 pixels from the right end, and 300 / 4 is 75.
    EXPECT_FLOAT_EQ(slider->value(), 75.0f);
}

TEST_F(SliderTest, ValuesAreClampedAndANonInteractableSliderIgnoresThePointer) {
    slider->SetValue(150);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    slider->SetValue(100);
    // The first call was clamped and reported 100; the second sets the value it already has and
    // reports nothing.
    EXPECT_EQ(changes, (std::vector<float>{100})) << "no change, no call";
    slider->SetMinValue(20);
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
    slider->SetNormalizedValue(0.5f);
    // Halfway between the new minimum and the maximum: 20 + 0.5 * 80.
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);

    slider->SetInteractable(false);
    // On an interactable slider this press on the track would give 92, which is 20 + 0.9 * 80.
    Down({700, 960});
    Next();
    Move({400, 960});
    Next();
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    EXPECT_EQ(EventSystem::Instance()->currentSelectedGameObject(), nullptr);
}

} // namespace
} // namespace engine
