#pragma once
// The frame loop and the life of every scene object. One Engine exists per run (tests make their
// own); the static facades (Time, SceneManager, Random, systems' Instance) read the current one.
//
// One frame, Tick(delta):
//   1. systems' BeginFrame (input snapshot)
//   2. pending OnStart calls
//   3. fixed steps, as many as the scaled time asks: OnFixedUpdate, systems' FixedStep (physics and
//      its events), routines waiting for the physics step
//   4. pending OnStart calls (components made during the fixed steps), OnUpdate
//   5. routines whose wait is over
//   6. systems' AfterRoutines (tweens)
//   7. OnLateUpdate
//   8. systems' AudioUpdate, then RenderFrame
//   9. deferred destroys, then a pending scene switch

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

struct EngineSettings {
    /// Fixed step in seconds, usually 0.02.
    float fixedDeltaTime = 0.02f;
    /// Longest frame the game clock takes in one go; longer stalls are cut to this.
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t seed = 0;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    /// Adds a system; the engine owns it. Systems run in the order added within each stage.
    template <class T> T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T> T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    /// A per-run singleton, made on first use and destroyed with the engine (after the scenes,
    /// before the systems), so that every run and every test starts from fresh services.
    template <class T> T& Local() {
        auto it = locals_.find(std::type_index(typeid(T)));
        if (it != locals_.end())
            return static_cast<LocalHolder<T>*>(it->second.get())->value;
        auto owned = std::make_unique<LocalHolder<T>>();
        T& ref = owned->value;
        locals_.emplace(std::type_index(typeid(T)),
                        LocalPtr(owned.release(), [](void* p) { delete static_cast<LocalHolder<T>*>(p); }));
        localOrder_.push_back(std::type_index(typeid(T)));
        return ref;
    }

    /// Runs one frame that lasted `unscaledDelta` seconds of real time.
    void Tick(float unscaledDelta);

    // Clocks. Inside a fixed step, DeltaTime and GameTime read the fixed values.
    float DeltaTime() const;
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    double GameTime() const;
    double UnscaledTime() const { return unscaledTime_; }
    double FixedTime() const { return fixedTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float FixedDeltaTime() const { return settings_.fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { settings_.fixedDeltaTime = step; }
    uint64_t FrameCount() const { return frameCount_; }
    uint64_t PhysicsStepCount() const { return physicsSteps_; }
    bool InFixedStep() const { return inFixedStep_; }
    /// Seconds of real time since start; the clock is injectable (the default adds up the frame deltas).
    double RealtimeSinceStartup() const;
    void SetRealtimeClock(std::function<double()> clock) { realtimeClock_ = std::move(clock); }

    // Instants: the time line on which input events are stamped and past clock readings are asked
    // for. A window run gives the high-resolution clock that also interpolates the audio clock; a
    // headless run (no clock given) uses the sum of the frame steps before this frame, which is
    // where the headless audio clock stands while the frame runs.
    void SetInstantClock(std::function<double()> clock) { instantClock_ = std::move(clock); }
    /// A clock was given (a window run): sources that stamp events themselves may use its time line.
    bool HasInstantClock() const { return static_cast<bool>(instantClock_); }
    /// The instant now: the clock's live reading in a window run, the frame's instant headless.
    double InstantNow() const;
    /// The instant at which this frame began (input was polled then).
    double FrameInstant() const { return history_[historyHead_].instant; }
    /// What the frame clock (game time) read at `instant`, interpolated between the last frames'
    /// instants: an instant after this frame's reads this frame's game time, one before the kept
    /// frames the oldest kept value.
    double GameTimeAt(double instant) const;
    /// The instant at which the frame clock reaches `gameTime`, projected from this frame at the
    /// current time scale (this frame's instant when the clock stands still or has passed it).
    double InstantAtGameTime(double gameTime) const;

    SceneManager& scenes() { return *scenes_; }
    RoutineRunner& routines() { return routines_; }
    Random& random() { return random_; }

    /// Tells every live component that the application gained or lost focus.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return hasFocus_; }

    // Object lifecycle, used by GameObject, Component, SceneManager and the template registry.
    void RequestDestroy(Object* object, float delaySeconds);
    /// While a scene or a template is being built, creation hooks wait until the outermost build ends,
    /// so that values set after AddComponent are in place when OnCreate runs.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    void OnComponentAttached(Component& component, uint8_t hooks);
    void OnActiveInHierarchyChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    /// Destroys every object of the scene now, with their OnDisable and OnDestroy.
    void TearDown(Scene& scene);
    /// Calls a function on every live component (for focus and similar broadcasts).
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);

private:
    friend class SceneManager;

    struct PendingDestroy {
        Handle<Object> object;
        double at;
    };

    void RunPendingStarts();
    void Create(Component& c);
    void MakeLive(Component& c);
    void MakeDead(Component& c);
    /// Sets the component's HOOK_RUNS flag from its live and started state.
    void RefreshRuns(Component& c);
    template <void (Component::*Hook)()> void RunHook(uint8_t hook);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroys();
    void CompactComponents();
    void ForEachSystem(void (EngineSystem::*stage)());

    template <class T> struct LocalHolder { T value; };
    using LocalPtr = std::unique_ptr<void, void (*)(void*)>;

    EngineSettings settings_;
    Engine* previous_ = nullptr;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<SceneManager> scenes_;
    RoutineRunner routines_;
    Random random_;

    std::vector<Component*> components_;  // every component, creation order; null when destroyed
    std::vector<uint8_t> componentHooks_; // Component::Hook bits of each, beside it, and HOOK_RUNS
    std::vector<Component*> pendingCreate_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    int constructionDepth_ = 0;
    bool componentsDirty_ = false;

    float timeScale_ = 1.0f;
    float unscaledDelta_ = 0.0f;
    float delta_ = 0.0f;
    double gameTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    uint64_t frameCount_ = 0;
    uint64_t physicsSteps_ = 0;
    bool inFixedStep_ = false;
    bool hasFocus_ = true;
    std::function<double()> realtimeClock_;
    std::function<double()> instantClock_;
    struct FrameMark {
        double instant = 0.0;
        double gameTime = 0.0;
    };
    static constexpr size_t HISTORY = 4;
    FrameMark history_[HISTORY];
    size_t historyHead_ = 0;
    size_t historyCount_ = 1;
    std::unordered_map<std::type_index, LocalPtr> locals_;
    std::vector<std::type_index> localOrder_;
};

/// RAII form of Engine::BeginConstruction/EndConstruction.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

} // namespace engine
