// The level controller on its own: the off-beat clicks' first delay, the session's hearing of the
// level before its start, and the games-platform step of the victory (dialog, login with its time
// limit, leaderboard post) on a stand-in platform.

#include "level/manager/LevelManager.h"

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/tween/TweenRunner.h"
#include "frame/scenes/FrameTemplates.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/AbstractLeaderboardManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/services/SilentSessionManager.h"
#include "level/LevelScoreManager.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "tests/support/ClickOnsets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(OffbeatClickDelayTest, TheFirstClickFallsHalfwayBetweenBeats) {
    const float beat = 0.6f;
    struct Case {
        float beatsToNextBeat; // where the request falls
        float expectedBeats;   // delay of the first click
    };
    const Case cases[] = {
        {0.4f, 0.9f},   // half a beat after the next beat
        {0.8f, 0.3f},   // the half-beat before the next beat is still ahead
        {1.0f, 0.5f},   // on a beat
        {0.45f, 0.95f}, // just past the half beat: the one after the next beat
        {0.55f, 0.05f}, // just before it
        {0.05f, 0.55f},
    };
    for (float bars : {0.0f, 3.0f, 97.0f}) {
        for (const Case& c : cases) {
            const float musicTime = bars * beat + (1.0f - c.beatsToNextBeat) * beat;
            SCOPED_TRACE(::testing::Message()
                         << "music " << musicTime << " next beat in " << c.beatsToNextBeat);
            EXPECT_NEAR(LevelManager::OffbeatClickDelay(musicTime, beat), c.expectedBeats * beat, 1e-4f);
        }
    }
}

// The level's off-beat clicks on their samples: the music muted, a request in mid-level, the
// rendered audio's click onsets halfway between the music clock's beats at 30 and at 144 frames per
// second, a stop taking back the click not yet sounded.
class OffbeatClicksTest : public testing::EngineFixture {
protected:
    OffbeatClicksTest() : EngineFixture({.addressables = true, .tweens = true, .audio = true}) {}

    void Build(float fps) {
        FrameTemplates::Register();
        LevelSceneLoader::Instance().SetLevelToLoad(0, "Level_01", 1, Difficulty::Easy);
        engine::GameObject* controller = engine::GameObject::Create("LevelController");
        player = controller->AddComponent<DoubleSourceAudioManager>();
        player->MainAudioSource = controller->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = controller->AddComponent<engine::AudioSource>();
        controller->AddComponent<InGameRhythmicPerformanceTracker>();
        manager = controller->AddComponent<LevelManager>();
        Frames(3, fps);
        ASSERT_NE(manager.Get(), nullptr) << "the level did not start";
        manager->StartPlaying();
        for (int i = 0; i < 600 && !player->HasMusicStarted(); ++i)
            Frames(1, fps);
        ASSERT_TRUE(player->HasMusicStarted());
        player->GetAudioSource()->SetMute(true);
        // Into the music, somewhere between two beats.
        Frames(static_cast<int>(fps * 1.37f), fps);
        origin = audio->FramesMixed();
        audio->SetOutputTap(testing::PeakRecorder(peaks));
    }
    void Frames(int n, float fps) {
        for (int i = 0; i < n; ++i)
            engine->Tick(1.0f / fps);
    }
    /// DSP frames where a click starts.
    std::vector<int64_t> Onsets() const { return testing::ClickOnsets(peaks, origin); }
    /// Asks for 6.2 beats of clicks and checks each against the music clock's half beats.
    void ExpectClicksHalfwayBetweenBeats(float fps) {
        Build(fps);
        auto* tracker = manager->GetComponent<InGameRhythmicPerformanceTracker>();
        const double beat = tracker->BeatDuration;
        const float requested = player->GetElapsedTime();
        manager->OnSoundEffectRequested(SoundEffect::OFFBEAT, static_cast<float>(6.2 * beat));
        Frames(static_cast<int>(std::ceil(8.0 * beat * fps)), fps);
        const double first = requested + LevelManager::OffbeatClickDelay(requested, static_cast<float>(beat));
        // The last click is the one before the stop.
        const size_t expected = static_cast<size_t>(std::floor((requested + 6.2 * beat - first) / beat)) + 1;
        const std::vector<int64_t> onsets = Onsets();
        ASSERT_EQ(onsets.size(), expected);
        const double rate = audio->OutputSampleRate();
        for (size_t k = 0; k < onsets.size(); ++k) {
            // Halfway between two beats of the music clock, whose grid starts at the player's start,
            // on the sample nearest to it.
            const double halfBeats = std::round((first + static_cast<double>(k) * beat) / beat - 0.5) + 0.5;
            EXPECT_NEAR(static_cast<double>(onsets[k]),
                        std::round((player->StartTime() + halfBeats * beat) * rate), 1.0)
                << "click " << k;
        }
    }

    DoubleSourceAudioManager* player = nullptr;
    engine::Handle<LevelManager> manager;
    std::vector<float> peaks;
    int64_t origin = 0;
};

TEST_F(OffbeatClicksTest, At30FramesPerSecondTheyLieHalfwayBetweenTheMusicsBeats) {
    ExpectClicksHalfwayBetweenBeats(30.0f);
}

TEST_F(OffbeatClicksTest, At144FramesPerSecondTheyLieHalfwayBetweenTheMusicsBeats) {
    ExpectClicksHalfwayBetweenBeats(144.0f);
}

TEST_F(OffbeatClicksTest, APauseHoldsTheClickWithTheMixerAndTheResumePutsItOnTheMovedHalfBeat) {
    const float fps = 60.0f;
    Build(fps);
    const double beat = manager->GetComponent<InGameRhythmicPerformanceTracker>()->BeatDuration;
    const float requested = player->GetElapsedTime();
    manager->OnSoundEffectRequested(SoundEffect::OFFBEAT, static_cast<float>(20.0 * beat));
    const double first = requested + LevelManager::OffbeatClickDelay(requested, static_cast<float>(beat));
    // 50 ms before the second click, which is with the mixer: a second's pause, as the controls make it.
    while (player->GetElapsedTime() < first + beat - 0.05)
        Frames(1, fps);
    engine->SetTimeScale(0.0f);
    manager->OnPausedLevel();
    Frames(60, fps);
    EXPECT_EQ(Onsets().size(), 1u) << "a click sounded in the pause";
    engine->SetTimeScale(1.0f);
    manager->OnResumedLevel();
    Frames(static_cast<int>(2.0 * beat * fps) + 10, fps);
    const std::vector<int64_t> onsets = Onsets();
    ASSERT_GE(onsets.size(), 3u);
    // The music's clock stood still for the pause: the held click and the next keep its half beats.
    const double rate = audio->OutputSampleRate();
    for (size_t k = 1; k < 3; ++k) {
        const double halfBeats = std::round((first + static_cast<double>(k) * beat) / beat - 0.5) + 0.5;
        EXPECT_NEAR(static_cast<double>(onsets[k]), (player->StartTime() + halfBeats * beat) * rate, 1.0)
            << "click " << k;
    }
}

class StandInPlatform : public AbstractGamesPlatformManager {
public:
    bool allowed = true;
    int logIns = 0;
    std::optional<bool> answerAtOnce;
    std::vector<LogInCallback> pending;

    void LogIn(engine::Component*, LogInCallback callback) override {
        ++logIns;
        if (answerAtOnce)
            callback(*answerAtOnce);
        else
            pending.push_back(std::move(callback));
    }
    void LogOut() override {}
    bool IsGamesPlatformAllowed() const override { return allowed; }

protected:
    bool IsLocalUserAuthenticated() const override { return false; }
};

class RecordingLeaderboard : public AbstractLeaderboardManager {
public:
    struct Report {
        int level;
        bool hard;
        int score;
    };
    std::vector<Report> reports;

    void ReportLevelScore(int levelNumber, bool isHardMode, int playerScore) override {
        reports.push_back({levelNumber, isHardMode, playerScore});
    }
    void ShowLeaderboardUI(int, bool) override {}
    void GetRank(int, bool, RankAction rankAction) override { rankAction(UNAVAILABLE); }
    std::optional<std::string> GetLeaderboardId(int, bool) override { return std::nullopt; }
};

class LevelManagerVictoryTest : public testing::EngineFixture {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    LevelManagerVictoryTest() : EngineFixture({.addressables = true, .tweens = true, .audio = true}) {}

    /// What a test sets up in the fresh engine before the level is made.
    virtual void BeforeTheLevel() {}

    void SetUp() override {
        EngineFixture::SetUp();
        BeforeTheLevel();
        FrameTemplates::Register();
        // Where the recap's leave goes; nothing there.
        engine::SceneRegistry::Instance().Register("MapScene", [](engine::Scene&) {});
        platform = std::make_unique<StandInPlatform>();
        GamesPlatformManagerProvider::Instance().SetGamesPlatformManager(platform.get());
        leaderboard = std::make_unique<RecordingLeaderboard>();
        LeaderboardManagerProvider::Instance().SetLeaderboardManager(leaderboard.get());
        LevelSceneLoader::Instance().SetLevelToLoad(0, "Level_01", 1, Difficulty::Easy);

        dialog = engine::GameObject::Create("GamesPlatformDialog");
        dialog->SetActive(false);
        overlay = engine::GameObject::Create("LoadingOverlay");
        overlay->SetActive(false);
        engine::GameObject* controller = engine::GameObject::Create("LevelController");
        auto* player = controller->AddComponent<DoubleSourceAudioManager>();
        player->MainAudioSource = controller->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = controller->AddComponent<engine::AudioSource>();
        controller->AddComponent<InGameRhythmicPerformanceTracker>();
        auto* level = controller->AddComponent<LevelManager>();
        level->GamesPlatformPermissionDialogGameObject = dialog.Get();
        level->LoadingOverlayGameObject = overlay.Get();
        manager = level;
        Frames(3);
        ASSERT_NE(manager.Get(), nullptr) << "the level did not start";
        ASSERT_NE(manager->GetLevelScoreManager(), nullptr);
    }

    void TearDown() override {
        GamesPlatformManagerProvider::Instance().SetGamesPlatformManager(nullptr);
        LeaderboardManagerProvider::Instance().SetLeaderboardManager(nullptr);
        EngineFixture::TearDown();
    }

    void Frames(int n) { Tick(n); }

    /// Whether the victory has moved on to the recap's door.
    bool WentToScoreScreen() const { return manager.Get() != nullptr && manager->HasGoneToScoreScreen(); }

    testing::TempDataFolder folder{"levelmanager"};
    std::filesystem::path root = folder.root();
    std::unique_ptr<StandInPlatform> platform;
    std::unique_ptr<RecordingLeaderboard> leaderboard;
    // Handles: the recap's door leads out of the scene, which takes these objects with it.
    engine::Handle<engine::GameObject> dialog;
    engine::Handle<engine::GameObject> overlay;
    engine::Handle<LevelManager> manager;
};

struct LevelLifeSession : SilentSessionManager {
    std::vector<std::string> calls;
    void LaunchLevel(const LevelData&, float, float) override { calls.push_back("LaunchLevel"); }
    void StartLevel() override { calls.push_back("StartLevel"); }
};

class LevelManagerSessionTest : public LevelManagerVictoryTest {
protected:
    void BeforeTheLevel() override {
        SessionManagerProvider::Instance().SetSessionManagerLookup(
            [this]() -> ISessionManager& { return session; });
    }
    void TearDown() override {
        SessionManagerProvider::Instance().SetSessionManagerLookup({});
        LevelManagerVictoryTest::TearDown();
    }
    LevelLifeSession session;
};

TEST_F(LevelManagerSessionTest, TheSessionHearsOfTheLevelBeforeATrainingThatEndsAtOnceStartsIt) {
    // No controls here: the training ends as soon as it starts and the music starts with it.
    manager->OnReadyToStartScenario();
    Frames(2);
    EXPECT_EQ(session.calls, (std::vector<std::string>{"LaunchLevel", "StartLevel"}));
}

TEST_F(LevelManagerVictoryTest, APlatformThatIsNotAllowedIsAskedNothingAndTheVictoryGoesOn) {
    platform->allowed = false;
    manager->ShowVictory();
    Frames(2);
    EXPECT_TRUE(WentToScoreScreen());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(platform->HasAskedForGamesPlatform());
    EXPECT_EQ(platform->logIns, 0);
    EXPECT_TRUE(leaderboard->reports.empty());
}

TEST_F(LevelManagerVictoryTest, APlayerAskedBeforeIsNotAskedAgainAndTheScoreIsPostedWhenEnabled) {
    platform->SaveHasAskedForGamesPlatform(true);
    platform->SaveGamesPlatformEnabled(true);
    manager->ShowVictory();
    Frames(2);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(WentToScoreScreen());
    ASSERT_EQ(leaderboard->reports.size(), 1u);
    EXPECT_EQ(leaderboard->reports[0].level, 1);
    EXPECT_FALSE(leaderboard->reports[0].hard);
    EXPECT_EQ(leaderboard->reports[0].score, manager->GetLevelScoreManager()->GetLevelScore().Score);
}

TEST_F(LevelManagerVictoryTest, ARefusedDialogPostsNothingAndTheVictoryGoesOn) {
    manager->ShowVictory();
    Frames(30);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_TRUE(platform->HasAskedForGamesPlatform()) << "the question is remembered at once";
    EXPECT_FALSE(WentToScoreScreen()) << "the victory waits for the answer";
    manager->OnGamesPlatformPermissionRefused();
    Frames(2);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(WentToScoreScreen());
    EXPECT_EQ(platform->logIns, 0);
    EXPECT_TRUE(leaderboard->reports.empty());
}

TEST_F(LevelManagerVictoryTest, AGrantedDialogLogsInShowsTheOverlayAndPostsAfterASuccess) {
    manager->ShowVictory();
    Frames(2);
    manager->OnGamesPlatformPermissionGranted();
    Frames(30);
    EXPECT_EQ(platform->logIns, 1);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(WentToScoreScreen());
    ASSERT_EQ(platform->pending.size(), 1u);
    platform->pending[0](true);
    Frames(2);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(platform->IsGamesPlatformEnabled());
    EXPECT_TRUE(WentToScoreScreen());
    EXPECT_EQ(leaderboard->reports.size(), 1u);
}

TEST_F(LevelManagerVictoryTest, ALoginThatNeverAnswersCountsAsFailedAfterItsTimeLimit) {
    manager->ShowVictory();
    Frames(2);
    manager->OnGamesPlatformPermissionGranted();
    Frames(static_cast<int>((LevelManager::LOGIN_TIME_LIMIT - 1.0) * 60.0));
    EXPECT_TRUE(manager->IsWaitingForAuthentication());
    EXPECT_FALSE(WentToScoreScreen());
    Frames(60 + 6);
    ASSERT_NE(manager.Get(), nullptr);
    EXPECT_FALSE(manager->IsWaitingForAuthentication());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(WentToScoreScreen());
    EXPECT_TRUE(leaderboard->reports.empty());
    // An answer after the limit changes nothing.
    ASSERT_EQ(platform->pending.size(), 1u);
    platform->pending[0](true);
    EXPECT_FALSE(platform->IsGamesPlatformEnabled());
}

TEST_F(LevelManagerVictoryTest, RegainingTheFocusRelaunchesAPendingLoginAndOnlyItsAnswerCounts) {
    manager->ShowVictory();
    Frames(2);
    manager->OnGamesPlatformPermissionGranted();
    Frames(10);
    engine->SetFocus(false);
    Frames(1);
    engine->SetFocus(true);
    Frames(1);
    ASSERT_EQ(platform->logIns, 2);
    ASSERT_EQ(platform->pending.size(), 2u);
    platform->pending[0](true); // the first attempt's late answer
    Frames(2);
    EXPECT_TRUE(manager->IsWaitingForAuthentication());
    EXPECT_FALSE(platform->IsGamesPlatformEnabled());
    platform->pending[1](false);
    Frames(2);
    EXPECT_FALSE(manager->IsWaitingForAuthentication());
    EXPECT_TRUE(WentToScoreScreen());
    EXPECT_TRUE(leaderboard->reports.empty());
}

} // namespace
} // namespace game
