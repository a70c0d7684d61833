#pragma once
// One mail on its way: sent on a worker thread and polled from the main thread, which never waits on
// the server. The destructor asks a running send to stop and waits for the worker until the send's
// own limit has passed, never longer: a worker stuck past it is left to end on its own.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class MailSend {
public:
    enum class State { Sending, Sent, Failed };

    /// A send that runs `work` on a worker thread; `work` returns an empty text on success, else
    /// what went wrong (free of secrets), and should give up soon once `cancelled` reads true. The
    /// destructor waits for it up to `limit` after the send began.
    MailSend(std::function<std::string(const std::atomic<bool>& cancelled)> work,
             std::chrono::steady_clock::duration limit);
    /// A send that a caller finishes itself (Finish), for stand-ins.
    MailSend();
    ~MailSend();
    MailSend(const MailSend&) = delete;
    MailSend& operator=(const MailSend&) = delete;

    State state() const { return shared_->state.load(); }
    bool IsDone() const { return state() != State::Sending; }
    /// What went wrong; empty unless Failed.
    std::string error() const;
    /// Ends a send made without work: an empty error means sent.
    void Finish(const std::string& error);
    /// Blocks until the send has ended (tests and tools; the game polls).
    void Wait();

private:
    /// What the worker reaches: it may outlive this object.
    struct Shared {
        std::atomic<State> state{State::Sending};
        std::atomic<bool> cancelled{false};
        std::mutex mutex;
        std::condition_variable done;
        std::string error;
        void Finish(const std::string& error);
    };

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::chrono::steady_clock::time_point deadline_{};
    std::thread worker_;
};

} // namespace engine
