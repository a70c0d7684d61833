#pragma once
// Scene loading by name (single mode) and the store of values handed from one scene to the next.
// Parameters live as long as the run: they survive scene changes until popped.

#include "engine/core/AsyncOperation.h"
#include "frame/core/LogManager.h"
#include "frame/core/NoValueException.h"

#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace game {

class SceneLoader {
public:
    static constexpr const char* TAG = "SceneLoader";

    static constexpr const char* SCENE_HOME = "HomeScene";
    static constexpr const char* SCENE_MAP = "MapScene";
    static constexpr const char* SCENE_LEVEL = "LevelScene";
    static constexpr const char* SCENE_NARRATIVE_TUTORIAL = "NarrativeTutorialScene";
    static constexpr const char* SCENE_TUTORIAL = "TutorialScene";
    static constexpr const char* SCENE_CREDITS = "CreditsScene";
    static constexpr const char* SCENE_DISCLAIMER = "DisclaimerScene";
    static constexpr const char* SCENE_LATENCY_INPUT = "LatencyInputScene";
    static constexpr const char* SCENE_CALIBRATION = "CalibrationScene";
    static constexpr const char* PARAM_SCENE_REQUESTED_BY_PLAYER = "ForceScenePlayerSide";
    static constexpr const char* PARAM_SCENE_REQUESTED_BY_SYSTEM = "ForceSceneSystemSide";

    static SceneLoader& Instance();

    /// Remembers the name and loads the scene in single mode.
    void LoadScene(const std::string& sceneName);
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName);
    /// The last scene again, asynchronously, activation not held.
    std::shared_ptr<engine::AsyncOperation> ReloadScene();
    const std::string& lastLoadedScene() const { return lastLoadedScene_; }

    /// Stores the value under the key; the last push wins.
    template <class T> void PushParameter(const std::string& key, T value) {
        std::lock_guard lock(mutex_);
        parameters_[key] = std::any(std::move(value));
    }
    /// Stores an untyped value (a scene's parameter dictionary); an empty value counts as none.
    void PushAnyParameter(const std::string& key, std::any value);

    /// Removes and returns the value under the key. Throws NoValueException (after a warning) when there
    /// is none; a value of another type is a std::bad_any_cast.
    template <class T> T PopParameter(const std::string& key) {
        std::any value = Take(key);
        return std::any_cast<T>(std::move(value));
    }
    template <class T> T PopParameter(const std::string& key, T defaultValue) {
        try {
            return PopParameter<T>(key);
        } catch (const NoValueException&) {
            return defaultValue;
        }
    }

private:
    std::any Take(const std::string& key);

    std::string lastLoadedScene_;
    std::mutex mutex_; // the store is a concurrent dictionary, though only the main thread touches it
    std::map<std::string, std::any> parameters_;
    LogManager& logManager_ = LogManager::Instance();
};

} // namespace game
