#pragma once
// The research edition's session log: one text file per run under the files folder,
// "Hallowgrit-Logs/v<version name>/<timestamp>_<session id>.txt", to which every line is appended.
// Each line starts with the device's local time and UTC offset. A file error never reaches the
// caller: the write logs one line naming the file and the reason (never the payload) and returns,
// and the next write tries again.

#include "frame/services/AudioDeviceType.h"
#include "services/DetailedRhythmicPerformance.h"
#include "services/research/SessionLogKey.h"
#include "services/research/SessionLogType.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class AbstractFileAccess;
class IOFileHelper;
class LevelSummary;
class TapsSummary;
class VersionUpdateManager;

class SessionLogManager {
public:
    static constexpr const char* TAG = "SessionLogManager";
    static constexpr const char* DIRECTORY_NAME = "Hallowgrit-Logs";
    static constexpr const char* EXTENSION_TEXT = ".txt";

    using Clock = std::function<std::chrono::system_clock::time_point()>;
    /// Minutes east of UTC at an instant.
    using UtcOffset = std::function<int(std::chrono::system_clock::time_point)>;

    static SessionLogManager& Instance();
    /// Creates the log folder when it is missing.
    SessionLogManager();

    /// This run's file: the log folder / (timestamp + "_" + session id + ".txt").
    void InitFilePath(const std::string& sessionId);
    /// AppStart, AudioDeviceType, AudioVolume and LatencyMs (the latency in seconds, written in ms).
    void WriteSessionStart(const std::string& sessionId, AudioDeviceType audioDeviceType, int volume,
                           float latency);
    /// An event line carrying `value`, or the session id when there is none.
    void WriteEvent(const std::string& sessionId, SessionLogKey sessionLogKey,
                    const std::optional<std::string>& value);
    /// RawTapsTimes, RhythmicPerformances and Summary as JSON lines.
    void WriteTrialPerformance(const TapsSummary& tapsSummary,
                               const std::vector<DetailedRhythmicPerformance>& rhythmicPerformances,
                               const LevelSummary& levelSummary);

    const std::optional<std::string>& FilePath() const { return filePath; }
    /// The device's local time now, as every line starts.
    std::string GetTimestamp() const;

    /// Test seams: the wall clock and the time zone (by default the system's).
    void SetClock(Clock value) { clock = std::move(value); }
    void SetUtcOffset(UtcOffset value) { utcOffset = std::move(value); }

private:
    std::string GetEventLog(SessionLogKey key, const std::string& value) const;
    std::string GetTypedLog(SessionLogKey key, int value) const;
    std::string GetTypedLog(SessionLogKey key, float value) const;
    std::string GetTypedLog(SessionLogKey key, SessionLogType type, const std::string& value) const;
    void Write(const std::string& text);
    std::string GetLogFilePath(const std::string& sessionId) const;
    std::string GetDirectoryPath() const;
    /// False, with one line in the log, when the folder is missing and cannot be made.
    bool CreateDirectoryIfNeeded();

    std::optional<std::string> filePath;
    AbstractFileAccess& fileAccess;
    IOFileHelper& iOFileHelper;
    VersionUpdateManager& versionUpdateManager;
    Clock clock;
    UtcOffset utcOffset;
};

} // namespace game
