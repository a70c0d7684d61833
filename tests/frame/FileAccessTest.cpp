/*
 * Checks which folders the file access code picks under different Android settings, and what the
 * device record keeps about screen and margins. The fixture installs a desktop bridge as the
 * current AndroidBridge, and tests steer it through SDK level, external folder and storage root
 * before asking for a path. Bridge and screen size are global state, so a change reaches the code
 * under test without being passed to it.
 */
#include "FrameTestFixture.h"
#include "engine/core/Screen.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/AndroidUtils.h"
#include "frame/saves/AndroidFileAccess.h"
#include "frame/saves/DeviceDataManager.h"
#include "frame/saves/FileAccessHelper.h"
#include "frame/saves/IOSFileAccess.h"
#include "frame/saves/PersistenceManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace game {
namespace {

using testing::FrameTest;

class FileAccessTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto owned = std::make_unique<engine::DesktopAndroidBridge>();
        // The plain pointer is taken before the move hands ownership to AndroidBridge. It may be
        // used only while this bridge stays the current one.
        bridge = owned.get();
        engine::AndroidBridge::SetCurrent(std::move(owned));
    }
    engine::DesktopAndroidBridge* bridge = nullptr;
};

TEST_F(FileAccessTest, FilesFolderFollowsTheSdkLevel) {
    const std::string externalFiles = (root / "external" / "files").string();
    const std::string storage = (root / "storage").string();
    std::filesystem::create_directories(storage);
    bridge->SetExternalFilesDir(externalFiles);
    bridge->SetStorageRoot(storage);
    // Fetched once for the whole test. The answers below still change with the bridge, so level
    // and folders are looked up at each call and not remembered.
    AbstractFileAccess& access = FileAccessHelper::Instance().GetFileAccess();

    bridge->SetSdkInt(30);
    EXPECT_EQ(access.GetFilesDir(), externalFiles) << "Android 11 on: the application's own folder";
    EXPECT_TRUE(std::filesystem::is_directory(externalFiles));
    bridge->SetSdkInt(33);
    EXPECT_EQ(access.GetFilesDir(), externalFiles);
    bridge->SetSdkInt(29);
    EXPECT_EQ(access.GetFilesDir(), storage) << "below it: the storage root";
    bridge->SetStorageRoot(std::nullopt);
    EXPECT_EQ(access.GetFilesDir(), engine::Application::persistentDataPath()) << "neither: the data folder";

    // On Android 11 a missing external folder is the caller's failure, as on the phone.
    bridge->SetSdkInt(30);
    bridge->SetExternalFilesDir(std::nullopt);
    EXPECT_THROW(access.GetFilesDir(), std::runtime_error);
}

TEST_F(FileAccessTest, SaveFilesNeverMoveWithTheSdkLevel) {
    // The levels lie on both sides of 30, where GetFilesDir changes its answer.
    for (int sdk : {21, 29, 30, 34}) {
        bridge->SetSdkInt(sdk);
        EXPECT_EQ(FileAccessHelper::Instance().GetFileAccess().GetDataDir(), dataDir.string());
        EXPECT_EQ(*PersistenceManager::Instance().GetPersistentFilePath("gameStatus"),
                  (dataDir / "gameStatus.json").string());
    }
}

TEST_F(FileAccessTest, DesktopDefaultsAndSdkQueries) {
    engine::AndroidBridge::SetCurrent(nullptr); // back to the default desktop bridge
    EXPECT_EQ(AndroidUtils::GetSDKInt(), engine::DesktopAndroidBridge::DEFAULT_SDK_INT);
    // True for 30 and false for 31 fixes the default level at exactly 30.
    EXPECT_TRUE(AndroidUtils::IsSDKEqualOrAbove(30));
    EXPECT_FALSE(AndroidUtils::IsSDKEqualOrAbove(31));
    EXPECT_EQ(AndroidFileAccess::Instance().GetFilesDir(), (dataDir / "files").string());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "files"));
    EXPECT_EQ(*IOSFileAccess::Instance().GetExternalFilesDir(), dataDir.string() + "/Config");
}

TEST_F(FileAccessTest, DeviceDataNotesTheCamerasScreenAndKeepsTheMargins) {
    // A square window: the camera letterboxes it to its portrait picture, which is what is noted.
    engine::Screen::SetSize(1000, 1000);
    AddMainCamera();
    DeviceDataManager& manager = DeviceDataManager::Instance();
    auto& data = engine::DataAssets::Load<DeviceData>(DeviceData::NAME);
    // The full height of 1000 is kept and the width becomes 1000 * 9 / 16 = 562.5, so width over
    // height is 0.5625.
    EXPECT_EQ(data.ScreenSize, engine::Vec2(562.5f, 1000.0f));
    EXPECT_EQ(data.ScreenSize, ViewportUtils::GetCameraScreenSize());
    EXPECT_FLOAT_EQ(data.ScreenRatio, 0.5625f);
    manager.SetInGameMargins(180.0f, 240.0f);
    EXPECT_EQ(manager.GetInGameTopMargin(), 180.0f);
    EXPECT_EQ(manager.GetInGameBottomMargin(), 240.0f);
    EXPECT_EQ(data.InGameTopMargin, 180.0f) << "the shared record holds them";
    // Later tests share the screen size, so it is put back. The checks above are EXPECTs, which
    // let the test run on to this line after a mismatch.
    engine::Screen::SetSize(engine::Screen::REFERENCE_WIDTH, engine::Screen::REFERENCE_HEIGHT);
}

} // namespace
} // namespace game
