// Desolderers in a played level: no shipped level sends them yet, so two are ordered into Level_02 at
// Medium as the enemy tutorials order theirs, a Mk2 from the right and a Mk1 from the left, besides
// the level's thieves. A bot that keeps the beat, taps the thieves, fires the EMP of the worker a
// shielded desolderer passes until its layers are gone and then taps it kills both and wins; the
// same bot that leaves them alone lets them strike the scaffolding at every pass and ends with
// fewer points.
//
// The second run also takes the picture of docs/desolderer-patrolling.png; the copy in docs/ is made by
// running this test with HG_DESOLDERER_SCREENSHOT set to the file to write.

#include "EnemyBot.h"
#include "enemies/records/common/EnemySpawnBuilder.h"
#include "engine/render/Renderer.h"

#include <cstdlib>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using namespace bots;

constexpr const char* LEVEL = "0:2:Medium";
constexpr const char* LEVEL_NAME = "Level_02";

/// The two orders: music second, spawn point number, version.
struct Order {
    double music;
    int spawnPoint;
    EnemyVersion version;
};
constexpr Order ORDERS[] = {{8.0, 7, EnemyVersion::Mk2}, {40.0, 2, EnemyVersion::Mk1}};

class DesoldererLevelTest : public ::testing::Test {
protected:
    void SetUp() override { timing = TimingOf(LEVEL_NAME, Difficulty::Medium); }

    LevelRun Play(Tactics tactics, const TempFolder& folder, EnemyLog& log, RecordingSession& session,
                  const Director& extra = {}) {
        size_t ordered = 0;
        return PlayWithBot(LEVEL, timing, tactics, folder, log, session, true, [&](LevelManager& manager) {
            EnemiesAttacksManager* hub = HubOf(manager);
            if (hub != nullptr && ordered < std::size(ORDERS) &&
                manager.GetAudioElapsedTime() >= ORDERS[ordered].music) {
                hub->SpawnEnemy(EnemySpawnBuilder::Instance().BuildSpawn(
                    EnemyType::Desolderer, ORDERS[ordered].spawnPoint, ORDERS[ordered].version));
                ++ordered;
            }
            if (extra)
                extra(manager);
        });
    }

    LevelTiming timing;
};

TEST_F(DesoldererLevelTest, EmpsThenATapKillEachDesoldererAndDesolderersLeftAloneCostPoints) {
    TempFolder fighter("desolderer-fighter");
    EnemyLog fought;
    RecordingSession foughtSession;
    const LevelRun won = Play({.tapThieves = true, .fightDesolderers = true}, fighter, fought, foughtSession);
    ASSERT_TRUE(won.reachedRecap) << won.failure;
    EXPECT_EQ(won.state, State::DONE_WON);
    EXPECT_EQ(fought.desolderersSeen, 2);
    EXPECT_GE(fought.desoldererEmps, 3) << "two layers for the Mk2, one for the Mk1";
    EXPECT_GE(fought.tapsOnDesolderers, 2);
    EXPECT_EQ(foughtSession.Count("controlled Desolderer Mk2"), 1);
    EXPECT_EQ(foughtSession.Count("controlled Desolderer Mk1"), 1);

    TempFolder ignorer("desolderer-ignorer");
    const std::string shot = (ignorer.path / "desolderer.png").string();
    bool requested = false;
    auto photographer = [&](LevelManager& manager) {
        EnemiesAttacksManager* hub = HubOf(manager);
        DesoldererManager* desolderers = hub != nullptr ? hub->GetDesoldererManager() : nullptr;
        if (requested || desolderers == nullptr)
            return;
        for (AbstractEnemy* enemy : desolderers->Enemies())
            if (auto* desolderer = dynamic_cast<AbstractDesolderer*>(enemy);
                desolderer != nullptr &&
                desolderer->Body()->GetState() == DesoldererBody::State::WEAPON_READY &&
                std::fabs(desolderer->Body()->transform().position().x) < 2.0f &&
                desolderer->Body()->transform().position().y > 0.0f) {
                auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>();
                ASSERT_NE(renderer, nullptr);
                renderer->RequestScreenshot(shot);
                if (const char* docs = std::getenv("HG_DESOLDERER_SCREENSHOT"))
                    renderer->RequestScreenshot(docs);
                requested = true;
                return;
            }
    };
    EnemyLog ignored;
    RecordingSession ignoredSession;
    const LevelRun struck = Play({.tapThieves = true}, ignorer, ignored, ignoredSession, photographer);
    ASSERT_TRUE(struck.reachedRecap) << struck.failure;
    EXPECT_EQ(ignored.desolderersSeen, 2);
    EXPECT_EQ(ignoredSession.Count("controlled Desolderer Mk2") +
                  ignoredSession.Count("controlled Desolderer Mk1"),
              0);
    EXPECT_LT(struck.score, won.score) << "the strikes took points";

    ASSERT_TRUE(requested) << "a desolderer armed itself over the site";
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

} // namespace
} // namespace game::scenarios
