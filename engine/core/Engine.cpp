/*
 * Runs the frame loop and the life of components and game objects. Tick advances the clocks, then
 * calls systems, hooks and routines in a fixed order, and only at its end carries out destroys and
 * closes the gaps in the component list. components_ and componentHooks_ are parallel lists
 * indexed by registryIndex_; a destroyed component leaves null and 0 in them until
 * CompactComponents. A component goes through Create, MakeLive and RunPendingStarts before the
 * per-frame hooks reach it. Since any hook may destroy objects, the loops that call life-cycle
 * hooks hold handles and look each one up again.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineSettings settings) : settings_(settings), random_(settings.seed) {
    // Engines may nest: the destructor makes the previous one current again, so they must end in
    // the reverse order of their making.
    previous_ = g_current;
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Scenes first: components may still talk to systems while they are destroyed.
    scenes_.reset();
    routines_.Clear();
    // Erased one by one from the back of localOrder_, so that they go in reverse order, and before
    // the systems.
    for (auto it = localOrder_.rbegin(); it != localOrder_.rend(); ++it)
        locals_.erase(*it);
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (g_current == nullptr)
        throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// Inside a fixed step this and GameTime give the step's own values, so a hook can use the same
// calls in either kind of update.
float Engine::DeltaTime() const {
    return inFixedStep_ ? settings_.fixedDeltaTime : delta_;
}

double Engine::GameTime() const {
    return inFixedStep_ ? fixedTime_ : gameTime_;
}

double Engine::RealtimeSinceStartup() const {
    return realtimeClock_ ? realtimeClock_() : unscaledTime_;
}

double Engine::InstantNow() const {
    return instantClock_ ? instantClock_() : FrameInstant();
}

// Finds the two recorded frames around the instant and interpolates between them. With marks at
// instant 10.0 (game time 5.0) and 10.1 (5.05), instant 10.04 gives 5.0 + 0.05 * 0.04 / 0.1 =
// 5.02. Instants after the newest mark or before the oldest one get that mark's game time.
double Engine::GameTimeAt(double instant) const {
    // Newest first: history_[historyHead_] is this frame.
    const FrameMark* newer = &history_[historyHead_];
    if (instant >= newer->instant)
        return newer->gameTime;
    for (size_t i = 1; i < historyCount_; ++i) {
        // HISTORY is added first so that stepping back from a low head does not go below zero: the
        // ring continues at its far end.
        const FrameMark* older = &history_[(historyHead_ + HISTORY - i) % HISTORY];
        if (instant >= older->instant) {
            const double span = newer->instant - older->instant;
            if (span <= 0.0)
                return newer->gameTime;
            return older->gameTime + (newer->gameTime - older->gameTime) * (instant - older->instant) / span;
        }
        newer = older;
    }
    return newer->gameTime;
}

// Looks ahead at the present time scale: at 0.5, a game time 1 s ahead is 2 s away. While time
// stands still, or for a game time already reached, the answer is this frame's instant.
double Engine::InstantAtGameTime(double gameTime) const {
    const FrameMark& now = history_[historyHead_];
    if (timeScale_ <= 0.0f || gameTime <= now.gameTime)
        return now.instant;
    return now.instant + (gameTime - now.gameTime) / static_cast<double>(timeScale_);
}

void Engine::ForEachSystem(void (EngineSystem::*stage)()) {
    for (auto& s : systems_)
        (s.get()->*stage)();
}

template <void (Component::*Hook)()> void Engine::RunHook(uint8_t hook) {
    // Components made by a hook wait for the next frame. Only the flags, side by side, are read to
    // pass over a component, eight at a time where none of them runs; the ones that run are fetched
    // a few places ahead, since at scale each sits in memory no cache holds. A hook may change the
    // flags of those after it, so they are read afresh after every call.
    constexpr size_t AHEAD = 32; // a call here is short: cover a memory read's wait
    constexpr uint64_t ONES = 0x0101010101010101ull;
    constexpr uint64_t HIGHS = 0x8080808080808080ull;
    const uint8_t wanted = hook | Component::HOOK_RUNS;
    // The wanted bits copied into all eight bytes: for HOOK_UPDATE each byte is 2 | 8 = 10.
    const uint64_t missing = ONES * wanted;
    const size_t n = components_.size();
    size_t i = 0;
    while (i < n) {
        if ((componentHooks_[i] & wanted) != wanted) {
            ++i;
            // Runs only while eight flags are left, so the copy stays within the list; the last
            // few are checked singly by the outer loop.
            while (i + 8 <= n) {
                uint64_t flags = 0;
                std::memcpy(&flags, componentHooks_.data() + i, sizeof flags);
                // A byte of `lack` is zero where the component has every wanted bit; the lowest
                // zero byte is found exactly (those above it may be false alarms, read again).
                const uint64_t lack = ~flags & missing;
                // Sets the top bit of each zero byte: 0x00 - 1 gives 0xFF, whose top bit stays,
                // while 0x02 - 1 gives 0x01, which has none.
                const uint64_t zero = (lack - ONES) & ~lack & HIGHS;
                if (zero == 0) {
                    i += 8;
                    continue;
                }
                // The first flag in memory is the lowest byte here and the highest on big-endian
                // machines. If the third flag is the first match, its mark is bit 23, and 23 / 8 =
                // 2 places are skipped.
                if constexpr (std::endian::native == std::endian::little)
                    i += static_cast<size_t>(std::countr_zero(zero)) / 8;
                else
                    i += static_cast<size_t>(std::countl_zero(zero)) / 8;
                break;
            }
            continue;
        }
        // The null left by a destroyed component has flags 0, so it is neither fetched ahead nor
        // called.
        if (i + AHEAD < n && (componentHooks_[i + AHEAD] & wanted) == wanted) {
            // Its class table pointer, and the line where a subclass's own fields begin.
            const char* ahead = reinterpret_cast<const char*>(components_[i + AHEAD]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(Component));
        }
        (components_[i]->*Hook)();
        ++i;
    }
}

void Engine::Tick(float unscaledDelta) {
    if (unscaledDelta < 0.0f)
        unscaledDelta = 0.0f;
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    const double frameStart = unscaledTime_;
    unscaledTime_ += unscaledDelta;
    // Only game time is clamped and scaled; unscaled time takes the whole delta. With a maximum of
    // 0.1 and a scale of 0.5, a stall of 2 s adds 0.05 s of game time, which also limits how many
    // fixed steps follow.
    float clamped = std::min(unscaledDelta, settings_.maximumDeltaTime);
    delta_ = clamped * timeScale_;
    gameTime_ += delta_;
    // Without a clock the mark is the unscaled time before this frame's delta was added.
    const double instant = instantClock_ ? instantClock_() : frameStart;
    historyHead_ = (historyHead_ + 1) % HISTORY;
    historyCount_ = std::min(historyCount_ + 1, HISTORY);
    history_[historyHead_] = {instant, gameTime_};

    ForEachSystem(&EngineSystem::BeginFrame);
    RunPendingStarts();

    // A small tolerance keeps sums of 1/60 s frames from losing a 0.02 s step to rounding.
    const double step = settings_.fixedDeltaTime;
    // Catches up in whole steps and leaves the rest for later frames: with a step of 0.02 and
    // frames of 1/60 s, the first frame runs none, and the second (0.033) and third (0.05) one
    // each.
    while (step > 0.0 && fixedTime_ + step <= gameTime_ + 1e-9) {
        fixedTime_ += step;
        inFixedStep_ = true;
        RunHook<&Component::OnFixedUpdate>(Component::HOOK_FIXED_UPDATE);
        for (auto& s : systems_)
            s->FixedStep(settings_.fixedDeltaTime);
        ++physicsSteps_;
        routines_.ResumePhysicsWaits(physicsSteps_);
        inFixedStep_ = false;
    }

    // Again, so that components made live during the fixed steps get OnStart before their first
    // OnUpdate in this frame.
    RunPendingStarts();
    RunHook<&Component::OnUpdate>(Component::HOOK_UPDATE);
    routines_.ResumeFrameWaits(frameCount_, gameTime_, unscaledTime_);
    ForEachSystem(&EngineSystem::AfterRoutines);
    RunHook<&Component::OnLateUpdate>(Component::HOOK_LATE_UPDATE);
    ForEachSystem(&EngineSystem::AudioUpdate);
    ForEachSystem(&EngineSystem::RenderFrame);

    // Left until the hooks and rendering of this frame are over. Compaction comes last because it
    // renumbers the list that RunHook walks by index.
    ProcessDestroys();
    scenes_->EndOfFrame();
    CompactComponents();
}

void Engine::RunPendingStarts() {
    // OnStart may make more components live, which queue up in the emptied list and are started by
    // the next round.
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& h : batch) {
            Component* c = h.Get();
            // One that went dead before its start is dropped here, and MakeLive queues it again
            // later. If it was queued twice, started_ stops the second call.
            if (c != nullptr && c->live_ && !c->started_) {
                c->started_ = true;
                RefreshRuns(*c);
                c->OnStart();
            }
        }
    }
}

void Engine::OnComponentAttached(Component& c, uint8_t hooks) {
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    componentHooks_.push_back(static_cast<uint8_t>(hooks & Component::HOOK_ALL));
    // Under construction the component is listed but lacks HOOK_RUNS, so the frame loop passes it
    // over until EndConstruction has created it and it has started.
    if (constructionDepth_ > 0) {
        pendingCreate_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) {
        Create(c);
        // Asked again because OnCreate may have disabled the component or deactivated its object.
        if (c.enabled_ && c.gameObject().activeInHierarchy())
            MakeLive(c);
    }
}

void Engine::EndConstruction() {
    // Only the end of the outermost scope creates anything.
    if (--constructionDepth_ > 0)
        return;
    std::vector<Component*> batch;
    batch.swap(pendingCreate_);
    std::vector<Handle<Component>> handles(batch.begin(), batch.end());
    for (auto& h : handles) {
        Component* c = h.Get();
        // A component on an inactive object stays uncreated; OnActiveInHierarchyChanged creates it
        // when the object becomes active.
        if (c == nullptr || c->created_ || !c->gameObject().activeInHierarchy())
            continue;
        Create(*c);
        if (c->enabled_ && c->gameObject().activeInHierarchy())
            MakeLive(*c);
    }
}

void Engine::Create(Component& c) {
    c.created_ = true;
    c.OnCreate();
}

void Engine::MakeLive(Component& c) {
    if (c.live_)
        return;
    // Set before OnEnable, so that a nested call returns at once. If OnEnable disables the
    // component again, it is still queued below, but RunPendingStarts skips it as not live.
    c.live_ = true;
    RefreshRuns(c);
    c.OnEnable();
    if (!c.started_)
        pendingStart_.emplace_back(&c);
}

void Engine::RefreshRuns(Component& c) {
    // A component already taken off the list (a destroy hook may enable one) keeps no flags.
    const size_t i = c.registryIndex_;
    if (i >= components_.size() || components_[i] != &c)
        return;
    if (c.live_ && c.started_)
        componentHooks_[i] |= Component::HOOK_RUNS;
    else
        componentHooks_[i] &= static_cast<uint8_t>(~Component::HOOK_RUNS);
}

void Engine::MakeDead(Component& c) {
    if (!c.live_)
        return;
    c.live_ = false;
    RefreshRuns(c);
    c.OnDisable();
}

void Engine::OnActiveInHierarchyChanged(GameObject& object) {
    // Copy: hooks may add components to this object.
    std::vector<Handle<Component>> list;
    list.reserve(object.components_.size());
    for (auto& c : object.components_)
        list.emplace_back(c.get());
    bool active = object.activeInHierarchy();
    for (auto& h : list) {
        Component* c = h.Get();
        if (c == nullptr)
            continue;
        if (active) {
            if (constructionDepth_ > 0 && !c->created_)
                continue; // EndConstruction creates it
            if (!c->created_)
                Create(*c);
            if (c->enabled_ && object.activeInHierarchy())
                MakeLive(*c);
        } else {
            // Deactivating the object ends the routines; disabling just the component, in
            // OnComponentEnabledChanged, does not stop them.
            routines_.StopAll(*c);
            MakeDead(*c);
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    // Before creation only the enabled flag changes; it is read once the component is created.
    if (!c.created_ || !c.gameObject().activeInHierarchy())
        return;
    if (c.enabled_)
        MakeLive(c);
    else
        MakeDead(c);
}

void Engine::RequestDestroy(Object* object, float delaySeconds) {
    if (object == nullptr)
        return;
    if (delaySeconds <= 0.0f)
        object->destroyPending_ = true;
    // -1 lies before any game time, so the next ProcessDestroys takes it. A delay of 2 asked for
    // at game time 10 falls due at 12, and waits longer while time is scaled down.
    pendingDestroy_.push_back(
        {Handle<Object>(object), delaySeconds <= 0.0f ? -1.0 : gameTime_ + delaySeconds});
}

void Engine::ProcessDestroys() {
    if (pendingDestroy_.empty())
        return;
    // Destroy hooks may ask for more destroys; they are honoured in the same pass.
    bool any = true;
    while (any) {
        any = false;
        std::vector<PendingDestroy> due;
        // Moves the requests not yet due to the front, keeping the order. The due ones leave the
        // list before any hook runs, since hooks may add to it.
        auto it = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                        [&](const PendingDestroy& d) { return d.at > gameTime_; });
        due.assign(std::make_move_iterator(it), std::make_move_iterator(pendingDestroy_.end()));
        pendingDestroy_.erase(it, pendingDestroy_.end());
        for (auto& d : due) {
            // An object asked for twice is already gone at its second entry, which is then
            // skipped.
            if (Object* o = d.object.Get()) {
                DestroyNow(o);
                any = true;
            }
        }
    }
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
}

void Engine::DestroyGameObjectNow(GameObject& object) {
    object.destroyPending_ = true;
    std::vector<Handle<GameObject>> children;
    // Whole subtrees go first, so a child's OnDestroy still finds its parent.
    for (Transform* t : object.transform().children())
        children.emplace_back(&t->gameObject());
    for (auto& h : children)
        if (GameObject* child = h.Get())
            DestroyGameObjectNow(*child);

    std::vector<Handle<Component>> list;
    for (auto& c : object.components_)
        list.emplace_back(c.get());
    // Every component is disabled before the first OnDestroy below, so those hooks see their
    // siblings already dead.
    for (auto& h : list) {
        Component* c = h.Get();
        if (c == nullptr)
            continue;
        c->destroyPending_ = true;
        routines_.StopAll(*c);
        MakeDead(*c);
    }
    for (auto& h : list) {
        Component* c = h.Get();
        if (c == nullptr)
            continue;
        if (c->created_)
            c->OnDestroy();
        routines_.StopAll(*c); // OnDestroy may have started one
        // The place is emptied, not removed, so that the other components' indexes and any loop
        // under way over the list stay right.
        components_[c->registryIndex_] = nullptr;
        componentHooks_[c->registryIndex_] = 0;
        componentsDirty_ = true;
    }
    object.transform().DetachFromParent();
    // Children attached by hooks in the meantime are cut loose, or they would point to a parent
    // that is about to be deleted.
    for (Transform* t : object.transform().children())
        t->parent_ = nullptr;
    object.transform().children_.clear();
    if (Scene* scene = object.scene())
        scene->Release(&object).reset();
}

void Engine::DestroyComponentNow(Component& c) {
    c.destroyPending_ = true;
    routines_.StopAll(c);
    MakeDead(c);
    if (c.created_)
        c.OnDestroy();
    routines_.StopAll(c);
    components_[c.registryIndex_] = nullptr;
    componentHooks_[c.registryIndex_] = 0;
    componentsDirty_ = true;
    auto& list = c.gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // The object owns the component through this list, so c must not be used after the erase.
    if (it != list.end())
        list.erase(it);
}

void Engine::CompactComponents() {
    if (!componentsDirty_)
        return;
    // Slides the survivors down in order, so hooks keep their sequence: A, null, B becomes A, B,
    // and B's index goes from 2 to 1. out never passes i, so no unread entry is overwritten.
    size_t out = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (Component* c = components_[i]) {
            c->registryIndex_ = out;
            componentHooks_[out] = componentHooks_[i];
            components_[out++] = c;
        }
    }
    components_.resize(out);
    componentHooks_.resize(out);
    componentsDirty_ = false;
}

void Engine::TearDown(Scene& scene) {
    // Systems hear of it first, while the scene's objects still exist.
    for (auto& s : systems_)
        s->SceneUnloading(scene);
    std::vector<Handle<GameObject>> roots;
    for (GameObject* go : scene.GetRootGameObjects())
        roots.emplace_back(go);
    for (auto& h : roots)
        if (GameObject* go = h.Get())
            DestroyGameObjectNow(*go);
    // Objects made by OnDestroy hooks of the torn-down scene go too.
    while (!scene.objects().empty()) {
        std::vector<Handle<GameObject>> left(scene.objects().size());
        std::transform(scene.objects().begin(), scene.objects().end(), left.begin(),
                       [](const auto& o) { return Handle<GameObject>(o.get()); });
        // Only objects without a parent are taken, as children go with theirs.
        for (auto& h : left)
            if (GameObject* go = h.Get(); go != nullptr && go->transform().parent() == nullptr)
                DestroyGameObjectNow(*go);
    }
    CompactComponents();
}

void Engine::SetFocus(bool hasFocus) {
    hasFocus_ = hasFocus;
    // Gathered first because a hook may change the component list. Disabled components are told
    // too, as long as they were created and their object is active.
    std::vector<Handle<Component>> list;
    for (Component* c : components_)
        if (c != nullptr && c->created_ && c->gameObject().activeInHierarchy())
            list.emplace_back(c);
    for (auto& h : list)
        if (Component* c = h.Get())
            c->OnFocusChanged(hasFocus);
}

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    // The count is taken once, so components added by fn are not visited, and access by index
    // survives the list growing.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c != nullptr && c->live_)
            fn(*c);
}

// While any scope is open, attached components only queue; the outermost destructor runs their
// creation hooks, when the whole tree is built.
ConstructionScope::ConstructionScope() {
    Engine::Current().BeginConstruction();
}
ConstructionScope::~ConstructionScope() {
    Engine::Current().EndConstruction();
}

} // namespace engine
