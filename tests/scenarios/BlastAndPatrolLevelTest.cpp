// Horlobombs and zappers in a played level: Level_02 at Easy, with a horlobomb and a zapper ordered
// into it early on, as the enemy tutorials order them. A bot that keeps the beat and, on the beat,
// swipes a horlobomb near the scaffolding away from it and swipes the zapper wherever it flies wins
// with both controlled; a player who only keeps the beat lets the bomb blow up on the site and the
// zapper shoot at it, and ends with fewer points.

#include "LevelScenarioSupport.h"
#include "enemies/horlobomb/Horlobomb.h"
#include "enemies/horlobomb/HorlobombManager.h"
#include "enemies/hub/EnemiesAttacksManager.h"
#include "enemies/records/EnemySpawnBuilder.h"
#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/zapper/Zapper.h"
#include "enemies/zapper/ZapperManager.h"
#include "engine/render/Renderer.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/services/SilentSessionManager.h"

#include <set>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using engine::ScriptedInputSource;

constexpr const char* LEVEL = "0:2:Easy";
constexpr const char* LEVEL_NAME = "Level_02";
/// Seconds before a beat at which the bot looks at the scene and aims the beat's gesture.
constexpr double AIM_AHEAD = 0.03;
/// Music seconds at which the horlobomb and the zapper are ordered.
constexpr double HORLOBOMB_AT = 16.0;
constexpr double ZAPPER_AT = 21.0;
/// Half a swipe's length in pixels, and its duration.
constexpr float SWIPE_HALF = 160.0f;
constexpr double SWIPE_SECONDS = 0.08;

EnemiesAttacksManager* HubOf(LevelManager& manager) {
    engine::GameObject* site = manager.ConstructionSiteGameObject.Get();
    return site != nullptr ? site->GetComponent<EnemiesAttacksManager>() : nullptr;
}

template <class Kind, class Manager> std::vector<Kind*> Living(Manager* kindManager) {
    std::vector<Kind*> found;
    if (kindManager == nullptr)
        return found;
    for (AbstractEnemy* enemy : kindManager->Enemies())
        if (auto* kind = dynamic_cast<Kind*>(enemy);
            kind != nullptr && kind->isActiveAndEnabled() && kind->IsAlive() &&
            !ViewportUtils::IsWorldPointOutOfScreen(kind->transform().position()))
            found.push_back(kind);
    return found;
}

engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(world);
    return {screen.x, screen.y};
}

struct RecordingSession : SilentSessionManager {
    std::vector<std::string> controls;
    void OnEnemyControlledSuccessfully(const std::string& name, const std::string& version, float) override {
        controls.push_back("true " + name + " " + version);
    }
    void OnEnemyControlLost(const std::string& name, const std::string& version, float) override {
        controls.push_back("false " + name + " " + version);
    }
    bool Has(const std::string& report) const {
        return std::find(controls.begin(), controls.end(), report) != controls.end();
    }
};

/// What a run saw.
struct Log {
    std::set<const Horlobomb*> bombs;
    std::set<const Zapper*> zappers;
    int swipesOnBombs = 0;
    int swipesOnZappers = 0;
    int ballsFired = 0;
    bool bothOnScreen = false;
};

/// Orders the two enemies and keeps the beat; with `fight`, a beat's gesture goes to the enemy
/// that needs it most: a bomb near the site, then a zapper, then a thief.
Director Bot(const LevelTiming& timing, bool fight, Log& log, RecordingSession& session) {
    struct Progress {
        int nextBeat = 1;
        bool installed = false;
        bool bombOrdered = false;
        bool zapperOrdered = false;
    };
    auto progress = std::make_shared<Progress>();
    return [&timing, fight, &log, &session, progress](LevelManager& manager) {
        if (!progress->installed) {
            SessionManagerProvider::Instance().SetSessionManagerLookup(
                [&session]() -> ISessionManager& { return session; });
            progress->installed = true;
        }
        EnemiesAttacksManager* hub = HubOf(manager);
        const double music = manager.GetAudioElapsedTime();
        if (hub == nullptr || music < 0.0)
            return;
        if (!progress->bombOrdered && music >= HORLOBOMB_AT) {
            hub->SpawnEnemy(
                EnemySpawnBuilder::Instance().BuildSpawn(EnemyType::Horlobomb, 1, EnemyVersion::Mk1));
            progress->bombOrdered = true;
        }
        if (!progress->zapperOrdered && music >= ZAPPER_AT) {
            hub->SpawnEnemy(
                EnemySpawnBuilder::Instance().BuildSpawn(EnemyType::Zapper, 2, EnemyVersion::Mk1));
            progress->zapperOrdered = true;
        }
        const std::vector<Horlobomb*> bombs = Living<Horlobomb>(hub->GetHorlobombManager());
        const std::vector<Zapper*> zappers = Living<Zapper>(hub->GetZapperManager());
        log.bombs.insert(bombs.begin(), bombs.end());
        log.zappers.insert(zappers.begin(), zappers.end());
        if (!bombs.empty() && !zappers.empty())
            log.bothOnScreen = true;
        for (Zapper* zapper : zappers)
            log.ballsFired = std::max(log.ballsFired, zapper->BallsFired());
        if (manager.GetCurrentState() != State::PLAYING &&
            manager.GetCurrentState() != State::WAITING_FOR_LAST_EVALUATION)
            return;
        ScriptedInputSource* script = RunningInputScript();
        if (script == nullptr)
            return;
        while (progress->nextBeat < timing.beats && music >= progress->nextBeat * timing.beat - AIM_AHEAD) {
            const auto at =
                ScriptedInputSource::When::AtClock("music", progress->nextBeat * timing.beat - EARLY);
            ++progress->nextBeat;
            if (fight) {
                Horlobomb* near = nullptr;
                for (Horlobomb* bomb : bombs)
                    if (!bomb->IsStunned() && engine::Vec2::Distance(bomb->transform().position().xy(),
                                                                     bomb->TargetPosition()) < 3.5f)
                        near = bomb;
                if (near != nullptr) {
                    // Away from the tower, which stands in the middle.
                    const engine::Vec2 p = ScreenOf(near->transform().position());
                    const float away = near->transform().position().x >= 0.0f ? 1.0f : -1.0f;
                    script->Swipe(at, ScriptedInputSource::Point::Pixels(p.x - away * SWIPE_HALF, p.y),
                                  ScriptedInputSource::Point::Pixels(p.x + away * SWIPE_HALF, p.y),
                                  ScriptedInputSource::Hold::Seconds(SWIPE_SECONDS));
                    ++log.swipesOnBombs;
                    continue;
                }
                if (!zappers.empty()) {
                    const engine::Vec2 p = ScreenOf(zappers.front()->transform().position());
                    script->Swipe(at, ScriptedInputSource::Point::Pixels(p.x - SWIPE_HALF, p.y),
                                  ScriptedInputSource::Point::Pixels(p.x + SWIPE_HALF, p.y),
                                  ScriptedInputSource::Hold::Seconds(SWIPE_SECONDS));
                    ++log.swipesOnZappers;
                    continue;
                }
                const std::vector<AbstractThief*> thieves = Living<AbstractThief>(hub->GetThiefManager());
                if (!thieves.empty() && thieves.front()->GetCollider() != nullptr) {
                    const engine::Vec2 p = ScreenCentreOf(*thieves.front()->GetCollider());
                    script->Tap(at, ScriptedInputSource::Point::Pixels(p.x, p.y));
                    continue;
                }
            }
            script->Tap(at, ScriptedInputSource::Point::Fraction(0.5f, 0.5f));
        }
    };
}

class BlastAndPatrolLevelTest : public ::testing::Test {
protected:
    void SetUp() override { timing = TimingOf(LEVEL_NAME, Difficulty::Easy); }

    LevelRun Play(const Director& director, const std::filesystem::path& folder) {
        Player player = OnBeatPlayer(timing);
        player.musicTaps.clear();
        return PlayLevel(LEVEL, player, folder, 7, {}, director);
    }

    LevelTiming timing;
};

TEST_F(BlastAndPatrolLevelTest, ABotThatSwipesThemWinsAndAPlayerWhoOnlyKeepsTheBeatLosesPoints) {
    TempFolder fighterFolder("blast-fighter");
    Log fought;
    RecordingSession fighterSession;
    const LevelRun won = Play(Bot(timing, true, fought, fighterSession), fighterFolder.path);
    ASSERT_TRUE(won.reachedRecap) << won.failure;
    EXPECT_EQ(won.state, State::DONE_WON);
    EXPECT_EQ(fought.bombs.size(), 1u);
    EXPECT_EQ(fought.zappers.size(), 1u);
    EXPECT_GT(fought.swipesOnBombs, 0);
    EXPECT_GT(fought.swipesOnZappers, 0);
    EXPECT_TRUE(fighterSession.Has("true Horlobomb Mk1")) << "it went off away from the site";
    EXPECT_FALSE(fighterSession.Has("false Horlobomb Mk1"));
    EXPECT_TRUE(fighterSession.Has("true Zapper Mk1")) << "swiped to death";

    TempFolder idleFolder("blast-beat-only");
    Log ignored;
    RecordingSession idleSession;
    const LevelRun hit = Play(Bot(timing, false, ignored, idleSession), idleFolder.path);
    ASSERT_TRUE(hit.reachedRecap) << hit.failure;
    EXPECT_TRUE(idleSession.Has("false Horlobomb Mk1")) << "it blew up on the site";
    EXPECT_FALSE(idleSession.Has("true Zapper Mk1")) << "a zapper never leaves by itself";
    EXPECT_GT(ignored.ballsFired, 0);
    EXPECT_LT(hit.score, won.score);
}

// The picture of docs/horlobomb-and-zapper.png: a horlobomb counting down by the scaffolding while a
// zapper bounces across the screen. The copy in docs/ is made by running this test with
// HG_BLAST_SCREENSHOT set to the file to write.
TEST_F(BlastAndPatrolLevelTest, AScreenshotShowsABombAndAZapperInPlay) {
    TempFolder folder("blast-screenshot");
    const std::string shot = (folder.path / "blast.png").string();
    Log log;
    RecordingSession session;
    Director bot = Bot(timing, false, log, session);
    bool requested = false;
    uint64_t bothSince = 0;
    auto director = [&](LevelManager& manager) {
        bot(manager);
        const uint64_t frame = engine::Engine::Current().FrameCount();
        if (!log.bothOnScreen || requested)
            return;
        if (bothSince == 0)
            bothSince = frame;
        if (frame < bothSince + static_cast<uint64_t>(FPS * 1.5f))
            return;
        auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>();
        ASSERT_NE(renderer, nullptr);
        renderer->RequestScreenshot(shot);
        if (const char* docs = std::getenv("HG_BLAST_SCREENSHOT"))
            renderer->RequestScreenshot(docs);
        requested = true;
    };
    Play(director, folder.path);
    ASSERT_TRUE(requested) << "the bomb and the zapper were never on screen together";
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

} // namespace
} // namespace game::scenarios
