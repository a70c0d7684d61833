/*
 * Checks the enemies hub in levels that play without enemies: whatever the site passes to it, no
 * report reaches the listener, all enemies count as disabled, and the log gets at most a warning.
 * The fixture puts the hub on its own game object, captures the log and hands Init a listener that
 * records each relayed call. Tests call Init first, then start the attacks or spawn an enemy, and
 * tick frames before the final look at the listener, so that a delayed report would be caught too.
 */
#include "enemies/hub/EnemiesAttacksManager.h"

#include "enemies/hub/IEnemiesAttacksManagerListener.h"
#include "enemies/records/EnemiesTimelineItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/DebugUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

/// Every report the hub relays, by name, in order.
struct RecordingListener : IEnemiesAttacksManagerListener {
    // Names are enough and the arguments are dropped, because each test here expects this list to
    // stay empty.
    std::vector<std::string> calls;
    void OnOverheatShouldDecrease(int) override { calls.push_back("OnOverheatShouldDecrease"); }
    void OnOverheatShouldIncrease(int) override { calls.push_back("OnOverheatShouldIncrease"); }
    void OnEnemyExplodedWithDamage(engine::Vec2, float, float) override {
        calls.push_back("OnEnemyExplodedWithDamage");
    }
    void OnSolidityHarmed(float) override { calls.push_back("OnSolidityHarmed"); }
    void OnEnemyStealing(AbstractThief*, float, float, bool) override { calls.push_back("OnEnemyStealing"); }
    void OnRetrievingStolenPoints(int, int) override { calls.push_back("OnRetrievingStolenPoints"); }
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
class EnemiesAttacksManagerTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The debug flag is static state that outlives the fixture, so its old value is saved
        // before the switch and put back in TearDown.
        wasDebugEnabled = DebugUtils::IsDebugEnabled();
        DebugUtils::SetDebugEnabled(true);
        hubObject = engine::GameObject::Create("ConstructionSite");
        hub = hubObject->AddComponent<EnemiesAttacksManager>();
    }
    // The flag is restored last, so whatever is logged while the engine goes down still falls
    // under the test's own setting.
    void TearDown() override {
        EngineFixture::TearDown();
        DebugUtils::SetDebugEnabled(wasDebugEnabled);
    }

    // Both outer records are set in either case, and only EnemiesBlock depends on the argument.
    // The timeline asks for one Dummy at second 0, so a hub that obeyed it would act within the
    // frames the tests tick.
    static PlayableConfig Config(bool withEnemiesBlock) {
        PlayableConfig config;
        config.PlayableDescription = std::make_shared<PlayableDescription>();
        config.GamePlayConfig = std::make_shared<GamePlayConfig>();
        if (withEnemiesBlock) {
            config.GamePlayConfig
                ->EnemiesBlock = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
                R"({"timeline": [{"timeInSeconds": 0, "type": "Dummy", "version": "Mk1", "spawnPoint": "spawn1"}]})"));
        }
        return config;
    }

    std::vector<LogLine> Warnings() const { return log.Warnings(); }

    /// Every operation the site passes on during a level, then a few seconds of frames.
    void PlayALevelsWorthOfCalls() {
        hub->InitiateAttacksWithDummiesTargets({});
        // A frame follows each beat, so work that a beat merely schedules gets its turn before the
        // next one.
        for (int beat = 0; beat < 8; ++beat) {
            hub->OnBeat();
            Tick();
        }
        hub->HandleSwipeStarted();
        for (int report = 0; report < 3; ++report)
            hub->HandlePreciseSwipeInProgress({{100.0f, 200.0f}, {140.0f, 210.0f}}, {1.0f, 0.0f});
        hub->UpdateEnemiesPositionsWhenScaffoldingMovesUp({0.0f, -2.0f});
        hub->UpdateEnemiesPositionsWhenScaffoldingMovedUp();
        // The resume follows at once, so the 120 frames at the end run on a resumed hub and not a
        // paused one.
        hub->OnPause();
        hub->OnResume();
        hub->OnTowerBuilt();
        // Won and lost are sent one after the other, so a single run covers both endings.
        hub->OnLevelWon();
        hub->OnLevelLost();
        for (int frame = 0; frame < 120; ++frame)
            Tick();
    }

    testing::LogCapture log;
    engine::GameObject* hubObject = nullptr;
    EnemiesAttacksManager* hub = nullptr;
    // The hub is given this object's address in Init, so it is a fixture member and outlives the
    // engine's teardown.
    RecordingListener listener;

private:
    bool wasDebugEnabled = false;
};

// With EnemiesBlock unset the level is silent in the log as well, unlike the level with a timeline
// further down, which warns once.
TEST_F(EnemiesAttacksManagerTest, ALevelWithoutEnemiesNeverReportsAndCountsAsAllDisabled) {
    hub->Init(Config(false), Difficulty::Easy, &listener);
    EXPECT_EQ(hub->GetListener(), &listener);
    EXPECT_FALSE(hub->HasEnemiesConfiguration());
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());

    PlayALevelsWorthOfCalls();

    // Winning and losing do not end the listening; SetEnabled(false) does, as the next test shows.
    EXPECT_TRUE(hub->IsListeningToEnemies());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(listener.calls.empty()) << "first report: " << listener.calls.front();
    EXPECT_FALSE(hub->HasOffBeatEneny());
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());
    EXPECT_TRUE(Warnings().empty()) << Warnings().front().message;
}

TEST_F(EnemiesAttacksManagerTest, DisablingEndsTheLevelAtOnceAndStopsListening) {
    hub->Init(Config(false), Difficulty::Hard, &listener);
    hub->InitiateAttacksWithDummiesTargets({});
    ASSERT_TRUE(hub->IsListeningToEnemies());

    // No frame is ticked between this call and the two checks after it, so both states have to
    // change inside SetEnabled itself.
    hub->SetEnabled(false);

    EXPECT_TRUE(hub->AreAllEnemiesDisabled()) << "the end-of-level wait must not wait for anything";
    EXPECT_FALSE(hub->IsListeningToEnemies());
    Tick();
    EXPECT_TRUE(listener.calls.empty());
}

// The hub keeps plain pointers in the order given, left before right, and a destroyed target has
// to drop out without disturbing the other.
TEST_F(EnemiesAttacksManagerTest, TheTargetsAreKeptInOrderUntilTheyAreDestroyed) {
    hub->Init(Config(false), Difficulty::Easy, &listener);
    auto* left = engine::GameObject::Create("Worker1")->AddComponent<Target>();
    auto* right = engine::GameObject::Create("Worker2")->AddComponent<Target>();
    hub->InitiateAttacksWithDummiesTargets({left, right});
    EXPECT_EQ(hub->GetDummyTargets(), (std::vector<AbstractDummyTarget*>{left, right}));

    engine::Destroy(&left->gameObject());
    // The list is read again after a frame, so the removal is asked for by then and not inside
    // Destroy.
    Tick();

    EXPECT_EQ(hub->GetDummyTargets(), (std::vector<AbstractDummyTarget*>{right}));
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(EnemiesAttacksManagerTest, SpawnEnemyWithoutEnemiesWarnsAndSendsNothing) {
    hub->Init(Config(false), Difficulty::Easy, &listener);
    hub->InitiateAttacksWithDummiesTargets({});
    // The three fields set here are the ones the warning must name, so that a log reader can tell
    // which order was dropped.
    EnemiesTimelineItem order;
    order.Type = EnemyType::Thief;
    order.Version = EnemyVersion::Mk2;
    order.SpawnPointName = "spawn3";

    hub->SpawnEnemy(order);
    for (int frame = 0; frame < 120; ++frame)
        Tick();

    const auto warnings = Warnings();
    // Asserted and not just expected, because warnings[0] is read below. The 120 frames have
    // already passed, so the count also shows that one order warns once and not on each frame.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].tag, EnemiesAttacksManager::TAG);
    EXPECT_NE(warnings[0].message.find("Thief"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[0].message.find("Mk2"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[0].message.find("spawn3"), std::string::npos) << warnings[0].message;
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(hub->HasOffBeatEneny());
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());
}

TEST_F(EnemiesAttacksManagerTest, ALevelWithATimelineSaysItPlaysWithoutEnemies) {
    hub->Init(Config(true), Difficulty::Medium, &listener);
    EXPECT_TRUE(hub->HasEnemiesConfiguration());
    // This is a copy taken right after Init, so the single warning is Init's own; what is logged
    // later does not enter the count.
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].tag, EnemiesAttacksManager::TAG);

    PlayALevelsWorthOfCalls();

    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(hub->AreAllEnemiesDisabled());
}

TEST_F(EnemiesAttacksManagerTest, AMissingGameplayIsALevelWithoutEnemies) {
    // Neither PlayableDescription nor GamePlayConfig is set here, so Init has to cope without the
    // record that would hold the enemies block.
    PlayableConfig config;
    hub->Init(config, Difficulty::None, &listener);
    EXPECT_FALSE(hub->HasEnemiesConfiguration());
    EXPECT_TRUE(Warnings().empty());
    PlayALevelsWorthOfCalls();
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
} // namespace game
