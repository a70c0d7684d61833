#pragma once
// A list of callbacks run together with a value (a slider's new value, an input field's text).
// Listeners may add or remove listeners while it runs; the change applies from the next Invoke.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class T> class UiValueEvent {
public:
    using Listener = std::function<void(const T&)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// The value is copied first, so a listener that changes its source does not change what the
    /// later listeners get.
    void Invoke(T value) {
        if (listeners_.empty())
            return;
        auto running = listeners_;
        for (auto& l : running)
            if (l.second)
                l.second(value);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace engine
