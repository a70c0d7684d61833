/*
 * Reports completion; a due but unfinished request first blocks in the loader, which finishes it.
 */
#include "engine/audio/AudioClipRequest.h"

#include "engine/audio/AudioClipLoader.h"

namespace engine {

bool AudioClipRequest::isDone() const {
    if (!done_.load(std::memory_order_acquire) && dueWith_ != nullptr)
        dueWith_->Await(*this);
    return done_.load(std::memory_order_acquire);
}

} // namespace engine
