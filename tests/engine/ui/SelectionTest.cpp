/*
 * Checks how touches become selection, press, click and drag calls on UI elements, and when the
 * selection is dropped. Frame queues one frame of scripted input and ticks the engine once, which
 * carries the touches through InputSystem to EventSystem and on to the elements. Two Recorder
 * elements write what they hear into one shared log, so a test can compare the order of calls
 * across both. Tests clear that log between phases and also read the current selection from
 * EventSystem.
 */
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::InputScript;
using test::MakeCanvas;
using test::MakeRect;
using test::ScreenSize;

// Records what a Selectable hears.
class Recorder : public Selectable {
public:
    // Points to the fixture's log. Make sets it right after adding the component, and it must be
    // set before an event arrives, because the handlers use it without a check.
    std::vector<std::string>* log = nullptr;
    // Runs inside OnSelect, while the selection is still changing, which lets a test ask for
    // another change at that moment.
    std::function<void()> onSelect;
    void OnSelect() override {
        log->push_back(gameObject().name() + " select");
        if (onSelect)
            onSelect();
    }
    void OnDeselect() override { log->push_back(gameObject().name() + " deselect"); }
    void OnPointerDown() override {
        // The base handler runs before "down" is logged, so anything it sets off is logged ahead
        // of it. The expected logs have "select" before "down".
        Selectable::OnPointerDown();
        log->push_back(gameObject().name() + " down");
    }
    void OnPointerUp() override { log->push_back(gameObject().name() + " up"); }
    void OnPointerClick() override { log->push_back(gameObject().name() + " click"); }
    void OnDrag() override { log->push_back(gameObject().name() + " drag"); }
    // Counted and not logged: it comes with the frames while selected and would bury the events
    // whose order matters.
    void OnUpdateSelected() override { ++updates; }
    int updates = 0;
};

// Two 200 x 100 elements on the 1080 x 1920 screen: A at x 140..340, B at x 740..940, both y 910..1010.
const Vec2 ON_A{240, 960};
const Vec2 ON_B{840, 960};
// Outside both elements: x 540 lies between 340 and 740, and y 300 is below 910.
const Vec2 EMPTY{540, 300};

class SelectionTest : public ::testing::Test {
protected:
    SelectionTest() {
        auto owned = std::make_unique<InputScript>();
        // Kept as a plain pointer because ownership moves to InputSystem on the next line; it is
        // valid only as long as the engine is.
        script = owned.get();
        engine.AddSystem(std::make_unique<InputSystem>(std::move(owned)));
        events = engine.AddSystem(std::make_unique<EventSystem>());
        canvas = MakeCanvas();
        // The offset counts from the screen's centre: 540 - 300 gives x 240, the middle of A.
        a = Make("A", {-300, 0});
        b = Make("B", {300, 0});
    }
    Recorder* Make(const char* name, Vec2 position) {
        RectTransform* rt = MakeRect(name, canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {200, 100}, position);
        // The Image gives the element a surface that the pointer can hit.
        rt->gameObject().AddComponent<Image>();
        auto* r = rt->gameObject().AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // One queued entry goes with one tick; adding entries without ticking would put the script
    // ahead of the engine. The parameter hides the events member inside this function.
    void Frame(std::function<void(InputFrameBuilder&)> events) {
        script->frames.push_back(std::move(events));
        engine.Tick(1.0f / 60.0f);
    }
    void Tap(Vec2 at) {
        // The position is captured by value because the function is stored in the script and
        // outlives this call's arguments.
        Frame([=](InputFrameBuilder& f) { f.TouchDown(0, at); });
        Frame([=](InputFrameBuilder& f) { f.TouchUp(0, at); });
    }

    std::vector<std::string> log; // outlives the engine, whose teardown deselects
    ScreenSize screen{1080, 1920};
    Engine engine;
    InputScript* script = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(SelectionTest, APressSelectsAndAPressElsewhereDeselects) {
    Tap(ON_A);
    EXPECT_EQ(events->currentSelectedGameObject(), &a->gameObject());
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(log, (std::vector<std::string>{"A select", "A down", "A up", "A click"}));
    EXPECT_GE(a->updates, 1) << "the selected element is updated every frame";

    log.clear();
    Tap(ON_B);
    EXPECT_EQ(log, (std::vector<std::string>{"A deselect", "B select", "B down", "B up", "B click"}));

    log.clear();
    Frame([](InputFrameBuilder& f) { f.TouchDown(0, EMPTY); });
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "cleared as the pointer goes down";
    EXPECT_EQ(log, (std::vector<std::string>{"B deselect"}));
    // Taken after the frame that deselected B, so the release frame that follows must add nothing.
    int updates = b->updates;
    Frame([](InputFrameBuilder& f) { f.TouchUp(0, EMPTY); });
    EXPECT_EQ(b->updates, updates) << "no updates once deselected";

    // A press on the selection itself keeps it.
    Tap(ON_A);
    // Drops the first tap's entries, so a repeated select or deselect would show up in the log.
    log.clear();
    Tap(ON_A);
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up", "A click"}));
}

TEST_F(SelectionTest, DragsGoToThePressedElementWhereverThePointerIs) {
    Frame([](InputFrameBuilder& f) { f.TouchDown(0, ON_A); });
    Frame([](InputFrameBuilder& f) { f.TouchMove(0, ON_B); });
    EXPECT_EQ(events->pointerEventData().position, ON_B);
    EXPECT_EQ(events->pointerEventData().pressPosition, ON_A);
    // The move spans the whole way in one frame, so delta is {600, 0}. It has to be read before
    // the next frame replaces it.
    EXPECT_EQ(events->pointerEventData().delta, ON_B - ON_A);
    Frame([](InputFrameBuilder&) {}); // held still: no drag
    Frame([](InputFrameBuilder& f) { f.TouchUp(0, ON_B); });
    EXPECT_EQ(log, (std::vector<std::string>{"A select", "A down", "A drag", "A up"}))
        << "released on B: no click";
}

TEST_F(SelectionTest, APressOnANonInteractableElementSelectsNothing) {
    Tap(ON_A);
    b->SetInteractable(false);
    log.clear();
    Tap(ON_B);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // The press still clears A's selection, and B gets its pointer calls but no "B select".
    EXPECT_EQ(log, (std::vector<std::string>{"A deselect", "B down", "B up", "B click"}))
        << "it still catches the press";
}

TEST_F(SelectionTest, LosingInteractabilityOrActivityDropsTheSelection) {
    Tap(ON_A);
    a->SetInteractable(false);
    // No frame runs in between: the selection is dropped within SetInteractable itself, and
    // likewise within SetActive below.
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // Made interactable again so that the next tap can select it.
    a->SetInteractable(true);

    Tap(ON_A);
    a->gameObject().SetActive(false);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(log.back(), "A deselect");
    a->gameObject().SetActive(true);

    Tap(ON_B);
    Destroy(&b->gameObject());
    // Unlike the two cases above, a frame passes between destroying the object and the check.
    Frame([](InputFrameBuilder&) {});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(SelectionTest, SelectionSetInCodeAndAChangeDuringAChangeIsRefused) {
    // Must exist before the refused change, so that its message is captured and can be counted.
    test::LogCapture logs;
    a->Select();
    EXPECT_EQ(events->currentSelectedGameObject(), &a->gameObject());
    // Asks for A while B is being selected. The request is refused with one logged message and B
    // stays selected.
    b->onSelect = [this] { events->SetSelectedGameObject(&a->gameObject()); };
    events->SetSelectedGameObject(&b->gameObject());
    EXPECT_EQ(events->currentSelectedGameObject(), &b->gameObject());
    EXPECT_EQ(logs.Count("while it was changing"), 1);
    events->SetSelectedGameObject(nullptr);
    // "A select" appears once, so the refused request did not reach A at all. Passing null only
    // deselects B.
    EXPECT_EQ(log, (std::vector<std::string>{"A select", "A deselect", "B select", "B deselect"}));
}

} // namespace
} // namespace engine
