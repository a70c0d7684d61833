/*
 * Runs one mail's work on a thread and publishes its outcome through Shared, which both sides own.
 * Finish stores the result and wakes the waiters.
 */
#include "engine/platform/MailSend.h"

namespace engine {

MailSend::MailSend(std::function<std::string(const std::atomic<bool>& cancelled)> work,
                   std::chrono::steady_clock::duration limit)
    : deadline_(std::chrono::steady_clock::now() + limit) {
    // The lambda copies the shared pointer, so Shared stays alive for a worker that is detached.
    worker_ =
        std::thread([shared = shared_, work = std::move(work)] { shared->Finish(work(shared->cancelled)); });
}

MailSend::MailSend() = default;

MailSend::~MailSend() {
    shared_->cancelled = true;
    // A send made without work has no thread to wait for.
    if (!worker_.joinable())
        return;
    bool ended;
    {
        std::unique_lock lock(shared_->mutex);
        ended = shared_->done.wait_until(lock, deadline_, [this] { return IsDone(); });
    }
    // Past the limit the quit goes on; the worker holds what it writes to.
    if (ended)
        worker_.join();
    else
        worker_.detach();
}

std::string MailSend::error() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

void MailSend::Finish(const std::string& error) {
    shared_->Finish(error);
}

void MailSend::Shared::Finish(const std::string& text) {
    {
        // Error and state change under one lock, so a waiter cannot miss the wake-up between its
        // check and its sleep.
        std::lock_guard lock(mutex);
        error = text;
        state = text.empty() ? State::Sent : State::Failed;
    }
    done.notify_all();
}

void MailSend::Wait() {
    std::unique_lock lock(shared_->mutex);
    shared_->done.wait(lock, [this] { return IsDone(); });
}

} // namespace engine
