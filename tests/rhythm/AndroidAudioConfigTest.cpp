/*
 * Checks how the Android audio configuration derives the output device type and the music volume
 * from what the platform bridge reports. Each test sets values on a desktop bridge installed as
 * the current one, then reads them back through the configuration that AudioConfigHelper hands
 * out. Above SDK 22 the device list decides; at 22 and below the wired and Bluetooth flags do.
 */
#include "rhythm/music/AndroidAudioConfig.h"

#include "engine/core/Engine.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "rhythm/music/AudioConfigHelper.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace game {
namespace {

using Bridge = engine::AndroidBridge;

class AndroidAudioConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<engine::DesktopAndroidBridge>();
        // The raw pointer is taken before ownership moves to SetCurrent. It serves only while this
        // bridge is the current one.
        bridge = owned.get();
        Bridge::SetCurrent(std::move(owned));
    }
    AbstractAudioConfig& config() { return AudioConfigHelper::Instance().GetAudioConfig(); }

    testing::TestEngine engine;
    engine::DesktopAndroidBridge* bridge = nullptr;
};

TEST_F(AndroidAudioConfigTest, TheHelperHandsOutTheAndroidConfiguration) {
    // The cast gives both pointers the same base type, so this compares identity: one shared
    // object, not an equal copy.
    EXPECT_EQ(&config(), static_cast<AbstractAudioConfig*>(&AndroidAudioConfig::Instance()));
}

// The order of the list decides, not a ranking of kinds: headset before A2DP gives WIRED, A2DP
// before headphones gives BLUETOOTH. Speaker and earpiece are passed over, and a list with nothing
// else, or an empty one, gives BUILTIN.
TEST_F(AndroidAudioConfigTest, DeviceListAboveSdk22GivesTheFirstHeadphoneKind) {
    struct Case {
        std::vector<int> devices;
        AudioDeviceType expected;
    };
    const Case cases[] = {
        {{Bridge::TYPE_BUILTIN_SPEAKER, Bridge::TYPE_BLUETOOTH_A2DP}, AudioDeviceType::BLUETOOTH},
        {{Bridge::TYPE_BUILTIN_EARPIECE, Bridge::TYPE_BLUETOOTH_SCO}, AudioDeviceType::BLUETOOTH},
        {{Bridge::TYPE_WIRED_HEADSET, Bridge::TYPE_BLUETOOTH_A2DP}, AudioDeviceType::WIRED},
        {{Bridge::TYPE_BLUETOOTH_A2DP, Bridge::TYPE_WIRED_HEADPHONES}, AudioDeviceType::BLUETOOTH},
        {{Bridge::TYPE_BUILTIN_SPEAKER, Bridge::TYPE_WIRED_HEADPHONES}, AudioDeviceType::WIRED},
        {{Bridge::TYPE_BUILTIN_EARPIECE, Bridge::TYPE_BUILTIN_SPEAKER}, AudioDeviceType::BUILTIN},
        {{}, AudioDeviceType::BUILTIN},
    };
    bridge->SetSdkInt(23);
    bridge->SetWiredHeadsetOn(true); // the old queries are not asked above 22
    for (const Case& c : cases) {
        bridge->SetOutputDeviceTypes(c.devices);
        EXPECT_EQ(config().GetAudioDeviceType(), c.expected) << c.devices.size();
    }
}

TEST_F(AndroidAudioConfigTest, OldQueriesAtSdk22AndBelowWiredFirst) {
    struct Case {
        int sdk;
        bool wired, sco;
        AudioDeviceType expected;
    };
    const Case cases[] = {
        {22, true, true, AudioDeviceType::WIRED},
        {22, false, true, AudioDeviceType::BLUETOOTH},
        {22, false, false, AudioDeviceType::BUILTIN},
        {19, true, false, AudioDeviceType::WIRED},
    };
    // If the list were read, the row with both flags off would give BLUETOOTH instead of BUILTIN.
    bridge->SetOutputDeviceTypes({Bridge::TYPE_BLUETOOTH_A2DP}); // not asked at 22 and below
    for (const Case& c : cases) {
        bridge->SetSdkInt(c.sdk);
        bridge->SetWiredHeadsetOn(c.wired);
        bridge->SetBluetoothScoOn(c.sco);
        EXPECT_EQ(config().GetAudioDeviceType(), c.expected) << c.sdk << c.wired << c.sco;
    }
}

TEST_F(AndroidAudioConfigTest, VolumeAndFailingCalls) {
    bridge->SetMusicStreamVolume(7);
    EXPECT_EQ(config().GetVolume(), 7);
    // Failure has its own answers, -1 and UNKNOWN, distinct from the BUILTIN of an empty device
    // list. SDK 21 then repeats the check on the old queries.
    bridge->SetAudioServiceAvailable(false);
    EXPECT_EQ(config().GetVolume(), -1);
    EXPECT_EQ(config().GetAudioDeviceType(), AudioDeviceType::UNKNOWN);
    bridge->SetSdkInt(21);
    EXPECT_EQ(config().GetAudioDeviceType(), AudioDeviceType::UNKNOWN);
}

TEST_F(AndroidAudioConfigTest, TheDesktopAnswersLikeAPhoneOnItsSpeaker) {
    // From here the fixture's bridge pointer must not be used.
    Bridge::SetCurrent(nullptr); // the default desktop bridge
    EXPECT_EQ(config().GetVolume(), engine::DesktopAndroidBridge::DEFAULT_MUSIC_STREAM_VOLUME);
    EXPECT_EQ(config().GetAudioDeviceType(), AudioDeviceType::BUILTIN);
}

} // namespace
} // namespace game
