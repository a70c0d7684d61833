// The version-update notice: when the home screen shows it, when a calibration is forced, and the
// shipped version record with its texts.

#include "rhythm/version/VersionUpdateManager.h"

#include "engine/assets/DataAssets.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/text/LocalizationManager.h"
#include "rhythm/version/VersionUpdateData.h"
#include "tests/frame/FrameTestFixture.h"

#include <optional>

namespace game {
namespace {

// A first launch and a finished calibration exclude each other here: IsCalibrated is the opposite
// of firstLaunch. SavedSettings(12, 0, true) therefore gives version 12, never calibrated, with
// the first launch still to come, while SavedSettings(12, 12) gives a player who is past it and
// calibrated.
GameSettings SavedSettings(int version, int lastCalibration, bool firstLaunch = false) {
    GameSettings settings;
    settings.Version = version;
    settings.LastCalibrationVersion = lastCalibration;
    settings.IsFirstLaunch = firstLaunch;
    settings.IsCalibrated = !firstLaunch;
    return settings;
}

class VersionUpdateManagerTest : public testing::FrameTest {
protected:
    /// Saved settings (none: a first run with no file), then the build's record.
    VersionUpdateManager& Prepare(std::optional<GameSettings> saved, int build, bool showDialog = true) {
        // With no saved value nothing is written and nothing is deleted, so a caller that wants a
        // true first run must see to it that no settings file is left from an earlier case.
        if (saved)
            PersistenceManager::Instance().SaveGameSettings(*saved);
        // The save comes before the restart and the load after it, so the manager judges settings
        // that were read back from the file.
        Restart();
        PersistenceManager::Instance().LoadGameSettings([](std::shared_ptr<GameSettings>) {});
        auto& data = engine::DataAssets::Load<VersionUpdateData>(VersionUpdateData::NAME);
        // The record is changed in place through the reference that Load returns, after the
        // restart, so the outcome does not depend on the version number that ships.
        data.Version = build;
        data.ShowUpdateDialog = showDialog;
        return VersionUpdateManager::Instance();
    }
};

// The last three fields are expectations. An update needs a build above the saved version and no
// first launch; the notice also needs showDialog; the calibration also needs a build of at least
// 13 and a last calibration below 13.
struct VersionCase {
    const char* name;
    std::optional<GameSettings> saved;
    int build;
    bool showDialog;
    bool update;
    bool notice;
    bool calibration;
};

TEST_F(VersionUpdateManagerTest, NoticeAndForcedCalibrationFollowTheSavedVersion) {
    // Saved 12 with build 13 crosses the forcing version, so a calibration is due. Saved 13 with
    // build 14 was already calibrated at 13, and saved 11 with build 12 stays below it, so neither
    // asks for one. In the same-version row the old calibration at 12 changes nothing, because
    // there is no update.
    const VersionCase cases[] = {
        {"no settings file: a first launch", std::nullopt, 13, true, false, false, false},
        {"first launch flag still set", SavedSettings(12, 0, true), 13, true, false, false, false},
        {"update from 12, calibrated at 12", SavedSettings(12, 12), 13, true, true, true, true},
        {"update from an undefined version", SavedSettings(0, 0), 13, true, true, true, true},
        {"update from 13, calibrated at 13", SavedSettings(13, 13), 14, true, true, true, false},
        {"update to a build that asks for no notice", SavedSettings(12, 12), 13, false, true, false, true},
        {"update below the forcing version", SavedSettings(11, 11), 12, true, true, true, false},
        {"same version", SavedSettings(13, 12), 13, true, false, false, false},
        {"downgrade", SavedSettings(14, 12), 13, true, false, false, false},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one settings file path. Without this removal, a row with no saved
        // settings would load what the row before it wrote.
        std::filesystem::remove(
            *PersistenceManager::Instance().GetPersistentFilePath(PersistenceManager::GAME_SETTINGS_FILE));
        VersionUpdateManager& manager = Prepare(c.saved, c.build, c.showDialog);
        EXPECT_EQ(manager.IsVersionUpdate(), c.update);
        EXPECT_EQ(manager.ShouldShowUpdateDialog(), c.notice);
        EXPECT_EQ(manager.IsCalibrationRequiredByVersion(), c.calibration);
    }
}

// Saved 12 against build 13 is due a notice. SaveUsedVersion writes 13 to the file, so the next
// run compares 13 with 13 and finds no update.
TEST_F(VersionUpdateManagerTest, SavingTheUsedVersionShowsTheNoticeOncePerUpdate) {
    VersionUpdateManager& manager = Prepare(SavedSettings(12, 12), 13);
    ASSERT_TRUE(manager.ShouldShowUpdateDialog());
    manager.SaveUsedVersion();

    Restart();
    PersistenceManager::Instance().LoadGameSettings([](std::shared_ptr<GameSettings>) {});
    EXPECT_EQ(PersistenceManager::Instance().GetSavedVersion(), 13);
    // Set again after the restart, so that the second run is the same build 13 whatever number the
    // shipped record carries.
    engine::DataAssets::Load<VersionUpdateData>(VersionUpdateData::NAME).Version = 13;
    EXPECT_FALSE(VersionUpdateManager::Instance().ShouldShowUpdateDialog());
}

// Unlike Prepare, this never calls LoadGameSettings. Saving the used version in that state must
// not create a file, since it would hold settings that were never read.
TEST_F(VersionUpdateManagerTest, WithoutLoadedSettingsNothingIsSavedAndNothingIsDue) {
    VersionUpdateManager& manager = VersionUpdateManager::Instance();
    EXPECT_FALSE(manager.IsVersionUpdate());
    manager.SaveUsedVersion();
    EXPECT_FALSE(std::filesystem::exists(
        *PersistenceManager::Instance().GetPersistentFilePath(PersistenceManager::GAME_SETTINGS_FILE)));
}

// Reads the record as it ships, without overwriting its fields. IsVersionBelow is strict: the
// record's own version is not below itself, but it is below the next number.
TEST_F(VersionUpdateManagerTest, TheShippedRecordIsVersionThirteenOrLaterWithTextsInBothLanguages) {
    const VersionUpdateData& data = VersionUpdateManager::Instance().GetVersionUpdateData();
    EXPECT_GE(data.Version, VersionUpdateManager::FORCE_CALIBRATION_VERSION);
    EXPECT_FALSE(data.VersionName.empty());
    EXPECT_EQ(VersionUpdateManager::Instance().GetVersionName(), data.VersionName);
    EXPECT_FALSE(VersionUpdateManager::Instance().IsVersionBelow(data.Version));
    EXPECT_TRUE(VersionUpdateManager::Instance().IsVersionBelow(data.Version + 1));
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        SCOPED_TRACE(LocalizationManager::LanguageName(language));
        LocalizationManager::Instance().SetLanguage(language);
        EXPECT_FALSE(LocalizationManager::Instance().GetText(data.Title).empty());
        EXPECT_FALSE(LocalizationManager::Instance().GetText(data.Description).empty());
    }
}

} // namespace
} // namespace game
