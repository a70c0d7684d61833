#include "engine/assets/AddressableOperation.h"

namespace engine {

void AddressableOperation::Completed(Callback callback) {
    if (!callback || released_)
        return;
    if (isDone()) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AddressableOperation::Finish(AddressableStatus status) {
    status_ = status;
    // Callbacks may add callbacks or release the request; take the list first.
    std::vector<Callback> callbacks;
    callbacks.swap(callbacks_);
    for (auto& callback : callbacks) {
        if (released_)
            break;
        callback(*this);
    }
}

void AddressableOperation::Release() {
    released_ = true;
    callbacks_.clear();
    locations_.clear();
    asset_ = {};
}

} // namespace engine
