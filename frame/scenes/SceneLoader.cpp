/*
 * Loads scenes by name through the engine's scene manager and keeps a keyed store of values for
 * the scene that follows. Both kinds of load note the name for ReloadScene and clean the sound
 * effects before handing over.
 */
#include "frame/scenes/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "frame/sound/FrameSounds.h"

namespace game {

SceneLoader& SceneLoader::Instance() {
    return engine::Engine::Current().Local<SceneLoader>();
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    lastLoadedScene_ = sceneName;
    FrameSounds::Instance().CleanSoundEffects();
    engine::SceneManager::Instance().LoadScene(sceneName);
}

std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& sceneName) {
    lastLoadedScene_ = sceneName;
    FrameSounds::Instance().CleanSoundEffects();
    return engine::SceneManager::Instance().LoadSceneAsync(sceneName);
}

std::shared_ptr<engine::AsyncOperation> SceneLoader::ReloadScene() {
    return LoadSceneAsync(lastLoadedScene_);
}

void SceneLoader::PushAnyParameter(const std::string& key, std::any value) {
    std::lock_guard lock(mutex_);
    parameters_[key] = std::move(value);
}

// Moves the value out and erases its entry, so a second take of the same key fails unless it was
// pushed again.
std::any SceneLoader::Take(const std::string& key) {
    std::any value;
    {
        std::lock_guard lock(mutex_);
        auto it = parameters_.find(key);
        if (it != parameters_.end()) {
            value = std::move(it->second);
            parameters_.erase(it);
        }
    }
    // Tested after the lock is released, so logging and throwing happen with the mutex free. A
    // missing key and a stored empty value end alike here, and PopParameter with a default catches
    // the exception.
    if (!value.has_value()) {
        std::string message = "parameter with key " + key + " couldn't be poped";
        logManager_.LogWarning(TAG, message);
        throw NoValueException(message);
    }
    return value;
}

} // namespace game
