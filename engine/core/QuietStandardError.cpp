/*
 * Where __unix__ is defined, Android aside, points the standard error descriptor at /dev/null and
 * puts the saved one back on destruction; elsewhere it does nothing.
 */
#include "engine/core/QuietStandardError.h"

#include <cstdio>

#if defined(__unix__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

QuietStandardError::QuietStandardError() {
#if defined(__unix__) && !defined(__ANDROID__)
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0)
        return;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || ::dup2(null, STDERR_FILENO) < 0) {
        ::close(saved_);
        // With -1 the destructor leaves the descriptor alone, since nothing was redirected.
        saved_ = -1;
    }
    if (null >= 0)
        ::close(null);
#endif
}

QuietStandardError::~QuietStandardError() {
#if defined(__unix__) && !defined(__ANDROID__)
    if (saved_ < 0)
        return;
    // Anything still buffered must go to /dev/null before the saved descriptor returns.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
#endif
}

} // namespace engine
