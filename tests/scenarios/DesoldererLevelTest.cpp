// Desolderers in a played level: no shipped level sends them yet, so two are ordered into Level_02 at
// Medium as the enemy tutorials order theirs, a Mk2 from the right and a Mk1 from the left, besides
// the level's thieves. A bot that keeps the beat, taps the thieves, fires the EMP of the worker a
// shielded desolderer passes until its layers are gone and then taps it kills both and wins; the
// same bot that leaves them alone lets them strike the scaffolding at every pass and ends with
// fewer points.
//
// The second run also takes the picture of docs/desolderer-patrolling.png; the copy in docs/ is made by
// running this test with HG_DESOLDERER_SCREENSHOT set to the file to write.
//
// Level_18 and Level_21 at Medium send their own desolderer: played as the debug switch plays them
// and left alone for the whole level, it strikes only when its attack detector, under its body, comes
// onto the scaffolding, once for each such crossing after the first, wherever its strikes land; the
// levels build each floor once (the top one again only after a hit broke the shield) and are won.

#include "EnemyBot.h"
#include "enemies/desolderer/DesoldererAttack.h"
#include "enemies/desolderer/DesoldererShield.h"
#include "enemies/desolderer/IDesoldererManagerListener.h"
#include "enemies/effects/EnemyShieldFx.h"
#include "enemies/records/spawns/EnemySpawnBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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

TEST(DesoldererShieldPicture, AMk3WithTwoLayersLeftShowsThemAroundItsBody) {
    // Medium Level_21 sends its own Mk3; the bot fires a worker's EMP as it passes.
    const LevelTiming timing = TimingOf("Level_21", Difficulty::Medium);
    TempFolder folder("desolderer-two-layers");
    const std::string shot = (folder.path / "desolderer-two-layers.png").string();
    float brokenAt = -1.0f;
    bool requested = false;
    engine::Vec3 centre{};
    auto photographer = [&](LevelManager& manager) {
        EnemiesAttacksManager* hub = HubOf(manager);
        DesoldererManager* desolderers = hub != nullptr ? hub->GetDesoldererManager() : nullptr;
        if (requested || desolderers == nullptr)
            return;
        for (AbstractEnemy* enemy : desolderers->Enemies()) {
            auto* desolderer = dynamic_cast<AbstractDesolderer*>(enemy);
            if (desolderer == nullptr || !desolderer->IsAlive() || desolderer->Mk()->Version != 3 ||
                desolderer->Shield()->GetShieldFx()->GetMkVersion() != 2)
                continue;
            if (brokenAt < 0.0f)
                brokenAt = engine::Time::time();
            // Once the flash of the broken layer and the bubble's fade are over.
            if (engine::Time::time() - brokenAt < 0.6f)
                return;
            centre = ViewportUtils::GetWorldToScreenPoint(desolderer->Shield()->transform().position());
            auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>();
            ASSERT_NE(renderer, nullptr);
            renderer->RequestScreenshot(shot);
            if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0')
                renderer->RequestScreenshot(
                    (testing::SourceDir() / "docs" / "desolderer-two-layers.png").string());
            requested = true;
            return;
        }
    };
    EnemyLog log;
    RecordingSession session;
    const LevelRun run = PlayWithBot("0:21:Medium", timing, {.tapThieves = true, .fightDesolderers = true},
                                     folder, log, session, true, photographer);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    ASSERT_TRUE(requested) << "the Mk3 lost one layer on the screen";

    engine::test::Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    // The two rings left: tech purple in the band 0.9 to 1.2 units from the shield's centre.
    constexpr float PIXELS_PER_UNIT = 1920.0f / 19.0f;
    constexpr int REACH = static_cast<int>(1.2f * PIXELS_PER_UNIT);
    const int cx = static_cast<int>(centre.x);
    const int cy = static_cast<int>(centre.y);
    int purple = 0;
    for (int y = std::max(0, cy - REACH); y < std::min(picture.height(), cy + REACH); ++y)
        for (int x = std::max(0, cx - REACH); x < std::min(picture.width(), cx + REACH); ++x) {
            const float d =
                std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy)) / PIXELS_PER_UNIT;
            if (d > 0.9f && d < 1.2f && picture.At(x, y).Near(0x6A, 0x4C, 0x93, 30))
                ++purple;
        }
    EXPECT_GT(purple, 2000) << "rings drawn around a desolderer with two layers left";
}

/// Stands between the desolderer manager and the hub, noting when each attack comes.
struct AttackWatch : IDesoldererManagerListener {
    IDesoldererManagerListener* hub = nullptr;
    std::vector<float> attacks;
    void OnEnemyAppeared(AbstractEnemy* enemy) override { hub->OnEnemyAppeared(enemy); }
    void OnEnemyStillExists(AbstractEnemy* enemy) override { hub->OnEnemyStillExists(enemy); }
    void OnEnemyDisappeared(AbstractEnemy* enemy) override { hub->OnEnemyDisappeared(enemy); }
    void OnDesoldererAttack(float construction, float solidity) override {
        attacks.push_back(engine::Time::time());
        hub->OnDesoldererAttack(construction, solidity);
    }
    void OnDesoldererKilled() override { hub->OnDesoldererKilled(); }
};

/// A level whose own timeline sends one desolderer, played as `--debug` plays it (every step scored
/// 100, no warm-up) at 30 frames a second with nobody touching the enemies.
struct LeftAloneCase {
    const char* level;
    const char* name;
    int floors;
    /// How often the top floor is built: again each time a hit breaks the fever shield, which takes
    /// that floor down with it.
    int topFloorBuilds;
};

class DesoldererLeftAloneTest : public ::testing::TestWithParam<LeftAloneCase> {};

TEST_P(DesoldererLeftAloneTest, ItStrikesOncePerLaterCrossingAndTheLevelBuildsEachFloorOnceAndIsWon) {
    const LeftAloneCase& c = GetParam();
    TempFolder folder(std::string("desolderer-left-alone-") + c.name);
    testing::LogCapture log;
    AttackWatch watch;
    const DesoldererBody* body = nullptr;
    engine::Vec3 restPosition{};
    engine::Vec2 halfSize{};
    bool touching = false;
    int crossings = 0;
    std::vector<float> touchingTimes; // every frame the detector's place under the body is on the site
    const Director watcher = [&](LevelManager& manager) {
        EnemiesAttacksManager* hub = HubOf(manager);
        DesoldererManager* desolderers = hub != nullptr ? hub->GetDesoldererManager() : nullptr;
        if (desolderers == nullptr)
            return;
        // Once the hub listens to its managers, at the start of the construction.
        IDesoldererManagerListener* relay = hub;
        if (desolderers->GetListener() == static_cast<IEnemyManagerListener*>(relay)) {
            watch.hub = relay;
            desolderers->SetListener(&watch);
        }
        engine::GameObject* scaffolding = hub->ScaffoldingGameObject.Get();
        auto* site = scaffolding != nullptr ? scaffolding->GetComponent<engine::BoxCollider2D>() : nullptr;
        for (AbstractEnemy* enemy : desolderers->Enemies()) {
            auto* desolderer = dynamic_cast<AbstractDesolderer*>(enemy);
            if (desolderer == nullptr || !desolderer->isActiveAndEnabled() || !desolderer->IsAlive() ||
                site == nullptr)
                continue;
            DesoldererAttack* attack = desolderer->Body()->Attack();
            if (body == nullptr) {
                body = desolderer->Body();
                restPosition = attack->transform().localPosition();
                const engine::Vec2 size = attack->GetComponent<engine::BoxCollider2D>()->size();
                halfSize = {size.x / 2.0f, size.y / 2.0f};
            }
            ASSERT_EQ(desolderer->Body(), body) << "the level sends one desolderer";
            // Where the detector hangs under the body, wherever the strike shows.
            const engine::Vec3 at = body->transform().TransformPoint(restPosition);
            const engine::Rect box = site->bounds();
            const bool now = at.x + halfSize.x > box.xMin() && at.x - halfSize.x < box.xMax() &&
                             at.y + halfSize.y > box.yMin() && at.y - halfSize.y < box.yMax();
            crossings += now && !touching ? 1 : 0;
            if (now)
                touchingTimes.push_back(engine::Time::time());
            touching = now;
        }
    };
    const LevelTiming timing = TimingOf(c.name, Difficulty::Medium);
    const LevelRun run =
        PlayLevel(c.level, IdlePlayer(timing), folder.path, 7, {}, watcher, 30.0f, {"--debug"});
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);

    ASSERT_NE(body, nullptr);
    ASSERT_GE(crossings, 3) << "its patrol crosses the scaffolding again and again";
    EXPECT_EQ(static_cast<int>(watch.attacks.size()), crossings - 1)
        << "the first crossing arms it, every later one strikes once";
    // Each blow comes 0.2 s after its touch: none is made with the body away from the scaffolding.
    const auto away = std::count_if(watch.attacks.begin(), watch.attacks.end(), [&](float attack) {
        return std::none_of(touchingTimes.begin(), touchingTimes.end(), [&](float t) {
            return t <= attack && attack - t <= DesoldererBody::ATTACK_DELAY + 0.1f;
        });
    });
    EXPECT_EQ(away, 0) << "attacks made with the body away from the scaffolding";

    for (int floor = 1; floor <= c.floors; ++floor)
        EXPECT_EQ(log.Count("Floor " + std::to_string(floor) + " was built"),
                  floor < c.floors ? 1 : c.topFloorBuilds)
            << "floor " << floor;
}

INSTANTIATE_TEST_SUITE_P(Levels, DesoldererLeftAloneTest,
                         ::testing::Values(
                             // The sniffer crashes on the site just after the top floor raised the
                             // shield, which holds too few points yet: that floor goes and comes back.
                             LeftAloneCase{"0:18:Medium", "Level_18", 5, 2},
                             // The horlobomb blows up on the site just after the top floor raised the
                             // shield: that floor too goes and comes back.
                             LeftAloneCase{"0:21:Medium", "Level_21", 5, 2}),
                         [](const ::testing::TestParamInfo<LeftAloneCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace game::scenarios
