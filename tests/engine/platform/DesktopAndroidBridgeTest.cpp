#include "engine/platform/DesktopAndroidBridge.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceLanguage.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

class DesktopAndroidBridgeTest : public ::testing::Test {
protected:
    game::testing::TempDataFolder folder{"platform"};
    // Refers into the folder above, so the two must keep this order.
    const std::filesystem::path& root = folder.root();
    game::testing::TestEngine engine;
};

TEST_F(DesktopAndroidBridgeTest, DefaultsBehaveLikeARecentPhone) {
    DesktopAndroidBridge bridge;
    EXPECT_EQ(bridge.GetSdkInt(), 30);
    std::optional<std::string> files = bridge.GetExternalFilesDir();
    ASSERT_TRUE(files);
    EXPECT_EQ(*files, (root / "data" / "files").string());
    EXPECT_TRUE(std::filesystem::is_directory(*files)) << "made when asked for, as Android does";
    const char* home = std::getenv("HOME");
    // A machine with HOME unset or empty has no value to compare with, so the check is skipped
    // there.
    if (home != nullptr && *home != '\0') {
        EXPECT_EQ(bridge.GetExternalStorageDirectory(), std::string(home));
    }
}

TEST_F(DesktopAndroidBridgeTest, EveryAnswerCanBeSet) {
    DesktopAndroidBridge bridge;
    bridge.SetSdkInt(22);
    EXPECT_EQ(bridge.GetSdkInt(), 22);
    bridge.SetExternalFilesDir((root / "ext").string());
    EXPECT_EQ(bridge.GetExternalFilesDir(), (root / "ext").string());
    // Setting nothing and resetting are different: nothing means the device has no such folder,
    // while the reset below brings back the default under the data folder.
    bridge.SetExternalFilesDir(std::nullopt);
    EXPECT_FALSE(bridge.GetExternalFilesDir());
    bridge.ResetExternalFilesDir();
    EXPECT_EQ(bridge.GetExternalFilesDir(), (root / "data" / "files").string());
    bridge.SetStorageRoot(std::nullopt);
    EXPECT_FALSE(bridge.GetExternalStorageDirectory());
    bridge.SetStorageRoot("/storage/emulated/0");
    EXPECT_EQ(bridge.GetExternalStorageDirectory(), std::string("/storage/emulated/0"));
}

TEST_F(DesktopAndroidBridgeTest, TheRunsBridgeCanBeReplacedAndIsFreshPerRun) {
    auto fake = std::make_unique<DesktopAndroidBridge>();
    fake->SetSdkInt(19);
    // Ownership passes to the current engine. A second engine starts with its own bridge and the
    // default level; when it goes, the first engine is current again, and its replaced bridge
    // still answers 19.
    AndroidBridge::SetCurrent(std::move(fake));
    EXPECT_EQ(AndroidBridge::Current().GetSdkInt(), 19);
    {
        Engine another;
        EXPECT_EQ(AndroidBridge::Current().GetSdkInt(), DesktopAndroidBridge::DEFAULT_SDK_INT);
    }
    EXPECT_EQ(AndroidBridge::Current().GetSdkInt(), 19);
}

TEST(DeviceLanguageTest, LocaleTextsGiveTheirLanguageCode) {
    // The code is what stands before the underscore, and of a colon-separated list the first entry
    // counts. C and POSIX are locales without a language, so they give an empty text, as does an
    // empty input.
    EXPECT_EQ(DeviceLanguage::FromLocaleText("fr_FR.UTF-8"), "fr");
    EXPECT_EQ(DeviceLanguage::FromLocaleText("en_GB"), "en");
    EXPECT_EQ(DeviceLanguage::FromLocaleText("fr:en"), "fr");
    EXPECT_EQ(DeviceLanguage::FromLocaleText("C.UTF-8"), "");
    EXPECT_EQ(DeviceLanguage::FromLocaleText("POSIX"), "");
    EXPECT_EQ(DeviceLanguage::FromLocaleText(""), "");
    DeviceLanguage::SetOverride("fr");
    EXPECT_EQ(DeviceLanguage::IsoCode(), "fr");
    // Clears the override, which is static and would otherwise reach whatever runs later in this
    // process.
    DeviceLanguage::SetOverride(std::nullopt);
}

TEST_F(DesktopAndroidBridgeTest, PermissionDialogAnswersAsTheEnvironmentSays) {
    constexpr const char* STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    struct Case {
        const char* env; // null: unset
        bool granted;
    };
    // Of these four, "refused" alone denies; an unset variable and an unknown word such as "maybe"
    // both grant.
    for (const Case& c :
         {Case{nullptr, true}, Case{"granted", true}, Case{"refused", false}, Case{"maybe", true}}) {
        SCOPED_TRACE(c.env != nullptr ? c.env : "unset");
        if (c.env != nullptr)
            setenv(DesktopAndroidBridge::PERMISSION_ENV, c.env, 1);
        else
            unsetenv(DesktopAndroidBridge::PERMISSION_ENV);
        // A new bridge per round, made after the variable is set, so a grant from the round before
        // cannot carry over.
        DesktopAndroidBridge bridge;
        EXPECT_FALSE(bridge.HasUserAuthorizedPermission(STORAGE)) << "nothing is held after a fresh install";
        std::optional<bool> answer;
        bridge.RequestUserPermission(STORAGE, [&](bool granted) { answer = granted; });
        // The answer is there as soon as the request returns, with no frame in between.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.granted);
        EXPECT_EQ(bridge.HasUserAuthorizedPermission(STORAGE), c.granted);
    }
    unsetenv(DesktopAndroidBridge::PERMISSION_ENV);
}

TEST_F(DesktopAndroidBridgeTest, AnUnansweredDialogIsAnsweredLaterOnce) {
    constexpr const char* STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    DesktopAndroidBridge bridge;
    // With no answer set, the dialog stays open: the request returns without calling back.
    bridge.SetPermissionAnswer(std::nullopt);
    int answers = 0;
    bridge.RequestUserPermission(STORAGE, [&](bool) { ++answers; });
    EXPECT_EQ(answers, 0);
    // Returns whether a request was waiting. The first call runs the callback and records the
    // grant; the second finds nothing open, so the callback count stays at 1.
    EXPECT_TRUE(bridge.AnswerPermissionRequest(true));
    EXPECT_FALSE(bridge.AnswerPermissionRequest(true)) << "no second answer to one request";
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(bridge.HasUserAuthorizedPermission(STORAGE));
    EXPECT_EQ(bridge.permissionRequests(), 1);
}

} // namespace
} // namespace engine
