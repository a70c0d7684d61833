#include "frame/saves/IOFileHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/core/LogManager.h"
#include "frame/saves/IOException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace game {

namespace {
std::string ErrorText(int error) {
    return std::strerror(error);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename durable: the folder's entry is flushed too.
void SyncFolder(const std::string& filePath) {
    const std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

IOFileHelper::IOFileHelper() : encryptionHelper(EncryptionHelper::Instance()) {}

IOFileHelper& IOFileHelper::Instance() {
    return engine::Engine::Current().Local<IOFileHelper>();
}

bool IOFileHelper::DoesFileExists(const std::string& filePath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath, ec);
}

bool IOFileHelper::Write(const std::string& content, const std::optional<std::string>& filePath,
                         bool overwrite) {
    if (!filePath) {
        LogManager::Instance().LogWarning(TAG, "Can't write : file path is null");
        return false;
    }
    if (std::optional<std::string> failure = TryWrite(content, *filePath, overwrite)) {
        engine::Log::Warning(TAG, *failure);
        return false;
    }
    return true;
}

std::optional<std::string> IOFileHelper::TryWrite(const std::string& content, const std::string& filePath,
                                                  bool overwrite) {
    if (overwrite || !DoesFileExists(filePath))
        return Overwrite(content, filePath);
    return Append(content, filePath);
}

std::optional<std::string> IOFileHelper::Overwrite(const std::string& content, const std::string& filePath) {
    const std::string temporary = filePath + TEMPORARY_SUFFIX;
    auto fail = [&](const std::string& step, int error, int fd) -> std::optional<std::string> {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        return "Couldn't save " + filePath + " (" + step + ": " + ErrorText(error) +
               "); the previous file is kept";
    };
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("create", errno, -1);
    if (!WriteAll(fd, content.data(), content.size()))
        return fail("write", errno, fd);
    if (interruptionHook)
        interruptionHook();
    if (!WriteAll(fd, LINE_END, std::strlen(LINE_END)))
        return fail("write", errno, fd);
    if (::fsync(fd) != 0)
        return fail("flush", errno, fd);
    if (::close(fd) != 0)
        return fail("close", errno, -1);
    if (::rename(temporary.c_str(), filePath.c_str()) != 0)
        return fail("rename", errno, -1);
    SyncFolder(filePath);
    return std::nullopt;
}

std::optional<std::string> IOFileHelper::Append(const std::string& content, const std::string& filePath) {
    int fd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return "Couldn't append to " + filePath + ": " + ErrorText(errno);
    std::string line = content + LINE_END;
    bool ok = WriteAll(fd, line.data(), line.size());
    int error = errno;
    ::close(fd);
    if (!ok)
        return "Couldn't append to " + filePath + ": " + ErrorText(error);
    return std::nullopt;
}

std::string IOFileHelper::Read(const std::string& filePath) const {
    if (!DoesFileExists(filePath))
        throw IOException(filePath + " does not exist");
    try {
        return engine::BoundedJson::ReadFile(filePath, engine::BoundedJson::MAX_SAVE_BYTES);
    } catch (const engine::BoundedJson::Error& e) {
        throw IOException(e.what());
    }
}

std::optional<std::string> IOFileHelper::MoveAside(const std::string& filePath) {
    std::string target = filePath + UNREADABLE_SUFFIX;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = filePath + UNREADABLE_SUFFIX + "." + std::to_string(n);
    if (::rename(filePath.c_str(), target.c_str()) != 0) {
        engine::Log::Error(TAG,
                           "Couldn't move the unreadable file " + filePath + " aside: " + ErrorText(errno));
        return std::nullopt;
    }
    SyncFolder(target);
    return target;
}

} // namespace game
