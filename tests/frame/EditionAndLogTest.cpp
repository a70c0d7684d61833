/*
 * Checks how edition flags are derived from an application identifier and how log calls are gated
 * by the debug switch. The identifier is static state: a test sets it on the engine, reloads
 * BuildConfig, reads the result and puts the default back. The log tests send calls through
 * LogManager and read what arrived from a capture held by the fixture. The debug switch is shared
 * as well, so the fixture turns it off after each test.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LogManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(BuildConfigTest, FlagsFollowCaseSensitiveSubstrings) {
    struct Case {
        const char* id;
        bool intern, alternative, store, veltrane, unlocked, encrypted;
    };
    // Store is the fallback: it is true only in rows where neither the intern nor the alternative
    // store part is found, so "com.hallowgrit.Intern" with its capital counts as a store build.
    // Encryption works the other way round and stays on unless "nonEncrypted" appears in exactly
    // that case.
    const Case cases[] = {
        {"com.hallowgrit.game", false, false, true, false, false, true},
        {"com.hallowgrit.intern", true, false, false, false, false, true},
        {"com.hallowgrit.Intern", false, false, true, false, false, true},
        {"com.hallowgrit.alternativestore", false, true, false, false, false, true},
        {"com.hallowgrit.veltrane", false, false, true, true, false, true},
        {"com.hallowgrit.unlocked", false, false, true, false, true, true},
        {"com.hallowgrit.nonEncrypted", false, false, true, false, false, false},
        {"com.hallowgrit.nonencrypted", false, false, true, false, false, true},
        {"com.hallowgrit.intern.alternativestore.veltrane.unlocked.nonEncrypted", true, true, false, true,
         true, false},
    };
    for (const Case& c : cases) {
        BuildConfig::Flags f = BuildConfig::FlagsFor(c.id);
        EXPECT_EQ(f.isInternVersion, c.intern) << c.id;
        EXPECT_EQ(f.isAlternativeStoreVersion, c.alternative) << c.id;
        EXPECT_EQ(f.isStoreVersion, c.store) << c.id;
        EXPECT_EQ(f.isVeltraneVersion, c.veltrane) << c.id;
        EXPECT_EQ(f.isUnlockedVersion, c.unlocked) << c.id;
        EXPECT_EQ(f.hasEncryptionEnabled, c.encrypted) << c.id;
    }
}

TEST(BuildConfigTest, VersionNameSuffixFollowsTheApplicationIdentifier) {
    engine::Application::SetIdentifier("org.lab.veltrane");
    BuildConfig::Reload();
    EXPECT_EQ(BuildConfig::GetVersionNameSuffix(), "_veltrane");
    // Later tests in the process share the identifier, so the default has to come back. EXPECT
    // rather than ASSERT above lets this run even after a mismatch.
    engine::Application::SetIdentifier(engine::Application::DEFAULT_IDENTIFIER);
    BuildConfig::Reload();
    EXPECT_EQ(BuildConfig::GetVersionNameSuffix(), "");
    EXPECT_TRUE(BuildConfig::IsStoreVersion());
}

class LogManagerTest : public ::testing::Test {
protected:
    void TearDown() override { DebugUtils::SetDebugEnabled(false); }

    testing::LogCapture capture;
    std::vector<testing::LogLine>& lines = capture.lines;
};

TEST_F(LogManagerTest, SilentWhileDebugIsOff) {
    DebugUtils::SetDebugEnabled(false);
    LogManager& log = LogManager::Instance();
    log.LogVerbose("T", "v");
    log.LogInfo("T", "i");
    log.LogWarning("T", "w");
    log.LogError("T", "e");
    EXPECT_TRUE(lines.empty());
}

TEST_F(LogManagerTest, ForwardsEachLevelWhileDebugIsOnButNeverVerbose) {
    DebugUtils::SetDebugEnabled(true);
    LogManager& log = LogManager::Instance();
    log.LogVerbose("T", "v");
    log.LogInfo("T", "i");
    log.LogWarning("T", "w");
    log.LogError("T", "e");
    // Four calls leave three lines because the verbose one is dropped. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Log);
    EXPECT_EQ(lines[0].Text(), "T: i");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[2].Text(), "T: e");
}

} // namespace
} // namespace game
