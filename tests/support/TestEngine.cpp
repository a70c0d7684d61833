/*
 * Builds an engine with a chosen set of systems, drives it frame by frame and tears it down again.
 * Start() creates the engine, fills the raw system pointers and ends with OnStarted; the engine
 * owns the systems, so those pointers are good only until Stop(). The chosen systems and settings
 * outlive the engine, which lets Restart() build an equal one. The ticking methods need a started
 * engine.
 */
#include "tests/support/TestEngine.h"

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"

#include <stdexcept>

namespace game::testing {

// OnStarted is virtual, but called from here it runs this class's empty version, because a derived
// object does not exist yet. A subclass with its own OnStarted should use NotStarted and call
// Start() later.
TestEngine::TestEngine(Systems chosen, engine::EngineSettings engineSettings) {
    Start(chosen, engineSettings);
}

TestEngine::~TestEngine() {
    Stop();
}

void TestEngine::Start(Systems chosen, engine::EngineSettings engineSettings) {
    systems = chosen;
    settings = engineSettings;
    Start();
}

void TestEngine::Start() {
    if (engine != nullptr)
        throw std::logic_error("TestEngine::Start: the engine is already running");
    engine = std::make_unique<engine::Engine>(settings);
    // Asking for events alone brings the input system too, added ahead of the event system.
    if (systems.input || systems.events) {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The pointer is taken before the source moves into the input system; afterwards `source`
        // is empty.
        input = source.get();
        inputSystem = engine->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
    }
    if (systems.events)
        events = engine->AddSystem(std::make_unique<engine::EventSystem>());
    if (systems.addressables)
        addressables = engine->AddSystem(std::make_unique<engine::Addressables>());
    if (systems.physics)
        physics = engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
    if (systems.tweens)
        tweens = engine->AddSystem(std::make_unique<engine::TweenRunner>());
    if (systems.audio)
        audio = engine->AddSystem(std::make_unique<engine::AudioEngine>());
    if (systems.renderer)
        AddRenderer(systems.width, systems.height);
    OnStarted();
}

void TestEngine::Stop() {
    // The engine destroys its scenes (whose components may still call the systems), then its
    // per-run services, then the systems.
    engine.reset();
    // These pointed into the engine just destroyed; null marks the systems as absent until the
    // next Start() adds them.
    input = nullptr;
    inputSystem = nullptr;
    events = nullptr;
    addressables = nullptr;
    physics = nullptr;
    tweens = nullptr;
    audio = nullptr;
    renderer = nullptr;
}

void TestEngine::Restart() {
    Stop();
    Start();
}

engine::Renderer* TestEngine::AddRenderer(int width, int height) {
    engine::RendererSettings rendererSettings;
    rendererSettings.headless = true;
    rendererSettings.width = width;
    rendererSettings.height = height;
    renderer = engine->AddSystem(std::make_unique<engine::Renderer>(rendererSettings));
    return renderer;
}

void TestEngine::Tick(int frames) {
    for (int i = 0; i < frames; ++i)
        engine->Tick(frameStep);
}

void TestEngine::TickSeconds(float seconds) {
    // Adding a half before the cast rounds to the nearest frame: at 60 frames a second, 0.01 s is
    // 0.6 frames and runs one, while 0.005 s is 0.3 and runs none.
    Tick(static_cast<int>(seconds / frameStep + 0.5f));
}

bool TestEngine::TickUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame, so one that already holds costs no tick. The call
    // after the loop catches a condition met by the last frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        engine->Tick(frameStep);
    }
    return done();
}

uint64_t TestEngine::NextFrame() const {
    return engine->FrameCount() + 1;
}

} // namespace game::testing
