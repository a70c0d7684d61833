/*
 * Drives the enemies' hub as a construction site does and checks what it reports to its listener
 * and does to the enemies. One fixture has a hub on a bare object, for levels without enemies,
 * refused timelines and single calls; the other puts it on a site with a scaffolding, workers and
 * real enemies sent by a timeline. In both, Init comes first, then
 * InitiateAttacksWithDummiesTargets, which starts the orders, and then frames run. Three suites
 * with parameters follow an enemy through a lift of the scaffolding, through two lives of one
 * pooled object, and beside a second one of its kind.
 */
#include "enemies/hub/EnemiesAttacksManager.h"

#include "enemies/desolderer/DesoldererManager.h"
#include "enemies/desolderer/DesoldererTemplates.h"
#include "enemies/dummy/AbstractDummy.h"
#include "enemies/dummy/DummyManager.h"
#include "enemies/dummy/DummyTemplates.h"
#include "enemies/effects/EnemyEyes.h"
#include "enemies/horlobomb/Horlobomb.h"
#include "enemies/horlobomb/HorlobombManager.h"
#include "enemies/horlobomb/HorlobombTemplates.h"
#include "enemies/hub/IEnemiesAttacksManagerListener.h"
#include "enemies/records/spawns/EnemiesTimelineItem.h"
#include "enemies/saboteur/SaboteurTemplates.h"
#include "enemies/sniffer/AbstractSniffer.h"
#include "enemies/sniffer/SnifferBody.h"
#include "enemies/sniffer/SnifferManager.h"
#include "enemies/sniffer/SnifferTemplates.h"
#include "enemies/targets/IHorlobombTarget.h"
#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/ThiefHelper.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/thief/ThiefTemplates.h"
#include "enemies/zapper/Zapper.h"
#include "enemies/zapper/ZapperBall.h"
#include "enemies/zapper/ZapperManager.h"
#include "enemies/zapper/ZapperTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LoadException.h"
#include "frame/fx/AbstractFx.h"
#include "rhythm/sfx/SoundFxController.h"
#include "rhythm/sfx/SoundFxData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/EnemyKindFixture.h"
#include "tests/support/game/GameEngineFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace game {
namespace {

/// Every report the hub relays, by name, in order.
struct RecordingListener : IEnemiesAttacksManagerListener {
    // Names alone are enough for most tests, which ask whether anything was reported or how often;
    // the arguments are kept only for the two reports whose values are checked.
    std::vector<std::string> calls;
    void OnOverheatShouldDecrease(int) override { calls.push_back("OnOverheatShouldDecrease"); }
    void OnOverheatShouldIncrease(int) override { calls.push_back("OnOverheatShouldIncrease"); }
    void OnEnemyExplodedWithDamage(engine::Vec2, float, float) override {
        calls.push_back("OnEnemyExplodedWithDamage");
    }
    void OnSolidityHarmed(float) override { calls.push_back("OnSolidityHarmed"); }
    // The sound flags are kept in the order of the attacks, because the test on them looks at the
    // rhythm of the whole row.
    void OnEnemyStealing(AbstractThief*, float, float, bool playDamageSound) override {
        calls.push_back("OnEnemyStealing");
        damageSounds.push_back(playDamageSound);
    }
    void OnRetrievingStolenPoints(int points, int score) override {
        calls.push_back("OnRetrievingStolenPoints");
        retrieved.push_back({points, score});
    }
    std::vector<bool> damageSounds;
    std::vector<std::pair<int, int>> retrieved;
    void OnPatrolerEnemyAttack(float, float) override { calls.push_back("OnPatrolerEnemyAttack"); }
    void OnEnemyAttackSuccess() override { calls.push_back("OnEnemyAttackSuccess"); }
    void OnEnemyAttackFailure() override { calls.push_back("OnEnemyAttackFailure"); }
    void OnEnemyAnnoyingOnBeat() override { calls.push_back("OnEnemyAnnoyingOnBeat"); }
    void OnSoundEffectRequested(SoundEffect, float) override { calls.push_back("OnSoundEffectRequested"); }
    void OnSaboteurRanAway() override { calls.push_back("OnSaboteurRanAway"); }
    void OnSaboteurDying(engine::Vec2) override { calls.push_back("OnSaboteurDying"); }
};

/// The smallest thing a dummy can annoy.
struct Target : AbstractDummyTarget {
    void OnFingerTap() override {}
    void OnAnnoyingDummyArrived() override {}
    void OnAnnoyingDummyGone() override {}
    engine::Vec2 GetSize() override { return {1.0f, 1.0f}; }
};

using testing::LogLine;

/// A level's configuration with `timeline` as its "enemies" block (none when null), a floor of 100
/// points and `bpm` beats per minute.
PlayableConfig LevelConfig(const char* timeline, int bpm = 0) {
    // Without a timeline the level still has a gameplay, only without an enemies block. That is a
    // different case from the PlayableConfig left as constructed in the missing-gameplay test, and
    // both have to count as a level without enemies.
    PlayableConfig config;
    auto description = std::make_shared<PlayableDescription>();
    description->RhythmConfig.BeatsPerMinute = bpm;
    config.PlayableDescription = description;
    config.GamePlayConfig = std::make_shared<GamePlayConfig>();
    if (timeline != nullptr) {
        config.GamePlayConfig->EnemiesBlock =
            std::make_shared<const nlohmann::json>(nlohmann::json::parse(timeline));
        // This name is what a refused level's message has to contain, so that whoever wrote the
        // level can find the file.
        config.GamePlayConfig->Resource = "Levels/Default/Medium/Gameplays/Level_Test";
        config.GamePlayConfig->ConstructionConfiguration.RequiredPointsToBuildAFloor = 100;
    }
    return config;
}

/// A hub on its own object, the game log switched on and captured.
class EnemiesAttacksManagerTest : public testing::GameEngineFixture {
protected:
    void SetUp() override {
        GameEngineFixture::SetUp();
        // The debug switch is shared by the whole process, so its value is kept here and put back
        // in TearDown; otherwise the tests that run later would inherit it.
        wasDebugEnabled = DebugUtils::IsDebugEnabled();
        DebugUtils::SetDebugEnabled(true);
        hubObject = engine::GameObject::Create("ConstructionSite");
        hub = EnemiesAttacksManager::AddTo(*hubObject);
    }
    // The engine goes down first, so whatever is logged on the way still finds the log switched
    // on.
    void TearDown() override {
        GameEngineFixture::TearDown();
        DebugUtils::SetDebugEnabled(wasDebugEnabled);
    }

    // When withEnemiesBlock is false the timeline is ignored altogether, including the default one
    // with its single dummy.
    static PlayableConfig Config(
        bool withEnemiesBlock,
        const char* timeline =
            R"({"timeline": [{"timeInSeconds": 0, "type": "Dummy", "version": "Mk1", "spawnPoint": "spawn1"}]})") {
        return LevelConfig(withEnemiesBlock ? timeline : nullptr);
    }

    std::vector<LogLine> Warnings() const { return log.Warnings(); }

    /// Every operation the site passes on during a level, then a few seconds of frames.
    void PlayALevelsWorthOfCalls() {
        // The calls follow the course of a level: start, beats, one swipe reported three times, a
        // lift with its start and end, a pause, and the end. Winning and losing are both called in
        // a row, since neither may cause a report.
        hub->InitiateAttacksWithDummiesTargets({});
        for (int beat = 0; beat < 8; ++beat) {
            hub->OnBeat();
            Tick();
        }
        hub->HandleSwipeStarted();
        for (int report = 0; report < 3; ++report)
            hub->HandlePreciseSwipeInProgress({{100.0f, 200.0f}, {140.0f, 210.0f}}, {1.0f, 0.0f});
        hub->UpdateEnemiesPositionsWhenScaffoldingMovesUp({0.0f, -2.0f});
        hub->UpdateEnemiesPositionsWhenScaffoldingMovedUp();
        hub->OnPause();
        hub->OnResume();
        hub->OnTowerBuilt();
        hub->OnLevelWon();
        hub->OnLevelLost();
        // Two more seconds of frames, in case one of the calls has started something that reports
        // late.
        for (int frame = 0; frame < 120; ++frame)
            Tick();
    }

    // A member of the fixture, so the capture starts before SetUp makes the hub, and a warning
    // from its creation counts as well.
    testing::LogCapture log;
    engine::GameObject* hubObject = nullptr;
    EnemiesAttacksManager* hub = nullptr;
    RecordingListener listener;

private:
    bool wasDebugEnabled = false;
};

TEST_F(EnemiesAttacksManagerTest, ALevelWithoutEnemiesNeverReportsAndCountsAsAllDisabled) {
    hub->Init(Config(false), Difficulty::Easy, &listener);
    EXPECT_EQ(hub->GetListener(), &listener);
    EXPECT_FALSE(hub->HasEnemiesConfiguration());
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());

    PlayALevelsWorthOfCalls();

    // Listening follows from the attacks having been initiated, not from there being enemies: here
    // it is true while all enemies count as disabled.
    EXPECT_TRUE(hub->IsListeningToEnemies());
    // The message is only put together when the check fails, so front() is never asked of an empty
    // list. The checks on Warnings() rely on the same.
    EXPECT_TRUE(listener.calls.empty()) << "first report: " << listener.calls.front();
    EXPECT_FALSE(hub->HasOffBeatEneny());
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());
    EXPECT_TRUE(Warnings().empty()) << Warnings().front().message;
}

TEST_F(EnemiesAttacksManagerTest, DisablingEndsTheLevelAtOnceAndStopsListening) {
    hub->Init(Config(false), Difficulty::Hard, &listener);
    hub->InitiateAttacksWithDummiesTargets({});
    ASSERT_TRUE(hub->IsListeningToEnemies());

    hub->SetEnabled(false);

    // Checked before any frame runs, because the end of the level asks at once and would otherwise
    // wait for a state that comes a frame later.
    EXPECT_TRUE(hub->AreAllEnemiesDisabled()) << "the end-of-level wait must not wait for anything";
    EXPECT_FALSE(hub->IsListeningToEnemies());
    Tick();
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(EnemiesAttacksManagerTest, TheTargetsAreKeptInOrderUntilTheyAreDestroyed) {
    hub->Init(Config(false), Difficulty::Easy, &listener);
    auto* left = engine::GameObject::Create("Worker1")->AddComponent<Target>();
    auto* right = engine::GameObject::Create("Worker2")->AddComponent<Target>();
    hub->InitiateAttacksWithDummiesTargets({left, right});
    EXPECT_EQ(hub->GetDummyTargets(), (std::vector<AbstractDummyTarget*>{left, right}));

    // The destruction takes effect with the tick. After it the hub leaves the gone target out and
    // keeps the other, instead of handing out a pointer to nothing.
    engine::Destroy(&left->gameObject());
    Tick();

    EXPECT_EQ(hub->GetDummyTargets(), (std::vector<AbstractDummyTarget*>{right}));
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(EnemiesAttacksManagerTest, SpawnEnemyWithoutEnemiesWarnsAndSendsNothing) {
    hub->Init(Config(false), Difficulty::Easy, &listener);
    hub->InitiateAttacksWithDummiesTargets({});
    // An order made by hand, as a tutorial gives one, for a kind this level never prepared.
    EnemiesTimelineItem order;
    order.Type = EnemyType::Thief;
    order.Version = EnemyVersion::Mk2;
    order.SpawnPointName = "spawn3";

    hub->SpawnEnemy(order);
    // Two seconds of frames, so an enemy that was sent after all would have had time to appear or
    // report.
    for (int frame = 0; frame < 120; ++frame)
        Tick();

    const auto warnings = Warnings();
    // Exactly one warning: the order is mentioned once and not again on each frame. Its text must
    // name kind, version and spawn point, which together identify the order.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].tag, EnemiesAttacksManager::TAG);
    EXPECT_NE(warnings[0].message.find("Thief"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[0].message.find("Mk2"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[0].message.find("spawn3"), std::string::npos) << warnings[0].message;
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(hub->HasOffBeatEneny());
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());
}

TEST_F(EnemiesAttacksManagerTest, ATimelineThatDoesNotFitIsRefusedWhenTheLevelLoads) {
    // `named` lists pieces of the message instead of the whole text, so its wording may change as
    // long as it still says where the mistake is. With saboteurCalls left null the shipped
    // saboteur file is used.
    struct Case {
        const char* timeline;
        std::vector<std::string> named; // what the message names besides the level's file
        // The "calledEnemies" of the Medium saboteur file's "mk1" block, for this row only.
        const char* saboteurCalls = nullptr;
    };
    // Places count from 0: in the second row the first order is valid, so the message must point
    // to timeline[1]. A mistake inside a saboteur's calls has two places, the saboteur's order in
    // the level and the call in the saboteur's file, and both must be named.
    const Case cases[] = {
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Desolderer", "version": "Mk4", "spawnPoint": "spawn1"}]})",
         {"enemies.timeline[0].version", "EnemiesConfig/Desolderer"}},
        {R"({"timeline": [{"timeInSeconds": 3, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"},
                          {"timeInSeconds": 5, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn42"}]})",
         {"enemies.timeline[1].spawnPoint", "spawn42"}},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Thief", "version": "Mk4", "spawnPoint": "spawn1"}]})",
         {"enemies.timeline[0].version", "Mk4"}},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Horlobomb", "version": "Mk5", "spawnPoint": "spawn1"}]})",
         {"enemies.timeline[0].version", "EnemiesConfig/Horlobomb"}},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Saboteur", "version": "Mk1", "spawnPoint": "spawn3"}]})",
         {"enemies.timeline[0].spawnPoint", "EnemiesConfig/Medium/Saboteur"}},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Ghost", "version": "Mk1", "spawnPoint": "spawn1"}]})",
         {"type", "Ghost"}},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Sniffer", "version": "Mk5", "spawnPoint": "spawn6"}]})",
         {"enemies.timeline[0].version", "EnemiesConfig/Sniffer"}},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Dummy", "version": "Mk0", "spawnPoint": "spawn2"}]})",
         {"enemies.timeline[0].version", "EnemiesConfig/Dummy"}},
        // A zapper takes its side and first heading from spawn1 to spawn8 only.
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Zapper", "version": "Mk1", "spawnPoint": "spawn9"}]})",
         {"enemies.timeline[0].spawnPoint", "spawn9", "zapper"}},
        // A saboteur's calls are orders too.
        {R"({"timeline": [{"timeInSeconds": 4, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"},
                          {"timeInSeconds": 9, "type": "Saboteur", "version": "Mk1", "spawnPoint": "spawn1"}]})",
         {"enemies.timeline[1]", "EnemiesConfig/Medium/Saboteur", "mk1.calledEnemies[1].spawnPoint",
          "spawn10", "zapper"},
         R"([{"type": "Thief", "version": "Mk1", "spawnPoint": "spawn8", "callingOrder": 1},
             {"type": "Zapper", "version": "Mk1", "spawnPoint": "spawn10", "callingOrder": 2}])"},
        {R"({"timeline": [{"timeInSeconds": 9, "type": "Saboteur", "version": "Mk1", "spawnPoint": "spawn8"}]})",
         {"enemies.timeline[0]", "EnemiesConfig/Medium/Saboteur", "mk1.calledEnemies[0].spawnPoint",
          "spawn42"},
         R"([{"type": "Horlobomb", "version": "Mk1", "spawnPoint": "spawn42", "callingOrder": 1}])"},
        // The call is named by its own place in the calls, not by its saboteur's in the timeline.
        {R"({"timeline": [{"timeInSeconds": 9, "type": "Saboteur", "version": "Mk1", "spawnPoint": "spawn8"},
                          {"timeInSeconds": 12, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"}]})",
         {"enemies.timeline[0]", "EnemiesConfig/Medium/Saboteur", "mk1.calledEnemies[2].spawnPoint",
          "spawn42"},
         R"([{"type": "Thief", "version": "Mk1", "spawnPoint": "spawn8", "callingOrder": 1},
             {"type": "Sniffer", "version": "Mk1", "spawnPoint": "spawn6", "callingOrder": 2},
             {"type": "Dummy", "version": "Mk1", "spawnPoint": "spawn42", "callingOrder": 3}])"},
        // A saboteur that calls nobody leaves the orders after it to be checked all the same.
        {R"({"timeline": [{"timeInSeconds": 9, "type": "Saboteur", "version": "Mk1", "spawnPoint": "spawn8"},
                          {"timeInSeconds": 12, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn42"}]})",
         {"enemies.timeline[1].spawnPoint", "spawn42"},
         "null"},
    };
    // Kept so that each row can put the usual folders back, whether or not it added its own.
    const std::vector<std::filesystem::path> roots = engine::Resources::Roots();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeline);
        // A new folder for each row, so the changed saboteur file of one row cannot be found by
        // the next.
        testing::TempDataFolder content("saboteur-calls", testing::TempDataFolder::Kind::Plain);
        if (c.saboteurCalls != nullptr) {
            // Starts from the shipped file and replaces only the calls of "mk1", so the rest stays
            // valid and the refusal can come only from the calls. The text "null" of the last row
            // becomes a JSON null, which is a saboteur that calls nobody.
            nlohmann::json saboteur =
                nlohmann::json::parse(*engine::Resources::LoadText("EnemiesConfig/Medium/Saboteur"));
            saboteur["mk1"]["calledEnemies"] = nlohmann::json::parse(c.saboteurCalls);
            testing::TempDataFolder::WriteFile(content.content() / "EnemiesConfig/Medium/Saboteur.json",
                                               saboteur.dump());
            std::vector<std::filesystem::path> shadowed = roots;
            // The folder goes in front of the usual ones, so its saboteur file is found before the
            // shipped one while all other resources still come from their usual place.
            shadowed.insert(shadowed.begin(), content.content());
            engine::Resources::SetRoots(shadowed);
        }
        // Each row gets a hub of its own, because a refusal throws out of Init and leaves that hub
        // without a level.
        auto* object = engine::GameObject::Create("Site");
        EnemiesAttacksManager* fresh = EnemiesAttacksManager::AddTo(*object);
        try {
            fresh->Init(Config(true, c.timeline), Difficulty::Medium, &listener);
            // Reached only when Init did not throw. Another type of exception is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const LoadException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Levels/Default/Medium/Gameplays/Level_Test"), std::string::npos)
                << message;
            for (const std::string& name : c.named)
                EXPECT_NE(message.find(name), std::string::npos) << name << " in " << message;
        }
        // Comes after the try block, so it runs on both ways out, and before the temporary folder
        // goes away at the end of the row.
        engine::Resources::SetRoots(roots);
    }
}

TEST_F(EnemiesAttacksManagerTest, AThiefTimelineLoadsAndEnablesOnlyTheThievesWhenTheirOrderComes) {
    hub->Init(
        Config(
            true,
            R"({"timeline": [{"timeInSeconds": 2, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"}]})"),
        Difficulty::Medium, &listener);
    // The order is due at second 2 and no frame has run, so the level has enemies while their
    // manager is still off. The manager already knows how many to expect, one Mk1, since that is
    // counted from the timeline and not from what was sent.
    ASSERT_TRUE(hub->HasEnemiesConfiguration());
    hub->InitiateAttacksWithDummiesTargets({});
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());
    EXPECT_FALSE(hub->GetThiefManager()->enabled());
    EXPECT_EQ(hub->GetThiefManager()->GetExpectedEnemiesInventory().ExpectedMk1, 1);
    EXPECT_TRUE(Warnings().empty()) << Warnings().front().message;

    hub->SetEnabled(false);
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());
    EXPECT_FALSE(hub->IsListeningToEnemies());
}

TEST_F(EnemiesAttacksManagerTest, EveryFourthThiefAttackAsksForTheDamageSound) {
    hub->Init(Config(false), Difficulty::Easy, &listener);
    // No thief is passed, so the count is the hub's own and runs across all thieves. Out of eight
    // attacks the fourth and the eighth ask for the sound, at index 3 and 7 of the list.
    for (int attack = 0; attack < 8; ++attack)
        hub->OnThiefAttackingOnBeat(nullptr, 3.0f, 0.5f);
    EXPECT_EQ(listener.damageSounds,
              (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

TEST_F(EnemiesAttacksManagerTest, AMissingGameplayIsALevelWithoutEnemies) {
    // The configuration is left as constructed, with no gameplay at all, and the difficulty is
    // None; Init must accept both without a warning.
    PlayableConfig config;
    hub->Init(config, Difficulty::None, &listener);
    EXPECT_FALSE(hub->HasEnemiesConfiguration());
    EXPECT_TRUE(Warnings().empty());
    PlayALevelsWorthOfCalls();
    EXPECT_TRUE(listener.calls.empty());
}

/// A hub on the site with real enemies: the shipped configurations and templates of every kind, a
/// scaffolding at (0, -4.5) and two workers at (-1.6, -3) and (1.6, -3).
class HubWithEnemiesTest : public testing::EnemyKindFixture {
protected:
    // The templates of all seven kinds are registered before the hub is made, so a test may put
    // any of them in its timeline.
    void SetUp() override {
        EnemyKindFixture::SetUp();
        ThiefTemplates::Register();
        SnifferTemplates::Register();
        DummyTemplates::Register();
        HorlobombTemplates::Register();
        ZapperTemplates::Register();
        DesoldererTemplates::Register();
        SaboteurTemplates::Register();
        scaffolding = AddScaffolding({0.0f, -4.5f});
        for (auto [name, side, x] :
             {std::tuple{"Worker1", Position::LEFT, -1.6f}, std::tuple{"Worker2", Position::RIGHT, 1.6f}}) {
            engine::GameObject* object = engine::GameObject::Create(name, &site->transform());
            // The place is local to the site. The side given below has to agree with the sign of
            // x, as it tells the enemies which way a worker faces the site's edge.
            object->transform().SetLocalPosition({x, -3.0f, 0.0f});
            auto* worker = object->AddComponent<Target>();
            worker->Position = side;
            workers.push_back(worker);
        }
        hub = EnemiesAttacksManager::AddTo(*site);
        // Set before Start, because the orders due at second 0 go out there and already need the
        // scaffolding to aim at.
        hub->ScaffoldingGameObject = scaffolding;
    }

    /// The level starts with `timeline`: the orders due at second 0 go out at once.
    void Start(const char* timeline) {
        // 120 beats per minute are one beat every half second, for the enemies that act on the
        // beat.
        hub->Init(LevelConfig(timeline, 120), Difficulty::Medium, &listener);
        hub->InitiateAttacksWithDummiesTargets(workers);
    }

    /// The manager of one kind.
    AbstractMultiEnemyManager* ManagerOf(EnemyType kind) const {
        // The zapper is the default case. A kind added to the tables below needs a case of its own
        // here, or its test would watch the zappers instead.
        switch (kind) {
        case EnemyType::Thief:
            return hub->GetThiefManager();
        case EnemyType::Sniffer:
            return hub->GetSnifferManager();
        case EnemyType::Dummy:
            return hub->GetDummyManager();
        case EnemyType::Desolderer:
            return hub->GetDesoldererManager();
        case EnemyType::Horlobomb:
            return hub->GetHorlobombManager();
        default:
            return hub->GetZapperManager();
        }
    }

    /// The manager's enemies out of their alert and alive, in the order they were sent.
    template <class Enemy> static std::vector<Enemy*> Out(const AbstractMultiEnemyManager* manager) {
        // The list is made afresh on each call, so an enemy that dies or goes back to its pool is
        // missing from the next one, and places in the list may shift. Tests therefore take it
        // once and keep the pointers. A kind that is not an Enemy would come out as null.
        std::vector<Enemy*> out;
        for (AbstractEnemy* enemy : manager->Enemies())
            if (enemy->isActiveAndEnabled() && enemy->IsAlive())
                out.push_back(dynamic_cast<Enemy*>(enemy));
        return out;
    }

    /// A short stroke through the enemy's place on the screen, as the site hands swipes on.
    static void AddStroke(std::vector<engine::Vec2>& points, const engine::Transform& at) {
        // Adds three points, 30 pixels to the left, on the place itself and 30 to the right: for
        // an enemy at x = 200 they are 170, 200 and 230. The points are appended, so two calls on
        // one list make one stroke through both enemies.
        const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(at.position());
        for (float dx : {-30.0f, 0.0f, 30.0f})
            points.push_back({screen.x + dx, screen.y});
    }

    /// How many times each sound controller has been handed out by the pool so far.
    static std::map<const SoundFxController*, uint64_t> Turns() {
        // The controllers are searched under all root objects, inactive ones included, because one
        // waiting in the pool also has a count that the later comparison needs.
        std::map<const SoundFxController*, uint64_t> turns;
        for (engine::GameObject* root :
             engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
            for (SoundFxController* controller : root->GetComponentsInChildren<SoundFxController>(true))
                turns[controller] = controller->Turn();
        return turns;
    }
    /// The wrong-interaction sounds started since `before` was taken (in the same frame: no
    /// controller has come back to the pool in between).
    static int WrongInteractionSoundsSince(const std::map<const SoundFxController*, uint64_t>& before) {
        // The clip's name comes from the sound's own data, so the helper keeps working when the
        // sound is given another clip.
        const std::string clip = SoundFxData::LoadCopy(AbstractEnemy::WRONG_INTERACTION_SOUND)->Clip->name();
        int started = 0;
        for (const auto& [controller, turn] : Turns()) {
            // A controller counts when it was handed out since `before`, from turn 3 to 4 for
            // instance, or did not exist then, and when what it plays is the wrong-interaction
            // clip. The turn is needed because a controller may still hold that clip from an
            // earlier use.
            const auto was = before.find(controller);
            if ((was == before.end() || was->second < turn) && controller->PlayedClip() == clip)
                ++started;
        }
        return started;
    }

    RecordingListener listener;
    engine::GameObject* scaffolding = nullptr;
    std::vector<AbstractDummyTarget*> workers;
    EnemiesAttacksManager* hub = nullptr;
};

TEST_F(HubWithEnemiesTest, AThiefKilledGivesBackExactlyItsLootAsConstructionPointsAndScore) {
    Start(R"({"timeline": [
        {"timeInSeconds": 0, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"},
        {"timeInSeconds": 0, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn7"}]})");
    // Waits until both thieves are out at the same moment, for at most 600 frames or 10 s, so the
    // list read next holds them both.
    ASSERT_TRUE(TickUntil([&] { return Out<AbstractThief>(hub->GetThiefManager()).size() == 2; }, 600));
    const std::vector<AbstractThief*> thieves = Out<AbstractThief>(hub->GetThiefManager());
    struct Case {
        AbstractThief* thief;
        int points, score;
        std::vector<std::pair<int, int>> givenBack;
    };
    // The second thief stole nothing, and for it no report at all is expected, not one of zero
    // points and zero score.
    const Case cases[] = {
        {thieves[0], 12, 30, {{12, 30}}},
        {thieves[1], 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.score) + " score");
        // What the site hands the hub when the thief steals.
        if (c.points != 0) {
            hub->AddStolenPoints(c.thief, c.points);
            hub->HandleStolenScorePoints(c.thief, c.score);
        }
        // Cleared before the kill, so the lists hold only what this thief's death causes and
        // nothing from the first one or from the flight.
        listener.retrieved.clear();
        listener.calls.clear();
        // Taps until the thief is dead instead of a fixed number of times, so the test does not
        // depend on its life points.
        while (c.thief->IsAlive()) // Mk1: three taps
            c.thief->OnFingerTap();
        // The loot comes back during the death and not with the last tap, hence two seconds of
        // frames before the lists are read.
        TickSeconds(2.0f);
        EXPECT_EQ(listener.retrieved, c.givenBack);
        // The failed attack is reported once in both rows, with loot to give back or without.
        EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "OnEnemyAttackFailure"), 1);
    }
}

TEST_F(HubWithEnemiesTest, ASwipeKillsWhatItCanAndAnswersTheRestWithOneWrongInteractionSound) {
    // The sniffer's order at 600 s does not come due during the test; it only makes sniffers part
    // of this level. The one that flies is sent by hand later, once the dummies have arrived, so
    // that all three are in place together.
    Start(R"({"timeline": [
        {"timeInSeconds": 0, "type": "Dummy", "version": "Mk1", "spawnPoint": "spawn2"},
        {"timeInSeconds": 600, "type": "Sniffer", "version": "Mk1", "spawnPoint": "spawn6"}]})");
    // The wave's two dummies end stacked beside the left worker, one dummy's height apart.
    ASSERT_TRUE(TickUntil(
        [&] {
            // Both dummies must have arrived, because the strokes are laid through their places
            // and a dummy still moving would leave them. 1800 frames are 30 s.
            const std::vector<AbstractDummy*> out = Out<AbstractDummy>(hub->GetDummyManager());
            return out.size() == 2 && out[0]->HasReachedTarget() && out[1]->HasReachedTarget();
        },
        1800));
    const std::vector<AbstractDummy*> dummies = Out<AbstractDummy>(hub->GetDummyManager());
    // Then a sniffer, as the tutorials order one.
    EnemiesTimelineItem order;
    order.Type = EnemyType::Sniffer;
    order.Version = EnemyVersion::Mk1;
    order.SpawnPointName = "spawn6";
    hub->SpawnEnemy(order);
    ASSERT_TRUE(TickUntil([&] { return Out<AbstractSniffer>(hub->GetSnifferManager()).size() == 1; }, 600));
    // Half a second brings the sniffer from its appearance to TRAVELING, the state in which a
    // swipe can kill it.
    TickSeconds(0.5f);
    AbstractSniffer* sniffer = Out<AbstractSniffer>(hub->GetSnifferManager()).at(0);
    ASSERT_EQ(sniffer->Body.Get()->GetState(), SnifferBody::State::TRAVELING);
    enum Mark { DUMMY1, DUMMY2, SNIFFER };
    struct Case {
        const char* name;
        std::vector<std::vector<Mark>> reports; // what each report of the swipe crosses
        int sounds;
        bool snifferKilled;
    };
    // The second row must stay last, since it kills the sniffer that the first row expects alive.
    // In the first row four crossings in three reports make one sound, as they belong to one
    // swipe. In the second the kill stands as the answer, so the dummy crossed with it stays
    // silent.
    const Case cases[] = {
        {"one swipe reported three times across two dummies",
         {{DUMMY1}, {DUMMY2}, {DUMMY1, DUMMY2}},
         1,
         false},
        {"a swipe through a sniffer and a dummy", {{SNIFFER, DUMMY1}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken right before the swipe, and no frame runs until the sounds are counted, which is
        // what the helper asks for.
        const auto before = Turns();
        hub->HandleSwipeStarted();
        for (const std::vector<Mark>& report : c.reports) {
            std::vector<engine::Vec2> points;
            // The marks of one report go into one list of points, so {SNIFFER, DUMMY1} is a single
            // stroke over both. The sniffer is crossed where its body is, a dummy where the enemy
            // itself stands.
            for (Mark mark : report)
                AddStroke(points, mark == SNIFFER ? sniffer->Body.Get()->transform()
                                                  : dummies[mark == DUMMY1 ? 0 : 1]->transform());
            hub->HandlePreciseSwipeInProgress(points, {1.0f, 0.0f});
        }
        EXPECT_EQ(WrongInteractionSoundsSince(before), c.sounds);
        EXPECT_EQ(!sniffer->IsAlive(), c.snifferKilled);
        EXPECT_TRUE(dummies[0]->IsAlive() && dummies[1]->IsAlive()) << "a swipe never kills a dummy";
    }
}

TEST_F(HubWithEnemiesTest, EverySwipeOverAThiefAnswersWithItsOwnWrongInteractionSound) {
    Start(
        R"({"timeline": [{"timeInSeconds": 0, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"}]})");
    ASSERT_TRUE(TickUntil([&] { return Out<AbstractThief>(hub->GetThiefManager()).size() == 1; }, 600));
    AbstractThief* thief = Out<AbstractThief>(hub->GetThiefManager()).at(0);
    for (int swipe = 1; swipe <= 2; ++swipe) {
        SCOPED_TRACE("swipe " + std::to_string(swipe));
        // Frames between the swipes let the thief move on, so each swipe is laid through its new
        // place.
        TickSeconds(0.5f);
        const auto before = Turns();
        hub->HandleSwipeStarted();
        std::vector<engine::Vec2> points;
        AddStroke(points, thief->transform());
        // The same points are reported twice within one swipe and must give one sound.
        // HandleSwipeStarted at the top of the loop is what lets the thief answer again on the
        // second round.
        hub->HandlePreciseSwipeInProgress(points, {1.0f, 0.0f});
        hub->HandlePreciseSwipeInProgress(points, {1.0f, 0.0f});
        EXPECT_EQ(WrongInteractionSoundsSince(before), 1);
        EXPECT_TRUE(thief->IsAlive()) << "a swipe never hurts a thief";
    }
}

TEST_F(HubWithEnemiesTest, OneStrokeAcrossAHorlobombAndAZapperReachesThemBoth) {
    Start(R"({"timeline": [
        {"timeInSeconds": 0, "type": "Horlobomb", "version": "Mk1", "spawnPoint": "spawn1"},
        {"timeInSeconds": 0, "type": "Zapper", "version": "Mk1", "spawnPoint": "spawn6"}]})");
    ASSERT_TRUE(TickUntil(
        [&] {
            // Both have to be out at once, as one list of points is to cross them.
            return Out<Horlobomb>(hub->GetHorlobombManager()).size() == 1 &&
                   Out<Zapper>(hub->GetZapperManager()).size() == 1;
        },
        600));
    TickSeconds(0.5f);
    Horlobomb* bomb = Out<Horlobomb>(hub->GetHorlobombManager()).at(0);
    Zapper* zapper = Out<Zapper>(hub->GetZapperManager()).at(0);
    // The checks below compare with this number, so they hold whatever the zapper's life points
    // are set to.
    const int lifePoints = zapper->CurrentLifePoints();
    // The stunned state is what shows later that the swipe reached the bomb, so it must not be
    // there beforehand.
    ASSERT_FALSE(bomb->IsStunned());
    hub->HandleSwipeStarted();
    std::vector<engine::Vec2> points;
    // One list for both, bomb first: the bomb taking the stroke must not keep it from the zapper
    // behind it.
    AddStroke(points, bomb->transform());
    AddStroke(points, zapper->transform());
    hub->HandlePreciseSwipeInProgress(points, {1.0f, 0.0f});
    EXPECT_EQ(bomb->GetState(), Horlobomb::State::STAYING_STILL) << "the bomb is knocked away";
    EXPECT_EQ(zapper->CurrentLifePoints(), lifePoints - 1) << "and the zapper swiped too";
    // The finger goes on over the same places on the next frame: still the same stroke.
    Tick();
    // There is no HandleSwipeStarted in between, so the zapper's hit from the frame before still
    // stands. If each report counted as a new swipe, it would now be at two points less.
    hub->HandlePreciseSwipeInProgress(points, {1.0f, 0.0f});
    EXPECT_EQ(zapper->CurrentLifePoints(), lifePoints - 1) << "one stroke hits the zapper once";
}

/// An enemy caught by the scaffolding's lift at a moment of its move, and where that move must end
/// once the scaffolding and its workers stand higher.
struct ScaffoldingLift {
    const char* name;
    EnemyType kind;
    const char* timeline;
    /// Done once, when the enemy is out: what a player's level would have done to it by then.
    void (*prepare)(AbstractEnemy&);
    /// Whether the enemy is at the moment of its move that the lift is to catch, asked every frame (an
    /// armed zapper is told there the site is before it).
    bool (*caught)(AbstractEnemy&);
    /// What the enemy was doing when caught, and whether its move has ended since.
    int (*doing)(const AbstractEnemy&);
    // Gets what `doing` returned at the catch, so that "ended" can mean "no longer on the side it
    // was on". The entries are plain function pointers and cannot capture, so all they need comes
    // in as arguments.
    bool (*ended)(const AbstractEnemy&, int doingWhenCaught);
    /// Where the move stands (nothing once it is gone), and where it must end for a scaffolding
    /// lifted to `to`.
    std::optional<engine::Vec2> (*where)(const AbstractEnemy&);
    // Asked after the move has ended, so a row may answer from the enemy's state at that time,
    // such as a dummy's final target, and not only from `to`.
    engine::Vec2 (*due)(const AbstractEnemy&, engine::Vec2 to);
    // Narrow for enemies that end on a point, 0.05 on both axes. Wide for the ball, which may land
    // anywhere on the box: half of 6 x 0.9 is 3 x 0.45, and the ball's size makes it 3.5 x 0.8.
    engine::Vec2 reach; // how far from `due` it may end, on each axis
};

// GoogleTest finds this by the argument's type and uses it in its messages; without it a failing
// row would be printed as raw bytes.
void PrintTo(const ScaffoldingLift& lift, std::ostream* out) {
    *out << lift.name;
}

class ScaffoldingLiftTest : public HubWithEnemiesTest,
                            public ::testing::WithParamInterface<ScaffoldingLift> {};

// The scaffolding and its workers stand 2 units higher as the lift starts; the hub tells the enemies
// then, and a second later that the lift has ended.
TEST_P(ScaffoldingLiftTest, AnEnemyOnItsWayFollowsTheScaffoldingsNewPosition) {
    const ScaffoldingLift& lift = GetParam();
    Start(lift.timeline);
    AbstractMultiEnemyManager* manager = ManagerOf(lift.kind);
    // A handle, because the enemy may be destroyed while the test waits; it then reads as false
    // and the wait or the check fails instead of touching a dead object.
    engine::Handle<AbstractEnemy> enemy;
    ASSERT_TRUE(TickUntil([&] { return !Out<AbstractEnemy>(manager).empty(); }, 60 * 10));
    enemy = Out<AbstractEnemy>(manager).front();
    if (lift.prepare != nullptr)
        lift.prepare(*enemy);
    // `caught` is asked on every frame and may act on the enemy as well, as the zapper's does when
    // it gives the order to shoot.
    ASSERT_TRUE(TickUntil([&] { return enemy && lift.caught(*enemy); }, 60 * 20));
    // Read before the hub hears of the lift, so a change that the lift causes counts as a change.
    const int doing = lift.doing(*enemy);

    const engine::Vec2 up{0.0f, 2.0f};
    // The scaffolding stands at (0, -4.5), so it is told to go to (0, -2.5).
    const engine::Vec2 to = scaffolding->transform().position().xy() + up;
    // The hub is told where the scaffolding will be before the objects are moved, within the same
    // frame. The enemies thus have to use the position they are given, since the scaffolding still
    // stands at the old one.
    hub->UpdateEnemiesPositionsWhenScaffoldingMovesUp(to);
    for (engine::Transform* t :
         {&scaffolding->transform(), &workers[0]->transform(), &workers[1]->transform()})
        t->SetPosition(t->position() + engine::Vec3{up.x, up.y, 0.0f});
    // The last known place. A ball is gone by the time its move has ended, so the place it had
    // just before is what gets compared.
    std::optional<engine::Vec2> last = lift.where(*enemy);
    bool ended = false;
    for (int frame = 0; frame < 60 * 15 && !ended; ++frame) {
        // Frame 60 is one second later: the end of the lift is told while the enemy may still be
        // on its way, and those that wait for it go on from there.
        if (frame == 60)
            hub->UpdateEnemiesPositionsWhenScaffoldingMovedUp();
        Tick();
        ASSERT_TRUE(enemy && enemy->IsAlive());
        // The place is read in the same frame that ended the move, so an enemy that still exists
        // is compared where it ended and not one step before.
        ended = lift.ended(*enemy, doing);
        if (const std::optional<engine::Vec2> here = lift.where(*enemy))
            last = here;
    }
    ASSERT_TRUE(ended) << "its move never ended";
    ASSERT_TRUE(last.has_value());
    const engine::Vec2 due = lift.due(*enemy, to);
    EXPECT_NEAR(last->x, due.x, lift.reach.x) << "ended at " << last->x << ", " << last->y;
    EXPECT_NEAR(last->y, due.y, lift.reach.y) << "ended at " << last->x << ", " << last->y;
}

std::optional<engine::Vec2> Place(const AbstractEnemy& enemy) {
    return enemy.transform().position().xy();
}

// For rows whose end does not depend on what the enemy was doing when it was caught; the value is
// handed to `ended`, which ignores it.
int Nothing(const AbstractEnemy&) {
    return 0;
}

// These casts are to references, so a row that names the wrong kind throws std::bad_cast instead
// of going on with a null pointer.
const AbstractDummy& AsDummy(const AbstractEnemy& e) {
    return dynamic_cast<const AbstractDummy&>(e);
}
const AbstractThief& AsThief(const AbstractEnemy& e) {
    return dynamic_cast<const AbstractThief&>(e);
}
const Horlobomb& AsBomb(const AbstractEnemy& e) {
    return dynamic_cast<const Horlobomb&>(e);
}
const Zapper& AsZapper(const AbstractEnemy& e) {
    return dynamic_cast<const Zapper&>(e);
}

/// The corner of the thief's rectangle around `to` nearest where it stands.
engine::Vec2 NearestCorner(const AbstractEnemy& thief, engine::Vec2 to) {
    // Begins with the top right corner and changes only for one strictly nearer, comparing squared
    // distances. The thief is asked where it ended, so the check says that it stands on a corner
    // of the rectangle around the new position, whichever of the four it is; a corner of the old
    // one, 2 units lower, would miss.
    const ThiefHelper& h = ThiefHelper::Instance();
    const engine::Vec2 at = thief.transform().position().xy();
    engine::Vec2 best = h.GetTargetTopRightPoint(to);
    for (engine::Vec2 corner :
         {h.GetTargetTopLeftPoint(to), h.GetTargetBottomLeftPoint(to), h.GetTargetBottomRightPoint(to)})
        if ((corner - at).SqrMagnitude() < (best - at).SqrMagnitude())
            best = corner;
    return best;
}

bool ThiefOnASide(const AbstractThief& thief) {
    using S = AbstractThief::State;
    const S s = thief.GetState();
    // The four sides on which a thief circles. Arriving is not among them, so the circling row
    // waits until the thief has finished its way in.
    return s == S::ATTACKING_TOP_SIDE || s == S::ATTACKING_LEFT_SIDE || s == S::ATTACKING_BOTTOM_SIDE ||
           s == S::ATTACKING_RIGHT_SIDE;
}

// The thief has two rows because it can be caught on its way in or on a side, and each must end at
// a corner of the moved rectangle.
INSTANTIATE_TEST_SUITE_P(
    EveryKindThatFollows, ScaffoldingLiftTest,
    ::testing::Values(
        // On its way to its worker, a dummy waits for the lift's end and then goes to its worker's
        // new side; arriving anywhere else, it would jump there.
        ScaffoldingLift{
            "DummyGoingToItsWorker",
            EnemyType::Dummy,
            R"({"timeline": [{"timeInSeconds": 0, "type": "Dummy", "version": "Mk1", "spawnPoint": "spawn1"}]})",
            nullptr,
            [](AbstractEnemy& e) {
                // Caught while still walking, since a dummy that had already reached its worker
                // would have no move left to follow the lift with.
                return AsDummy(e).GetState() == AbstractDummy::State::MOVE_TOWARDS_TARGET;
            },
            Nothing,
            [](const AbstractEnemy& e, int) { return AsDummy(e).HasReachedTarget(); },
            Place,
            [](const AbstractEnemy& e, engine::Vec2) { return AsDummy(e).TargetPosition(); },
            {0.05f, 0.05f}},
        // A circling thief ends its side at the corner of the rectangle around the new position.
        ScaffoldingLift{
            "ThiefCircling",
            EnemyType::Thief,
            R"({"timeline": [{"timeInSeconds": 0, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn7"}]})",
            nullptr,
            [](AbstractEnemy& e) { return ThiefOnASide(AsThief(e)); },
            [](const AbstractEnemy& e) { return static_cast<int>(AsThief(e).GetState()); },
            [](const AbstractEnemy& e, int side) { return static_cast<int>(AsThief(e).GetState()) != side; },
            Place,
            NearestCorner,
            {0.05f, 0.05f}},
        // An arriving thief makes for the corner nearest its spawn point around the new position.
        ScaffoldingLift{
            "ThiefArriving",
            EnemyType::Thief,
            R"({"timeline": [{"timeInSeconds": 0, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn7"}]})",
            nullptr,
            [](AbstractEnemy& e) { return AsThief(e).GetState() == AbstractThief::State::ARRIVING; },
            Nothing,
            [](const AbstractEnemy& e, int) {
                // Leaving ARRIVING is the moment the thief stands on its corner; the place read in
                // that frame is the one compared.
                return AsThief(e).GetState() != AbstractThief::State::ARRIVING;
            },
            Place,
            NearestCorner,
            {0.05f, 0.05f}},
        // An arriving horlobomb lands on the new position, at the end of its path.
        ScaffoldingLift{
            "HorlobombArriving",
            EnemyType::Horlobomb,
            R"({"timeline": [{"timeInSeconds": 0, "type": "Horlobomb", "version": "Mk1", "spawnPoint": "spawn1"}]})",
            nullptr,
            [](AbstractEnemy& e) {
                // Half a second after its appearance the bomb is well along its path, so the lift
                // has to bend a flight already under way and not one that is just starting.
                return AsBomb(e).GetState() == Horlobomb::State::ARRIVING &&
                       engine::Time::time() - e.SpawnTime() > 0.5f;
            },
            Nothing,
            [](const AbstractEnemy& e, int) {
                // The bomb follows the scaffolding once its arrival path is done, so this state
                // marks the landing.
                return AsBomb(e).GetState() == Horlobomb::State::FOLLOW_SCAFFOLDING;
            },
            Place,
            [](const AbstractEnemy&, engine::Vec2 to) { return to; },
            {0.05f, 0.05f}},
        // An armed zapper's ball, shot at the scaffolding's old place from low on the left, lands on
        // the scaffolding at its new one: within its box (6 x 0.9) and the ball's size.
        ScaffoldingLift{
            "ZapperBallInFlight",
            EnemyType::Zapper,
            R"({"timeline": [{"timeInSeconds": 0, "type": "Zapper", "version": "Mk1", "spawnPoint": "spawn6"}]})",
            [](AbstractEnemy& e) {
                // Two bounds at once arm it: the first sets its heading, the second
                // reflects it.
                auto& zapper = dynamic_cast<Zapper&>(e);
                // The bounds are empty objects that only carry the names of the screen's edges;
                // the zapper is told of them directly, so it is armed without having to fly there.
                zapper.OnScreenRebound(*engine::GameObject::Create("LeftBound"));
                zapper.OnScreenRebound(*engine::GameObject::Create("BottomBound"));
            },
            [](AbstractEnemy& e) {
                // Acts as well as asks: while the weapon is ready it orders the shot at the
                // scaffolding's old place, and it answers true only once the ball is flying. The
                // lift therefore always comes after the aim was taken.
                auto& zapper = dynamic_cast<Zapper&>(e);
                if (zapper.GetState() == Zapper::State::WEAPON_READY)
                    zapper.OnShouldAttack({0.0f, -4.5f});
                const ZapperBall* ball = zapper.BallInFlight();
                return ball != nullptr && ball->IsFlying();
            },
            Nothing,
            [](const AbstractEnemy& e, int) { return AsZapper(e).BallInFlight() == nullptr; },
            [](const AbstractEnemy& e) -> std::optional<engine::Vec2> {
                // The ball disappears when it lands. Returning nothing then leaves the test with
                // the place from the last frame in which it flew.
                if (const ZapperBall* ball = AsZapper(e).BallInFlight())
                    return ball->transform().position().xy();
                return std::nullopt;
            },
            [](const AbstractEnemy&, engine::Vec2 to) { return to; },
            {3.5f, 0.8f}}),
    [](const ::testing::TestParamInfo<ScaffoldingLift>& info) { return std::string(info.param.name); });

/// One pooled kind's lives: the level's orders send one version twice, the second after the first
/// life is back in its pool (from the level's timeline, or from a saboteur's call).
struct PooledLives {
    const char* name;
    EnemyType kind;
    const char* timeline;
};

void PrintTo(const PooledLives& lives, std::ostream* out) {
    *out << lives.name;
}

class PooledEnemyLivesTest : public HubWithEnemiesTest, public ::testing::WithParamInterface<PooledLives> {
protected:
    /// The names of the objects whose sprites show: enabled, on an active object, not clear.
    static std::multiset<std::string> Drawn(const AbstractEnemy& enemy) {
        // A multiset, so two objects of the same name count twice, and one of a pair missing in a
        // later life is noticed.
        std::multiset<std::string> drawn;
        for (const engine::SpriteRenderer* sprite :
             enemy.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (sprite->isActiveAndEnabled() && sprite->color().a > 0.0f)
                drawn.insert(sprite->gameObject().name());
        return drawn;
    }

    /// The names of the objects of the effects (hit marks, deaths, dust, blasts, flashes) whose sprites
    /// show while nothing plays them: their templates hide them until they are played.
    static std::multiset<std::string> UnplayedEffectsDrawn(const AbstractEnemy& enemy) {
        std::multiset<std::string> drawn;
        for (const engine::SpriteRenderer* sprite :
             enemy.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            // An effect counts as unplayed when its animator is disabled. Sprites that are no
            // effect, or effects without an animator, are left out, since nothing tells whether
            // they should show.
            const engine::Animator* animator = sprite->GetComponent<engine::Animator>();
            if (sprite->isActiveAndEnabled() && sprite->color().a > 0.0f &&
                sprite->GetComponent<AbstractFx>() != nullptr && animator != nullptr && !animator->enabled())
                drawn.insert(sprite->gameObject().name());
        }
        return drawn;
    }
};

TEST_P(PooledEnemyLivesTest, EveryLifeOfAPooledEnemyIsDrawnAsItsFirst) {
    Start(GetParam().timeline);
    AbstractMultiEnemyManager* manager = ManagerOf(GetParam().kind);
    // Each object's lives: what it drew half a second after each activation.
    struct Object {
        // A handle, because the pool may destroy the object during the run. It then reads null, so
        // a new enemy that happens to get the same address is not taken for the old one.
        engine::Handle<AbstractEnemy> enemy;
        std::string name;
        int liveFrames = -1; // -1 while in its pool or waiting for its alert
        std::vector<std::multiset<std::string>> lives;
        std::multiset<std::string> firstEffects; // the effects its first life showed unplayed
    };
    std::vector<Object> objects;
    // 90 s hold the later order, at 15 or 20 s, and the life after it, and leave room for a
    // saboteur's flight and calls.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        Tick();
        for (AbstractEnemy* enemy : manager->Enemies()) {
            auto known = std::find_if(objects.begin(), objects.end(),
                                      [&](const Object& o) { return o.enemy.Get() == enemy; });
            if (known == objects.end())
                known = objects.insert(objects.end(),
                                       Object{engine::Handle<AbstractEnemy>(enemy), enemy->Name()});
            // Starts the count at the first frame on which the enemy is enabled and alive; an
            // enemy still waiting for its alert stays at -1, so its waiting time is not counted as
            // life.
            if (known->liveFrames < 0 && enemy->isActiveAndEnabled() && enemy->IsAlive())
                known->liveFrames = 0;
        }
        for (Object& object : objects) {
            AbstractEnemy* enemy = object.enemy.Get();
            if (enemy == nullptr) // its pool let go of it once no order of its version was left
                continue;
            // The object being switched off means that the life is over. Going back to -1 lets the
            // next activation start a new count on the same entry.
            if (!enemy->gameObject().activeSelf()) {
                object.liveFrames = -1;
                continue;
            }
            // The count goes on past 30 until the object is switched off, so each life is looked
            // at once, about half a second in.
            if (object.liveFrames < 0 || ++object.liveFrames != 30)
                continue;
            if (object.lives.empty())
                object.firstEffects = UnplayedEffectsDrawn(*enemy);
            // The sprites are noted before the blast, which hides some of them and starts effects.
            object.lives.push_back(Drawn(*enemy));
            // A blast ends every kind's life: it kills, or sets a horlobomb off.
            enemy->gameObject().GetComponentInChildren<IHorlobombTarget>(true)->OnHorlobombExploded();
        }
    }
    ASSERT_FALSE(objects.empty());
    for (const Object& object : objects) {
        SCOPED_TRACE(object.name);
        // A second object for the second order would give two entries with one life each, and then
        // nothing would have been compared. One entry with two lives shows that the pool did hand
        // the same object out again.
        ASSERT_EQ(object.lives.size(), 2u) << "one object for both orders";
        // Two lives that draw nothing would be equal too, so the first must show something.
        EXPECT_FALSE(object.lives[0].empty());
        EXPECT_EQ(object.lives[1], object.lives[0]);
        // The first life as well starts as its template: an effect shows only once played.
        EXPECT_TRUE(object.firstEffects.empty())
            << "effects that nothing played show: " << ::testing::PrintToString(object.firstEffects);
    }
}

// 15 s, or 20 for the dummy, are enough for the first life to end and go back to its pool before
// the second order. In the saboteur's row the order at 900 s never comes due; while it is
// outstanding, the pool has a reason to keep the first bomb's object for the saboteur's call.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PooledEnemyLivesTest,
    ::testing::Values(
        PooledLives{"ThiefMk1", EnemyType::Thief, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"},
            {"timeInSeconds": 15, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"}]})"},
        PooledLives{"SnifferMk2", EnemyType::Sniffer, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Sniffer", "version": "Mk2", "spawnPoint": "spawn6"},
            {"timeInSeconds": 15, "type": "Sniffer", "version": "Mk2", "spawnPoint": "spawn6"}]})"},
        PooledLives{"DummyMk3", EnemyType::Dummy, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Dummy", "version": "Mk3", "spawnPoint": "spawn2"},
            {"timeInSeconds": 20, "type": "Dummy", "version": "Mk3", "spawnPoint": "spawn2"}]})"},
        PooledLives{"DesoldererMk1", EnemyType::Desolderer, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Desolderer", "version": "Mk1", "spawnPoint": "spawn1"},
            {"timeInSeconds": 15, "type": "Desolderer", "version": "Mk1", "spawnPoint": "spawn1"}]})"},
        PooledLives{"DesoldererMk3", EnemyType::Desolderer, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Desolderer", "version": "Mk3", "spawnPoint": "spawn7"},
            {"timeInSeconds": 15, "type": "Desolderer", "version": "Mk3", "spawnPoint": "spawn7"}]})"},
        PooledLives{"HorlobombMk1", EnemyType::Horlobomb, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Horlobomb", "version": "Mk1", "spawnPoint": "spawn1"},
            {"timeInSeconds": 15, "type": "Horlobomb", "version": "Mk1", "spawnPoint": "spawn1"}]})"},
        PooledLives{"HorlobombMk2", EnemyType::Horlobomb, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Horlobomb", "version": "Mk2", "spawnPoint": "spawn6"},
            {"timeInSeconds": 15, "type": "Horlobomb", "version": "Mk2", "spawnPoint": "spawn6"}]})"},
        PooledLives{"HorlobombMk3", EnemyType::Horlobomb, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Horlobomb", "version": "Mk3", "spawnPoint": "spawn2"},
            {"timeInSeconds": 15, "type": "Horlobomb", "version": "Mk3", "spawnPoint": "spawn2"}]})"},
        PooledLives{"ZapperMk1", EnemyType::Zapper, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Zapper", "version": "Mk1", "spawnPoint": "spawn7"},
            {"timeInSeconds": 15, "type": "Zapper", "version": "Mk1", "spawnPoint": "spawn7"}]})"},
        PooledLives{"ZapperMk3", EnemyType::Zapper, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Zapper", "version": "Mk3", "spawnPoint": "spawn2"},
            {"timeInSeconds": 15, "type": "Zapper", "version": "Mk3", "spawnPoint": "spawn2"}]})"},
        // The horlobomb a saboteur calls at its second call takes the object of the level's first one.
        PooledLives{"HorlobombMk1CalledByASaboteur", EnemyType::Horlobomb, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Horlobomb", "version": "Mk1", "spawnPoint": "spawn1"},
            {"timeInSeconds": 6, "type": "Saboteur", "version": "Mk1", "spawnPoint": "spawn1"},
            {"timeInSeconds": 900, "type": "Horlobomb", "version": "Mk1", "spawnPoint": "spawn1"}]})"}),
    [](const ::testing::TestParamInfo<PooledLives>& info) { return std::string(info.param.name); });

/// Two live enemies of one kind: the level's orders send them a second apart.
struct TwoAlive {
    const char* name;
    EnemyType kind;
    const char* timeline;
};

void PrintTo(const TwoAlive& two, std::ostream* out) {
    *out << two.name;
}

class TwoLiveEnemiesTest : public HubWithEnemiesTest, public ::testing::WithParamInterface<TwoAlive> {
protected:
    /// The drawing keys of every sprite of the enemy, shown or not, back to front.
    static std::vector<engine::Drawable::SortKey> Keys(const AbstractEnemy& enemy) {
        // Hidden sprites count as well, because one that shows later, such as a blast or a hit
        // mark, must not come out in front of the other enemy either.
        std::vector<engine::Drawable::SortKey> keys;
        for (const engine::SpriteRenderer* sprite :
             enemy.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            keys.push_back(sprite->sortKey());
        // Sorted, so front() is the part drawn furthest back and back() the one drawn last; the
        // test needs only these two.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_P(TwoLiveEnemiesTest, EachIsDrawnWholeOverTheOneSentAfterIt) {
    Start(GetParam().timeline);
    AbstractMultiEnemyManager* manager = ManagerOf(GetParam().kind);
    std::vector<AbstractEnemy*> out;
    // Both must be alive at the same time, as the order between them only matters when they can
    // overlap. The list is taken inside the condition, so it is the one that had two entries.
    ASSERT_TRUE(TickUntil(
        [&] {
            out = Out<AbstractEnemy>(manager);
            return out.size() == 2;
        },
        60 * 10));
    // Makes sure that the list really is in the order of their appearance, since the comparison
    // below takes out[0] for the earlier one.
    ASSERT_LT(out[0]->SpawnTime(), out[1]->SpawnTime());
    // Both blink: closed eyes, where the kind has them, are drawn over the body.
    for (AbstractEnemy* enemy : out)
        if (EnemyEyes* eyes = enemy->Eyes.Get())
            eyes->Close();
    // Gives the eyes time to close but not to open again. The check after it shows that they
    // really are drawn during the comparison and not just present.
    TickSeconds(0.12f);
    for (AbstractEnemy* enemy : out)
        if (const EnemyEyes* eyes = enemy->Eyes.Get()) {
            EXPECT_GT(eyes->GetComponent<engine::SpriteRenderer>()->color().a, 0.5f) << "eyes closed";
        }

    const std::vector<engine::Drawable::SortKey> first = Keys(*out[0]);
    const std::vector<engine::Drawable::SortKey> second = Keys(*out[1]);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // It is not enough that most of one enemy lies behind the other: the frontmost part of the
    // later one must be under the rearmost part of the earlier one. Parts at orders -10 to -1 lie
    // wholly under parts at 0 to 9, but a single one at 0 or more could mix with them.
    EXPECT_TRUE(second.back() < first.front())
        << "the later one's front part (order " << second.back().order
        << ") is drawn over the earlier one's back part (order " << first.front().order << ")";
}

// Two rows pair different versions of a kind, since the order must also hold between enemies made
// from different templates. Spawn points 2 and 7 are used both ways round, so the result cannot
// come from the place an enemy starts from.
INSTANTIATE_TEST_SUITE_P(
    OneKind, TwoLiveEnemiesTest,
    ::testing::Values(TwoAlive{"DesoldererMk3", EnemyType::Desolderer, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Desolderer", "version": "Mk3", "spawnPoint": "spawn7"},
            {"timeInSeconds": 1, "type": "Desolderer", "version": "Mk3", "spawnPoint": "spawn2"}]})"},
                      TwoAlive{"DesoldererMk1AndMk2", EnemyType::Desolderer, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Desolderer", "version": "Mk1", "spawnPoint": "spawn2"},
            {"timeInSeconds": 1, "type": "Desolderer", "version": "Mk2", "spawnPoint": "spawn7"}]})"},
                      TwoAlive{"ZapperMk1", EnemyType::Zapper, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Zapper", "version": "Mk1", "spawnPoint": "spawn7"},
            {"timeInSeconds": 1, "type": "Zapper", "version": "Mk1", "spawnPoint": "spawn2"}]})"},
                      TwoAlive{"ZapperMk2AndMk3", EnemyType::Zapper, R"({"timeline": [
            {"timeInSeconds": 0, "type": "Zapper", "version": "Mk2", "spawnPoint": "spawn2"},
            {"timeInSeconds": 1, "type": "Zapper", "version": "Mk3", "spawnPoint": "spawn7"}]})"}),
    [](const ::testing::TestParamInfo<TwoAlive>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
