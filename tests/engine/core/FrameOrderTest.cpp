/*
 * Checks the order in which a frame calls component hooks, resumes routines, carries out destroys
 * and switches scenes. Components append "id:hook" lines to the vector behind g_log, and a test
 * ticks an Engine with a chosen frame length and compares the lines. The engine comes first in a
 * test, because GameObject::Create takes no engine argument. Frame lengths are picked against the
 * fixed step of 0.02 s: 0.01 s alone gives no fixed step, 0.02 s gives one.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// Points at a vector owned by the running test and is null between tests. Recorder checks for null
// before writing; Ticker and the small hook classes further down do not, so they may only be
// ticked while it is set.
std::vector<std::string>* g_log = nullptr;

// Writes one line per lifecycle hook, so that a whole frame can be compared as a list. The id
// tells several recorders in one log apart.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void OnCreate() override { Add("create"); }
    void OnEnable() override { Add("enable"); }
    void OnStart() override { Add("start"); }
    void OnFixedUpdate() override { Add("fixed"); }
    // The flag is cleared before the routine starts, so a test that sets it once gets one routine
    // and not one per frame.
    void OnUpdate() override {
        Add("update");
        if (startRoutineOnUpdate) {
            startRoutineOnUpdate = false;
            StartRoutine(Waiter());
        }
    }
    void OnLateUpdate() override { Add("late"); }
    void OnDisable() override { Add("disable"); }
    void OnDestroy() override { Add("destroy"); }

    // Logs on both sides of a one-frame wait: the first line comes from inside StartRoutine, the
    // second from the point in the next frame where routines resume. It is public so that a test
    // can also start it from outside.
    Routine Waiter() {
        Add("routine-begin");
        co_await NextFrame{};
        Add("routine-resumed");
    }

    // Set by a test before a tick; the next OnUpdate uses it up.
    bool startRoutineOnUpdate = false;
    int value = 0;

private:
    // Without a log the line is dropped, so a hook that runs outside a test's span does no harm.
    void Add(const char* what) {
        if (g_log != nullptr)
            g_log->push_back(id_ + ":" + what);
    }
    std::string id_;
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Runs after the test body has returned and its local Engine is gone, so hooks called while
    // the engine is torn down still find a live vector.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(FrameOrderTest, CreationAndEnableAtInstantiationStartBeforeFirstFrame) {
    Engine engine;
    GameObject* go = GameObject::Create("a");
    // The object is active, so create and enable run inside AddComponent itself; start is left for
    // the first tick.
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
    log.clear();
    // 1/50 s frame: exactly one fixed step, before the updates.
    engine.Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
    Engine engine;
    GameObject::Create("a")->AddComponent<Recorder>("a");
    // A tick of zero length lets the component start without putting any time towards a fixed
    // step, so the sums below begin at 0.
    engine.Tick(0.0f);
    log.clear();
    engine.Tick(0.05f); // two steps of 0.02, 0.01 carried over
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:fixed"), 2);
    log.clear();
    engine.Tick(0.01f); // carried 0.01 + 0.01 = one more step
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:fixed"), 1);
    log.clear();
    engine.SetTimeScale(0.0f);
    // At scale 0 these 0.1 s add no game time; unscaled they would have made five steps. Updates
    // do not depend on game time and still run once.
    engine.Tick(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:fixed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:update"), 1);
}

// 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50 steps. The last step falls right at the end of
// the last frame, so time summed a hair too short would show up here as 49.
TEST_F(FrameOrderTest, SixtyFramesMakeFiftyFixedSteps) {
    Engine engine;
    for (int i = 0; i < 60; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(engine.PhysicsStepCount(), 50u);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
}

TEST_F(FrameOrderTest, RoutinesResumeAfterUpdatesOnTheNextFrame) {
    Engine engine;
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
    r->startRoutineOnUpdate = true;
    engine.Tick(1.0f / 60.0f);
    // 1/60 s is about 0.0167 s, less than one step, so the first frame has no "a:fixed". The
    // routine's first part runs inside the update that starts it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update", "a:routine-begin",
                                             "a:late"}));
    log.clear();
    engine.Tick(1.0f / 60.0f);
    // The carried time is now about 0.033 s, enough for one step. The routine resumes after the
    // updates and before the late updates.
    EXPECT_EQ(log, (std::vector<std::string>{"a:fixed", "a:update", "a:routine-resumed", "a:late"}));
}

TEST_F(FrameOrderTest, SceneBuildDefersCreationUntilValuesAreSet) {
    // Starts at -1 so that a create that never ran (-1), one that ran before the value was set (0)
    // and a deferred one (42) give different results.
    int seenInCreate = -1;
    class Reader : public Component {
    public:
        explicit Reader(int* out) : out_(out) {}
        void OnCreate() override { *out_ = value; }
        int value = 0;
        int* out_;
    };
    SceneRegistry::Instance().Register("DeferredScene", [&](Scene&) {
        // While a scene is being built, AddComponent does not call OnCreate at once, unlike
        // outside a build. Otherwise Reader would copy its default 0 before the next line sets 42.
        auto* reader = GameObject::Create("reader")->AddComponent<Reader>(&seenInCreate);
        reader->value = 42; // set in the scene, after AddComponent
    });
    Engine engine;
    engine.scenes().LoadScene("DeferredScene");
    // LoadScene only asks for the load; the build function and the deferred create run within this
    // tick.
    engine.Tick(0.01f);
    EXPECT_EQ(seenInCreate, 42);
}

TEST_F(FrameOrderTest, DestroyIsDeferredAndHandlesSeeIt) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    // Parented to the object destroyed below, so the child has to go without being named in a
    // Destroy call.
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>("child");
    Handle<GameObject> hp(parent);
    Handle<GameObject> hc(child);
    log.clear();
    // Only marks the object: the handles stay true and no hook runs until the tick.
    Destroy(parent);
    EXPECT_TRUE(hp);
    EXPECT_TRUE(log.empty());
    engine.Tick(0.01f);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    // The child had not started yet, and it still gets its full last frame, start included, before
    // disable and destroy. A tick of 0.01 s is too short for a fixed step, so no "child:fixed"
    // appears.
    EXPECT_EQ(log, (std::vector<std::string>{"child:start", "child:update", "child:late", "child:disable",
                                             "child:destroy"}));
}

TEST_F(FrameOrderTest, DelayedDestroyWaitsForGameTime) {
    Engine engine;
    Handle<GameObject> h(GameObject::Create("x"));
    // 0.5 s is 30 frames of 1/60 s. After 29 frames, about 0.483 s, the object must still be
    // there.
    Destroy(h.Get(), 0.5f);
    for (int i = 0; i < 29; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(h);
    engine.Tick(1.0f / 60.0f);
    // One tick beyond the 30th, which leaves room for the summed frame times landing just under
    // 0.5.
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(h);
}

TEST_F(FrameOrderTest, DeactivationDisablesChildrenAndStopsRoutines) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    auto* r = GameObject::Create("child", &parent->transform())->AddComponent<Recorder>("child");
    // Gets the start out of the way, so that the lines compared below come from the activation
    // changes alone.
    engine.Tick(0.01f);
    r->StartRoutine(r->Waiter());
    EXPECT_EQ(engine.routines().Count(), 1u);
    log.clear();
    // Takes effect inside the call, without a tick: the child is disabled and its waiting routine
    // is dropped, although only the parent was switched off.
    parent->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"child:disable"}));
    EXPECT_EQ(engine.routines().Count(), 0u);
    EXPECT_FALSE(r->gameObject().activeInHierarchy());
    log.clear();
    engine.Tick(0.01f);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    // Turning the parent on again brings enable alone; create and start are not repeated.
    EXPECT_EQ(log, (std::vector<std::string>{"child:enable"}));
}

TEST_F(FrameOrderTest, InactiveObjectIsCreatedOnFirstActivation) {
    Engine engine;
    GameObject* go = GameObject::Create("late");
    go->SetActive(false);
    // Added to an inactive object, so even create is held back, and not only enable. Both then run
    // inside SetActive(true).
    go->AddComponent<Recorder>("late");
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"late:create", "late:enable"}));
}

TEST_F(FrameOrderTest, DontDestroyOnLoadSurvivesSceneLoads) {
    SceneRegistry::Instance().Register("EmptyA", [](Scene&) { GameObject::Create("inA"); });
    SceneRegistry::Instance().Register("EmptyB", [](Scene&) { GameObject::Create("inB"); });
    Engine engine;
    // Switches at once, without a tick, so "inA" can be found and "kept" is made in the scene that
    // is replaced later.
    engine.scenes().LoadSceneNow("EmptyA");
    Handle<GameObject> kept(GameObject::Create("kept"));
    DontDestroyOnLoad(kept.Get());
    Handle<GameObject> inA(GameObject::Find("inA"));
    ASSERT_TRUE(inA);
    engine.scenes().LoadScene("EmptyB");
    engine.Tick(0.01f);
    EXPECT_FALSE(inA);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "EmptyB");
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    // An unknown name throws from the request itself, not from a later tick when the switch would
    // happen.
    EXPECT_THROW(engine.scenes().LoadScene("NoSuchScene"), std::out_of_range);
}

TEST_F(FrameOrderTest, FocusReachesActiveComponents) {
    class FocusProbe : public Component {
    public:
        void OnFocusChanged(bool f) override { seen.push_back(f); }
        std::vector<bool> seen;
    };
    Engine engine;
    auto* p = GameObject::Create("p")->AddComponent<FocusProbe>();
    auto* hidden = GameObject::Create("h")->AddComponent<FocusProbe>();
    hidden->gameObject().SetActive(false);
    // The hook is called from SetFocus directly; no tick is needed for it to arrive.
    engine.SetFocus(false);
    engine.SetFocus(true);
    EXPECT_EQ(p->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hidden->seen.empty());
}

// Logs its frame hooks under its name; its update may run a step given by the test.
class Ticker : public Component {
public:
    explicit Ticker(std::string id) : id_(std::move(id)) {}
    void OnFixedUpdate() override { g_log->push_back(id_ + ":fixed"); }
    void OnUpdate() override {
        g_log->push_back(id_ + ":update");
        // Runs after the ticker's own line is logged, so a change it makes can only affect what
        // follows in the same frame.
        if (onUpdate)
            onUpdate();
    }
    void OnLateUpdate() override { g_log->push_back(id_ + ":late"); }
    std::function<void()> onUpdate;

private:
    std::string id_;
};

TEST_F(FrameOrderTest, FrameHooksFollowEnablingActivationAndDestroys) {
    Engine engine;
    auto* a = GameObject::Create("a")->AddComponent<Ticker>("a");
    auto* b = GameObject::Create("b")->AddComponent<Ticker>("b");
    auto* c = GameObject::Create("c")->AddComponent<Ticker>("c");
    // Runs one frame and returns a copy of its lines alone, since the log is emptied before the
    // tick.
    auto frame = [&] {
        log.clear();
        engine.Tick(0.02f); // one fixed step
        return log;
    };
    using Log = std::vector<std::string>;
    frame();

    a->SetEnabled(false);
    EXPECT_EQ(frame(), (Log{"b:fixed", "c:fixed", "b:update", "c:update", "b:late", "c:late"}));
    a->SetEnabled(true);
    // Enabled again, a runs in its old place ahead of b and c, not at the end.
    EXPECT_EQ(frame(), (Log{"a:fixed", "b:fixed", "c:fixed", "a:update", "b:update", "c:update", "a:late",
                            "b:late", "c:late"}));

    b->gameObject().SetActive(false);
    EXPECT_EQ(frame(), (Log{"a:fixed", "c:fixed", "a:update", "c:update", "a:late", "c:late"}));
    b->gameObject().SetActive(true);
    EXPECT_EQ(frame(), (Log{"a:fixed", "b:fixed", "c:fixed", "a:update", "b:update", "c:update", "a:late",
                            "b:late", "c:late"}));

    // Within a frame: one turned off by an earlier update is passed over, one turned on runs.
    c->SetEnabled(false);
    a->onUpdate = [&] {
        b->SetEnabled(false);
        c->SetEnabled(true);
    };
    // The fixed step came before a's update, so it still has b and lacks c. From the updates on it
    // is the other way round: b is passed over and c, which stands after a, runs in this very
    // frame.
    EXPECT_EQ(frame(), (Log{"a:fixed", "b:fixed", "a:update", "c:update", "a:late", "c:late"}));
    a->onUpdate = nullptr;

    // Destroying one closes the list up; the others, and one added later, keep their own switches.
    Destroy(&a->gameObject());
    // The destroy is carried out in this tick, which leaves b switched off and c switched on.
    frame();
    GameObject::Create("d")->AddComponent<Ticker>("d");
    frame(); // d starts
    b->SetEnabled(true);
    c->SetEnabled(false);
    // Both switches were just turned over, and d never had its own touched. If removing a had left
    // a switch one place off, a wrong component would show up here.
    EXPECT_EQ(frame(), (Log{"b:fixed", "d:fixed", "b:update", "d:update", "b:late", "d:late"}));

    // One disabled before its first frame starts when it is enabled, then updates.
    auto* e = GameObject::Create("e")->AddComponent<Ticker>("e");
    e->SetEnabled(false);
    frame();
    e->SetEnabled(true);
    EXPECT_EQ(frame(), (Log{"b:fixed", "d:fixed", "e:fixed", "b:update", "d:update", "e:update", "b:late",
                            "d:late", "e:late"}));
}

// Frame hooks pass over runs of components that do not run several at a time: among many idle
// ones (no hooks, or switched off), exactly those switched on run, in order, at every place in
// such a run; and an update that switches later ones off or on, close by or far on, is heeded.
class Idle : public Component {};

TEST_F(FrameOrderTest, FrameHooksPassOverIdleComponentsWithoutMissingOne) {
    Engine engine;
    std::vector<Ticker*> tickers;
    for (int k = 0; k < 45; ++k) {
        GameObject* go = GameObject::Create("t");
        if (k % 3 == 0)
            go->AddComponent<Idle>();
        // Idle goes in before the ticker on every third object, so ticker k is the component at
        // place k + k/3 + 1 in order of adding: ticker 0 at 1, ticker 3 at 5, ticker 44 at 59. The
        // tickers thus do not sit at regular places.
        tickers.push_back(go->AddComponent<Ticker>(std::to_string(k)));
    }
    engine.Tick(0.02f); // every one starts
    // Returns only the ids of the update lines, cut at the colon; the full log of the frame stays
    // in `log` for the count of late lines.
    auto frame = [&] {
        log.clear();
        engine.Tick(0.02f); // one fixed step
        std::vector<std::string> updates;
        for (const std::string& line : log)
            if (line.ends_with(":update"))
                updates.push_back(line.substr(0, line.find(':')));
        return updates;
    };
    using Ids = std::vector<std::string>;
    // Holds the first and the last ticker, neighbours such as 6, 7, 8 and 15, 16, and lone ones
    // with long idle stretches between them.
    const std::vector<int> on = {0, 6, 7, 8, 15, 16, 23, 31, 40, 44};
    for (int k = 0; k < 45; ++k)
        tickers[static_cast<size_t>(k)]->SetEnabled(std::find(on.begin(), on.end(), k) != on.end());
    EXPECT_EQ(frame(), (Ids{"0", "6", "7", "8", "15", "16", "23", "31", "40", "44"}));
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(":late"); }), 10);

    tickers[6]->onUpdate = [&] {
        tickers[7]->SetEnabled(false);
        tickers[9]->SetEnabled(true);
        tickers[40]->SetEnabled(false);
        tickers[43]->SetEnabled(true);
    };
    // Against the list above, 7 and 40 drop out and 9 and 43 come in. 7 and 9 lie close behind the
    // running ticker 6, the other two far on, so a choice of components made ahead of the updates
    // must not be trusted once a hook has run.
    EXPECT_EQ(frame(), (Ids{"0", "6", "8", "9", "15", "16", "23", "31", "43", "44"}));
    tickers[6]->onUpdate = nullptr;
    for (Ticker* t : tickers)
        t->SetEnabled(false);
    EXPECT_EQ(frame(), Ids{});
    // Leaves only the very last component on, so the search has to reach the end of the list.
    tickers[44]->SetEnabled(true);
    EXPECT_EQ(frame(), Ids{"44"});
}

// Hooks reached through a base class, or declared out of reach, still run; absent ones are skipped.
class UpdatesOnly : public Component {
public:
    void OnUpdate() override { g_log->push_back("update"); }
};
// Declares no hook itself; its update is found only by looking at what it inherits.
class InheritsUpdate : public UpdatesOnly {};
// The override is private here, but a virtual call through Component reaches it all the same. Code
// that names the member on the derived type could not.
class HiddenLate : public Component {
private:
    void OnLateUpdate() override { g_log->push_back("late"); }
};
// Takes its update from two levels up and adds the other two hooks itself.
class FixedAndLate : public InheritsUpdate {
public:
    void OnFixedUpdate() override { g_log->push_back("fixed"); }
    void OnLateUpdate() override { g_log->push_back("late"); }
};

TEST(FrameHooksTest, EveryOverriddenHookRunsWhereverItIsDeclared) {
    struct Case {
        const char* name;
        // A plain function pointer, since the component type is fixed at compile time and differs
        // per case; the lambdas can convert to it because they capture nothing.
        void (*add)(GameObject&);
        std::vector<std::string> firstFrame; // 1/50 s: exactly one fixed step
    };
    const Case cases[] = {
        {"own update", [](GameObject& o) { o.AddComponent<UpdatesOnly>(); }, {"update"}},
        {"inherited update", [](GameObject& o) { o.AddComponent<InheritsUpdate>(); }, {"update"}},
        {"private late", [](GameObject& o) { o.AddComponent<HiddenLate>(); }, {"late"}},
        {"all three", [](GameObject& o) { o.AddComponent<FixedAndLate>(); }, {"fixed", "update", "late"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        g_log = &log;
        {
            // Lives in an inner block so that it is gone before g_log is set back to null: these
            // hooks write without a null check.
            Engine engine;
            c.add(*GameObject::Create("o"));
            engine.Tick(0.02f);
        }
        g_log = nullptr;
        EXPECT_EQ(log, c.firstFrame) << c.name;
    }
}

} // namespace
} // namespace engine
