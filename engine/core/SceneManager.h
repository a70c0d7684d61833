#pragma once
// Loads scenes by name in single mode: the new scene replaces the active one, only the objects kept
// with DontDestroyOnLoad survive. Loads take effect at the end of the frame.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// The current engine's scene manager.
    static SceneManager& Instance();

    Scene& GetActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }

    /// Replaces the active scene at the end of this frame. Throws std::out_of_range for an unknown name.
    void LoadScene(const std::string& name);
    /// Starts an asynchronous load; see AsyncOperation. Throws std::out_of_range for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Replaces the active scene now; used to start the first scene before the first frame.
    void LoadSceneNow(const std::string& name);
    /// Moves a root object (and its children) into the persistent scene.
    void DontDestroyOnLoad(GameObject* object);

    /// Engine: advance asynchronous loads and switch scenes if one is due.
    void EndOfFrame();
    bool HasPendingLoad() const { return !pendingName_.empty() || !asyncLoads_.empty(); }
    /// Number of scene switches so far.
    int LoadCount() const { return loadCount_; }

private:
    void Switch(const std::string& name);

    Engine& engine_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingName_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    int loadCount_ = 0;
};

/// Keeps a root object across scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
