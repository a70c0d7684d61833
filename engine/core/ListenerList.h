#pragma once
// Listeners by id, each optionally filtered by a kind and optionally one-shot, safe to change from
// inside a callback: removals during a dispatch only mark the listener, and listeners added during a
// dispatch hear from the next one on.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class Event> class ListenerList {
public:
    /// 0 is never a listener.
    using Id = uint32_t;
    using Callback = std::function<void(const Event&)>;
    static constexpr int ANY_KIND = -1;

    /// Null callbacks are not added (id 0).
    Id Add(Callback callback, int kind = ANY_KIND, bool once = false) {
        if (!callback)
            return 0;
        auto l = std::make_unique<Listener>();
        l->id = nextId_++;
        if (nextId_ == 0)
            nextId_ = 1;
        l->kind = kind;
        l->once = once;
        l->callback = std::move(callback);
        Id id = l->id;
        listeners_.push_back(std::move(l));
        return id;
    }

    void Remove(Id id) {
        if (id == 0)
            return;
        for (auto& l : listeners_) {
            if (l->id == id && !l->removed) {
                l->removed = true;
                anyRemoved_ = true;
            }
        }
        CompactIfIdle();
    }

    void RemoveAll() {
        for (auto& l : listeners_)
            l->removed = true;
        anyRemoved_ = !listeners_.empty();
        CompactIfIdle();
    }

    bool Has(int kind = ANY_KIND) const {
        for (const auto& l : listeners_)
            if (!l->removed && (kind == ANY_KIND || l->kind == kind))
                return true;
        return false;
    }

    /// Calls every listener of the kind (and those of any kind), in the order they were added.
    void Dispatch(const Event& event, int kind = ANY_KIND) {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            Listener& l = *listeners_[i];
            if (l.removed || (kind != ANY_KIND && l.kind != ANY_KIND && l.kind != kind))
                continue;
            if (l.once) {
                l.removed = true;
                anyRemoved_ = true;
            }
            l.callback(event);
        }
        --depth_;
        CompactIfIdle();
    }

private:
    struct Listener {
        Id id = 0;
        int kind = ANY_KIND;
        bool once = false;
        bool removed = false;
        Callback callback;
    };

    void CompactIfIdle() {
        if (depth_ != 0 || !anyRemoved_)
            return;
        listeners_.erase(
            std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->removed; }),
            listeners_.end());
        anyRemoved_ = false;
    }

    std::vector<std::unique_ptr<Listener>> listeners_;
    Id nextId_ = 1;
    int depth_ = 0;
    bool anyRemoved_ = false;
};

} // namespace engine
