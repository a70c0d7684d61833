#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

bool AtomicFile::WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void AtomicFile::SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

static_assert(std::numeric_limits<pid_t>::digits10 + 1 <= 10 &&
                  std::numeric_limits<unsigned>::digits10 + 1 <= 10,
              "LONGEST_TEMPORARY_PART counts ten digits for the process and for the count");

// A name no other write of this process or another one is using: the process, a count and the clock.
std::string UniqueSuffix() {
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(::getpid()) + "-" + std::to_string(count.fetch_add(1)) + "-" +
           std::to_string(static_cast<unsigned long long>(now) % 1000000007ull);
}

constexpr const char* NOT_REGULAR = "is not a regular file";

// The process that made a temporary name: the digits before the first '-' of its unique part.
std::optional<pid_t> WriterOf(std::string_view unique) {
    const size_t dash = unique.find('-');
    if (dash == std::string_view::npos || dash == 0)
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(unique.data(), unique.data() + dash, pid);
    if (error != std::errc() || end != unique.data() + dash || pid <= 0)
        return std::nullopt;
    return pid;
}

bool IsGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The longest name a folder takes on the systems we run on (NAME_MAX).
constexpr size_t NAME_LIMIT = 255;

// What a temporary of `file` is named before its unique part. A name too long to take the suffix
// is shortened first, so that the temporary's name fits whenever the file's does.
std::string TemporaryPrefix(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    if (name.size() + AtomicFile::LONGEST_TEMPORARY_PART > NAME_LIMIT)
        name.resize(NAME_LIMIT - AtomicFile::LONGEST_TEMPORARY_PART);
    return name + AtomicFile::TEMPORARY_SUFFIX + ".";
}

// Removes the files of `folder` whose name `uniqueOf` reads a temporary's unique part from, when
// their writer is this process or is gone (a running one may still be writing its own).
template <class UniqueOf> int RemoveTemporaries(const std::filesystem::path& folder, UniqueOf uniqueOf) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::optional<std::string_view> unique = uniqueOf(std::string_view(name));
        if (!unique)
            continue;
        const std::optional<pid_t> writer = WriterOf(*unique);
        // A folder at such a name is not one of ours; unlink leaves it.
        if (writer && (*writer == ::getpid() || IsGone(*writer)) && ::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace

std::optional<std::string> AtomicFile::NotARegularFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return std::nullopt; // nothing there, or a folder on the way that the write itself reports
    if (!S_ISREG(status.st_mode))
        return std::string(NOT_REGULAR);
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Append(const std::filesystem::path& file, std::string_view text) {
    // Checked before the open, so that a device is never opened at all; the open itself follows no
    // link and does not wait for a pipe's reader, and what it opened is checked again.
    if (std::optional<std::string> refusal = NotARegularFile(file))
        return refusal;
    // Read as well as written, to see whether the last line was ended; a file that may only be
    // written is still appended to.
    constexpr int FLAGS = O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | FLAGS, 0644);
    const bool readable = fd >= 0;
    if (fd < 0 && errno == EACCES)
        fd = ::open(file.c_str(), O_WRONLY | FLAGS, 0644);
    if (fd < 0)
        return errno == ELOOP || errno == ENXIO ? std::string(NOT_REGULAR)
                                                : std::string("open: ") + std::strerror(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::string(NOT_REGULAR);
    }
    // A write killed halfway leaves its line unended: the new text starts on a line of its own.
    char last = '\n';
    if (readable && status.st_size > 0 && ::pread(fd, &last, 1, status.st_size - 1) != 1)
        last = '\n';
    const bool written = (last == '\n' || WriteAll(fd, "\n")) && WriteAll(fd, text);
    const int error = errno;
    if (::close(fd) != 0 && written)
        return std::string("close: ") + std::strerror(errno);
    if (!written)
        return std::string("write: ") + std::strerror(error);
    return std::nullopt;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    return RemoveTemporaries(file.parent_path().empty() ? "." : file.parent_path(),
                             [&prefix](std::string_view name) -> std::optional<std::string_view> {
                                 if (!name.starts_with(prefix))
                                     return std::nullopt;
                                 return name.substr(prefix.size());
                             });
}

int AtomicFile::RemoveLeftoversIn(const std::filesystem::path& folder) {
    const std::string suffix = std::string(TEMPORARY_SUFFIX) + ".";
    return RemoveTemporaries(folder, [&suffix](std::string_view name) -> std::optional<std::string_view> {
        const size_t at = name.rfind(suffix);
        if (at == std::string_view::npos || at == 0)
            return std::nullopt;
        // Only what UniqueSuffix makes: a file of the folder's own named with ".tmp." is kept.
        const std::string_view unique = name.substr(at + suffix.size());
        if (unique.find_first_not_of("0123456789-") != std::string_view::npos)
            return std::nullopt;
        return unique;
    });
}

std::optional<std::string> AtomicFile::Replace(const std::filesystem::path& file,
                                               const std::vector<std::string_view>& parts,
                                               const std::function<void()>& betweenParts) {
    std::string temporary;
    int fd = -1;
    // O_EXCL with O_NOFOLLOW: an existing file or a link at the name is never opened, only skipped.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = (file.parent_path() / (TemporaryPrefix(file) + UniqueSuffix())).string();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return std::string("create: ") + std::strerror(errno);
    auto fail = [&](const char* step, int error, bool open) -> std::optional<std::string> {
        if (open)
            ::close(fd);
        ::unlink(temporary.c_str());
        return std::string(step) + ": " + std::strerror(error);
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!WriteAll(fd, parts[i]))
            return fail("write", errno, true);
        if (i == 0 && betweenParts)
            betweenParts();
    }
    if (::fsync(fd) != 0)
        return fail("flush", errno, true);
    if (::close(fd) != 0)
        return fail("close", errno, false);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return fail("rename", errno, false);
    SyncFolder(file);
    return std::nullopt;
}

} // namespace engine
