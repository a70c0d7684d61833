#pragma once
// One mail on its way: sent on a worker thread and polled from the main thread, which never waits on
// the server. The destructor asks a running send to stop and joins the worker.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class MailSend {
public:
    enum class State { Sending, Sent, Failed };

    /// A send that runs `work` on a worker thread; `work` returns an empty text on success, else
    /// what went wrong (free of secrets), and should give up soon once `cancelled` reads true.
    explicit MailSend(std::function<std::string(const std::atomic<bool>& cancelled)> work);
    /// A send that a caller finishes itself (Finish), for stand-ins.
    MailSend() = default;
    ~MailSend();
    MailSend(const MailSend&) = delete;
    MailSend& operator=(const MailSend&) = delete;

    State state() const { return state_.load(); }
    bool IsDone() const { return state() != State::Sending; }
    /// What went wrong; empty unless Failed.
    std::string error() const;
    /// Ends a send made without work: an empty error means sent.
    void Finish(const std::string& error);
    /// Blocks until the send has ended (tests and tools; the game polls).
    void Wait();

private:
    std::atomic<State> state_{State::Sending};
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::string error_;
    std::thread worker_;
};

} // namespace engine
