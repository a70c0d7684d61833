// Horlobombs and zappers in a played level: Level_02 at Easy, with a horlobomb and a zapper ordered
// into it early on, as the enemy tutorials order them. A bot that keeps the beat and, on the beat,
// swipes a horlobomb near the scaffolding away from it and swipes the zapper wherever it flies wins
// with both controlled; a player who only keeps the beat lets the bomb blow up on the site and the
// zapper shoot at it, and ends with fewer points.

#include "EnemyFightingBot.h"
#include "enemies/effects/EnemySmokeFx.h"
#include "enemies/horlobomb/HorlobombBody.h"
#include "enemies/records/spawns/EnemySpawnBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

constexpr const char* LEVEL = "0:2:Easy";
constexpr const char* LEVEL_NAME = "Level_02";
/// Music seconds at which the horlobomb and the zapper are ordered.
constexpr double HORLOBOMB_AT = 16.0;
constexpr double ZAPPER_AT = 21.0;

/// The tutorials' way of sending an enemy into a level: the two orders of this level.
Director Orders() {
    auto ordered = std::make_shared<std::pair<bool, bool>>(false, false);
    return [ordered](LevelManager& manager) {
        EnemiesAttacksManager* hub = HubOf(manager);
        const double music = manager.GetAudioElapsedTime();
        if (hub == nullptr)
            return;
        if (!ordered->first && music >= HORLOBOMB_AT) {
            hub->SpawnEnemy(
                EnemySpawnBuilder::Instance().BuildSpawn(EnemyType::Horlobomb, 1, EnemyVersion::Mk1));
            ordered->first = true;
        }
        if (!ordered->second && music >= ZAPPER_AT) {
            hub->SpawnEnemy(
                EnemySpawnBuilder::Instance().BuildSpawn(EnemyType::Zapper, 2, EnemyVersion::Mk1));
            ordered->second = true;
        }
    };
}

/// Asks for this frame's picture in `shot`, and in the file `docsVariable` names when it is set.
bool RequestScreenshots(const std::string& shot, const char* docsVariable) {
    auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>();
    if (renderer == nullptr) {
        ADD_FAILURE() << "no renderer";
        return false;
    }
    renderer->RequestScreenshot(shot);
    if (const char* docs = std::getenv(docsVariable))
        renderer->RequestScreenshot(docs);
    return true;
}

class BlastAndPatrolLevelTest : public BotLevelTest {
protected:
    BlastAndPatrolLevelTest() : BotLevelTest(LEVEL, LEVEL_NAME, Difficulty::Easy) {}
};

TEST_F(BlastAndPatrolLevelTest, ABotThatSwipesThemWinsAndAPlayerWhoOnlyKeepsTheBeatLosesPoints) {
    TempFolder fighterFolder("blast-fighter");
    Log fought;
    RecordingSession fighterSession;
    const LevelRun won = Play(Bot(timing, true, fought, fighterSession, Orders()), fighterFolder.path);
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
    const LevelRun hit = Play(Bot(timing, false, ignored, idleSession, Orders()), idleFolder.path);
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
    Director bot = Bot(timing, false, log, session, Orders());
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
        requested = RequestScreenshots(shot, "HG_BLAST_SCREENSHOT");
    };
    Play(director, folder.path);
    ASSERT_TRUE(requested) << "the bomb and the zapper were never on screen together";
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

// The picture of docs/horlobomb-smoking.png: a horlobomb left on the scaffolding, a second into its
// overheat, its two smokes up and the zapper turned along its leg. The copy in docs/ is made by
// running this test with HG_SMOKE_SCREENSHOT set to the file to write.
TEST_F(BlastAndPatrolLevelTest, AScreenshotShowsAnOverheatingBombSmoking) {
    TempFolder folder("blast-smoke-screenshot");
    const std::string shot = (folder.path / "smoke.png").string();
    Log log;
    RecordingSession session;
    Director bot = Bot(timing, false, log, session, Orders());
    bool requested = false;
    uint64_t overheatSince = 0;
    auto director = [&](LevelManager& manager) {
        bot(manager);
        EnemiesAttacksManager* hub = HubOf(manager);
        if (requested || hub == nullptr)
            return;
        const uint64_t frame = engine::Engine::Current().FrameCount();
        for (Horlobomb* bomb : Living<Horlobomb>(hub->GetHorlobombManager())) {
            HorlobombBody* body = bomb->Body();
            if (body == nullptr || !body->IsOverheating())
                continue;
            if (overheatSince == 0)
                overheatSince = frame;
            if (frame < overheatSince + static_cast<uint64_t>(FPS * 1.1f))
                return;
            for (EnemySmokeFx* smoke : {body->SmokeLeft(), body->SmokeRight()}) {
                ASSERT_NE(smoke, nullptr);
                const auto* sprite = smoke->GetComponent<engine::SpriteRenderer>();
                ASSERT_TRUE(sprite->enabled());
                EXPECT_FLOAT_EQ(sprite->color().a, 1.0f) << "faded in over a second";
            }
            requested = RequestScreenshots(shot, "HG_SMOKE_SCREENSHOT");
            return;
        }
    };
    Play(director, folder.path);
    ASSERT_TRUE(requested) << "no bomb overheated";
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

} // namespace
} // namespace game::scenarios
