/*
 * Formats research log lines and appends them to the run's file. InitFilePath has to run before
 * the first write, because it fixes the file name for the lines that follow. The public Write
 * methods build their whole text first, stamping each line through GetTimestamp, and hand it to
 * the private Write, which decides whether this run logs at all. Folder and file errors are caught
 * and logged here, so a caller gets no sign that a line was lost.
 */
#include "services/research/SessionLogManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceNumberFormat.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DateTimeUtils.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LogManager.h"
#include "frame/saves/AbstractFileAccess.h"
#include "frame/saves/FileAccessHelper.h"
#include "frame/saves/IOFileHelper.h"
#include "rhythm/version/VersionUpdateManager.h"
#include "services/research/LevelSummary.h"
#include "services/research/LogNumberText.h"
#include "services/research/TapsSummary.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace game {

SessionLogManager& SessionLogManager::Instance() {
    return engine::Engine::Current().Local<SessionLogManager>();
}

SessionLogManager::SessionLogManager()
    : fileAccess(FileAccessHelper::Instance().GetFileAccess()), iOFileHelper(IOFileHelper::Instance()),
      versionUpdateManager(VersionUpdateManager::Instance()),
      clock([] { return std::chrono::system_clock::now(); }),
      utcOffset([](std::chrono::system_clock::time_point when) {
          return DateTimeUtils::LocalUtcOffsetMinutes(when);
      }) {
    // Runs after the initialisers because the path needs fileAccess and versionUpdateManager. A
    // failure here is not final: Write checks the folder again.
    CreateDirectoryIfNeeded();
}

std::string SessionLogManager::GetTimestamp() const {
    // The clock is read once, so the offset belongs to the same instant as the time, even around a
    // daylight saving change.
    const std::chrono::system_clock::time_point now = clock();
    return DateTimeUtils::FormatTimestamp(now, utcOffset(now));
}

void SessionLogManager::InitFilePath(const std::string& sessionId) {
    try {
        // The name takes the time of this call, so calling again later starts another file. If
        // building the path throws, filePath keeps its earlier value; when it was still unset,
        // writes stop with a warning.
        filePath = GetLogFilePath(sessionId);
    } catch (const std::exception& e) {
        engine::Log::Error(TAG, std::string("No folder for the session log: ") + e.what());
    }
}

std::string SessionLogManager::GetDirectoryPath() const {
    // Version name 1.2 gives the folder "Hallowgrit-Logs/v1.2" under the files folder, so a new
    // version name starts a new folder.
    return (std::filesystem::path(fileAccess.GetFilesDir()) / DIRECTORY_NAME /
            ("v" + versionUpdateManager.GetVersionName()))
        .string();
}

std::string SessionLogManager::GetLogFilePath(const std::string& sessionId) const {
    return (std::filesystem::path(GetDirectoryPath()) / (GetTimestamp() + "_" + sessionId + EXTENSION_TEXT))
        .string();
}

bool SessionLogManager::CreateDirectoryIfNeeded() {
    std::string directory;
    // The path is built inside its own try because asking for the files folder or joining the
    // parts may throw.
    try {
        directory = GetDirectoryPath();
    } catch (const std::exception& e) {
        engine::Log::Error(TAG, std::string("No folder for the session log: ") + e.what());
        return false;
    }
    // The error_code overloads report file system failures through ec instead of throwing.
    // create_directories sets ec afresh, so an error left by the is_directory check is not
    // mistaken for its own.
    std::error_code ec;
    if (std::filesystem::is_directory(directory, ec))
        return true;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        engine::Log::Error(TAG,
                           "Couldn't create the session log's folder " + directory + ": " + ec.message());
        return false;
    }
    return true;
}

void SessionLogManager::Write(const std::string& text) {
    // Checked before the path, so a run that does not log drops the text silently instead of
    // warning about a missing file.
    if (!BuildConfig::IsVeltraneVersion() || !DebugUtils::EnableAndroidPlatform)
        return;
    if (!filePath) {
        LogManager::Instance().LogWarning(TAG, "Can't write : file path is null");
        return;
    }
    // Repeated for each write, since the folder may have been removed since the last one. The
    // reason for a failure is already logged by then.
    if (!CreateDirectoryIfNeeded())
        return;
    try {
        // Failure can arrive in two ways, as a returned text or as an exception, and both end as
        // one error line.
        if (std::optional<std::string> failure = iOFileHelper.TryWrite(text, *filePath, false))
            engine::Log::Error(TAG, "Couldn't write the session log: " + *failure);
    } catch (const std::exception& e) {
        engine::Log::Error(TAG, "Couldn't write the session log " + *filePath + ": " + e.what());
    }
}

std::string SessionLogManager::GetEventLog(SessionLogKey key, const std::string& value) const {
    // Event values are labelled "string" directly, without going through SessionLogType as the
    // typed lines do.
    return GetTimestamp() + " " + std::string(EnumName(key)) + " string=" + value;
}

std::string SessionLogManager::GetTypedLog(SessionLogKey key, SessionLogType type,
                                           const std::string& value) const {
    return GetTimestamp() + " " + std::string(EnumName(key)) + " " + std::string(EnumName(type)) + "=" +
           value;
}

std::string SessionLogManager::GetTypedLog(SessionLogKey key, int value) const {
    return GetTypedLog(key, SessionLogType::Int, LogNumberText::Int(value));
}

std::string SessionLogManager::GetTypedLog(SessionLogKey key, float value) const {
    // The separator is asked for at each call, so a changed device setting shows from the next
    // float line on.
    return GetTypedLog(key, SessionLogType::Float,
                       LogNumberText::Float(value, engine::DeviceNumberFormat::DecimalSeparator()));
}

void SessionLogManager::WriteSessionStart(const std::string& sessionId, AudioDeviceType audioDeviceType,
                                          int volume, float latency) {
    // Each line is stamped as it is built, in order (the operands of + have no order of their own).
    std::string block = GetEventLog(SessionLogKey::AppStart, sessionId) + "\n";
    block += GetTypedLog(SessionLogKey::AudioDeviceType, SessionLogType::String,
                         std::string(EnumName(audioDeviceType))) +
             "\n";
    block += GetTypedLog(SessionLogKey::AudioVolume, volume) + "\n";
    // A latency of 0.25 seconds is logged as 250, through the float overload and so with the
    // device's separator.
    block += GetTypedLog(SessionLogKey::LatencyMs, latency * 1000.0f) + "\n";
    // One text, so the file writer's own line end leaves an empty line after the block.
    Write(block);
}

void SessionLogManager::WriteEvent(const std::string& sessionId, SessionLogKey sessionLogKey,
                                   const std::optional<std::string>& value) {
    // Only an absent value is replaced by the session id; an empty string is written as it is.
    Write(GetEventLog(sessionLogKey, value.value_or(sessionId)));
}

void SessionLogManager::WriteTrialPerformance(
    const TapsSummary& tapsSummary, const std::vector<DetailedRhythmicPerformance>& rhythmicPerformances,
    const LevelSummary& levelSummary) {
    // The periods are joined into one JSON array with commas between them; an empty list gives
    // "[]".
    std::string performances = "[";
    for (size_t i = 0; i < rhythmicPerformances.size(); ++i) {
        if (i > 0)
            performances += ',';
        performances += rhythmicPerformances[i].ToJson();
    }
    performances += ']';
    // Separate statements stamp the three lines in order, and the single Write keeps them together
    // as one block.
    std::string block =
        GetTypedLog(SessionLogKey::RawTapsTimes, SessionLogType::Json, tapsSummary.ToJson()) + "\n";
    block += GetTypedLog(SessionLogKey::RhythmicPerformances, SessionLogType::Json, performances) + "\n";
    block += GetTypedLog(SessionLogKey::Summary, SessionLogType::Json, levelSummary.ToJson()) + "\n";
    Write(block);
}

} // namespace game
