/*
 * Reads small JSON texts into the game's configuration records and checks the resulting fields, or
 * the LoadException raised when a text doesn't fit. Parse fills a record in one step, except for
 * the enemies block, which GamePlayConfig holds until EnemiesConfiguration::FromGamePlay turns it
 * into a timeline. Missing and null values fall back to defaults, while values of the wrong kind
 * or size are refused. An error message names the resource and, where a single value is at fault,
 * the path of its key.
 */
#include "enemies/records/common/EnemiesConfiguration.h"
#include "frame/core/LoadException.h"
#include "frame/records/GameContentSummary.h"
#include "frame/records/GamePlayConfig.h"
#include "frame/records/JsonReader.h"
#include "frame/records/JsonResourceLoader.h"
#include "frame/records/LevelDescription.h"
#include "frame/saves/GameSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace game {
namespace {

template <class T> T Parse(const std::string& text) {
    // The fixed resource name is what the error tests look for in their messages, so the two have
    // to change together.
    return JsonResourceLoader::Parse<T>("Test/Record", text);
}

TEST(ConfigRecordsTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    auto gamePlay = Parse<GamePlayConfig>(R"({"medalsNeededToUnlock": 3, "somethingElse": [1, 2]})");
    // The unknown key in the text holds a list, so a key that is ignored must be skipped together
    // with its nested value.
    EXPECT_EQ(gamePlay.MedalsNeededToUnlock, 3);
    EXPECT_FALSE(gamePlay.LevelRewards.has_value()) << "a gameplay without \"rewards\" has none";
    EXPECT_EQ(gamePlay.EnemiesBlock, nullptr) << "no \"enemies\": a level without enemies";
    EXPECT_EQ(gamePlay.ConstructionConfiguration.RequiredPointsToBuildAFloor, 0);
    EXPECT_TRUE(gamePlay.TutorialPages.empty());

    // A present "enemies" block without "timeline" is an empty timeline, and null keeps the default.
    auto withEnemies = Parse<GamePlayConfig>(R"({"enemies": {}, "rewards": null})");
    auto withEnemiesTimeline = EnemiesConfiguration::FromGamePlay(withEnemies, "Test/Record");
    // A block that is present but empty still gives a value with an empty list. That differs from
    // a missing block, which leaves EnemiesBlock null as checked above.
    ASSERT_TRUE(withEnemiesTimeline.has_value());
    EXPECT_TRUE(withEnemiesTimeline->TimelineItems.empty());
    // A null list of rewards reads as no rewards at all, not as a list with nothing in it.
    EXPECT_FALSE(withEnemies.LevelRewards.has_value());
}

TEST(ConfigRecordsTest, EnumerationsAreReadByNameOrByNumber) {
    // Mixes the accepted spellings on purpose: exact names, a name in lower case and plain
    // numbers, so one list may use them side by side.
    auto gamePlay = Parse<GamePlayConfig>(R"({
        "rewards": [{"type": "BRONZE", "value": 10}, {"type": 1, "value": 20}, {"type": "gold", "value": 30},
                    {"type": "MAXSCORE", "value": 40}],
        "enemies": {"timeline": [{"timeInSeconds": 5, "type": "Thief", "version": "Mk2", "spawnPoint": "spawn1"},
                                 {"timeInSeconds": 9, "type": 1, "version": 3, "spawnPoint": "spawn8"}]}})");
    ASSERT_TRUE(gamePlay.LevelRewards.has_value());
    ASSERT_EQ(gamePlay.LevelRewards->size(), 4u);
    // Written as the number 1. Counting starts at BRONZE with 0, so 1 is SILVER.
    EXPECT_EQ((*gamePlay.LevelRewards)[1].Type, LevelRewardType::SILVER);
    // Written as "gold", so enumeration names are matched without regard to case, unlike the keys
    // of a record.
    EXPECT_EQ((*gamePlay.LevelRewards)[2].Type, LevelRewardType::GOLD);
    auto enemies = EnemiesConfiguration::FromGamePlay(gamePlay, "Test/Record");
    ASSERT_TRUE(enemies.has_value());
    const auto& timeline = enemies->TimelineItems;
    ASSERT_EQ(timeline.size(), 2u);
    EXPECT_EQ(timeline[0].Type, EnemyType::Thief);
    EXPECT_EQ(timeline[0].Version, EnemyVersion::Mk2);
    EXPECT_EQ(timeline[1].Type, EnemyType::Sniffer);
    // The number 3 stands for Mk3, the same version that could be given by its name, as Mk2 is in
    // the first entry.
    EXPECT_EQ(timeline[1].Version, EnemyVersion::Mk3);
    EXPECT_EQ(timeline[1].SpawnPointName, "spawn8");

    // Names and numbers may also be mixed inside a plain list of enumerations; the 2 here reads as
    // Medium.
    auto summary = Parse<GameContentSummary>(
        R"({"gameLoops": [{"difficultyStages": ["Training", "Easy", 2]}], "levels": [{"name": "L", "configurationFile": "L"}]})");
    ASSERT_EQ(summary.GameLoops.size(), 1u);
    EXPECT_EQ(summary.GameLoops[0].DifficultyStages,
              (std::vector<Difficulty>{Difficulty::Training, Difficulty::Easy, Difficulty::Medium}));
    EXPECT_TRUE(summary.Levels[0].MedalsNeededToUnlockByGameLoop.empty());
}

TEST(ConfigRecordsTest, DescriptionKeysIncludingTheCapitalVertical) {
    // Several keys differ from the fields they fill: "decors" goes to levelDecorItems,
    // "prefabDecors" to levelDecorPrefabItems and "roundtrip" to RoundTrip. Renaming a field must
    // therefore leave its key as it is, or existing content would silently fall back to defaults.
    auto description = Parse<LevelDescription>(R"({
        "codename": "Level_01", "cityNumber": 2, "levelNumber": 1, "name": "Harbour - First", "monumentName": "Light",
        "difficultyStars": 3, "playIndefinitely": true,
        "audioTrack": {"filename": "Music/Level_01", "title": "T", "author": "A", "length": 90},
        "rhythmConfig": {"measureDurationInBeats": 4, "beatsPerMinute": 100, "numberOfBeatsInStep": 8, "numberOfSteps": 20},
        "tower": {"position": {"x": 0.5, "y": -6.5}, "floors": [
            {"number": 1, "filename": "f1", "offset": {"Vertical": 12, "horizontal": 4}},
            {"number": 2, "filename": "f2", "offset": {"vertical": 12, "horizontal": 4}}]},
        "decors": [{"imageName": "sky", "position": {"x": 1, "y": 2}, "scale": -1.5, "orderInLayer": 3, "parallaxSpeed": 0.2}],
        "prefabDecors": [{"prefabResourceKey": "Decor/Crane", "zRotation": 15, "animation": {"ease": "InOutQuad",
            "orientation": "Horizontal", "magnitude": 2, "duration": 3, "roundtrip": true, "flipOnStart": true}}]})");
    EXPECT_EQ(description.CodeName, "Level_01");
    EXPECT_EQ(description.CityNumber, 2);
    EXPECT_EQ(description.DifficultyStars, 3);
    EXPECT_TRUE(description.PlayIndefinitely);
    EXPECT_EQ(description.LevelAudioTrack.Length, 90);
    EXPECT_EQ(description.RhythmConfig.NumberOfBeatsInStep, 8);
    // Comparing floats for equality works here because 0.5, like the -1.5, 2 and 15 below, is
    // exact in binary. A value such as 0.2 would need care about float against double.
    EXPECT_EQ(description.TowerDescription.GroundPosition.X, 0.5f);
    ASSERT_EQ(description.TowerDescription.Floors.size(), 2u);
    EXPECT_EQ(description.TowerDescription.Floors[0].Offset.Vertical, 12);
    EXPECT_EQ(description.TowerDescription.Floors[0].Offset.Horizontal, 4);
    // The two floors differ only in the case of this key. The lower-case one is ignored like other
    // unknown keys, so the offset keeps its default of 0.
    EXPECT_EQ(description.TowerDescription.Floors[1].Offset.Vertical, 0) << "\"vertical\" is another key";
    ASSERT_EQ(description.levelDecorItems.size(), 1u);
    EXPECT_EQ(description.levelDecorItems[0].Scale, -1.5f);
    EXPECT_EQ(description.levelDecorItems[0].OrderInLayer, 3);
    EXPECT_EQ(description.levelDecorItems[0].DecorPosition.Y, 2.0f);
    ASSERT_EQ(description.levelDecorPrefabItems.size(), 1u);
    // An assertion and not an expectation, since the next line reads through the optional.
    ASSERT_TRUE(description.levelDecorPrefabItems[0].DecorAnimation.has_value());
    EXPECT_TRUE(description.levelDecorPrefabItems[0].DecorAnimation->RoundTrip);
    EXPECT_EQ(description.levelDecorPrefabItems[0].zRotation, 15.0f);
}

TEST(ConfigRecordsTest, ContentThatDoesNotFitNamesTheResourceTheKeyAndTheProblem) {
    struct Case {
        const char* text;
        // A fragment that must occur in the message, not the whole of it, so the wording around it
        // is free to change.
        const char* expected;
    };
    // The cases go from wrong kinds of value to wrong shapes. A list element is named by its
    // index, as in rewards[0].value. A fraction such as 1.5 is refused for a whole number and not
    // cut to 1, and 99999999999 is refused because an int ends at 2147483647.
    const Case cases[] = {
        {R"({"rewards": [{"type": "BRONZE", "value": "ten"}]})",
         "key \"rewards[0].value\": expected a whole number"},
        {R"({"rewards": [{"type": "PLATINUM", "value": 1}]})", "\"PLATINUM\" is not one of BRONZE (0)"},
        {R"({"rewards": [{"type": 9, "value": 1}]})", "the number 9 is not one of"},
        {R"({"construction": {"requiredPointsToBuildAFloor": 1.5}})",
         "construction.requiredPointsToBuildAFloor"},
        {R"({"construction": {"requiredPointsToBuildAFloor": 99999999999}})", "out of range"},
        {R"({"tutorialPages": {"name": "x"}})", "expected a list"},
        {R"([1, 2])", "expected an object"},
    };
    for (const Case& c : cases) {
        try {
            Parse<GamePlayConfig>(c.text);
            // Reached only when nothing was thrown. ADD_FAILURE notes the problem and lets the
            // remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const LoadException& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("Test/Record"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(ConfigRecordsTest, NumbersBeyondTheirTypeAreRefusedNamingTheKeyAndTheValue) {
    struct Case {
        const char* text;
        const char* expected; // empty: accepted
    };
    // A float ends near 3.4028e38, so 3.5e38 is refused and 3.4e38 is accepted with either sign.
    // 1e-50 is too small for a float and comes out as zero, which counts as a loss of precision
    // and not as out of range. 2147483648 is one more than the largest int.
    const Case cases[] = {
        {R"({"tower": {"position": {"x": 0, "y": -1e300}}})",
         "key \"tower.position.y\": the number -1e+300 is out of the range of a float"},
        {R"({"tower": {"position": {"x": 3.5e38, "y": 0}}})", "tower.position.x"},
        {R"({"tower": {"position": {"x": 3.4e38, "y": -3.4e38}}})", ""},
        {R"({"tower": {"position": {"x": 1e-50, "y": 0}}})", ""},
        {R"({"levelNumber": 2147483648})", "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Parse<LevelDescription>(c.text);
            // Getting here means the text was accepted, which is right only for the cases that
            // expect no message.
            EXPECT_STREQ(c.expected, "");
        } catch (const LoadException& e) {
            std::string message = e.what();
            // Needed because searching for an empty text succeeds in every string. Without this
            // line, a wrongly refused case would pass the last check.
            EXPECT_NE(std::string(c.expected), "") << message;
            EXPECT_NE(message.find("Test/Record"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(ConfigRecordsTest, TextThatDoesNotParseRaisesLoadExceptionWithTheParserMessage) {
    try {
        // The list and the object are left open, so the parser itself fails before a record is
        // filled.
        Parse<GamePlayConfig>("{\"rewards\": [");
        FAIL() << "accepted broken text";
    } catch (const LoadException& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Test/Record does not parse"), std::string::npos) << message;
        // These words come from the JSON library. Its message is carried inside the LoadException,
        // so a caller has one type to catch and still learns where the text broke.
        EXPECT_NE(message.find("parse error"), std::string::npos) << message;
    }
}

TEST(ConfigRecordsTest, SettingsReadOptionalRecordsAndOpenLanguageCodes) {
    auto settings = Parse<GameSettings>(
        R"({"Version": 3, "Latency": 0.125, "GameOptions": {"language": 7, "sfxVolume": 0.5}, "RateUsInfo": null})");
    EXPECT_EQ(settings.Version, 3);
    EXPECT_EQ(settings.Latency, 0.125f);
    ASSERT_TRUE(settings.GameOptions.has_value());
    // Unlike the reward type 9 above, a number without a matching enumerator is let through here.
    // Code that uses the language must therefore be ready for values outside the enumeration.
    EXPECT_EQ(static_cast<int>(settings.GameOptions->Language), 7)
        << "a language the game lacks is kept as it is";
    EXPECT_FALSE(settings.RateUsInfo.has_value());
}

} // namespace
} // namespace game
