/*
 * Checks that the static Input queries answer from the current engine's input snapshot and stay
 * quiet where there is none. A scripted source is handed to an InputSystem, ticks play its events,
 * and the tests then read Input as game code would. They cover a missing engine, an engine nested
 * inside another, and one tap read from both the update and the fixed-update hook. Frame numbers
 * in a script count the frames of the engine that plays it, so a nested engine starts again at
 * frame 1.
 */
#include "engine/input/Input.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using When = ScriptedInputSource::When;
using Point = ScriptedInputSource::Point;

// With a touch count of zero even index 0 is out of range, so GetTouch throws instead of handing
// back a blank touch.
void ExpectNothingPressed() {
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(InputTest, WithoutAnEngineOrAnInputSystemNothingIsPressed) {
    ExpectNothingPressed();
    Engine engine;
    engine.Tick(1.0f / 60.0f);
    ExpectNothingPressed();
    // An InputSystem without a source is just as quiet.
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.Tick(1.0f / 60.0f);
    ExpectNothingPressed();
}

TEST(InputTest, ReadsTheCurrentEnginesSnapshot) {
    Engine outer;
    auto script = std::make_unique<ScriptedInputSource>();
    script->KeyDown(When::AtFrame(1), KeyCode::Space);
    outer.AddSystem(std::make_unique<InputSystem>(std::move(script)));
    outer.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    {
        Engine inner; // becomes the current engine while it lives
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
        inner.AddSystem(std::make_unique<InputSystem>()); // added after a first read: still found
        auto* system = inner.GetSystem<InputSystem>();
        auto innerScript = std::make_unique<ScriptedInputSource>();
        innerScript->KeyDown(When::AtFrame(1), KeyCode::A);
        system->SetSource(std::move(innerScript));
        inner.Tick(1.0f / 60.0f);
        EXPECT_TRUE(Input::GetKey(KeyCode::A));
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    }
    // The outer engine has not ticked in the meantime, so its frame 1 snapshot still holds Space
    // once the inner engine is gone.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

// Reads the pointer where the game reads it: in the update and fixed-update hooks.
class TapReader : public Component {
public:
    void OnUpdate() override {
        if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began)
            ++beganInUpdate;
        if (Input::GetMouseButtonDown(0))
            ++downInUpdate;
    }
    void OnFixedUpdate() override {
        if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began)
            ++beganInFixed;
    }
    int beganInUpdate = 0, downInUpdate = 0, beganInFixed = 0;
};

TEST(InputTest, EveryReaderOfAFrameSeesTheSameTapOnce) {
    Engine engine;
    auto script = std::make_unique<ScriptedInputSource>();
    // Lifted in the frame it went down; frame 3 at 60 frames a second runs a fixed step.
    script->Tap(When::AtFrame(3), Point::Pixels(5, 5), ScriptedInputSource::Hold::Frames(0));
    engine.AddSystem(std::make_unique<InputSystem>(std::move(script)));
    auto* reader = GameObject::Create("reader")->AddComponent<TapReader>();
    uint64_t steps = 0;
    for (int i = 0; i < 6; ++i) {
        // The difference across a single Tick isolates the physics steps of that frame.
        uint64_t before = engine.PhysicsStepCount();
        engine.Tick(1.0f / 60.0f);
        if (engine.FrameCount() == 3)
            steps = engine.PhysicsStepCount() - before;
    }
    EXPECT_EQ(reader->beganInUpdate, 1);
    EXPECT_EQ(reader->downInUpdate, 1);
    // The snapshot stays the same through all fixed steps of a frame, so each step sees Began
    // again: two steps in frame 3 would make this 2, not 1.
    EXPECT_EQ(reader->beganInFixed, static_cast<int>(steps));
}

} // namespace
} // namespace engine
