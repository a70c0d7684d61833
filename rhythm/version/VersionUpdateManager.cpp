/*
 * Answers version questions by comparing the loaded record with what the persistence service has
 * saved. The update notice and the forced calibration both build on IsVersionUpdate, so they must
 * be asked before SaveUsedVersion stores the build's number.
 */
#include "rhythm/version/VersionUpdateManager.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/Engine.h"
#include "frame/saves/PersistenceManager.h"
#include "rhythm/version/VersionUpdateData.h"

namespace game {

VersionUpdateManager::VersionUpdateManager()
    : versionUpdateData(engine::DataAssets::Load<VersionUpdateData>(VersionUpdateData::NAME)),
      persistenceManager(PersistenceManager::Instance()) {}

VersionUpdateManager& VersionUpdateManager::Instance() {
    return engine::Engine::Current().Local<VersionUpdateManager>();
}

// With build 14, a saved 12 is an update, while a saved 14 or the first-launch -1 is not. A saved
// 0 counts as an update.
bool VersionUpdateManager::IsVersionUpdate() const {
    const int saved = persistenceManager.GetSavedVersion();
    return saved != FIRST_LAUNCH && saved < versionUpdateData.Version;
}

bool VersionUpdateManager::ShouldShowUpdateDialog() const {
    return IsVersionUpdate() && versionUpdateData.ShowUpdateDialog;
}

void VersionUpdateManager::SaveUsedVersion() {
    persistenceManager.SaveUsedVersion(versionUpdateData.Version);
}

// Updating from 12 to 14 with the last calibration at 12 requires one; a calibration done at 13
// does not.
bool VersionUpdateManager::IsCalibrationRequiredByVersion() const {
    return IsVersionUpdate() && persistenceManager.GetLastCalibrationVersion() < FORCE_CALIBRATION_VERSION &&
           versionUpdateData.Version >= FORCE_CALIBRATION_VERSION;
}

const std::string& VersionUpdateManager::GetVersionName() const {
    return versionUpdateData.VersionName;
}

bool VersionUpdateManager::IsVersionBelow(int versionNumber) const {
    return versionUpdateData.Version < versionNumber;
}

} // namespace game
