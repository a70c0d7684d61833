/*
 * Does the reading, replacing, appending and setting aside behind the save files. Write logs a
 * failure and returns false, while TryWrite returns the reason as text; both end in Overwrite or
 * Append, which leave the disk work to AtomicFile. Reading reports its failures as IOException
 * instead.
 */
#include "frame/saves/IOFileHelper.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/core/LogManager.h"
#include "frame/saves/IOException.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace game {

namespace {
std::string ErrorText(int error) {
    return std::strerror(error);
}
} // namespace

IOFileHelper::IOFileHelper() : encryptionHelper(EncryptionHelper::Instance()) {}

IOFileHelper& IOFileHelper::Instance() {
    return engine::Engine::Current().Local<IOFileHelper>();
}

// The error_code overload does not throw on a file-system error; the answer is then false. A
// folder gives false too.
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
    // An append to a file that does not exist yet also goes through Overwrite, so the first line
    // is written by way of the temporary file.
    if (overwrite || !DoesFileExists(filePath))
        return Overwrite(content, filePath);
    return Append(content, filePath);
}

std::optional<std::string> IOFileHelper::Overwrite(const std::string& content, const std::string& filePath) {
    if (std::optional<std::string> failure =
            engine::AtomicFile::Replace(filePath, {content, LINE_END}, interruptionHook))
        return "Couldn't save " + filePath + " (" + *failure + "); the previous file is kept";
    return std::nullopt;
}

std::optional<std::string> IOFileHelper::Append(const std::string& content, const std::string& filePath) {
    if (std::optional<std::string> failure = engine::AtomicFile::Append(filePath, content + LINE_END))
        return "Couldn't append to " + filePath + ": " + *failure;
    return std::nullopt;
}

std::string IOFileHelper::Read(const std::string& filePath) const {
    if (!DoesFileExists(filePath))
        throw IOException(filePath + " does not exist");
    // The size limit and read errors come as BoundedJson errors; they are turned into IOException
    // so that callers handle one type for a file they cannot read.
    try {
        return engine::BoundedJson::ReadFile(filePath, engine::BoundedJson::MAX_SAVE_BYTES);
    } catch (const engine::BoundedJson::Error& e) {
        throw IOException(e.what());
    }
}

std::optional<std::string> IOFileHelper::MoveAside(const std::string& filePath) {
    std::string target = filePath + UNREADABLE_SUFFIX;
    std::error_code ec;
    // Looks for a free name, since rename would silently replace an earlier file set aside. For a
    // file named save the tries are save.unreadable, save.unreadable.1, save.unreadable.2 and so
    // on.
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = filePath + UNREADABLE_SUFFIX + "." + std::to_string(n);
    if (::rename(filePath.c_str(), target.c_str()) != 0) {
        engine::Log::Error(TAG,
                           "Couldn't move the unreadable file " + filePath + " aside: " + ErrorText(errno));
        return std::nullopt;
    }
    // A rename changes the folder's entries, so the folder is synced to make the new name last
    // through a power loss.
    engine::AtomicFile::SyncFolder(target);
    return target;
}

} // namespace game
