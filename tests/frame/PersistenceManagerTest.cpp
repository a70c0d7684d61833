/*
 * Checks how settings, progress and analytics travel between memory and the JSON files in the
 * test's data folder. Cases save a record or write a file by hand, often call Restart before
 * loading, and compare the result with golden texts. Progress can also pass through a cipher,
 * depending on the edition chosen with UseEdition. The failure cases guard the player's data:
 * content that can't be read is moved to a ".unreadable" name, a refused write keeps the old file,
 * and a missing key stops the load.
 */
#include "frame/saves/PersistenceManager.h"

#include "FrameTestFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WriteSignals.h"
#include "engine/platform/DeviceLanguage.h"
#include "frame/saves/EncryptionHelper.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/saves/GameStatusStorageManager.h"
#include "frame/saves/SettingsException.h"
#include "frame/text/LocalizationManager.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace game {
namespace {

using testing::FrameTest;

// The exact text a first launch writes, without the final newline that the comparisons add.
// Options and rating info that were not set are written as null, not left out.
const char* const FIRST_LAUNCH_SETTINGS =
    R"({"Version":0,"Latency":0.0,"IsCalibrated":false,"IsFirstLaunch":true,"LastCalibrationVersion":0,)"
    R"("GameOptions":null,"RateUsInfo":null})";

// Expected once calibration, version, options and rating info have been saved in turn. Languages
// are stored as numbers, French as 14, and the key isPlayGamesEnabled belongs to the field
// IsGamesPlatformEnabled, so renaming a field must not change its key in the file.
const char* const FULL_SETTINGS =
    R"({"Version":12,"Latency":0.125,"IsCalibrated":true,"IsFirstLaunch":false,"LastCalibrationVersion":7,)"
    R"("GameOptions":{"sfxVolume":0.5,"musicVolume":0.8,"menuMusic":true,"language":14,"isPlayGamesEnabled":true,)"
    R"("hasAskedForPlayGames":true},"RateUsInfo":{"hasBeenAskedForRatingUs":true,"keepAsking":false,)"
    R"("hasRatedApp":false,"numberOfLevelsCompletedSinceLastPopup":3}})";

// Describes the same record as SampleStatus, so the two have to change together, and the
// enciphered text below with them. Level keys run 1, 2, 10, in the order of numbers and not of
// text. Enum values appear as numbers: Completed is 4, Unlocked is 1, BRONZE and SILVER are 0 and
// 1.
const char* const STATUS =
    R"({"gameLoopStatusList":[{"levelsStatusMap":{"1":{"levelDifficultyStatus":{"Training":{"levelDifficultyState":4,)"
    R"("bestScore":1234,"medals":[0,1]},"Easy":{"levelDifficultyState":1,"bestScore":0,"medals":null}}},)"
    R"("2":{"levelDifficultyStatus":{}},"10":{"levelDifficultyStatus":{"Training":{"levelDifficultyState":1,)"
    R"("bestScore":0,"medals":null}}}},"lastPlayedLevelNumber":1}],"gamePlayProgressSet":{"GAMEPLAY":true,)"
    R"("THIEF_MK1":false},"selectedGameLoopIndex":0,"totalPlayedTime":12.5})";

// STATUS under the test key, as `openssl enc -aes-256-cbc -base64 -A` writes it.
const char* const STATUS_ENCIPHERED =
    "UUNSiohBU5rsFZjMRxC91YKk2YpZW4xoRqUcrWgtPRntnTxnZUFM1OnPHMf99ABadAySDBkoYjOL8jMqukA8QAzld/"
    "M51ztzZ3ma26X7pPPN41BI"
    "vETKMM2+dNfm1KpyFhSqTfDzpkuhHB7Vs7aY6UOKVlpLaWLTTghrhHObwfgxEtxNS9DjBwKj0fYbmPxC4WHMFdLJyiIsVY54PVr/"
    "UkRuuLroamkX"
    "r6nm6Poq6CgcJwvAgDZVa3/wBJVGYykNU+9QuM2W2CMysEjuW6YmFx0mt0mrtCP0jpXAJx6MW3xH6uplCUD1LNhzrgE2cmK96AlwkB/"
    "i7CK5Eh90"
    "q/C5QnIA51dbUf9R6+Bo/8V18NbhkITu9iec6gl8PO6rT8dVmzF4RsAK08mHSUsZ3Ik1qStNzj30V+p45KKuVEOz3OoagTNrr2ULj8x/"
    "uuVx+tcm"
    "TqahfM2lLYn5NRhg1dog7M3Z3PC/Wkk0/"
    "q1u8z4hHubxinGAbudgDwLalWkABJUScxueWEz+rrQsdNhlGuobL8tDT+bX4pbEnAdoUSMEOtJetnmq"
    "BIA5jLqWRvvE44kJUr2BfmLZR0DAMTtRW0Pdsr9PPcry1pjLlB3Y9DVsk3oucfqhsJggAD9++zgp211a";

// Builds in memory the record that STATUS spells out. What is not set here, such as the selected
// loop index, must come out with its default value there.
GameStatus SampleStatus() {
    GameStatus status;
    GameLoopStatus loop;
    LevelStatus first;
    LevelDifficultyStatus training;
    training.LevelDifficultyState = LevelDifficultyState::Completed;
    training.BestScore = 1234;
    training.WonMedals = std::vector<LevelRewardType>{LevelRewardType::BRONZE, LevelRewardType::SILVER};
    // Easy goes in before Training, yet STATUS lists Training first: the order in the file comes
    // from the map's keys, not from the order of insertion. The same holds for THIEF_MK1 and
    // GAMEPLAY below.
    first.LevelDifficultyStatusMap[Difficulty::Easy].LevelDifficultyState = LevelDifficultyState::Unlocked;
    first.LevelDifficultyStatusMap[Difficulty::Training] = training;
    loop.LevelsStatusMap[1] = first;
    // A level without any difficulty must be written as an empty map, not dropped.
    loop.LevelsStatusMap[2] = LevelStatus{};
    loop.LevelsStatusMap[10].LevelDifficultyStatusMap[Difficulty::Training].LevelDifficultyState =
        LevelDifficultyState::Unlocked;
    loop.LastPlayedLevelNumber = 1;
    status.GameLoopStatusList.push_back(loop);
    status.GamePlayProgressMap = std::map<GamePlayProgress, bool>{{GamePlayProgress::THIEF_MK1, false},
                                                                  {GamePlayProgress::GAMEPLAY, true}};
    status.TotalPlayedTimeInSeconds = 12.5f;
    return status;
}

// Adds a fixed device language to the base fixture, along with helpers that turn the
// callback-style loads into plain return values.
class PersistenceManagerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // With the language fixed, the checks on LocalizationManager don't depend on the machine
        // that runs the tests.
        engine::DeviceLanguage::SetOverride("en");
    }
    void TearDown() override {
        // The override is static and would otherwise reach the tests that run later in the same
        // process.
        engine::DeviceLanguage::SetOverride(std::nullopt);
        FrameTest::TearDown();
    }

    std::filesystem::path FileOf(const std::string& name) const { return dataDir / name; }

    // Returns null when there is no usable progress. The callback captures locals by reference,
    // which works only because it runs before LoadGameStatus returns; the called flag checks
    // exactly that and also tells a null result from a callback that didn't come.
    std::shared_ptr<GameStatus> LoadStatus() {
        std::shared_ptr<GameStatus> loaded;
        bool called = false;
        PersistenceManager::Instance().LoadGameStatus([&](std::shared_ptr<GameStatus> s) {
            called = true;
            loaded = std::move(s);
        });
        EXPECT_TRUE(called) << "the callback comes before the call returns";
        return loaded;
    }

    // Relies on the same immediate callback as LoadStatus but doesn't check it: a callback that
    // didn't run shows up as a null result, which the callers that use the settings test for.
    std::shared_ptr<GameSettings> LoadSettings() {
        std::shared_ptr<GameSettings> loaded;
        PersistenceManager::Instance().LoadGameSettings(
            [&](std::shared_ptr<GameSettings> s) { loaded = std::move(s); });
        return loaded;
    }

    struct Save {
        const char* file;
        std::function<void()> save;
        /// What the log says after a save that went through.
        const char* savedLine;
    };
    /// The three saves, each written with an empty record.
    static std::vector<Save> Saves() {
        // The lambdas keep a reference to this instance, so it has to stay alive for as long as
        // the list is used.
        PersistenceManager& persistence = PersistenceManager::Instance();
        return {
            {"gameSettings.json", [&persistence] { persistence.SaveGameSettings(GameSettings{}); },
             "Saved game settings"},
            {"gameStatus.json",
             [&persistence] {
                 // SaveGameStatus writes the played time back into its argument, so it needs a
                 // named object where the other two saves take a temporary.
                 GameStatus status;
                 persistence.SaveGameStatus(status);
             },
             "Saved game status"},
            {"gameAnalytics.json", [&persistence] { persistence.SaveGameAnalytics(GameAnalytics{}); },
             "Saved game Analytics"},
        };
    }

    // Advances the engine in steps of 1/60 s. Adding 0.5 before the cast rounds to the nearest
    // frame, so 3 s gives 180 ticks even if the product falls slightly short.
    void Tick(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            engine->Tick(1.0f / 60.0f);
    }
};

TEST_F(PersistenceManagerTest, FirstLaunchCreatesAndSavesSettings) {
    auto settings = LoadSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsFirstLaunch);
    // Loading alone creates the file: no save is called here.
    EXPECT_EQ(ReadFile(FileOf("gameSettings.json")), std::string(FIRST_LAUNCH_SETTINGS) + "\n");
    // On a first launch the answer is -1, although the file just written holds Version 0. Callers
    // can thus tell "no earlier version" from a real one.
    EXPECT_EQ(PersistenceManager::Instance().GetSavedVersion(), -1);
    // Starts as the opposite of the expected answer, so a callback that didn't run would fail the
    // test.
    bool calibrated = true;
    PersistenceManager::Instance().IsCalibrated([&](bool c) { calibrated = c; });
    EXPECT_FALSE(calibrated);
}

TEST_F(PersistenceManagerTest, SettingsGoldenFileAndRoundTrip) {
    auto& persistence = PersistenceManager::Instance();
    // Each of the four saves fills its own part of one shared file, so each has to keep what the
    // earlier ones wrote. A save that started from empty settings would lose the calibration.
    persistence.SaveCalibration(0.125f, false, 7);
    persistence.SaveUsedVersion(12);
    GameOptions options;
    options.SfxVolume = 0.5f;
    options.MusicVolume = 0.8f;
    options.MenuMusic = true;
    options.Language = SystemLanguage::French;
    options.IsGamesPlatformEnabled = true;
    options.HasAskedForGamesPlatform = true;
    persistence.SaveGameOptions(options);
    RateUsInfo rate;
    rate.HasBeenAskedForRatingUs = true;
    rate.NumberOfLevelsCompletedSinceLastPopup = 3;
    persistence.SaveRateUsInfo(rate);
    EXPECT_EQ(ReadFile(FileOf("gameSettings.json")), std::string(FULL_SETTINGS) + "\n");

    Restart();
    // The device says English again after the restart, so French below can only come from the
    // saved file.
    engine::DeviceLanguage::SetOverride("en");
    auto settings = LoadSettings();
    ASSERT_NE(settings, nullptr);
    // Writing the loaded settings out again gives the golden text, which shows that no field was
    // lost or changed in reading.
    EXPECT_EQ(settings->ToJson().dump(), FULL_SETTINGS);
    // The game runs on this shared asset, not on the loaded record, so loading has to copy the
    // saved options into it.
    auto& running = engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    EXPECT_EQ(running.SfxVolume, 0.5f);
    EXPECT_EQ(running.MusicVolume, 0.8f);
    EXPECT_TRUE(running.IsMenuMusicEnabled);
    EXPECT_EQ(running.Language, SystemLanguage::French);
    EXPECT_TRUE(running.IsGamesPlatformEnabled);
    EXPECT_EQ(LocalizationManager::Instance().Language(), SystemLanguage::French)
        << "the saved language is applied";
    EXPECT_EQ(PersistenceManager::Instance().GetSavedVersion(), 12);
    EXPECT_EQ(PersistenceManager::Instance().GetLastCalibrationVersion(), 7);
    bool calibrated = false;
    PersistenceManager::Instance().IsCalibrated([&](bool c) { calibrated = c; });
    EXPECT_TRUE(calibrated);
}

TEST_F(PersistenceManagerTest, BothEndsOfTheLatencyRangeSurviveASaveAndARestart) {
    // Both limits belong to the valid range. A check that left out either end would discard the
    // calibration of a player who sits exactly on it.
    for (const float latency : {0.0f, GameSettings::MAX_LATENCY}) {
        SCOPED_TRACE(latency);
        PersistenceManager::Instance().SaveCalibration(latency, false, 3);

        Restart();
        auto settings = LoadSettings();
        ASSERT_NE(settings, nullptr);
        // Compared without a tolerance: the JSON text must carry enough digits to give back the
        // very same float.
        EXPECT_EQ(settings->Latency, latency);
        EXPECT_TRUE(settings->IsCalibrated) << "the calibration is kept";
        EXPECT_FALSE(std::filesystem::exists(FileOf("gameSettings.json.unreadable")));
    }
}

TEST_F(PersistenceManagerTest, SettingsWithoutOptionsLeaveTheRunningOptionsAsAuthored) {
    // Keys may be missing from a readable file. Here an absent IsFirstLaunch reads as false, so
    // this player isn't taken for a new one.
    WriteFile(FileOf("gameSettings.json"), R"({"Version":3,"IsCalibrated":true,"Latency":0.05})");
    auto settings = LoadSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsFirstLaunch);
    // Absent options stay absent instead of turning into a default record, which would otherwise
    // overwrite the running options.
    EXPECT_FALSE(PersistenceManager::Instance().GetGameOptions().has_value());
    auto& running = engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    EXPECT_EQ(running.Language, SystemLanguage::Unknown) << "the authored default";
    EXPECT_EQ(running.SfxVolume, 1.0f);
    // The running option stays Unknown while the texts are in English, the device language set in
    // SetUp.
    EXPECT_EQ(LocalizationManager::Instance().Language(), SystemLanguage::English);
}

TEST_F(PersistenceManagerTest, UnreadableSettingsAreMovedAsideAndGiveAFirstLaunch) {
    // The text stops in the middle of the object, so it can't be parsed. The broken bytes must
    // survive under the other name before fresh settings take over the original one.
    WriteFile(FileOf("gameSettings.json"), "{\"Version\":3,");
    auto settings = LoadSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsFirstLaunch);
    EXPECT_EQ(ReadFile(FileOf("gameSettings.json.unreadable")), "{\"Version\":3,");
    EXPECT_EQ(ReadFile(FileOf("gameSettings.json")), std::string(FIRST_LAUNCH_SETTINGS) + "\n");
    EXPECT_TRUE(Logged("moved aside")) << "the warning reaches the log with the debug switch off";
}

TEST_F(PersistenceManagerTest, ProgressGoldenFilesPlainAndEnciphered) {
    // This edition writes progress as plain JSON, which makes the golden text directly comparable.
    UseEdition("com.hallowgrit.game.nonEncrypted");
    GameStatus status = SampleStatus();
    PersistenceManager::Instance().SaveGameStatus(status);
    EXPECT_EQ(ReadFile(FileOf("gameStatus.json")), std::string(STATUS) + "\n");

    // The default identifier belongs to an enciphering edition, so the same record must now give
    // the cipher text.
    UseEdition(engine::Application::DEFAULT_IDENTIFIER);
    Restart();
    // The sample is built afresh because a save can add played time to its argument, and the text
    // expects exactly 12.5.
    status = SampleStatus();
    PersistenceManager::Instance().SaveGameStatus(status);
    // A golden comparison of cipher text works because the same record, key and vector give the
    // same bytes.
    EXPECT_EQ(ReadFile(FileOf("gameStatus.json")), std::string(STATUS_ENCIPHERED) + "\n");

    auto loaded = LoadStatus();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ToJson().dump(), STATUS);
    EXPECT_TRUE(loaded->GamePlayProgressMap.has_value());
    EXPECT_EQ(loaded->GameLoopStatusList.at(0).LevelsStatusMap.at(10).LevelDifficultyStatusMap.size(), 1u);
}

TEST_F(PersistenceManagerTest, AWrittenProgressFileDeciphersWithTheOpensslTool) {
    GameStatus status = SampleStatus();
    PersistenceManager::Instance().SaveGameStatus(status);
    // The shell gives a non-zero status when the tool isn't found; the test is then skipped, since
    // that says nothing about the file.
    if (std::system("command -v openssl > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no openssl tool here";
    // The tool takes the key and the vector as hex digits. With -A it reads the base64 as one
    // line, which is how the file is written, and the quotes keep a path with spaces in one piece.
    const std::string command = std::string("openssl enc -d -aes-256-cbc -K ") + testing::TEST_KEY + " -iv " +
                                testing::TEST_IV + " -base64 -A -in '" + FileOf("gameStatus.json").string() +
                                "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string plain;
    char buffer[512];
    // A read may return fewer bytes than asked for, so the loop goes on until it gets 0. The
    // buffer isn't null-terminated, hence the append with a length.
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe))
        plain.append(buffer, n);
    // The exit status matters as well as the text: the tool reports a failed decryption through
    // it.
    EXPECT_EQ(pclose(pipe), 0);
    // No newline is expected here, as the one that ends the file lies outside the cipher text.
    EXPECT_EQ(plain, STATUS);
}

TEST_F(PersistenceManagerTest, AnalyticsGoldenFileAndMissingFiles) {
    // Starts non-null, like the "x" further down, so the empty result must have come from the
    // callback.
    std::shared_ptr<GameAnalytics> analytics = std::make_shared<GameAnalytics>();
    bool called = false;
    PersistenceManager::Instance().LoadGameAnalytics([&](std::shared_ptr<GameAnalytics> a) {
        called = true;
        analytics = std::move(a);
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(analytics, nullptr);
    EXPECT_EQ(LoadStatus(), nullptr);
    std::optional<std::string> raw = "x";
    PersistenceManager::Instance().LoadEncryptedGameStatus(
        [&](std::optional<std::string> r) { raw = std::move(r); });
    EXPECT_FALSE(raw.has_value());
    EXPECT_FALSE(std::filesystem::exists(FileOf("gameStatus.json.unreadable")))
        << "a missing file is not moved";

    GameAnalytics saved;
    // 321.5 has an exact binary form, so both the printed number and the equality check after
    // loading are exact.
    saved.FirstGameLoopDuration = 321.5f;
    PersistenceManager::Instance().SaveGameAnalytics(saved);
    EXPECT_EQ(ReadFile(FileOf("gameAnalytics.json")), "{\"firstGameLoopDuration\":321.5}\n");
    PersistenceManager::Instance().LoadGameAnalytics(
        [&](std::shared_ptr<GameAnalytics> a) { analytics = std::move(a); });
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->FirstGameLoopDuration, 321.5f);
}

// A folder at a save file's name would make every save fail: it goes aside like an unreadable file,
// and the save is written in its place.
TEST_F(PersistenceManagerTest, AFolderAtASaveFilesNameGoesAsideAndTheSaveIsWritten) {
    for (const auto& [name, save, savedLine] : Saves()) {
        SCOPED_TRACE(name);
        // The inner folder makes the outer one non-empty, and finding it under the new name shows
        // that the contents were moved along instead of deleted.
        std::filesystem::create_directories(FileOf(name) / "inside");
        save();
        EXPECT_TRUE(std::filesystem::is_regular_file(FileOf(name)));
        EXPECT_TRUE(std::filesystem::is_directory(FileOf(std::string(name) + ".unreadable") / "inside"));
        EXPECT_TRUE(Logged(std::string(name) + " is a folder; moved aside")) << AllLogs();
    }
}

// A save the system refuses (a file-size limit here, as a full disk would) keeps the old file and
// says so, and the log never adds that it was saved.
TEST_F(PersistenceManagerTest, AFailedSaveIsNeverLoggedAsSaved) {
    // Turns the debug log on, so that the saved line has a chance to appear and its absence after
    // a failed save means something.
    DebugUtils::SetDebugEnabled(true);
    // A write beyond the file-size limit raises a signal that ends the process by default. With it
    // ignored, the write fails with an error instead, and that error supplies the "File too large"
    // in the log.
    engine::WriteSignals::Ignore();
    for (const auto& [name, save, savedLine] : Saves()) {
        SCOPED_TRACE(name);
        WriteFile(FileOf(name), "old");
        logs.clear();
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Only the soft limit is lowered. A process may raise it again up to its hard limit, so
        // the old value can be put back without special rights.
        rlimit small = saved;
        small.rlim_cur = 8;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        save();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // The old text survives only if the new one wasn't written straight over the file, which
        // would have left it cut short.
        EXPECT_EQ(ReadFile(FileOf(name)), "old");
        EXPECT_TRUE(Logged("Couldn't save " + FileOf(name).string() + " (write: File too large)"))
            << AllLogs();
        EXPECT_FALSE(Logged(savedLine)) << AllLogs();
        // The same save within the limit is told.
        logs.clear();
        save();
        EXPECT_TRUE(Logged(savedLine)) << AllLogs();
    }
}

TEST_F(PersistenceManagerTest, TheResearchEditionUsesItsOwnFilesOnly) {
    // Neither text is JSON, so if this edition opened one of these files it would be moved aside
    // and the comparisons at the end would fail.
    WriteFile(FileOf("gameStatus.json"), "store progress");
    WriteFile(FileOf("gameSettings.json"), "store settings");
    UseEdition("com.hallowgrit.game.veltrane");
    auto& persistence = PersistenceManager::Instance();
    // Nothing is saved explicitly for the settings; the load finds no file for this edition and
    // creates gameSettings_veltrane.json.
    LoadSettings();
    GameStatus status = SampleStatus();
    persistence.SaveGameStatus(status);
    persistence.SaveGameAnalytics(GameAnalytics{});
    EXPECT_TRUE(std::filesystem::exists(FileOf("gameSettings_veltrane.json")));
    EXPECT_TRUE(std::filesystem::exists(FileOf("gameStatus_veltrane.json")));
    EXPECT_TRUE(std::filesystem::exists(FileOf("gameAnalytics_veltrane.json")));
    EXPECT_FALSE(std::filesystem::exists(FileOf("gameAnalytics.json")));
    EXPECT_EQ(ReadFile(FileOf("gameStatus.json")), "store progress");
    EXPECT_EQ(ReadFile(FileOf("gameSettings.json")), "store settings");
    // Reading follows the same naming as writing, otherwise this would meet the other edition's
    // file.
    ASSERT_NE(LoadStatus(), nullptr);
}

TEST_F(PersistenceManagerTest, AProgressFileOfTheOtherSettingIsReadAndRewrittenThisEditionsWay) {
    // Plain file, enciphering edition.
    WriteFile(FileOf("gameStatus.json"), std::string(STATUS) + "\n");
    // The form of the file is told from its content, not from the edition, so players keep their
    // progress when the setting changes. The edition decides only how the next save is written.
    auto loaded = LoadStatus();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->TotalPlayedTimeInSeconds, 12.5f);
    PersistenceManager::Instance().SaveGameStatus(*loaded);
    EXPECT_EQ(ReadFile(FileOf("gameStatus.json")), std::string(STATUS_ENCIPHERED) + "\n");

    // Enciphered file, plain edition.
    UseEdition("com.hallowgrit.game.nonEncrypted");
    Restart();
    loaded = LoadStatus();
    ASSERT_NE(loaded, nullptr);
    PersistenceManager::Instance().SaveGameStatus(*loaded);
    EXPECT_EQ(ReadFile(FileOf("gameStatus.json")), std::string(STATUS) + "\n");
}

TEST_F(PersistenceManagerTest, UnreadableProgressIsMovedAsideAndNeverOverwritten) {
    std::string foreign;
    {
        // Enciphers the right text with a key other than the test key. The result is well-formed
        // cipher text, so the failure comes only once it is deciphered.
        EncryptionHelper::Key key{};
        key.fill(0x42);
        EncryptionHelper::Vector vector{};
        foreign = EncryptionHelper(key, vector).Encrypt(std::string(STATUS));
    }
    std::string randomBytes(300, '\0');
    // The fixed seed gives the same 300 bytes in each run, so a failure can be repeated.
    engine::Random random(7);
    for (char& c : randomBytes)
        c = static_cast<char>(random.Range(0, 256));
    struct Case {
        const char* name;
        std::string content;
    };
    // The cases stop the reader at different stages. 101 characters end inside a base64 group of
    // four. 96 end between groups and decode to 72 bytes, which is no multiple of the 16-byte AES
    // block. An empty file exists, so unlike a missing one it is moved aside.
    const std::vector<Case> cases = {
        {"truncated", std::string(STATUS_ENCIPHERED).substr(0, 101)},
        {"cut at a block", std::string(STATUS_ENCIPHERED).substr(0, 96)},
        {"foreign key", foreign},
        {"random bytes", randomBytes},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from an empty folder, a restart and a cleared log; otherwise the copy
        // or the warning left by the previous case could satisfy the checks.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Restart();
        logs.clear();
        WriteFile(FileOf("gameStatus.json"), c.content);
        EXPECT_EQ(LoadStatus(), nullptr) << "handled like no saved game";
        EXPECT_FALSE(std::filesystem::exists(FileOf("gameStatus.json")));
        EXPECT_EQ(ReadFile(FileOf("gameStatus.json.unreadable")), c.content) << "kept byte for byte";
        EXPECT_TRUE(Logged("moved aside")) << AllLogs();
        // The fresh progress is saved beside it.
        GameStatus fresh;
        PersistenceManager::Instance().SaveGameStatus(fresh);
        // A later save must leave the copy alone, as it may be all that is left of the player's
        // progress.
        EXPECT_EQ(ReadFile(FileOf("gameStatus.json.unreadable")), c.content);
        ASSERT_NE(LoadStatus(), nullptr);
    }
}

TEST_F(PersistenceManagerTest, WithoutItsKeyAnEncipheringBuildStopsInsteadOfDiscardingTheProgress) {
    WriteFile(FileOf("gameStatus.json"), std::string(STATUS_ENCIPHERED) + "\n");
    // Takes the key out of the environment, and the next line points the settings file at a path
    // in the test folder where none was written, so neither can supply a key.
    SetEnv(EncryptionHelper::KEY_VARIABLE, std::nullopt);
    BuildSettings::SetSettingsFilePath((root / "none.json").string());
    Restart();
    // A missing key is a fault of the setup, not of the file. Returning null would look like "no
    // saved game", and the next save would replace good progress, so the load has to throw and
    // leave the file where it is.
    EXPECT_THROW(LoadStatus(), SettingsException);
    EXPECT_EQ(ReadFile(FileOf("gameStatus.json")), std::string(STATUS_ENCIPHERED) + "\n");
    EXPECT_FALSE(std::filesystem::exists(FileOf("gameStatus.json.unreadable")));
}

TEST_F(PersistenceManagerTest, PlayedTimeCountsFromTheStartUpCheckAndSkipsPauses) {
    auto& persistence = PersistenceManager::Instance();
    // These 3 s come before the start-up check and must not appear in the total.
    Tick(3.0f);
    // The callback may be null; the call still starts the count.
    persistence.IsCalibrated(nullptr); // start-up check: counting starts here
    Tick(10.0f);
    GameStatus status;
    persistence.SaveGameStatus(status);
    // The tolerance is just over one frame of 1/60 s, as the count may start or stop a frame off.
    EXPECT_NEAR(status.TotalPlayedTimeInSeconds, 10.0f, 0.02f);
    // A time scale of 0 is the pause: frames go on ticking, but the played time must stand still.
    engine::Time::SetTimeScale(0.0f);
    Tick(5.0f);
    engine::Time::SetTimeScale(1.0f);
    Tick(10.0f);
    // The same record is saved twice, and each save adds only the time since the one before: 10 +
    // 10 = 20. Adding the whole session again would give 30.
    persistence.SaveGameStatus(status);
    EXPECT_NEAR(status.TotalPlayedTimeInSeconds, 20.0f, 0.04f) << "the paused 5 s do not count";
}

TEST_F(PersistenceManagerTest, StorageManagerHandsTheLoadToItsListener) {
    struct Listener : IGameStatusStorageManagerListener {
        int calls = 0;
        std::shared_ptr<GameStatus> status;
        void OnGameStatusLoaded(std::shared_ptr<GameStatus> s) override {
            ++calls;
            status = std::move(s);
        }
    } listener;
    auto& storage = GameStatusStorageManager::Instance();
    storage.Listener = &listener;
    storage.LoadGameStatus();
    EXPECT_EQ(listener.calls, 1);
    // The listener is told even when there is no file, with null, so it can go on and start a new
    // game.
    EXPECT_EQ(listener.status, nullptr);
    GameStatus status = SampleStatus();
    storage.SaveGameStatus(status);
    storage.LoadGameStatus();
    EXPECT_EQ(listener.calls, 2);
    ASSERT_NE(listener.status, nullptr);
    // Compares the whole record as text, so a field lost anywhere between the save and the
    // listener shows up.
    EXPECT_EQ(listener.status->ToJson().dump(), STATUS);
}

} // namespace
} // namespace game
