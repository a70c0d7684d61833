#pragma once
// Compares the build's version record with the version saved in the settings: whether the game was
// just updated, whether the home screen shows the update notice, and whether an update from a build
// older than 13 forces a new latency calibration. Reads the settings the persistence service has
// loaded; without them every saved version reads as a first launch.

#include <string>

namespace game {

class PersistenceManager;
class VersionUpdateData;

class VersionUpdateManager {
public:
    static constexpr const char* TAG = "VersionManager";
    /// The saved version of a first launch.
    static constexpr int FIRST_LAUNCH = -1;
    static constexpr int UPDATE_FROM_UNDEFINED_VERSION = 0;
    static constexpr int FORCE_CALIBRATION_VERSION = 13;

    VersionUpdateManager();
    static VersionUpdateManager& Instance();

    /// A saved version that is not a first launch and is below the build's.
    bool IsVersionUpdate() const;
    bool ShouldShowUpdateDialog() const;
    /// Saves the build's version as the settings' Version (nothing without loaded settings).
    void SaveUsedVersion();
    /// An update, the last calibration before version 13, and this build at 13 or later.
    bool IsCalibrationRequiredByVersion() const;
    const VersionUpdateData& GetVersionUpdateData() const { return versionUpdateData; }
    const std::string& GetVersionName() const;
    bool IsVersionBelow(int versionNumber) const;

private:
    VersionUpdateData& versionUpdateData;
    PersistenceManager& persistenceManager;
};

} // namespace game
