#include "engine/core/WriteSignals.h"

#include <csignal>

namespace engine {

void WriteSignals::Ignore() {
    std::signal(SIGPIPE, SIG_IGN);
    // The write then fails with EFBIG, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace engine
