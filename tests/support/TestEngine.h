#pragma once
// An engine for one test, with the systems the test asks for, added in the game's order: scripted
// input (and the interface's event system), addressables, physics, tweens, a headless mixer rendered
// by the frame loop, a headless renderer. Tick(n) runs n frames of the frame step. Stop() (and the
// destructor) destroys the engine: its scenes first, then its per-run services, then its systems.
//
// As a local:        TestEngine engine({.tweens = true}); engine.Tick(10); engine->GameTime();
// As a fixture base: see EngineFixture, which starts it in SetUp and stops it in TearDown.

#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Addressables;
class AudioEngine;
class EventSystem;
class InputSystem;
class PhysicsWorld;
class Renderer;
class ScriptedInputSource;
class TweenRunner;
} // namespace engine

namespace game::testing {

class TestEngine {
public:
    /// One frame at 60 frames per second, the tests' usual frame step.
    static constexpr float FRAME = 1.0f / 60.0f;

    /// The systems to add; the rest of the engine is there in any case.
    struct Systems {
        bool input = false;        // an InputSystem on a ScriptedInputSource
        bool events = false;       // the interface's EventSystem (with input)
        bool addressables = false; // Addressables on the content's catalogue
        bool physics = false;      // PhysicsWorld
        bool tweens = false;       // TweenRunner
        bool audio = false;        // a headless AudioEngine, rendered by the frame loop
        bool renderer = false;     // a headless Renderer of width x height pixels
        int width = 1080;
        int height = 1920;
    };

    /// Started at once, with no systems.
    TestEngine() : TestEngine(Systems{}) {}
    /// Started at once.
    explicit TestEngine(Systems systems, engine::EngineSettings settings = {});
    /// Not started: Start() builds the engine (fixtures whose set-up comes first).
    struct NotStarted {};
    explicit TestEngine(NotStarted) {}
    virtual ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    /// Builds the engine with `systems` (kept for Restart) and calls OnStarted.
    void Start();
    void Start(Systems chosen, engine::EngineSettings engineSettings = {});
    /// Destroys the engine, if any; the system pointers go back to null.
    void Stop();
    /// A new engine with the same systems: the per-run services start again (a "fresh run").
    void Restart();
    bool started() const { return engine != nullptr; }

    /// A headless renderer added now (when the test did not ask for one up front).
    engine::Renderer* AddRenderer(int width = 1080, int height = 1920);

    /// Runs `frames` frames of `frameStep` seconds.
    void Tick(int frames = 1);
    /// A frame of another length goes through the engine itself: engine->Tick(seconds).
    void Tick(float seconds) = delete;
    void Tick(double seconds) = delete;
    /// Whole frames for `seconds` (rounded to the nearest frame).
    void TickSeconds(float seconds);
    /// Ticks until `done` holds, at most `maxFrames` frames; true when it held.
    bool TickUntil(const std::function<bool()>& done, int maxFrames);
    /// The frame the next Tick runs.
    uint64_t NextFrame() const;

    engine::Engine& operator*() const { return *engine; }
    engine::Engine* operator->() const { return engine.get(); }

    Systems systems;
    engine::EngineSettings settings;
    float frameStep = FRAME;

    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedInputSource* input = nullptr;
    engine::InputSystem* inputSystem = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Addressables* addressables = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::TweenRunner* tweens = nullptr;
    engine::AudioEngine* audio = nullptr;
    engine::Renderer* renderer = nullptr;

protected:
    /// After the engine and its systems exist, before the test's objects (the game variant installs
    /// the game's bindings here).
    virtual void OnStarted() {}
};

} // namespace game::testing
