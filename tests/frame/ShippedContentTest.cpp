/*
 * Loads the real game content and checks that its files agree with each other and with the rules
 * the game code relies on. One group walks each edition's levels at each difficulty stage and
 * checks numbering, medals, tempo and music length. The other reads the enemy timelines and
 * compares them with the shared spawn points and with the levels of the narrative tutorials.
 * Content is read through the shared loaders, so an edition has to be chosen before its summary is
 * requested. A failure here usually means that a content file changed, not code.
 */
#include "FrameTestFixture.h"
#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "enemies/records/common/EnemiesConfiguration.h"
#include "frame/records/JsonResourceLoader.h"
#include "frame/records/PlayableConfigLoader.h"
#include "level/progression/NarrativeTutorialHelper.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace game {
namespace {

using testing::FrameTest;

class ShippedContentTest : public FrameTest {
protected:
    /// Every level's enemy timeline at every stage, for the levels that send enemies.
    template <class Visit> void ForEachTimeline(Visit visit) {
        // Timelines come from whichever edition is current. A level without enemies gives no
        // configuration and is skipped, so the visitor is never called for it.
        auto& loader = PlayableConfigLoader::Instance();
        for (const LevelConfiguration& entry : loader.GetGameContentSummary().Levels)
            for (Difficulty stage :
                 {Difficulty::Training, Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
                auto gamePlay =
                    loader.GetPlayableConfig<LevelDescription>(entry.ConfigurationFile, stage).GamePlayConfig;
                auto enemies = EnemiesConfiguration::FromGamePlay(*gamePlay, entry.Name);
                if (enemies)
                    visit(entry, enemies->TimelineItems);
            }
    }

    // Every level at every stage of every loop loads and passes the loader's checks, and its music
    // lasts at least as long as its steps.
    void CheckEdition(const std::string& identifier, size_t minimumLevels) {
        SCOPED_TRACE(identifier);
        UseEdition(identifier);
        auto& loader = PlayableConfigLoader::Instance();
        GameContentSummary summary = loader.GetGameContentSummary();
        EXPECT_GE(summary.Levels.size(), minimumLevels);
        // The union over all loops: a stage used by any loop is tested once for each level, and
        // together the loops must use all four.
        std::set<Difficulty> stages;
        for (const GameLoop& loop : summary.GameLoops)
            stages.insert(loop.DifficultyStages.begin(), loop.DifficultyStages.end());
        EXPECT_EQ(stages, (std::set<Difficulty>{Difficulty::Training, Difficulty::Easy, Difficulty::Medium,
                                                Difficulty::Hard}));
        // Starts below zero so that a first level needing 0 medals passes.
        int previousMedals = -1;
        for (size_t i = 0; i < summary.Levels.size(); ++i) {
            const LevelConfiguration& entry = summary.Levels[i];
            SCOPED_TRACE(entry.Name);
            // One threshold for each game loop, in loop order. Only the first loop's thresholds
            // are compared between levels below.
            EXPECT_EQ(entry.MedalsNeededToUnlockByGameLoop.size(), summary.GameLoops.size());
            if (!entry.MedalsNeededToUnlockByGameLoop.empty()) {
                EXPECT_GE(entry.MedalsNeededToUnlockByGameLoop[0], previousMedals)
                    << "later levels need no fewer medals";
                previousMedals = entry.MedalsNeededToUnlockByGameLoop[0];
            }
            for (Difficulty stage : stages) {
                PlayableConfig config =
                    loader.GetPlayableConfig<LevelDescription>(entry.ConfigurationFile, stage);
                // The configuration holds a more general description, so the cast proves that the
                // file produced a level. A null has to stop the check here because the next lines
                // read through the pointer.
                auto description = std::dynamic_pointer_cast<LevelDescription>(config.PlayableDescription);
                ASSERT_NE(description, nullptr);
                // Level numbers count from 1 in the order of the summary, so the entry at index 0
                // must say 1. Reordering the summary without renumbering the files fails here.
                EXPECT_EQ(description->LevelNumber, static_cast<int>(i + 1));
                const RhythmConfig& rhythm = description->RhythmConfig;
                EXPECT_GE(rhythm.BeatsPerMinute, 90);
                EXPECT_LE(rhythm.BeatsPerMinute, 140);
                const int length = description->LevelAudioTrack.Length;
                EXPECT_GE(length, 60);
                EXPECT_LE(length, 120);
                // Seconds per beat times the total number of beats. At 120 beats a minute, 4 beats
                // a step and 50 steps, that is 0.5 x 200 = 100 s. Whole track lengths from 100 to
                // 104 s would then pass: a shorter track ends before the steps do, and a longer
                // one leaves 5 s or more of music without steps.
                const float played = 60.0f / static_cast<float>(rhythm.BeatsPerMinute) *
                                     static_cast<float>(rhythm.NumberOfBeatsInStep * rhythm.NumberOfSteps);
                EXPECT_LE(played, static_cast<float>(length));
                EXPECT_GT(played, static_cast<float>(length) - 5.0f) << "the steps cover the music";
            }
        }
    }
};

TEST_F(ShippedContentTest, StoreEditionLevelsLoad) {
    // The second argument is a minimum, so adding levels does not break the test but losing one of
    // the 24 does.
    CheckEdition(engine::Application::DEFAULT_IDENTIFIER, 24);
}

TEST_F(ShippedContentTest, ResearchEditionLevelsLoad) {
    CheckEdition("com.hallowgrit.game.veltrane", 3);
}

TEST_F(ShippedContentTest, DebugLevelAndCommonFilesLoad) {
    auto& loader = PlayableConfigLoader::Instance();
    // This level is loaded by its file name and not through the summary. It must have a game play
    // configuration but no enemies block.
    PlayableConfig debug = loader.GetPlayableConfig<LevelDescription>("Debug_level", Difficulty::Medium);
    EXPECT_NE(debug.GamePlayConfig, nullptr);
    EXPECT_EQ(debug.GamePlayConfig->EnemiesBlock, nullptr);
    EXPECT_GT(JsonResourceLoader::Instance().GetLevelsCommonConfiguration().SolidityPoints, 0);
    auto spawns = JsonResourceLoader::Instance()
                      .GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>()
                      .SpawnPoints;
    std::set<std::string> names;
    for (const auto& s : spawns)
        names.insert(s.Name);
    EXPECT_TRUE(names.count("spawn1") && names.count("spawn8")) << "the enemy tutorials spawn there";
}

TEST_F(ShippedContentTest, EveryTimelineOrderNamesAnExistingSpawnPoint) {
    auto spawns = JsonResourceLoader::Instance()
                      .GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>()
                      .SpawnPoints;
    std::set<std::string> names;
    for (const auto& s : spawns)
        names.insert(s.Name);
    ForEachTimeline([&](const LevelConfiguration& entry, const std::vector<EnemiesTimelineItem>& timeline) {
        // Restarts for each timeline. Starting at -1 lets the first order come at 0 s, and equal
        // times are allowed, so several enemies can arrive together. An order placed after a later
        // one would be held back, since only the head of the list is looked at.
        int previous = -1;
        for (const auto& order : timeline) {
            EXPECT_TRUE(names.count(order.SpawnPointName)) << entry.Name << " " << order.SpawnPointName;
            EXPECT_GE(order.TimeInSeconds, previous) << entry.Name << ": orders are taken from the head";
            previous = order.TimeInSeconds;
        }
    });
}

// A zapper takes its side and first heading from its spawn point's name: "spawn1" to "spawn4"
// stand against the right edge, "spawn5" to "spawn8" against the left, and zappers come from them.
TEST_F(ShippedContentTest, ZapperSpawnPointsStandAgainstTheSideTheirNameGives) {
    auto spawns = JsonResourceLoader::Instance()
                      .GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>()
                      .SpawnPoints;
    // Coordinates are relative to the screen, which spans 0 to 1 on both axes, so an x above 1 or
    // below 0 lies outside it.
    std::map<std::string, engine::Vec2> at;
    for (const auto& s : spawns)
        at[s.Name] = s.Coordinates;
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "spawn" + std::to_string(n);
        // Has to stop the test on a missing name, because the operator[] used below would insert a
        // default point and report misleading coordinates.
        ASSERT_TRUE(at.count(name)) << name;
        if (n <= 4)
            EXPECT_GT(at[name].x, 1.0f) << name << " stands right of the screen";
        else
            EXPECT_LT(at[name].x, 0.0f) << name << " stands left of the screen";
        EXPECT_GT(at[name].y, 0.0f) << name;
        EXPECT_LT(at[name].y, 1.0f) << name;
    }
    ForEachTimeline([](const LevelConfiguration& entry, const std::vector<EnemiesTimelineItem>& timeline) {
        for (const auto& order : timeline)
            if (order.Type == EnemyType::Zapper) {
                const std::string& name = order.SpawnPointName;
                // The length is tested first, so reading the sixth character is within bounds.
                // "spawn4" passes, while "spawn10" has seven characters and "spawn9" is out of
                // range, so both fail.
                const bool sided =
                    name.size() == 6 && name.rfind("spawn", 0) == 0 && name[5] >= '1' && name[5] <= '8';
                EXPECT_TRUE(sided) << entry.Name << " sends a zapper from " << name;
            }
    });
}

// Each enemy kind first comes at the level that introduces it (the level of its narrative
// tutorial): no stage of an earlier level orders it. A kind the game does not build yet is ordered
// nowhere; the thief, which it builds, must be met.
TEST_F(ShippedContentTest, EachEnemyKindFirstComesAtItsTutorialLevel) {
    // Pairs each enemy kind with the progress step of its tutorial. A kind that appears in a
    // timeline but not here fails the test, so a new kind needs an entry.
    const std::map<EnemyType, GamePlayProgress> tutorials = {
        {EnemyType::Thief, GamePlayProgress::THIEF_MK1},
        {EnemyType::Sniffer, GamePlayProgress::SNIFFER_MK1},
        {EnemyType::Saboteur, GamePlayProgress::SABOTEUR_MK1},
        {EnemyType::Dummy, GamePlayProgress::DUMMY_MK1},
        {EnemyType::Desolderer, GamePlayProgress::DESOLDERER_MK1},
        {EnemyType::Horlobomb, GamePlayProgress::HORLOBOMB_MK1},
        {EnemyType::Zapper, GamePlayProgress::ZAPPER_MK1},
    };
    // Levels are visited in ascending order and emplace leaves an existing key alone. A kind
    // ordered at levels 2 and 5 therefore stays at 2, whichever stage orders it.
    std::map<EnemyType, int> firstLevel;
    auto& loader = PlayableConfigLoader::Instance();
    const auto& levels = loader.GetGameContentSummary().Levels;
    for (size_t i = 0; i < levels.size(); ++i)
        for (Difficulty stage :
             {Difficulty::Training, Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
            auto gamePlay =
                loader.GetPlayableConfig<LevelDescription>(levels[i].ConfigurationFile, stage).GamePlayConfig;
            auto enemies = EnemiesConfiguration::FromGamePlay(*gamePlay, levels[i].Name);
            if (!enemies)
                continue;
            for (const auto& order : enemies->TimelineItems)
                firstLevel.emplace(order.Type, static_cast<int>(i + 1)); // keeps the lowest
        }
    // Checked before the loop because a content set with no enemies would leave the map empty and
    // the loop would then test nothing.
    ASSERT_TRUE(firstLevel.count(EnemyType::Thief));
    for (const auto& [kind, level] : firstLevel) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Reports an unlisted kind as a failed check, where at() on the next line would throw.
        ASSERT_TRUE(tutorials.count(kind));
        EXPECT_EQ(level, NarrativeTutorialHelper::Instance().GetLevelForGamePlayProgress(tutorials.at(kind)));
    }
    // The loop only compares the content with the tutorial helper. This fixes the number itself,
    // so moving both together is noticed too.
    EXPECT_EQ(firstLevel.at(EnemyType::Thief), 2);
}

} // namespace
} // namespace game
