/*
 * Plays timelines on a running engine and checks which enemy orders reach a recording listener,
 * and when. A test parses its orders from inline JSON, hands them to the timeline through Init
 * together with the listener, then starts the timer and steps the engine in fixed frames. What the
 * timeline sends lands in the listener's list, which the assertions read back. Init comes before
 * StartTimer, and no order goes out by itself until StartTimer is called. The time scale is
 * engine-wide state, so the fixture puts it back after a test.
 */
#include "enemies/hub/EnemiesTimelineManager.h"

#include "app/GameBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frame/records/JsonResourceLoader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

struct Dispatch {
    std::string spawnPoint;
    EnemyType type;
    EnemyVersion version;
    int frame;
};

struct RecordingTimelineListener : IEnemiesTimelineManagerListener {
    std::vector<Dispatch> dispatches;
    const engine::Engine* engine = nullptr;
    int frame = 0;
    void OnEnemyShouldAppear(const EnemySpawnPointConfiguration& spawnPoint, EnemyType enemyType,
                             EnemyVersion enemyVersion) override {
        // The strings and enums are stored by value, so a record stays readable after the spawn
        // point reference passed to this call is gone.
        dispatches.push_back({spawnPoint.Name, enemyType, enemyVersion, frame});
    }
};

/// A timeline on its own object, read from the real "Common/Enemies", stepped at 60 frames a second.
class EnemiesTimelineManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameBindings::Install();
        timeline = engine::GameObject::Create("Hub")->AddComponent<EnemiesTimelineManager>();
    }
    // Runs even when an ASSERT ends the test body early, so a test that stops while paused can't
    // leave the static scale at 0 for the next one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void InitWith(const char* timelineJson) {
        const auto configuration =
            JsonResourceLoader::Parse<EnemiesConfiguration>("test gameplay", timelineJson);
        timeline->Init(configuration, &listener);
    }
    /// Frames of 1/60 s for that many seconds.
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest frame, since a float product just under a whole number
        // would otherwise lose one: 4.9 s gives 294 frames, 0.2 s gives 12.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.0f / 60.0f);
            // Counted after the tick, so a dispatch made during the first tick carries frame 0,
            // and one made between two Play calls carries the number of frames played so far.
            ++listener.frame;
        }
    }

    engine::Engine engine;
    EnemiesTimelineManager* timeline = nullptr;
    RecordingTimelineListener listener;
};

TEST_F(EnemiesTimelineManagerTest, OrdersDueAtZeroGoAtTheStartAndTheOthersOnTheirSecond) {
    InitWith(R"({"timeline": [
        {"timeInSeconds": 0, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"},
        {"timeInSeconds": 0, "type": "Thief", "version": "Mk2", "spawnPoint": "spawn8"},
        {"timeInSeconds": 5, "type": "Thief", "version": "Mk3", "spawnPoint": "spawn2"}]})");
    Play(1.0f);
    EXPECT_TRUE(listener.dispatches.empty()) << "armed, not running, until StartTimer";

    timeline->StartTimer();
    // No tick has run since StartTimer, so the two orders due at 0 are sent inside that call.
    // ASSERT, because the entries are indexed next.
    ASSERT_EQ(listener.dispatches.size(), 2u);
    EXPECT_EQ(listener.dispatches[0].spawnPoint, "spawn1");
    EXPECT_EQ(listener.dispatches[1].spawnPoint, "spawn8");
    EXPECT_EQ(listener.dispatches[1].version, EnemyVersion::Mk2);

    // 4.9 s then 0.2 s brackets the fifth second with a margin of 0.1 s on both sides, enough to
    // absorb rounding in the summed frame times. The second played before StartTimer must not
    // count, or the order would already go out here.
    Play(4.9f);
    EXPECT_EQ(listener.dispatches.size(), 2u);
    Play(0.2f);
    ASSERT_EQ(listener.dispatches.size(), 3u);
    EXPECT_EQ(listener.dispatches[2].spawnPoint, "spawn2");
    // An order leaves the list once it is sent, so the list holds only what is still to come.
    EXPECT_TRUE(timeline->TimelineItems().empty());
}

TEST_F(EnemiesTimelineManagerTest, OrdersAreTakenFromTheHeadOnlyAndAPauseHoldsTheClock) {
    InitWith(R"({"timeline": [
        {"timeInSeconds": 10, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"},
        {"timeInSeconds": 5, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn2"}]})");
    timeline->StartTimer();
    // Already past the fifth second, yet the order due at 5 waits behind the head due at 10.
    Play(6.0f);
    engine::Time::SetTimeScale(0.0f);
    // The engine still ticks 1800 times, but with a scale of 0 the timeline's clock stays at 6 s.
    // The next two steps bring it to 9.9 s and then 10.1 s.
    Play(30.0f);
    EXPECT_TRUE(listener.dispatches.empty()) << "the later head holds the earlier order back";
    engine::Time::SetTimeScale(1.0f);
    Play(3.9f);
    EXPECT_TRUE(listener.dispatches.empty());
    Play(0.2f);
    ASSERT_EQ(listener.dispatches.size(), 2u) << "both at the tenth second of play";
    EXPECT_EQ(listener.dispatches[0].spawnPoint, "spawn1");
    EXPECT_EQ(listener.dispatches[1].spawnPoint, "spawn2");
}

TEST_F(EnemiesTimelineManagerTest, CountsTheExpectedEnemiesOfAKindByVersion) {
    InitWith(R"({"timeline": [
        {"timeInSeconds": 1, "type": "Dummy", "version": "Mk1", "spawnPoint": "spawn1"},
        {"timeInSeconds": 2, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"},
        {"timeInSeconds": 3, "type": "Dummy", "version": "Mk2", "spawnPoint": "spawn1"},
        {"timeInSeconds": 4, "type": "Dummy", "version": "Mk1", "spawnPoint": "spawn1"},
        {"timeInSeconds": 5, "type": "Dummy", "version": "Mk4", "spawnPoint": "spawn1"}]})");
    // Of the four Dummy orders two are Mk1 and one is Mk2. The Mk4 order must not spill into the
    // Mk3 count, nor the Thief Mk1 into the Mk1 count. The timer was never started, so nothing has
    // been taken from the list.
    const ExpectedEnemiesInventory dummies = timeline->GetExpectedEnemiesInventory(EnemyType::Dummy);
    EXPECT_EQ(dummies.ExpectedMk1, 2);
    EXPECT_EQ(dummies.ExpectedMk2, 1);
    EXPECT_EQ(dummies.ExpectedMk3, 0);
    EXPECT_TRUE(timeline->DoesTimelineContainsEnemy(EnemyType::Thief));
    EXPECT_FALSE(timeline->DoesTimelineContainsEnemy(EnemyType::Zapper));
}

TEST_F(EnemiesTimelineManagerTest, AnOrderFromOutsideWithAnUnknownSpawnPointSendsNothing) {
    InitWith(R"({"timeline": []})");
    timeline->StartTimer();
    EnemiesTimelineItem order;
    order.Type = EnemyType::Thief;
    order.Version = EnemyVersion::Mk1;
    order.SpawnPointName = "spawn99";
    // SpawnEnemy sends at once, without a tick or a place in the timeline. A name that matches no
    // configured spawn point is dropped without an exception.
    timeline->SpawnEnemy(order);
    EXPECT_TRUE(listener.dispatches.empty());
    order.SpawnPointName = "spawn3";
    timeline->SpawnEnemy(order);
    ASSERT_EQ(listener.dispatches.size(), 1u);
    EXPECT_EQ(listener.dispatches[0].spawnPoint, "spawn3");
}

TEST_F(EnemiesTimelineManagerTest, ADisabledTimelineStopsTicking) {
    InitWith(
        R"({"timeline": [{"timeInSeconds": 2, "type": "Thief", "version": "Mk1", "spawnPoint": "spawn1"}]})");
    timeline->StartTimer();
    Play(1.0f);
    timeline->SetEnabled(false);
    // Reaches 4 s of play in total, well past the order due at 2, so only the disabling at 1 s can
    // explain the silence.
    Play(3.0f);
    EXPECT_TRUE(listener.dispatches.empty());
}

} // namespace
} // namespace game
