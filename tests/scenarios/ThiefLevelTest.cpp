// Thieves in a played level: Level_02 at Medium sends two. A bot that keeps the beat and puts the
// beat's tap on a thief wherever the scene shows one kills every thief and wins; a player who only
// keeps the beat lets them escape with their loot, ends with fewer points, and the session reports
// each escape. Both runs replay to the same saved result.

#include "EnemyBot.h"
#include "LevelScenarioSupport.h"
#include "enemies/hub/EnemiesAttacksManager.h"
#include "enemies/managers/EnemyAlertManager.h"
#include "enemies/records/spawns/EnemySpawnBuilder.h"
#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/ThiefManager.h"
#include "engine/render/Renderer.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/services/SilentSessionManager.h"

#include <map>
#include <set>
#include <sstream>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using engine::ScriptedInputSource;

constexpr const char* LEVEL = "0:2:Medium";
constexpr const char* LEVEL_NAME = "Level_02";
/// Seconds before a beat at which the bot looks where a thief is and aims the beat's tap there.
constexpr double AIM_AHEAD = 0.03;

ThiefManager* ThievesOf(LevelManager& manager) {
    engine::GameObject* siteObject = manager.ConstructionSiteGameObject.Get();
    auto* hub = siteObject != nullptr ? siteObject->GetComponent<EnemiesAttacksManager>() : nullptr;
    return hub != nullptr ? hub->GetThiefManager() : nullptr;
}

/// The session's enemy reports of a run, as "true Thief Mk1" (controlled) or "false Thief Mk1" (lost).
struct RecordingSession : SilentSessionManager {
    std::vector<std::string> controls;
    void OnEnemyControlledSuccessfully(const std::string& name, const std::string& version,
                                       float lifetime) override {
        controls.push_back("true " + name + " " + version);
        lifetimes.push_back(lifetime);
    }
    void OnEnemyControlLost(const std::string& name, const std::string& version, float lifetime) override {
        controls.push_back("false " + name + " " + version);
        lifetimes.push_back(lifetime);
    }
    std::vector<float> lifetimes;
};

/// What a run saw of the thieves.
struct ThiefLog {
    std::set<const AbstractThief*> seen;
    int maxLoot = 0;
    int tapsOnThieves = 0;
    int escapes = 0; // thieves seen leaving in their final leg
    bool alertSeen = false;
};

/// Keeps the beat on every beat of the music; with `tapThieves`, a beat's tap goes onto the thief
/// the scene shows at that moment.
Director Bot(const LevelTiming& timing, bool tapThieves, ThiefLog& log, RecordingSession& session) {
    auto nextBeat = std::make_shared<int>(1);
    auto escaping = std::make_shared<std::set<const AbstractThief*>>();
    auto installed = std::make_shared<bool>(false);
    return [&timing, tapThieves, &log, &session, nextBeat, escaping, installed](LevelManager& manager) {
        if (!*installed) {
            // After the driver's start-up, which installs the edition's session.
            SessionManagerProvider::Instance().SetSessionManagerLookup(
                [&session]() -> ISessionManager& { return session; });
            *installed = true;
        }
        if (ThiefManager* thieves = ThievesOf(manager)) {
            if (thieves->AlertGameObject() != nullptr)
                log.alertSeen = true;
            for (AbstractEnemy* enemy : thieves->Enemies())
                if (auto* thief = dynamic_cast<AbstractThief*>(enemy);
                    thief != nullptr && thief->isActiveAndEnabled()) {
                    log.seen.insert(thief);
                    log.maxLoot = std::max(log.maxLoot, thief->StolenConstructionPoints());
                    // One pooled object serves every thief: count each entry into the final leg.
                    if (thief->GetState() != AbstractThief::State::ESCAPING_FINAL_STEP)
                        escaping->erase(thief);
                    else if (escaping->insert(thief).second)
                        ++log.escapes;
                }
        }
        if (manager.GetCurrentState() != State::PLAYING &&
            manager.GetCurrentState() != State::WAITING_FOR_LAST_EVALUATION)
            return;
        ScriptedInputSource* script = RunningInputScript();
        const double music = manager.GetAudioElapsedTime();
        if (script == nullptr || music < 0.0)
            return;
        while (*nextBeat < timing.beats && music >= *nextBeat * timing.beat - AIM_AHEAD) {
            const double at = *nextBeat * timing.beat - EARLY;
            EnemiesAttacksManager* hub = bots::HubOf(manager);
            AbstractThief* thief = tapThieves && hub != nullptr ? bots::TappableThief(*hub) : nullptr;
            if (thief != nullptr) {
                const engine::Vec2 p = ScreenCentreOf(*thief->GetCollider());
                script->Tap(ScriptedInputSource::When::AtClock("music", at),
                            ScriptedInputSource::Point::Pixels(p.x, p.y));
                ++log.tapsOnThieves;
            } else {
                const engine::Vec2 spot =
                    hub != nullptr ? bots::SpotAwayFromThieves(*hub) : engine::Vec2{0.5f, 0.5f};
                script->Tap(ScriptedInputSource::When::AtClock("music", at),
                            ScriptedInputSource::Point::Fraction(spot.x, spot.y));
            }
            ++*nextBeat;
        }
    };
}

class ThiefLevelTest : public ::testing::Test {
protected:
    void SetUp() override { timing = TimingOf(LEVEL_NAME, Difficulty::Medium); }

    Player WarmUpOnly() const {
        Player player = OnBeatPlayer(timing);
        player.musicTaps.clear();
        return player;
    }

    LevelRun Play(bool tapThieves, const std::filesystem::path& folder, ThiefLog& log,
                  RecordingSession& session) {
        // The provider lives with the run's engine, so the recording session goes with it.
        return PlayLevel(LEVEL, WarmUpOnly(), folder, 7, {}, Bot(timing, tapThieves, log, session));
    }

    LevelTiming timing;
};

TEST_F(ThiefLevelTest, ABotThatTapsEachThiefOnTheBeatWinsAndAPlayerWhoIgnoresThemLosesPoints) {
    TempFolder hunter("thief-hunter");
    ThiefLog hunted;
    RecordingSession huntedSession;
    const LevelRun won = Play(true, hunter.path, hunted, huntedSession);
    ASSERT_TRUE(won.reachedRecap) << won.failure;
    EXPECT_EQ(won.state, State::DONE_WON);
    EXPECT_TRUE(hunted.alertSeen) << "an edge alert announces each thief";
    EXPECT_EQ(hunted.seen.size(), 1u) << "the pool serves both thieves with one object";
    EXPECT_GT(hunted.tapsOnThieves, 0);
    EXPECT_EQ(hunted.escapes, 0);

    TempFolder ignorer("thief-ignorer");
    ThiefLog ignored;
    RecordingSession robbedSession;
    const LevelRun robbed = Play(false, ignorer.path, ignored, robbedSession);
    ASSERT_TRUE(robbed.reachedRecap) << robbed.failure;
    EXPECT_EQ(ignored.escapes, 2) << "both thieves fly off with their loot";
    EXPECT_GT(ignored.maxLoot, 0);
    EXPECT_LT(robbed.score, won.score) << "the thieves took points that no kill gave back";

    const SavedStage wonSave = ReadSavedStage(hunter.path, 0, 2, Difficulty::Medium);
    const SavedStage robbedSave = ReadSavedStage(ignorer.path, 0, 2, Difficulty::Medium);
    ASSERT_TRUE(wonSave.hasStatus);
    ASSERT_TRUE(robbedSave.hasStatus);
    EXPECT_EQ(wonSave.status.LevelDifficultyState, LevelDifficultyState::Completed);
    EXPECT_EQ(wonSave.status.BestScore, won.score);
    EXPECT_EQ(robbedSave.status.BestScore, robbed.score);

    EXPECT_EQ(huntedSession.controls, (std::vector<std::string>{"true Thief Mk1", "true Thief Mk1"}));
    EXPECT_EQ(robbedSession.controls, (std::vector<std::string>{"false Thief Mk1", "false Thief Mk1"}))
        << "each escape is reported as a loss of control";
    for (float lifetime : robbedSession.lifetimes)
        EXPECT_GT(lifetime, 2.0f) << "seconds of play from the thief's activation to its escape";

    // Replays repeat to the saved result.
    TempFolder again("thief-hunter-again");
    ThiefLog huntedAgain;
    RecordingSession replaySession;
    const LevelRun replay = Play(true, again.path, huntedAgain, replaySession);
    ASSERT_TRUE(replay.reachedRecap) << replay.failure;
    EXPECT_EQ(replay.score, won.score);
    EXPECT_EQ(ReadSavedStage(again.path, 0, 2, Difficulty::Medium).gameStatusJson, wonSave.gameStatusJson);
    TempFolder againIgnored("thief-ignorer-again");
    ThiefLog ignoredAgain;
    RecordingSession robbedReplaySession;
    const LevelRun robbedReplay = Play(false, againIgnored.path, ignoredAgain, robbedReplaySession);
    EXPECT_EQ(robbedReplay.score, robbed.score);
    EXPECT_EQ(ReadSavedStage(againIgnored.path, 0, 2, Difficulty::Medium).gameStatusJson,
              robbedSave.gameStatusJson);
}

// The picture of docs/thieves-circling.png: a thief circles the scaffolding while a second one,
// ordered from the right edge, is announced by its alert. The copy in docs/ is made by running this
// test with HG_THIEF_SCREENSHOT set to the file to write.
TEST_F(ThiefLevelTest, AScreenshotShowsAThiefCirclingAndTheAlertOfTheNext) {
    TempFolder folder("thief-screenshot");
    const std::string shot = (folder.path / "thieves.png").string();
    ThiefLog log;
    RecordingSession session;
    Director bot = Bot(timing, false, log, session);
    bool ordered = false;
    bool requested = false;
    uint64_t orderFrame = 0;
    auto director = [&](LevelManager& manager) {
        bot(manager);
        ThiefManager* thieves = ThievesOf(manager);
        engine::GameObject* siteObject = manager.ConstructionSiteGameObject.Get();
        auto* hub = siteObject != nullptr ? siteObject->GetComponent<EnemiesAttacksManager>() : nullptr;
        if (thieves == nullptr || hub == nullptr)
            return;
        const uint64_t frame = engine::Engine::Current().FrameCount();
        if (!ordered) {
            for (AbstractEnemy* enemy : thieves->Enemies())
                if (auto* thief = dynamic_cast<AbstractThief*>(enemy);
                    thief != nullptr && thief->GetState() == AbstractThief::State::ATTACKING_TOP_SIDE) {
                    hub->SpawnEnemy(
                        EnemySpawnBuilder::Instance().BuildSpawn(EnemyType::Thief, 7, EnemyVersion::Mk1));
                    ordered = true;
                    orderFrame = frame;
                }
        } else if (!requested && frame >= orderFrame + static_cast<uint64_t>(FPS * 0.5f)) {
            auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>();
            ASSERT_NE(renderer, nullptr);
            renderer->RequestScreenshot(shot);
            if (const char* docs = std::getenv("HG_THIEF_SCREENSHOT"))
                renderer->RequestScreenshot(docs);
            requested = true;
        }
    };
    PlayLevel(LEVEL, WarmUpOnly(), folder.path, 7, {}, director);
    ASSERT_TRUE(ordered) << "no thief circled";
    ASSERT_TRUE(requested);
    EXPECT_TRUE(log.alertSeen);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

} // namespace
} // namespace game::scenarios
