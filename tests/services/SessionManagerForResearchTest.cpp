/*
 * Checks the text log that the research edition's session writes, along with the trial ids,
 * summaries and session ids that go into it. Calls on the session add lines through
 * SessionLogManager, and the tests read the file back and compare. Both objects are shared
 * singletons with replaceable clocks, which are set before CreateSession so that the id and the
 * file name come out fixed. A trial runs from LaunchLevel through StartLevel and its periods to
 * QuitLevel, which writes the taps, performances and summary and then clears them.
 */
#include "services/research/SessionManagerForResearch.h"

#include "SessionTestFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceNumberFormat.h"
#include "frame/saves/AbstractFileAccess.h"
#include "frame/saves/FileAccessHelper.h"
#include "frame/scenes/LevelData.h"
#include "frame/services/SessionManagerProvider.h"
#include "rhythm/version/VersionUpdateManager.h"
#include "services/research/SessionLogManager.h"
#include "tests/support/LogCapture.h"

#include <chrono>
#include <clocale>
#include <fstream>
#include <functional>
#include <locale>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

constexpr const char* RESEARCH_ID = "com.hallowgrit.veltrane";

/// 2021-03-04 09:11:12.3456 UTC.
std::chrono::system_clock::time_point FixedInstant() {
    using namespace std::chrono;
    // 345600 microseconds print as ".3456", so the four decimals of a log stamp hold this instant
    // exactly.
    return sys_days{year{2021} / 3 / 4} + hours{9} + minutes{11} + seconds{12} + microseconds{345600};
}

class SessionManagerForResearchTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        UseEdition(RESEARCH_ID);
        // Fixes the decimal separator that the latency line uses, so that expected texts do not
        // depend on the machine running the tests.
        engine::DeviceNumberFormat::SetOverride('.');
    }

    void TearDown() override {
        // The override is static and would otherwise carry over into later tests.
        engine::DeviceNumberFormat::SetOverride(std::nullopt);
        SessionTest::TearDown();
    }

    /// The session created with logging, its log stamped at a fixed instant one hour east of UTC.
    SessionManagerForResearch& LoggingSession() {
        SessionLogManager& log = SessionLogManager::Instance();
        // Two clocks are set: this one stamps the lines and names the file, the session's own one
        // decides the session id. Both must be in place before CreateSession. The offset is in
        // minutes, so 09:11:12 UTC is written as 10:11:12+01:00.
        log.SetClock(FixedInstant);
        log.SetUtcOffset([](std::chrono::system_clock::time_point) { return 60; });
        SessionManagerForResearch& session = SessionManagerForResearch::Instance();
        session.SetClock(FixedInstant);
        session.CreateSession(true);
        return session;
    }

    static LevelData Level(int loop, int number, Difficulty difficulty) {
        LevelData level;
        level.GameLoopIndex = loop;
        level.LevelNumber = number;
        level.Difficulty = difficulty;
        level.LevelName = "Level_0" + std::to_string(number);
        return level;
    }

    // The version folder that holds the log files. Its parent is the "Hallowgrit-Logs" folder,
    // which the failed-write test relies on when it blocks one or the other.
    static std::filesystem::path LogFolder() {
        return std::filesystem::path(FileAccessHelper::Instance().GetFileAccess().GetFilesDir()) /
               "Hallowgrit-Logs" / ("v" + VersionUpdateManager::Instance().GetVersionName());
    }

    // Gives an empty list both when no path has been set and when the file cannot be opened. A
    // blank line in the file becomes an empty string, so the blank lines between blocks can be
    // compared too.
    static std::vector<std::string> LogLines() {
        const std::optional<std::string>& path = SessionLogManager::Instance().FilePath();
        std::vector<std::string> lines;
        if (!path)
            return lines;
        std::ifstream in(*path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Reads the file afresh at each call, so the result holds what has been written up to that
    // moment, oldest line first.
    static std::vector<std::string> LinesWith(const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& line : LogLines())
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(SessionManagerForResearchTest, TheLogHoldsEveryLineInItsExactFormat) {
    SessionManagerForResearch& session = LoggingSession();
    const std::string id = session.SessionId();
    // The latency goes in as seconds and is logged in milliseconds: 0.0505 becomes 50.5.
    session.StartSession(AudioDeviceType::BUILTIN, 7, 0.0505f);
    session.StartSession(AudioDeviceType::WIRED, 3, 0.1f); // a later home start writes nothing

    const LevelData level = Level(0, 3, Difficulty::Medium);
    // The 96 beats per minute give beatMs = 60000 / 96 = 625, and the end at 95.5 s gives endMs =
    // 95500.
    session.LaunchLevel(level, 96.0f, 95.5f);
    session.StartLevel();
    session.CompletePeriod({1.25f, 1.5f}, true, 0.1f, -12.5f, 80);
    // This period is not eligible, yet its taps and performance are logged, and its score counts
    // in the sum: 80 + 40 = 120.
    session.CompletePeriod({2.0625f}, false, 0.5f, 3.25f, 40);
    session.PauseLevel();
    session.ResumeLevel();
    session.CompleteConstruction(61.25f);
    session.CompleteLevel(level, true, LevelRewardType::GOLD, 3);
    // The argument is the zero-based index of the last floor, so 3 gives floorsBuilt 4. The quit
    // writes its own line and then the payload, even though the level was already completed.
    session.QuitLevel(3);
    // A Training trial of the same level, left before any floor stands.
    session.LaunchLevel(Level(0, 3, Difficulty::Training), 96.0f, 95.5f);
    session.StartLevel();
    // With -1 no floor stands, and floorsBuilt is 0. The completion time is back at -1 as well:
    // the 61.25 of the first trial does not carry over.
    session.QuitLevel(-1);

    const std::string at = "2021-03-04T10:11:12.3456+01:00";
    // The whole file is compared, so the order of the lines and the blank line closing each block
    // matter as much as the texts. The Training trial shows T instead of S in its id, yet takes
    // number 2 because it continues the count of level 3.
    const std::vector<std::string> expected{
        at + " AppStart string=" + id,
        at + " AudioDeviceType string=BUILTIN",
        at + " AudioVolume int=7",
        at + " LatencyMs float=50.5",
        "",
        at + " LevelTrialStart string=C-1-3-S-1",
        at + " LevelTrialPause string=C-1-3-S-1",
        at + " LevelTrialResume string=C-1-3-S-1",
        at + " LevelTrialComplete string=C-1-3-S-1",
        at + " LevelTrialQuit string=C-1-3-S-1",
        at + R"( RawTapsTimes json={"beatMs":625,"endMs":95500,"tapsMs":[[1250,1500],[2062.5]]})",
        at + R"( RhythmicPerformances json=[{"performance":80,"vectorLength":0.1,"vectorDirection":-12.5},)"
             R"({"performance":40,"vectorLength":0.5,"vectorDirection":3.25}])",
        at + R"( Summary json={"cumulativeRhythmicPerformance":120,"floorsBuilt":4,"completionTime":61.25,)"
             R"("success":true})",
        "",
        at + " LevelTrialStart string=C-1-3-T-2",
        at + " LevelTrialQuit string=C-1-3-T-2",
        at + R"( RawTapsTimes json={"beatMs":625,"endMs":95500,"tapsMs":[]})",
        at + " RhythmicPerformances json=[]",
        at + R"( Summary json={"cumulativeRhythmicPerformance":0,"floorsBuilt":0,"completionTime":-1,)"
             R"("success":false})",
        "",
    };
    EXPECT_EQ(LogLines(), expected);

    // The file is named by the run's start, colons and offset sign kept, and the session id.
    ASSERT_TRUE(SessionLogManager::Instance().FilePath().has_value());
    EXPECT_EQ(std::filesystem::path(*SessionLogManager::Instance().FilePath()),
              LogFolder() / (at + "_" + id + ".txt"));
    // The quit cleared the level and its periods.
    EXPECT_EQ(session.LevelNumber(), 0);
    EXPECT_TRUE(session.PeriodTaps().empty());
    EXPECT_TRUE(session.PeriodRhythmicPerformances().empty());
}

TEST_F(SessionManagerForResearchTest, EveryLineIsStampedWhenItIsBuiltInTheOrderOfItsBlock) {
    // A clock one millisecond later at each reading, in a zone west of UTC.
    auto readings = std::make_shared<int>(0);
    SessionLogManager& log = SessionLogManager::Instance();
    // The counter is held by a shared_ptr copied into the closure, so it stays valid for as long
    // as the log manager keeps the clock.
    log.SetClock([readings] { return FixedInstant() + std::chrono::milliseconds((*readings)++); });
    // A negative offset with a half hour: 09:11 less 150 minutes is 06:41, written with "-02:30".
    log.SetUtcOffset([](std::chrono::system_clock::time_point) { return -150; });
    SessionManagerForResearch& session = SessionManagerForResearch::Instance();
    session.CreateSession(true);
    session.StartSession(AudioDeviceType::BUILTIN, 7, 0.05f);
    session.LaunchLevel(Level(0, 1, Difficulty::Easy), 100.0f, 60.0f);
    session.StartLevel();
    session.QuitLevel(-1);

    // The file name took the first reading; each line the next one.
    EXPECT_NE(SessionLogManager::Instance().FilePath()->find("2021-03-04T06:41:12.3456-02:30_"),
              std::string::npos);
    std::vector<std::string> stamps;
    for (const std::string& line : LogLines())
        if (!line.empty())
            stamps.push_back(line.substr(0, line.find(' ')));
    std::vector<std::string> expected;
    // Nine stamped lines: four for the session start, one each for the trial's start and quit, and
    // three for the payload. One millisecond is ten units of the fourth decimal, so the first line
    // ends in 3466 and the ninth in 3546.
    for (int ms = 1; ms <= 9; ++ms)
        expected.push_back("2021-03-04T06:41:12." + std::to_string(3456 + ms * 10) + "-02:30");
    EXPECT_EQ(stamps, expected);
}

// One launch and the trial id it must get. The loop is zero-based here and one-based in the id, so
// loop 1 with level 5 begins "C-2-5".
struct TrialCase {
    int loop;
    int level;
    Difficulty difficulty;
    const char* id;
};

// The count belongs to the level number alone. Level 5 reaches trial 4 across two loops and three
// difficulties, while level 2 starts again from 1 and goes on to 2 in the other loop.
TEST_F(SessionManagerForResearchTest, TrialsAreCountedPerLevelNumberAcrossStagesAndCampaigns) {
    SessionManagerForResearch& session = LoggingSession();
    const std::vector<TrialCase> cases{
        {0, 5, Difficulty::Medium, "C-1-5-S-1"},   {0, 5, Difficulty::Medium, "C-1-5-S-2"},
        {0, 5, Difficulty::Training, "C-1-5-T-3"}, {1, 5, Difficulty::Hard, "C-2-5-S-4"},
        {0, 2, Difficulty::Easy, "C-1-2-S-1"},     {1, 2, Difficulty::Hard, "C-2-2-S-2"},
    };
    std::vector<std::string> expected;
    for (const TrialCase& c : cases) {
        session.LaunchLevel(Level(c.loop, c.level, c.difficulty), 100.0f, 60.0f);
        EXPECT_EQ(session.GetCurrentTrialId(), c.id);
        session.StartLevel();
        session.QuitLevel(0);
        expected.push_back(std::string("LevelTrialStart string=") + c.id);
    }
    std::vector<std::string> starts;
    for (const std::string& line : LinesWith("LevelTrialStart"))
        starts.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(starts, expected);
}

struct SummaryCase {
    int lastFloor; // what the level passes to the quit
    bool lastFloorBuilt;
    const char* summary;
};

// The number of floors and the success are independent: index 3 gives four floors without success.
// Success and the completion time come from CompleteConstruction, which is called just in the last
// case.
TEST_F(SessionManagerForResearchTest, TheSummaryCountsStandingFloorsAndSucceedsOnlyWithTheLastOne) {
    SessionManagerForResearch& session = LoggingSession();
    const std::vector<SummaryCase> cases{
        {-1, false,
         R"({"cumulativeRhythmicPerformance":70,"floorsBuilt":0,"completionTime":-1,"success":false})"},
        {0, false,
         R"({"cumulativeRhythmicPerformance":70,"floorsBuilt":1,"completionTime":-1,"success":false})"},
        {3, false,
         R"({"cumulativeRhythmicPerformance":70,"floorsBuilt":4,"completionTime":-1,"success":false})"},
        {5, true,
         R"({"cumulativeRhythmicPerformance":70,"floorsBuilt":6,"completionTime":42.5,"success":true})"},
    };
    for (const SummaryCase& c : cases) {
        session.LaunchLevel(Level(0, 1, Difficulty::Easy), 100.0f, 60.0f);
        session.CompletePeriod({0.5f}, true, 0.9f, 1.0f, 30);
        session.CompletePeriod({0.75f}, false, 0.2f, 1.0f, 40); // ineligible periods count too
        if (c.lastFloorBuilt)
            session.CompleteConstruction(42.5f);
        // Has to be read before QuitLevel, which clears the periods the summary adds up. The same
        // text must then turn up in the file.
        EXPECT_EQ(session.GetSummary(c.lastFloor).ToJson(), c.summary);
        session.QuitLevel(c.lastFloor);
        // The file grows with each case, so the last match is this case's summary. The stamp and
        // key hold no equals sign, so the first one marks where the JSON starts.
        EXPECT_EQ(LinesWith("Summary json=").back().substr(LinesWith("Summary json=").back().find('=') + 1),
                  c.summary);
    }
}

TEST_F(SessionManagerForResearchTest, WithoutLoggingNothingIsWrittenAndTheBookkeepingStillRuns) {
    SessionManagerForResearch& session = SessionManagerForResearch::Instance();
    session.CreateSession(false);
    // The id is made even when logging is off.
    EXPECT_EQ(session.SessionId().size(), 8u);
    EXPECT_FALSE(session.IsLoggingEnabled());
    session.StartSession(AudioDeviceType::BUILTIN, 7, 0.05f);
    session.LaunchLevel(Level(0, 1, Difficulty::Easy), 100.0f, 60.0f);
    session.StartLevel();
    session.CompletePeriod({0.5f}, true, 0.9f, 1.0f, 64);
    session.PauseLevel();
    session.ResumeLevel();
    // Read before the quit, which empties the periods with or without logging.
    EXPECT_EQ(session.GetPerformanceAverage(), 64);
    session.QuitLevel(2);
    // Looks for the top log folder rather than the version folder inside it, so even creating an
    // empty folder would fail the test.
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "files" / "Hallowgrit-Logs"));
    EXPECT_TRUE(session.PeriodTaps().empty());
}

TEST_F(SessionManagerForResearchTest, BeforeItsLogIsEnabledTheSharedBookkeepingWorksTheSame) {
    ISessionManager& research = SessionManagerProvider::Instance().GetSessionManager();
    ASSERT_NE(dynamic_cast<SessionManagerForResearch*>(&research), nullptr);
    // CreateSession has not been called at this point; launches, periods and lost points must work
    // without it.
    research.LaunchLevel(Level(0, 1, Difficulty::Easy), 100.0f, 60.0f);
    research.CompletePeriod({0.5f}, true, 0.9f, 1.0f, 73);
    research.CompletePeriod({0.5f}, false, 0.9f, 1.0f, 10);
    research.KeepLostConstructionPointsStats(10);
    // The ineligible 10 is left out of this average, whereas the log's summary adds up ineligible
    // periods as well.
    EXPECT_EQ(research.GetPerformanceAverage(), 73);
    EXPECT_EQ(SessionManagerForResearch::Instance().CurrentLevelLostConstructionPoints(), 10);
}

// Reads 2000 clock values one millisecond apart and checks that an id depends on nothing but the
// reading. The 16000 letters drawn are enough to expect all 25 to occur.
TEST_F(SessionManagerForResearchTest, SessionIdsAreEightLettersFromAToYDrawnFromTheClock) {
    SessionManagerForResearch& session = SessionManagerForResearch::Instance();
    std::set<char> letters;
    std::set<std::string> ids;
    for (int i = 0; i < 2000; ++i) {
        const auto at = FixedInstant() + std::chrono::milliseconds(i);
        // The instant is captured by value, so both calls in one pass see the same reading.
        session.SetClock([at] { return at; });
        const std::string id = session.GenerateSessionId();
        ASSERT_EQ(id.size(), 8u) << id;
        for (char c : id) {
            ASSERT_GE(c, 'A') << id;
            ASSERT_LE(c, 'Y') << id;
            letters.insert(c);
        }
        ids.insert(id);
        EXPECT_EQ(session.GenerateSessionId(), id) << "one clock reading, one id";
    }
    EXPECT_EQ(letters.size(), 25u) << "every letter from A to Y occurs";
    // At least 1991 different ids are required, which leaves room for up to nine repeats: ids are
    // not guaranteed to be unique.
    EXPECT_GT(ids.size(), 1990u) << "other clock readings give other ids";
}

// A regional format that writes "1.234,5", as a library may install for the whole process.
class CommaNumbers : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's value is the group size, so "\3" means groups of three digits, not the digit
    // 3.
    std::string do_grouping() const override { return "\3"; }
};

/// The process's C++ and C number locales set to a decimal comma for the object's life.
class CommaLocale {
public:
    // The locale object takes over ownership of the facet, so there is no delete for it. The call
    // returns the former global locale, which is kept for the destructor.
    CommaLocale() : previous(std::locale::global(std::locale(std::locale::classic(), new CommaNumbers))) {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        // Copied into a string because a later setlocale call may overwrite the text the pointer
        // refers to.
        previousC = current != nullptr ? current : "C";
        // Takes the first of these locales that is installed. If there is none, the C locale stays
        // as it was and just the C++ streams use the comma.
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr)
                break;
    }
    // Puts both locales back, so a later pass of the loop or another test does not inherit the
    // comma.
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, previousC.c_str());
        std::locale::global(previous);
    }

private:
    std::locale previous;
    std::string previousC;
};

struct SeparatorCase {
    char device;
    const char* latencyLine;
};

// The latency line must follow the device's separator, while the JSON keeps its point under either
// one. Values above a thousand are used on purpose: a grouping mark from the process locale would
// show as "1.234" or "12.345".
TEST_F(SessionManagerForResearchTest, TheProcessLocaleNeverReachesTheLogOnlyTheDevicesSeparatorDoes) {
    for (const SeparatorCase& c :
         {SeparatorCase{',', "LatencyMs float=1234,5"}, SeparatorCase{'.', "LatencyMs float=1234.5"}}) {
        Restart();
        std::filesystem::remove_all(LogFolder()); // the same instant and id name the same file
        engine::DeviceNumberFormat::SetOverride(c.device);
        CommaLocale comma;
        {
            // A stream takes the global locale when it is constructed, so this proves that the
            // comma is in force before the log is tested against it.
            std::ostringstream probe;
            probe << 1234.5;
            ASSERT_EQ(probe.str(), "1.234,5") << "the process formats numbers with a decimal comma";
        }
        SessionManagerForResearch& session = LoggingSession();
        session.StartSession(AudioDeviceType::WIRED, 12345, 1.2345f);
        session.LaunchLevel(Level(0, 1, Difficulty::Easy), 96.0f, 1234.5f);
        session.StartLevel();
        session.CompletePeriod({1.2345f}, true, 0.1f, -12.5f, 80);
        session.CompleteConstruction(61.25f);
        session.QuitLevel(1);

        const std::string at = "2021-03-04T10:11:12.3456+01:00 ";
        const std::vector<std::string> lines = LogLines();
        // Four start lines and a blank one, the trial's start and quit, three payload lines and a
        // closing blank one. There is no completion line, as CompleteLevel is not called; the
        // construction time alone makes the summary a success.
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[1], at + "AudioDeviceType string=WIRED");
        EXPECT_EQ(lines[2], at + "AudioVolume int=12345");
        EXPECT_EQ(lines[3], at + c.latencyLine);
        EXPECT_EQ(lines[7], at + R"(RawTapsTimes json={"beatMs":625,"endMs":1234500,"tapsMs":[[1234.5]]})");
        EXPECT_EQ(
            lines[8],
            at +
                R"(RhythmicPerformances json=[{"performance":80,"vectorLength":0.1,"vectorDirection":-12.5}])");
        EXPECT_EQ(lines[9], at + R"(Summary json={"cumulativeRhythmicPerformance":80,"floorsBuilt":2,)"
                                 R"("completionTime":61.25,"success":true})");
        EXPECT_NE(SessionLogManager::Instance().FilePath()->find("12.3456+01:00_"), std::string::npos);
    }
}

// One way to make writing fail, with the action that undoes it.
struct ObstacleCase {
    const char* name;
    // Puts something in the way of the log's folder or file; `clear` takes it away.
    std::function<void(const std::filesystem::path& folder)> block;
    std::function<void(const std::filesystem::path& folder)> clear;
};

TEST_F(SessionManagerForResearchTest, AFailedWriteLogsOneLineWithoutThePayloadAndTheNextWriteTriesAgain) {
    const std::vector<ObstacleCase> cases{
        {"a file where the log folder goes",
         [](const std::filesystem::path& folder) {
             // The folder above the log folder has to exist first, so that a plain file can be put
             // where "Hallowgrit-Logs" belongs.
             std::filesystem::create_directories(folder.parent_path().parent_path());
             TempDataFolder::WriteFile(folder.parent_path(), "in the way");
         },
         [](const std::filesystem::path& folder) { std::filesystem::remove(folder.parent_path()); }},
        {"a folder where the log file goes",
         [](const std::filesystem::path& folder) {
             // A directory with the exact name of the log file: the folder exists, but the file
             // cannot be opened for writing.
             std::filesystem::create_directories(folder / "2021-03-04T10:11:12.3456+01:00_BLOCKED.txt");
         },
         [](const std::filesystem::path& folder) { std::filesystem::remove_all(folder); }},
    };
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const std::filesystem::path folder = LogFolder();
        c.block(folder);
        LogCapture log;
        SessionLogManager& logManager = SessionLogManager::Instance();
        logManager.SetClock(FixedInstant);
        logManager.SetUtcOffset([](std::chrono::system_clock::time_point) { return 60; });
        SessionManagerForResearch& session = SessionManagerForResearch::Instance();
        session.CreateSession(true);
        // The blocked file's name: the run's start and a fixed id.
        if (std::string(c.name).find("log file") != std::string::npos)
            logManager.InitFilePath("BLOCKED");
        const size_t before = log.Errors().size();

        session.StartSession(AudioDeviceType::BUILTIN, 7, 0.05f);
        // The four start lines go out as one write, so they fail as one error. The trial's start
        // adds a second, and the quit two more, which makes the four checked below.
        EXPECT_EQ(log.Errors().size(), before + 1);
        session.LaunchLevel(Level(0, 1, Difficulty::Easy), 100.0f, 60.0f);
        session.StartLevel();
        EXPECT_EQ(log.Errors().size(), before + 2);
        session.CompletePeriod({0.5f}, true, 0.9f, 1.0f, 64);
        session.QuitLevel(0); // the quit line and the payload: one failed write each
        EXPECT_EQ(log.Errors().size(), before + 4);
        // Goes through every error captured, including those before the count was taken. Each must
        // name the place that failed but hold neither taps nor a trial id.
        for (const LogLine& line : log.Errors()) {
            EXPECT_EQ(line.tag, SessionLogManager::TAG);
            EXPECT_NE(line.message.find(folder.parent_path().string()), std::string::npos) << line.message;
            EXPECT_EQ(line.message.find("tapsMs"), std::string::npos) << line.message;
            EXPECT_EQ(line.message.find("C-1-1"), std::string::npos) << line.message;
        }

        c.clear(folder);
        session.LaunchLevel(Level(0, 1, Difficulty::Easy), 100.0f, 60.0f);
        session.StartLevel();
        EXPECT_EQ(log.Errors().size(), before + 4);
        // The failed lines are dropped, not kept for later: the file holds just the new one. The
        // trial is number 2, since the first was counted although nothing of it was written.
        EXPECT_EQ(LogLines(), std::vector<std::string>{
                                  "2021-03-04T10:11:12.3456+01:00 LevelTrialStart string=C-1-1-S-2"});
    }
}

} // namespace
} // namespace game::testing
