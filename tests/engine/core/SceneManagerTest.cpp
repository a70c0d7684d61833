/*
 * Checks when a scene change takes effect: at once, at the end of a frame, or in the background
 * with an optional hold. Scenes are registered by name with a build function before a load asks
 * for them, and ticking the engine carries a requested load forward. The last test checks that
 * per-engine objects do not carry over to the next engine.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SceneManagerTest, AsyncLoadHeldAtNinetyPercentThenActivated) {
    SceneRegistry::Instance().Register("AsyncFrom", [](Scene&) { GameObject::Create("from"); });
    SceneRegistry::Instance().Register("AsyncTo", [](Scene&) { GameObject::Create("to"); });
    Engine engine;
    engine.scenes().LoadSceneNow("AsyncFrom");
    auto op = engine.scenes().LoadSceneAsync("AsyncTo");
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 20; ++i)
        engine.Tick(1.0f / 60.0f);
    // Without leave to activate, progress stops at 0.9 however many frames pass, and the old scene
    // stays active.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "AsyncFrom");
    bool completed = false;
    // Added while the load is held, so the callback can only come from the activation in the next
    // tick.
    op->OnCompleted([&] { completed = true; });
    op->SetAllowSceneActivation(true);
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "AsyncTo");
    EXPECT_EQ(GameObject::Find("from"), nullptr);
    EXPECT_NE(GameObject::Find("to"), nullptr);
}

TEST(SceneManagerTest, AsyncLoadWithoutHoldCompletesWithinAFewFrames) {
    SceneRegistry::Instance().Register("AsyncQuick", [](Scene&) {});
    Engine engine;
    auto op = engine.scenes().LoadSceneAsync("AsyncQuick");
    int frames = 0;
    // The cap of 10 makes a load that never finishes fail the checks below instead of hanging the
    // test.
    while (!op->isDone() && frames < 10) {
        engine.Tick(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_LE(frames, 4);
}

TEST(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    struct Probe : Component {
        void OnUpdate() override { ++updates; }
        int updates = 0;
    };
    SceneRegistry::Instance().Register("SwitchFrom", [](Scene&) {});
    SceneRegistry::Instance().Register("SwitchTo", [](Scene&) {});
    Engine engine;
    engine.scenes().LoadSceneNow("SwitchFrom");
    auto* probe = GameObject::Create("p")->AddComponent<Probe>();
    // The probe belongs to "SwitchFrom", so its handle turning false shows that the old scene's
    // objects went with the switch.
    Handle<Component> h(probe);
    engine.scenes().LoadScene("SwitchTo");
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "SwitchFrom");
    engine.Tick(0.01f);
    EXPECT_FALSE(h);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "SwitchTo");
}

TEST(SceneManagerTest, LocalSingletonsAreFreshPerEngine) {
    struct Counter {
        int value = 0;
    };
    {
        Engine engine;
        // Local gives the same object on later calls within one engine, so the 5 written here is
        // read back below.
        Engine::Current().Local<Counter>().value = 5;
        EXPECT_EQ(Engine::Current().Local<Counter>().value, 5);
    }
    // Built after the first engine has left its block; its Counter starts at 0, not at the old 5.
    Engine engine;
    EXPECT_EQ(Engine::Current().Local<Counter>().value, 0);
}

} // namespace
} // namespace engine
