#include "enemies/hub/EnemiesAttacksManager.h"

#include "enemies/hub/IEnemiesAttacksManagerListener.h"
#include "enemies/records/common/EnemiesTimelineItem.h"
#include "enemies/thief/ThiefManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LoadException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameEngineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

/// Every report the hub relays, by name, in order.
struct RecordingListener : IEnemiesAttacksManagerListener {
    std::vector<std::string> calls;
    void OnOverheatShouldDecrease(int) override { calls.push_back("OnOverheatShouldDecrease"); }
    void OnOverheatShouldIncrease(int) override { calls.push_back("OnOverheatShouldIncrease"); }
    void OnEnemyExplodedWithDamage(engine::Vec2, float, float) override {
        calls.push_back("OnEnemyExplodedWithDamage");
    }
    void OnSolidityHarmed(float) override { calls.push_back("OnSolidityHarmed"); }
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

/// A hub on its own object, the game log switched on and captured.
class EnemiesAttacksManagerTest : public testing::GameEngineFixture {
protected:
    void SetUp() override {
        GameEngineFixture::SetUp();
        wasDebugEnabled = DebugUtils::IsDebugEnabled();
        DebugUtils::SetDebugEnabled(true);
        hubObject = engine::GameObject::Create("ConstructionSite");
        hub = EnemiesAttacksManager::AddTo(*hubObject);
    }
    void TearDown() override {
        GameEngineFixture::TearDown();
        DebugUtils::SetDebugEnabled(wasDebugEnabled);
    }

    static PlayableConfig Config(
        bool withEnemiesBlock,
        const char* timeline =
            R"({"timeline": [{"timeInSeconds": 0, "type": "Dummy", "version": "Mk1", "spawnPoint": "spawn1"}]})") {
        PlayableConfig config;
        config.PlayableDescription = std::make_shared<PlayableDescription>();
        config.GamePlayConfig = std::make_shared<GamePlayConfig>();
        if (withEnemiesBlock) {
            config.GamePlayConfig->EnemiesBlock =
                std::make_shared<const nlohmann::json>(nlohmann::json::parse(timeline));
            config.GamePlayConfig->Resource = "Levels/Default/Medium/Gameplays/Level_Test";
            config.GamePlayConfig->ConstructionConfiguration.RequiredPointsToBuildAFloor = 100;
        }
        return config;
    }

    std::vector<LogLine> Warnings() const { return log.Warnings(); }

    /// Every operation the site passes on during a level, then a few seconds of frames.
    void PlayALevelsWorthOfCalls() {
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
        for (int frame = 0; frame < 120; ++frame)
            Tick();
    }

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

    EXPECT_TRUE(hub->IsListeningToEnemies());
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

    engine::Destroy(&left->gameObject());
    Tick();

    EXPECT_EQ(hub->GetDummyTargets(), (std::vector<AbstractDummyTarget*>{right}));
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(EnemiesAttacksManagerTest, SpawnEnemyWithoutEnemiesWarnsAndSendsNothing) {
    hub->Init(Config(false), Difficulty::Easy, &listener);
    hub->InitiateAttacksWithDummiesTargets({});
    EnemiesTimelineItem order;
    order.Type = EnemyType::Thief;
    order.Version = EnemyVersion::Mk2;
    order.SpawnPointName = "spawn3";

    hub->SpawnEnemy(order);
    for (int frame = 0; frame < 120; ++frame)
        Tick();

    const auto warnings = Warnings();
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
    struct Case {
        const char* timeline;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Desolderer", "version": "Mk4", "spawnPoint": "spawn1"}]})",
         "enemies.timeline[0].version", "EnemiesConfig/Desolderer"},
        {R"({"timeline": [{"timeInSeconds": 3, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"},
                          {"timeInSeconds": 5, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn42"}]})",
         "enemies.timeline[1].spawnPoint", "spawn42"},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Thief", "version": "Mk4", "spawnPoint": "spawn1"}]})",
         "enemies.timeline[0].version", "Mk4"},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Horlobomb", "version": "Mk5", "spawnPoint": "spawn1"}]})",
         "enemies.timeline[0].version", "EnemiesConfig/Horlobomb"},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Saboteur", "version": "Mk1", "spawnPoint": "spawn3"}]})",
         "enemies.timeline[0].spawnPoint", "EnemiesConfig/Medium/Saboteur"},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Ghost", "version": "Mk1", "spawnPoint": "spawn1"}]})",
         "type", "Ghost"},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Sniffer", "version": "Mk5", "spawnPoint": "spawn6"}]})",
         "enemies.timeline[0].version", "EnemiesConfig/Sniffer"},
        {R"({"timeline": [{"timeInSeconds": 0, "type": "Dummy", "version": "Mk0", "spawnPoint": "spawn2"}]})",
         "enemies.timeline[0].version", "EnemiesConfig/Dummy"},
    };
    for (const Case& c : cases) {
        auto* object = engine::GameObject::Create("Site");
        EnemiesAttacksManager* fresh = EnemiesAttacksManager::AddTo(*object);
        try {
            fresh->Init(Config(true, c.timeline), Difficulty::Medium, &listener);
            ADD_FAILURE() << c.timeline << " was accepted";
        } catch (const LoadException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Levels/Default/Medium/Gameplays/Level_Test"), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
            EXPECT_NE(message.find(c.value), std::string::npos) << message;
        }
    }
}

TEST_F(EnemiesAttacksManagerTest, AThiefTimelineLoadsAndEnablesOnlyTheThievesWhenTheirOrderComes) {
    hub->Init(
        Config(
            true,
            R"({"timeline": [{"timeInSeconds": 2, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"}]})"),
        Difficulty::Medium, &listener);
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
    for (int attack = 0; attack < 8; ++attack)
        hub->OnThiefAttackingOnBeat(nullptr, 3.0f, 0.5f);
    EXPECT_EQ(listener.damageSounds,
              (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

TEST_F(EnemiesAttacksManagerTest, AMissingGameplayIsALevelWithoutEnemies) {
    PlayableConfig config;
    hub->Init(config, Difficulty::None, &listener);
    EXPECT_FALSE(hub->HasEnemiesConfiguration());
    EXPECT_TRUE(Warnings().empty());
    PlayALevelsWorthOfCalls();
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
} // namespace game
