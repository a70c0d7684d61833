#include "engine/platform/MailSend.h"

namespace engine {

MailSend::MailSend(std::function<std::string(const std::atomic<bool>& cancelled)> work) {
    worker_ = std::thread([this, work = std::move(work)] { Finish(work(cancelled_)); });
}

MailSend::~MailSend() {
    cancelled_ = true;
    if (worker_.joinable())
        worker_.join();
}

std::string MailSend::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void MailSend::Finish(const std::string& error) {
    {
        std::lock_guard lock(mutex_);
        error_ = error;
        state_ = error.empty() ? State::Sent : State::Failed;
    }
    done_.notify_all();
}

void MailSend::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return IsDone(); });
}

} // namespace engine
