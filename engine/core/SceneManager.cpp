/*
 * Replaces the active scene by tearing it down and running the registered builder on an empty new
 * one. LoadScene and LoadSceneAsync only record a request, which EndOfFrame carries out;
 * LoadSceneNow goes straight to Switch, where the paths meet. Names are checked when requested and
 * looked up again at the switch.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Progress per frame of an asynchronous load, up to the 0.9 where activation waits.
constexpr float ASYNC_PROGRESS_PER_FRAME = 0.3f;
constexpr float ACTIVATION_PROGRESS = 0.9f;

void RequireKnown(const std::string& name) {
    if (!SceneRegistry::Instance().Has(name))
        throw std::out_of_range("unknown scene: " + name);
}
} // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    engine_.TearDown(*active_);
    engine_.TearDown(*persistent_);
}

SceneManager& SceneManager::Instance() {
    return Engine::Current().scenes();
}

void SceneManager::LoadScene(const std::string& name) {
    RequireKnown(name);
    // A second request in the same frame overwrites the first, so the last name wins.
    pendingName_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    RequireKnown(name);
    auto op = std::make_shared<AsyncOperation>(name);
    asyncLoads_.push_back(op);
    return op;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    RequireKnown(name);
    Switch(name);
}

void SceneManager::EndOfFrame() {
    std::shared_ptr<AsyncOperation> activate;
    for (auto& op : asyncLoads_) {
        // From a progress of 0 the steps are 0.3, 0.6 and 0.9, so a load can activate on the third
        // call at the earliest.
        op->progress_ = std::min(ACTIVATION_PROGRESS, op->progress_ + ASYNC_PROGRESS_PER_FRAME);
        // One load activates per call; other ready ones wait at 0.9 for a later frame.
        if (!activate && op->progress_ >= ACTIVATION_PROGRESS && op->allowActivation_)
            activate = op;
    }
    if (activate) {
        // Removed before the switch, so a builder may start another load without disturbing this
        // step; the local pointer keeps the operation alive.
        asyncLoads_.erase(std::find(asyncLoads_.begin(), asyncLoads_.end(), activate));
        Switch(activate->sceneName_);
        activate->progress_ = 1.0f;
        activate->done_ = true;
        if (activate->completed_)
            activate->completed_();
    }
    // Checked after the activation, so a LoadScene made by the builder or the completion callback
    // above still switches in this same call.
    if (!pendingName_.empty()) {
        std::string name;
        // Emptying the member first lets a LoadScene made during the switch stay pending for the
        // next frame end.
        name.swap(pendingName_);
        Switch(name);
    }
}

void SceneManager::Switch(const std::string& name) {
    const SceneRegistry::Builder* builder = SceneRegistry::Instance().Find(name);
    if (builder == nullptr)
        throw std::out_of_range("unknown scene: " + name);
    // The builder was found before this point, so an unknown name leaves the active scene
    // untouched.
    engine_.TearDown(*active_);
    active_ = std::make_unique<Scene>(name);
    ++loadCount_;
    engine_.BeginConstruction();
    try {
        (*builder)(*active_);
    } catch (...) {
        // Construction is ended on the failure path too, so each begin has its matching end.
        engine_.EndConstruction();
        throw;
    }
    engine_.EndConstruction();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->scene() == persistent_.get())
        return;
    if (object->transform().parent() != nullptr) {
        Log::Warning("SceneManager", "DontDestroyOnLoad takes root objects; detaching " + object->name());
        object->transform().SetParent(nullptr);
    }
    object->MoveToScene(*persistent_);
}

void DontDestroyOnLoad(GameObject* object) {
    SceneManager::Instance().DontDestroyOnLoad(object);
}

} // namespace engine
