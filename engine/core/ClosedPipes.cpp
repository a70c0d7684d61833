/*
 * Ignores SIGPIPE, so that such a write returns EPIPE instead.
 */
#include "engine/core/ClosedPipes.h"

#include <csignal>

namespace engine {

void ClosedPipes::Ignore() {
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace engine
