/*
 * Checks how a chosen level or narrative tutorial travels from the scene loader to its readers.
 * The loader writes the choice into a data asset held by DataAssets and keeps a pointer to that
 * same object, so whoever loads the asset by name sees the choice without asking the loader. The
 * two resets differ: one drops the pointer, the other keeps it and clears the type. A TestEngine
 * is built first in each test.
 */
#include "frame/scenes/LevelSceneLoader.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LevelSceneLoaderTest, FirstChoiceLoadsTheCurrentLevelRecordAndLaterChoicesOverwriteIt) {
    testing::TestEngine engine;
    LevelSceneLoader& loader = LevelSceneLoader::Instance();
    // The asset is loaded by the first choice, not in advance, so at this point the pointer is
    // null and DataAssets does not hold the record.
    EXPECT_EQ(loader.CurrentLevelData, nullptr);
    EXPECT_FALSE(engine::DataAssets::IsLoaded(LevelData::NAME));

    loader.SetLevelToLoad(0, "Level_02", 2, Difficulty::Easy);
    ASSERT_NE(loader.CurrentLevelData, nullptr);
    EXPECT_EQ(loader.CurrentLevelData, &engine::DataAssets::Load<LevelData>("CurrentLevel"));
    // Kept so that later checks can compare addresses: a second choice must rewrite this object,
    // or holders of the old pointer would go on reading the earlier level.
    LevelData* record = loader.CurrentLevelData;
    EXPECT_EQ(record->GameLoopIndex, 0);
    EXPECT_EQ(record->LevelName, "Level_02");
    EXPECT_EQ(record->LevelNumber, 2);
    EXPECT_EQ(record->Difficulty, Difficulty::Easy);

    loader.SetLevelToLoad(1, "Level_05", 5, Difficulty::Hard);
    EXPECT_EQ(loader.CurrentLevelData, record);
    EXPECT_EQ(record->GameLoopIndex, 1);
    EXPECT_EQ(record->LevelName, "Level_05");
    EXPECT_EQ(record->LevelNumber, 5);
    EXPECT_EQ(record->Difficulty, Difficulty::Hard);

    loader.ResetCurrentLevelData();
    EXPECT_EQ(loader.CurrentLevelData, nullptr);
    // The record itself lives on for the run; choosing again takes the same one.
    loader.SetLevelToLoad(0, "Level_01", 1, Difficulty::Training);
    EXPECT_EQ(loader.CurrentLevelData, record);
}

TEST(LevelSceneLoaderTest, TheChoiceSurvivesTheRunsOfOtherLoaderUsers) {
    testing::TestEngine engine;
    LevelSceneLoader::Instance().SetLevelToLoad(0, "Level_03", 3, Difficulty::Medium);
    // Another reader of the run sees the same record.
    const LevelData& seen = engine::DataAssets::Load<LevelData>(LevelData::NAME);
    EXPECT_EQ(seen.LevelName, "Level_03");
    EXPECT_EQ(seen.Difficulty, Difficulty::Medium);
}

TEST(LevelSceneLoaderTest, NarrativeTutorialReplayIsValidUntilReset) {
    testing::TestEngine engine;
    LevelSceneLoader& loader = LevelSceneLoader::Instance();
    EXPECT_FALSE(loader.HasValidNarrativeTutorialData());
    loader.SetNarrativeTutorialToLoad(NarrativeTutorialData::Type::THIEF);
    ASSERT_NE(loader.CurrentNarrativeTutorialData, nullptr);
    EXPECT_EQ(loader.CurrentNarrativeTutorialData,
              &engine::DataAssets::Load<NarrativeTutorialData>("CurrentNarrativeTutorial"));
    EXPECT_TRUE(loader.HasValidNarrativeTutorialData());
    // This reset leaves the pointer set and puts the type back to NONE, so the record can still be
    // read through it afterwards.
    loader.ResetNarrativeTutorialToLoad();
    EXPECT_FALSE(loader.HasValidNarrativeTutorialData());
    EXPECT_EQ(loader.CurrentNarrativeTutorialData->TutorialType, NarrativeTutorialData::Type::NONE);
}

TEST(LevelSceneLoaderTest, ShippedRecordsStartEmptyOfAChoice) {
    testing::TestEngine engine;
    EXPECT_EQ(engine::DataAssets::Load<NarrativeTutorialData>(NarrativeTutorialData::NAME).TutorialType,
              NarrativeTutorialData::Type::NONE);
    const LevelData& level = engine::DataAssets::Load<LevelData>(LevelData::NAME);
    // Unlike the tutorial record, the level record starts with a non-empty name and a number of at
    // least 1, even before a choice.
    EXPECT_GE(level.LevelNumber, 1);
    EXPECT_FALSE(level.LevelName.empty());
}

} // namespace
} // namespace game
