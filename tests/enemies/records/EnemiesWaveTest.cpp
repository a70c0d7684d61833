/*
 * Checks the records that describe enemy spawns, from reading them to using them. A wave is
 * stepped by hand, asking for the gap and then adding an enemy, until it reports itself full.
 * Other tests parse JSON to see which waves are refused and how absent thief versions are left,
 * and one builds a single order in code.
 */
#include "enemies/records/spawns/EnemiesWave.h"

#include "enemies/records/spawns/EnemySpawnBuilder.h"
#include "enemies/records/thief/ThiefConfiguration.h"
#include "frame/core/LoadException.h"
#include "frame/records/JsonResourceLoader.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

TEST(EnemiesWaveTest, GivesTheGapAfterEachEnemySentAndIsFullAfterTheLast) {
    SpawnConfiguration configuration;
    configuration.numberOfEnemies = 3;
    // Gaps lie between enemies, so three enemies need two of them.
    configuration.beatsBetweenEnemies = {2, 4};
    EnemiesWave wave(configuration);

    // Nothing has been sent yet, so the first enemy has no wait. After one enemy the first gap, 2,
    // applies, and after two the second, 4.
    EXPECT_EQ(wave.GetBeatsCountBeforeNextEnemy(), 0);
    wave.AddEnemy();
    EXPECT_EQ(wave.GetBeatsCountBeforeNextEnemy(), 2);
    wave.AddEnemy();
    EXPECT_EQ(wave.GetBeatsCountBeforeNextEnemy(), 4);
    EXPECT_FALSE(wave.IsFull());
    wave.AddEnemy();
    EXPECT_TRUE(wave.IsFull());
    // Past the list: no gap to read, the sender stops.
    EXPECT_EQ(wave.GetBeatsCountBeforeNextEnemy(), -1);
    // A fourth enemy in a wave of three: being full has to hold beyond the exact size, or a sender
    // that overshoots would start again.
    wave.AddEnemy();
    EXPECT_TRUE(wave.IsFull()) << "a wave sent past its size stays full";
}

TEST(EnemiesWaveTest, AWaveWithoutEnemiesOrWithTooFewGapsIsRefused) {
    struct Case {
        const char* json;
        const char* key;
    };
    // The first case fails on its count, though its empty gap list would suit a single enemy. The
    // second has one gap where three enemies need two, so the error names the list.
    for (const Case& c :
         {Case{R"({"numberOfEnemies": 0, "beatsBetweenEnemies": []})", "numberOfEnemies"},
          Case{R"({"numberOfEnemies": 3, "beatsBetweenEnemies": [2]})", "beatsBetweenEnemies"}}) {
        try {
            JsonResourceLoader::Parse<SpawnConfiguration>("EnemiesConfig/Dummy", c.json);
            // Unlike FAIL, ADD_FAILURE doesn't return, so the remaining case still runs.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const LoadException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("EnemiesConfig/Dummy"), std::string::npos) << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
        }
    }
    // The smallest wave allowed: one enemy needs 1 - 1 = 0 gaps, so an empty list is valid here.
    EXPECT_NO_THROW(JsonResourceLoader::Parse<SpawnConfiguration>(
        "EnemiesConfig/Dummy", R"({"numberOfEnemies": 1, "beatsBetweenEnemies": []})"));
}

TEST(EnemySpawnBuilderTest, BuildsATutorialOrderDueAtOnce) {
    // The number 8 turns into the name "spawn8", the form the timeline's spawn points use. A time
    // of 0 makes the order due as soon as a timer starts.
    const EnemiesTimelineItem item =
        EnemySpawnBuilder::Instance().BuildSpawn(EnemyType::Sniffer, 8, EnemyVersion::Mk1);
    EXPECT_EQ(item.Type, EnemyType::Sniffer);
    EXPECT_EQ(item.Version, EnemyVersion::Mk1);
    EXPECT_EQ(item.SpawnPointName, "spawn8");
    EXPECT_EQ(item.TimeInSeconds, 0);
}

TEST(ThiefConfigurationTest, ReadsTheVersionBlocksAndLeavesMissingOnesEmpty) {
    const auto configuration = JsonResourceLoader::Parse<ThiefConfiguration>("EnemiesConfig/Thief", R"({
        "mk2": {"version": 2, "lifePoints": 3, "damages": {"constructionPointsPercentage": 4.5,
                "solidityPointsPercentage": 1}, "speed": {"arriving": 6, "attackingNormalWeight": 3,
                "attackingLoadedReducePercentage": 20, "attackingHeavyReducePercentage": 40,
                "escapingFirstStep": 4, "escapingSecondStep": 8}}})");
    EXPECT_EQ(configuration.Mk1, nullptr);
    EXPECT_EQ(configuration.Mk3, nullptr);
    // ASSERT, because the lines below dereference the block, which is null when its key is absent,
    // as for Mk1 and Mk3 here.
    ASSERT_NE(configuration.Mk2, nullptr);
    EXPECT_EQ(configuration.Mk2->Version, 2);
    EXPECT_EQ(configuration.Mk2->LifePoints, 3);
    EXPECT_FLOAT_EQ(configuration.Mk2->Damages.ConstructionPointsPercentage, 4.5f);
    EXPECT_EQ(configuration.Mk2->Speed.AttackingHeavyReducePercentage, 40);
    EXPECT_EQ(configuration.Mk2->Speed.EscapingSecondStep, 8);
}

} // namespace
} // namespace game
