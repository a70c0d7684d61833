// A research-edition run from the splash: home starts the session, the map hands over level 1's
// Training stage, played to its end with a pause on the way and left from the recap, then level 2
// at Easy, paused and left from the pause menu. The session log it writes is compared line by line
// with the golden one in tests/scenarios/golden/, time stamps and session id masked. With
// HG_WRITE_GOLDEN set, the run writes the golden file instead (look at the difference before
// committing it).

#include "LevelScenarioSupport.h"
#include "engine/platform/DeviceNumberFormat.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frontend/home/HomeManager.h"
#include "level/controls/InGameControlsManager.h"
#include "rhythm/version/VersionUpdateManager.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/TestPaths.h"

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using engine::ScriptedInputSource;
using frontendtest::RESEARCH_ID;

/// "yyyy-MM-ddTHH:mm:ss.ffff" and a signed "hh:mm" offset.
bool IsTimestamp(const std::string& text) {
    const std::string form = "dddd-dd-ddTdd:dd:dd.dddd?dd:dd";
    if (text.size() != form.size())
        return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const char c = text[i];
        const bool fits = form[i] == 'd'   ? c >= '0' && c <= '9'
                          : form[i] == '?' ? c == '+' || c == '-'
                                           : c == form[i];
        if (!fits)
            return false;
    }
    return true;
}

class ResearchLogScenarioTest : public frontendtest::FrontendTest {
public:
    void SetUp() override {
        FrontendTest::SetUp();
        // A device that writes a decimal point, so the latency line does not hang on the machine.
        engine::DeviceNumberFormat::SetOverride('.');
    }

    void TearDown() override {
        engine::DeviceNumberFormat::SetOverride(std::nullopt);
        FrontendTest::TearDown();
    }

    /// The game from its first scene, in the research edition on a calibrated device (50 ms).
    void StartResearchRun() {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "gameSettings_veltrane.json")
            << R"({"Version": 13, "Latency": 0.05, "IsCalibrated": true, "LastCalibrationVersion": 13})";
        testing::HeadlessDriver run(root);
        run.AppId(RESEARCH_ID)
            .Fps(FPS)
            .Seed(7)
            .InputScript(R"({"clocks": ["music", "training"], "events": []})");
        driver = run.Make();
        ASSERT_NE(driver, nullptr);
        driver->Start();
    }

    bool StepFor(float seconds, const std::function<bool()>& done) {
        return RunUntil(done, static_cast<int>(seconds * FPS));
    }

    static ScriptedInputSource& Script() { return *RunningInputScript(); }

    void TapAt(engine::Vec2 at) {
        Script().Tap(ScriptedInputSource::When::AtFrame(driver->engine().FrameCount() + 1),
                     ScriptedInputSource::Point::Pixels(at.x, at.y));
    }

    static std::optional<engine::Vec2> PauseMenuButton(const char* name) {
        LevelManager* manager = FindLevelManager();
        engine::GameObject* menu =
            manager != nullptr ? manager->GetControlsManager()->PauseMenuGameObject.Get() : nullptr;
        engine::Transform* button =
            menu != nullptr ? menu->transform().Find(std::string("Panel/") + name) : nullptr;
        return ScreenCentreOf(button != nullptr ? &button->gameObject() : nullptr);
    }

    /// What the map's play button does: the chosen level handed over and the level scene loaded;
    /// then the player's script on the new level's clocks.
    void PlayFromTheMap(int levelNumber, Difficulty difficulty, const Player& player) {
        const std::string name = "Level_0" + std::to_string(levelNumber);
        LevelSceneLoader::Instance().SetLevelToLoad(0, name, levelNumber, difficulty);
        LevelSceneLoader::Instance().LoadLevelAsync();
        ASSERT_TRUE(StepFor(10.0f, [] { return FindLevelManager() != nullptr; })) << "no level scene";
        Script().LoadFromString(ScriptOf(player), name);
    }

    static bool PlayingPast(float music) {
        LevelManager* manager = FindLevelManager();
        return manager != nullptr && manager->GetCurrentState() == State::PLAYING &&
               manager->GetAudioElapsedTime() >= music;
    }

    static bool InState(State state) {
        LevelManager* manager = FindLevelManager();
        return manager != nullptr && manager->GetCurrentState() == state;
    }

    void PauseWithTheButton() {
        std::optional<engine::Vec2> pause =
            ScreenCentreOf(FindLevelManager()->GetControlsManager()->PauseButtonGameObject.Get());
        ASSERT_TRUE(pause.has_value());
        TapAt(*pause);
        ASSERT_TRUE(StepFor(0.2f, [] { return InState(State::PAUSED); })) << "the pause button did not pause";
        Frames(30);
    }

    /// From the first scene through home to the map, whose door has opened.
    void GoToTheMap() {
        ASSERT_TRUE(StepFor(60.0f,
                            [] {
                                HomeManager* home = Find<HomeManager>();
                                auto* arm = home != nullptr ? Find<AnimatedButton>() : nullptr;
                                return ActiveScene() == "HomeScene" && home != nullptr &&
                                       home->isDoorOpen() && arm != nullptr && arm->IsShown() &&
                                       arm->animationSequence() != nullptr &&
                                       !arm->animationSequence()->IsPlaying();
                            }))
            << "no home: " << ActiveScene();
        ASSERT_TRUE(TapOn("HomeCampaignButton"));
        ASSERT_TRUE(StepFor(10.0f, [] { return ActiveScene() == "MapScene"; })) << "no map";
        Frames(150);
    }

    /// The level from the map, played on the beat until `music` seconds of its music, then paused
    /// with the pause button.
    void PlayIntoTheMusicThenPause(int levelNumber, Difficulty difficulty, float music) {
        const LevelTiming timing = TimingOf("Level_0" + std::to_string(levelNumber), difficulty);
        PlayFromTheMap(levelNumber, difficulty, OnBeatPlayer(timing));
        ASSERT_TRUE(StepFor(80.0f, [music] { return PlayingPast(music); }))
            << "level " << levelNumber << " never played " << music << " s of music";
        PauseWithTheButton();
    }

    void TapPauseMenuButton(const char* name) {
        std::optional<engine::Vec2> button = PauseMenuButton(name);
        ASSERT_TRUE(button.has_value()) << name;
        TapAt(*button);
    }

    std::filesystem::path TheLogFile() const {
        const std::filesystem::path folder =
            dataDir / "files" / "Hallowgrit-Logs" / ("v" + VersionUpdateManager::Instance().GetVersionName());
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            files.push_back(entry.path());
        EXPECT_EQ(files.size(), 1u) << "one log file per run in " << folder;
        return files.empty() ? std::filesystem::path() : files.front();
    }
};

TEST_F(ResearchLogScenarioTest, ASessionOfTwoLevelsWithAPauseWritesTheGoldenLog) {
    StartResearchRun();
    GoToTheMap();

    // Level 1, Training: a pause and a resume in the music, then the end and the recap's leave button.
    PlayIntoTheMusicThenPause(1, Difficulty::Training, 20.05f);
    TapPauseMenuButton("PauseResumeButton");
    ASSERT_TRUE(StepFor(0.2f, [] { return InState(State::PLAYING); })) << "the resume button did not resume";
    ASSERT_TRUE(StepFor(120.0f, [] { return FindLevelManager()->HasGoneToScoreScreen(); }))
        << "level 1 never ended";
    EXPECT_EQ(FindLevelManager()->GetCurrentState(), State::DONE_WON);
    Frames(static_cast<int>(4.0f * FPS)); // the recap slides in
    ASSERT_TRUE(TapOn("LeaveButton"));
    ASSERT_TRUE(StepFor(10.0f, [] { return ActiveScene() == "MapScene"; })) << "the recap did not leave";
    Frames(150);

    // Level 2, Easy: paused after 30 s of music and left from the pause menu.
    PlayIntoTheMusicThenPause(2, Difficulty::Easy, 30.05f);
    TapPauseMenuButton("PauseLeaveButton");
    ASSERT_TRUE(StepFor(10.0f, [] { return ActiveScene() == "MapScene"; })) << "the pause menu did not leave";

    // The file: named by the run's start, "_", the session id and ".txt".
    const std::filesystem::path file = TheLogFile();
    const std::string fileName = file.filename().string();
    const size_t stampLength = std::string("2021-03-04T10:11:12.3456+01:00").size();
    ASSERT_EQ(fileName.size(), stampLength + std::string("_ABCDEFGH.txt").size()) << fileName;
    ASSERT_TRUE(IsTimestamp(fileName.substr(0, stampLength))) << fileName;
    const std::string id = fileName.substr(stampLength + 1, 8);
    ASSERT_EQ(fileName.substr(stampLength, 1) + fileName.substr(stampLength + 9), "_.txt") << fileName;
    for (char c : id)
        ASSERT_TRUE(c >= 'A' && c <= 'Y') << fileName;

    std::vector<std::string> masked;
    std::ifstream in(file);
    std::string previousStamp;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            masked.push_back(line);
            continue;
        }
        const std::string lineStamp = line.substr(0, stampLength);
        ASSERT_TRUE(IsTimestamp(lineStamp) && line.size() > stampLength && line[stampLength] == ' ') << line;
        EXPECT_GE(lineStamp, previousStamp) << "lines in time order";
        previousStamp = lineStamp;
        std::string rest = line.substr(stampLength + 1);
        for (size_t at = rest.find(id); at != std::string::npos; at = rest.find(id))
            rest.replace(at, id.size(), "<session>");
        masked.push_back("<time> " + rest);
    }

    const std::filesystem::path golden = testing::SourceDir() / "tests/scenarios/golden/research-session.txt";
    if (const char* write = std::getenv("HG_WRITE_GOLDEN"); write != nullptr && *write != '\0') {
        std::ofstream out(golden);
        for (const std::string& line : masked)
            out << line << '\n';
        GTEST_SKIP() << "wrote " << golden;
    }
    std::vector<std::string> expected;
    std::ifstream goldenIn(golden);
    ASSERT_TRUE(goldenIn.good()) << "no golden file " << golden;
    for (std::string line; std::getline(goldenIn, line);)
        expected.push_back(line);
    for (size_t i = 0; i < std::max(masked.size(), expected.size()); ++i)
        EXPECT_EQ(i < masked.size() ? masked[i] : "<missing>",
                  i < expected.size() ? expected[i] : "<missing>")
            << "line " << i + 1;
}

TEST_F(ResearchLogScenarioTest, AFailedWriteIsLoggedOnceAndTheLevelGoesOnToItsQuit) {
    // A file stands where the log folder goes: every write fails until it is taken away.
    const std::filesystem::path obstacle = dataDir / "files" / "Hallowgrit-Logs";
    std::filesystem::create_directories(obstacle.parent_path());
    std::ofstream(obstacle) << "in the way";
    StartResearchRun();
    GoToTheMap();
    auto failures = [this] {
        std::vector<std::string> found;
        for (const std::string& line : logs)
            if (line.rfind("SessionLogManager: ", 0) == 0)
                found.push_back(line);
        return found;
    };
    const size_t atMap = failures().size();
    EXPECT_GE(atMap, 1u) << "the session start's write failed";

    // Level 1 plays on past its failed start line; the pause's line fails once.
    PlayIntoTheMusicThenPause(1, Difficulty::Training, 5.05f);
    const size_t beforePause = atMap + 1; // the trial's start line
    EXPECT_EQ(failures().size(), beforePause + 1) << ::testing::PrintToString(failures());
    for (const std::string& line : failures()) {
        EXPECT_NE(line.find(obstacle.string()), std::string::npos) << line;
        EXPECT_EQ(line.find("C-1-1"), std::string::npos) << line;
    }

    // With the folder free again, the leave writes the quit and its payload: no floor stood yet.
    std::filesystem::remove(obstacle);
    TapPauseMenuButton("PauseLeaveButton");
    ASSERT_TRUE(StepFor(10.0f, [] { return ActiveScene() == "MapScene"; })) << "the pause menu did not leave";
    EXPECT_EQ(failures().size(), beforePause + 1);
    std::vector<std::string> lines;
    std::ifstream in(TheLogFile());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.empty() ? line : line.substr(line.find(' ') + 1));
    ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "LevelTrialQuit string=C-1-1-T-1");
    EXPECT_EQ(lines[1].rfind("RawTapsTimes json={\"beatMs\":625,\"endMs\":80000,\"tapsMs\":[", 0), 0u)
        << lines[1];
    // One step of on-beat taps was scored (100) before the pause.
    EXPECT_EQ(lines[3],
              R"(Summary json={"cumulativeRhythmicPerformance":100,"floorsBuilt":0,"completionTime":-1,)"
              R"("success":false})");
    EXPECT_EQ(lines[4], "");
}

} // namespace
} // namespace game::scenarios
