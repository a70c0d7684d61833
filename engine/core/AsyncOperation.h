#pragma once
// An asynchronous scene load. Progress climbs to 0.9 over a few frames; while activation is held
// it stays there. Once activation is allowed the scene switches at the end of a frame, progress
// becomes 1 and isDone true.

#include <functional>
#include <string>

namespace engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }
    /// Runs once when the load has completed.
    void OnCompleted(std::function<void()> callback) { completed_ = std::move(callback); }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    bool cancelled_ = false;
    std::function<void()> completed_;
};

} // namespace engine
