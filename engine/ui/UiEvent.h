#pragma once
// A list of callbacks run together (a button's onClick). Listeners may add or remove listeners
// while it runs; the change applies from the next Invoke.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class UiEvent {
public:
    /// Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke() {
        auto running = listeners_;
        for (auto& l : running)
            if (l.second)
                l.second();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

} // namespace engine
