/*
 * Checks where playable levels, tutorials, content summaries and shared configuration are found on
 * disk, which file wins when several could serve, and which values are refused. A test writes
 * small JSON files under its own content folder, loads them through the singleton loaders, and
 * compares either a marker value or the text of the LoadException. The marker is an ordinary
 * field, a name or a medal count, given a different value in competing files, so the value read
 * back tells which file was used. Several tests rewrite or remove files between two loads, so they
 * depend on the loaders reading the disk again at the next call.
 */
#include "frame/records/PlayableConfigLoader.h"

#include "FrameTestFixture.h"
#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "enemies/records/saboteur/SaboteurConfiguration.h"
#include "frame/core/LoadException.h"
#include "frame/records/JsonResourceLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::FrameTest;

// Builds a description that passes the loader's checks, with the marker stored as "name". For a
// level the codename must equal the file's name, or the load fails before any marker can be read.
// The additional braces around the floor matter: nlohmann turns a brace list of string-keyed pairs
// into an object, and one more level makes "floors" an array holding that object.
std::string Description(const std::string& codename, const std::string& marker) {
    return nlohmann::json{{"codename", codename},
                          {"name", marker},
                          {"rhythmConfig",
                           {{"measureDurationInBeats", 4},
                            {"beatsPerMinute", 100},
                            {"numberOfBeatsInStep", 8},
                            {"numberOfSteps", 10}}},
                          {"tower", {{"floors", {{{"number", 1}, {"filename", "f"}}}}}},
                          {"audioTrack", {{"filename", "Music/F"}, {"length", 48}}}}
        .dump();
}

// Builds a valid gameplay file whose marker is the medal count. The rewards keep the required
// order and rise from 100 to 400, so a test that patches one field meets the error for that field
// and no other.
std::string GamePlay(int marker) {
    return nlohmann::json{{"medalsNeededToUnlock", marker},
                          {"rewards",
                           {{{"type", "BRONZE"}, {"value", 100}},
                            {{"type", "SILVER"}, {"value", 200}},
                            {{"type", "GOLD"}, {"value", 300}},
                            {{"type", "MAXSCORE"}, {"value", 400}}}},
                          {"construction", {{"requiredPointsToBuildAFloor", 100}}}}
        .dump();
}

class PlayableConfigLoaderTest : public FrameTest {
protected:
    // The base fixture is set up first; the content folder it then hands out is the root under
    // which Put writes.
    void SetUp() override {
        FrameTest::SetUp();
        content = UseOwnContent();
    }
    // Takes the resource name as the loader spells it in its messages, without extension, and adds
    // ".json". Writing the same resource again replaces its content for the next load.
    void Put(const std::string& resource, const std::string& text) {
        WriteFile(content / (resource + ".json"), text);
    }

    // Loads the whole playable, not just its gameplay part, so a valid description must be
    // reachable too. A LoadException passes through to the caller, which lets LoadError wrap this
    // call for description errors as well.
    int GamePlayMarker(const std::string& file, Difficulty difficulty) {
        return PlayableConfigLoader::Instance()
            .GetPlayableConfig<LevelDescription>(file, difficulty)
            .GamePlayConfig->MedalsNeededToUnlock;
    }
    // The difficulty is fixed at Medium because descriptions are not stored per difficulty. A
    // gameplay file that Medium can reach must still exist, since the load fails without one.
    std::string DescriptionMarker(const std::string& file) {
        auto config =
            PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(file, Difficulty::Medium);
        return std::dynamic_pointer_cast<LevelDescription>(config.PlayableDescription)->Name;
    }
    // Turns a failed load into its message and a successful one into a fixed text, so both
    // outcomes can be compared as strings. Exceptions of another type are not caught and fail the
    // test by themselves.
    std::string LoadError(const std::function<void()>& load) {
        try {
            load();
        } catch (const LoadException& e) {
            return e.what();
        }
        return "no LoadException";
    }

    std::filesystem::path content;
};

// The folder names carry their own trailing slash, so a path can be built by plain concatenation.
TEST_F(PlayableConfigLoaderTest, FolderForDifficulty) {
    EXPECT_EQ(ConfigLoader::GetFolderForDifficulty(Difficulty::None), "");
    EXPECT_EQ(ConfigLoader::GetFolderForDifficulty(Difficulty::Training), "Training/");
    EXPECT_EQ(ConfigLoader::GetFolderForDifficulty(Difficulty::Hard), "Hard/");
}

// For Hard the order is Levels/Default/Hard/Gameplays/F, then Levels/Default/Gameplays/F, then
// Levels/Default/F. No Hard folder is written here, so the markers read are 2, then 3 once the
// shared file is gone.
TEST_F(PlayableConfigLoaderTest, GamePlayFallsBackFromTheDifficultyFolderToTheSharedOnesInOrder) {
    Put("Levels/Default/Descriptions/F", Description("F", "default"));
    Put("Levels/Default/Medium/Gameplays/F", GamePlay(1));
    Put("Levels/Default/Gameplays/F", GamePlay(2));
    Put("Levels/Default/F", GamePlay(3));
    EXPECT_EQ(GamePlayMarker("F", Difficulty::Medium), 1);
    EXPECT_EQ(GamePlayMarker("F", Difficulty::Hard), 2)
        << "the difficulty-less folder serves every difficulty";
    std::filesystem::remove(content / "Levels/Default/Gameplays/F.json");
    EXPECT_EQ(GamePlayMarker("F", Difficulty::Hard), 3);
    std::filesystem::remove(content / "Levels/Default/F.json");
    // With every candidate gone, the message names the last path of the fallback order, not the
    // difficulty's own folder.
    EXPECT_EQ(LoadError([&] { GamePlayMarker("F", Difficulty::Hard); }), "Levels/Default/F not found");
}

// No edition is chosen here, so the fixture's initial one applies. The research files are complete
// and valid: had they been consulted, the markers would be "veltrane" and 9.
TEST_F(PlayableConfigLoaderTest, TheStoreEditionNeverLooksInTheResearchFolder) {
    Put("Levels/Veltrane/Descriptions/F", Description("F", "veltrane"));
    Put("Levels/Veltrane/Gameplays/F", GamePlay(9));
    Put("Levels/Default/Descriptions/F", Description("F", "default"));
    Put("Levels/Default/Gameplays/F", GamePlay(2));
    EXPECT_EQ(DescriptionMarker("F"), "default");
    EXPECT_EQ(GamePlayMarker("F", Difficulty::Easy), 2);
}

TEST_F(PlayableConfigLoaderTest, TheResearchEditionTriesItsFolderFirstThenTheDefaultTree) {
    // The edition must be switched before the first load, because it decides which tree is
    // searched first.
    UseEdition("com.hallowgrit.game.veltrane");
    Put("Levels/Default/Descriptions/F", Description("F", "default"));
    Put("Levels/Default/Easy/Gameplays/F", GamePlay(1));
    Put("Levels/Veltrane/Gameplays/F", GamePlay(7));
    // Even a less specific research file wins over the default tree's most specific one.
    EXPECT_EQ(GamePlayMarker("F", Difficulty::Easy), 7);
    // Description and gameplay are looked up separately: at this point the gameplay comes from the
    // research folder while the description comes from the default tree.
    EXPECT_EQ(DescriptionMarker("F"), "default") << "no research description: the default one";
    Put("Levels/Veltrane/Descriptions/F", Description("F", "veltrane"));
    EXPECT_EQ(DescriptionMarker("F"), "veltrane");
    // With the research gameplay gone, the default tree is searched from its most specific folder,
    // so Easy's own file with marker 1 answers.
    std::filesystem::remove(content / "Levels/Veltrane/Gameplays/F.json");
    EXPECT_EQ(GamePlayMarker("F", Difficulty::Easy), 1);
    // Only debug info lines: nothing reaches the log with the debug switch off.
    EXPECT_TRUE(logs.empty()) << AllLogs();
}

// The same file name exists in both trees, and the description type passed as template argument
// selects the tree. The tutorial's codename, "Tutorial", differs from its file name and still
// loads, so the codename rule tested for levels does not hold here.
TEST_F(PlayableConfigLoaderTest, NarrativeTutorialsComeFromTheirOwnTree) {
    Put("NarrativeTutorials/Default/Descriptions/Level_01", Description("Tutorial", "tutorial"));
    Put("NarrativeTutorials/Default/Gameplays/Level_01", GamePlay(5));
    Put("Levels/Default/Descriptions/Level_01", Description("Level_01", "level"));
    Put("Levels/Default/Gameplays/Level_01", GamePlay(6));
    auto config = PlayableConfigLoader::Instance().GetPlayableConfig<NarrativeTutorialDescription>(
        "Level_01", Difficulty::Easy);
    // The result carries a base pointer; the cast confirms that the object behind it was made as
    // the requested type.
    ASSERT_NE(std::dynamic_pointer_cast<NarrativeTutorialDescription>(config.PlayableDescription), nullptr);
    EXPECT_EQ(config.GamePlayConfig->MedalsNeededToUnlock, 5);
    EXPECT_EQ(GamePlayMarker("Level_01", Difficulty::Easy), 6);
}

// The Medium file exists but its array is never closed. Falling back would return marker 2 from
// the shared file and hide the mistake, so the error has to name the broken file and pass on the
// parser's own message.
TEST_F(PlayableConfigLoaderTest, ABrokenFileStopsTheLookupInsteadOfFallingBack) {
    Put("Levels/Default/Descriptions/F", Description("F", "default"));
    Put("Levels/Default/Medium/Gameplays/F", "{\"rewards\": [}");
    Put("Levels/Default/Gameplays/F", GamePlay(2));
    std::string error = LoadError([&] { GamePlayMarker("F", Difficulty::Medium); });
    EXPECT_NE(error.find("Levels/Default/Medium/Gameplays/F does not parse"), std::string::npos) << error;
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

TEST_F(PlayableConfigLoaderTest, FilesAreCheckedForWhatPlayNeeds) {
    Put("Levels/Default/Descriptions/F", Description("F", "default"));
    // Each call starts again from a valid file, so patches do not add up. In a JSON merge patch a
    // null removes the key, objects are merged member by member, and arrays are replaced whole,
    // which is why the reward cases spell out complete lists.
    auto gamePlayWith = [&](nlohmann::json patch) {
        nlohmann::json g = nlohmann::json::parse(GamePlay(0));
        g.merge_patch(patch);
        Put("Levels/Default/Gameplays/F", g.dump());
        return LoadError([&] { GamePlayMarker("F", Difficulty::Medium); });
    };
    struct Case {
        nlohmann::json patch;
        const char* expected;
    };
    // One rule is broken per case. In the third, SILVER's 200 follows BRONZE's 300, so the rise
    // fails at index 1. In the fourth, -30, -20, -10 and 0 do rise, and it is the top value of 0
    // that is refused.
    const std::vector<Case> cases = {
        {{{"rewards", nullptr}}, "Levels/Default/Gameplays/F: \"rewards\" is missing"},
        {{{"rewards", {{{"type", "SILVER"}, {"value", 1}}, {{"type", "BRONZE"}, {"value", 2}}}}},
         "\"rewards\" must hold BRONZE, SILVER, GOLD and MAXSCORE in that order, not SILVER, BRONZE"},
        {{{"rewards",
           {{{"type", "BRONZE"}, {"value", 300}},
            {{"type", "SILVER"}, {"value", 200}},
            {{"type", "GOLD"}, {"value", 400}},
            {{"type", "MAXSCORE"}, {"value", 500}}}}},
         "\"rewards[1].value\" (SILVER) is 200, not above BRONZE's 300"},
        {{{"rewards",
           {{{"type", "BRONZE"}, {"value", -30}},
            {{"type", "SILVER"}, {"value", -20}},
            {{"type", "GOLD"}, {"value", -10}},
            {{"type", "MAXSCORE"}, {"value", 0}}}}},
         "(MAXSCORE) must be above 0, not 0"},
        {{{"construction", {{"requiredPointsToBuildAFloor", 0}}}},
         "\"construction.requiredPointsToBuildAFloor\" must be above 0, not 0"},
    };
    for (const Case& c : cases)
        EXPECT_NE(gamePlayWith(c.patch).find(c.expected), std::string::npos) << c.expected;

    // The last case left a gameplay file with 0 points per floor. A valid one is put back so that
    // the errors below can come only from the description.
    Put("Levels/Default/Gameplays/F", GamePlay(0));
    // The counterpart of gamePlayWith for the description: one patch on a fresh valid text, loaded
    // through the same full path.
    auto descriptionWith = [&](nlohmann::json patch) {
        nlohmann::json d = nlohmann::json::parse(Description("F", "x"));
        d.merge_patch(patch);
        Put("Levels/Default/Descriptions/F", d.dump());
        return LoadError([&] { GamePlayMarker("F", Difficulty::Medium); });
    };
    EXPECT_NE(
        descriptionWith({{"rhythmConfig", {{"numberOfSteps", 0}}}})
            .find("Levels/Default/Descriptions/F: \"rhythmConfig.numberOfSteps\" must be at least 1, not 0"),
        std::string::npos);
    EXPECT_NE(descriptionWith({{"rhythmConfig", {{"beatsPerMinute", -5}}}})
                  .find("beatsPerMinute\" must be at least 1"),
              std::string::npos);
    // The null removes the field, and a missing number is refused with the same message as one
    // that is too small.
    EXPECT_NE(descriptionWith({{"rhythmConfig", {{"measureDurationInBeats", nullptr}}}})
                  .find("measureDurationInBeats\" must be at least 1"),
              std::string::npos);
    EXPECT_NE(descriptionWith({{"codename", "G"}}).find("\"codename\" is \"G\", not the file's name \"F\""),
              std::string::npos);
    EXPECT_NE(descriptionWith({{"tower", nullptr}}).find("\"tower.floors\" must list at least one floor"),
              std::string::npos);
    // The largest 32-bit int checks the upper end of the range; -1 and 3600 below check the lower
    // end and the inclusive limit.
    EXPECT_NE(descriptionWith({{"audioTrack", {{"length", 2147483647}}}})
                  .find("Levels/Default/Descriptions/F: \"audioTrack.length\" must be 0 to 3600 seconds, "
                        "not 2147483647"),
              std::string::npos);
    EXPECT_NE(descriptionWith({{"audioTrack", {{"length", -1}}}}).find("\"audioTrack.length\""),
              std::string::npos);
    EXPECT_EQ(descriptionWith({{"audioTrack", {{"length", 3600}}}}), "no LoadException")
        << "an hour is allowed";
    // Only a level that plays indefinitely goes without a length; any other would never end.
    struct LengthCase {
        // Names the case in the failure output, since several cases share the same expected text.
        const char* what;
        nlohmann::json patch;
        // Part of the error to look for; left empty when the load must succeed.
        const char* expected;
    };
    // Shared by three cases, because a length of 0, a missing length and a missing track all count
    // as 0.
    const char* never = "Levels/Default/Descriptions/F: \"audioTrack.length\" is 0 (or missing), and a level "
                        "that does not play indefinitely must last 1 to 3600 seconds";
    // The first three cases lack a length and are refused. The next two lack it as well but set
    // "playIndefinitely", which lifts the rule. One second is the shortest length a normal level
    // may have.
    const std::vector<LengthCase> lengths = {
        {"length 0", {{"audioTrack", {{"length", 0}}}}, never},
        {"no length", {{"audioTrack", {{"length", nullptr}}}}, never},
        {"no track", {{"audioTrack", nullptr}}, never},
        {"length 0, played indefinitely", {{"audioTrack", {{"length", 0}}}, {"playIndefinitely", true}}, ""},
        {"no track, played indefinitely", {{"audioTrack", nullptr}, {"playIndefinitely", true}}, ""},
        {"one second", {{"audioTrack", {{"length", 1}}}}, ""},
    };
    for (const LengthCase& c : lengths) {
        SCOPED_TRACE(c.what);
        const std::string error = descriptionWith(c.patch);
        // Looks at the first character, because comparing the pointers would not compare the
        // texts.
        if (*c.expected == '\0')
            EXPECT_EQ(error, "no LoadException");
        else
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Each difficulty goes through its own lookup: Training finds its folder and reads 10, while Easy
// has none and falls back to the shared file with 20. The single description serves both.
TEST_F(PlayableConfigLoaderTest, MultiPlayableConfigLoadsEachListedDifficulty) {
    Put("Levels/Default/Descriptions/F", Description("F", "default"));
    Put("Levels/Default/Training/Gameplays/F", GamePlay(10));
    Put("Levels/Default/Gameplays/F", GamePlay(20));
    auto& loader = PlayableConfigLoader::Instance();
    MultiPlayableConfig config = loader.GetMultiPlayableConfig("F", {Difficulty::Training, Difficulty::Easy});
    ASSERT_NE(config.PlayableDescription, nullptr);
    ASSERT_EQ(config.PlayableGamePlayConfigs.size(), 2u);
    EXPECT_EQ(config.PlayableGamePlayConfigs.at(Difficulty::Training)->MedalsNeededToUnlock, 10);
    EXPECT_EQ(config.PlayableGamePlayConfigs.at(Difficulty::Easy)->MedalsNeededToUnlock, 20);

    // With no difficulty listed nothing is loaded, so the description stays null and callers must
    // check it before use.
    MultiPlayableConfig empty = loader.GetMultiPlayableConfig("F", {});
    EXPECT_EQ(empty.PlayableDescription, nullptr);
    EXPECT_TRUE(empty.PlayableGamePlayConfigs.empty());
    // A repeated difficulty is a mistake by the caller, not in a file, hence std::invalid_argument
    // rather than LoadException.
    EXPECT_THROW(loader.GetMultiPlayableConfig("F", {Difficulty::Easy, Difficulty::Easy}),
                 std::invalid_argument);
}

// The store edition tries the default folder, then the common file. The research edition tries its
// own folder, then the common file, and the default folder last. Files are removed one at a time
// to walk through the second order.
TEST_F(PlayableConfigLoaderTest, ContentSummaryLookupPerEdition) {
    // Name and configuration file are given the same value because the loader refuses a level
    // where they differ.
    auto summary = [](const std::string& level) {
        return nlohmann::json{{"gameLoops", {{{"difficultyStages", {"Easy"}}}}},
                              {"levels", {{{"name", level}, {"configurationFile", level}}}}}
            .dump();
    };
    auto firstLevel = [] {
        return PlayableConfigLoader::Instance().GetGameContentSummary().Levels.at(0).Name;
    };
    Put("Levels/GameContentSummary", summary("common"));
    EXPECT_EQ(firstLevel(), "common");
    Put("Levels/Default/GameContentSummary", summary("default"));
    Put("Levels/Veltrane/GameContentSummary", summary("veltrane"));
    EXPECT_EQ(firstLevel(), "default");

    UseEdition("com.hallowgrit.game.veltrane");
    EXPECT_EQ(firstLevel(), "veltrane");
    std::filesystem::remove(content / "Levels/Veltrane/GameContentSummary.json");
    EXPECT_EQ(firstLevel(), "common") << "the research edition's fallback is the common summary";
    std::filesystem::remove(content / "Levels/GameContentSummary.json");
    EXPECT_EQ(firstLevel(), "default");
    std::filesystem::remove(content / "Levels/Default/GameContentSummary.json");
    // When nothing is found, the message names the common file, although the research edition also
    // tries the default folder after it.
    EXPECT_EQ(LoadError(firstLevel), "Levels/GameContentSummary not found");
}

TEST_F(PlayableConfigLoaderTest, ContentSummaryIsChecked) {
    // Overwrites the same summary each time, so a text is judged by itself. The summaries below
    // each break one rule and keep the rest valid, which ties the message to that rule.
    auto errorFor = [&](const std::string& text) {
        Put("Levels/Default/GameContentSummary", text);
        return LoadError([] { PlayableConfigLoader::Instance().GetGameContentSummary(); });
    };
    EXPECT_NE(
        errorFor(R"({"levels": [{"name": "A", "configurationFile": "A"}]})").find("\"gameLoops\" must list"),
        std::string::npos);
    EXPECT_NE(
        errorFor(
            R"({"gameLoops": [{"difficultyStages": []}], "levels": [{"name": "A", "configurationFile": "A"}]})")
            .find("\"gameLoops[0].difficultyStages\" must list at least one stage"),
        std::string::npos);
    EXPECT_NE(
        errorFor(
            R"({"gameLoops": [{"difficultyStages": ["Easy"]}], "levels": [{"name": "A", "configurationFile": "B"}]})")
            .find("Levels/Default/GameContentSummary: \"levels[0].configurationFile\" is \"B\", not the "
                  "level's name \"A\""),
        std::string::npos);
}

TEST_F(PlayableConfigLoaderTest, CommonFilesAndLanguages) {
    auto& loader = JsonResourceLoader::Instance();
    EXPECT_EQ(LoadError([&] { loader.GetLevelsCommonConfiguration(); }), "Common/Levels not found");
    // The fever part is valid here, so the zero solidity is the one thing to refuse. The next text
    // reverses this: solidity is fine and the whole "fever" object is absent, which fails like a
    // value of 0.
    Put("Common/Levels", R"({"solidityPoints": 0, "fever": {"shieldMaxProtectionPoints": 10}})");
    EXPECT_NE(LoadError([&] {
                  loader.GetLevelsCommonConfiguration();
              }).find("\"solidityPoints\" must be above 0, not 0"),
              std::string::npos);
    Put("Common/Levels", R"({"solidityPoints": 50})");
    EXPECT_NE(LoadError([&] {
                  loader.GetLevelsCommonConfiguration();
              }).find("\"fever.shieldMaxProtectionPoints\" must be above 0"),
              std::string::npos);
    Put("Common/Enemies", R"({"spawnPoints": [{"name": "spawn1", "coordinates": {"x": -0.1, "y": 0.75}}]})");
    auto enemies = loader.GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>();
    ASSERT_EQ(enemies.SpawnPoints.size(), 1u);
    EXPECT_EQ(enemies.SpawnPoints[0].Coordinates, engine::Vec2(-0.1f, 0.75f));
    // The keys are written as "b" before "a" on purpose: nlohmann's default object type sorts its
    // keys, so reading through it would put "a" first.
    Put("Languages/English", R"({"name": "English", "texts": {"b": "B", "a": "A"}})");
    LocalizedTexts texts = loader.GetLanguage("English");
    ASSERT_EQ(texts.Texts.size(), 2u);
    EXPECT_EQ(texts.Texts[0].first, "b") << "file order is kept";
    EXPECT_EQ(LoadError([&] { loader.GetLanguage("Klingon"); }), "Languages/Klingon not found");
}

/// Stands for an enemy manager: the loader only asks it for its file name.
struct NamedManager {
    // The last part of the path: for Hard the loader reads EnemiesConfig/Hard/Saboteur.
    std::string GetEnemyConfigurationFilename() const { return "Saboteur"; }
};

TEST_F(PlayableConfigLoaderTest, TheSaboteurFileIsTheDifficultysOwnUnderTheEnemiesFolder) {
    auto& loader = JsonResourceLoader::Instance();
    // The path text doubles as the marker that tells which of the three files was read.
    const auto file = [](const char* path) {
        return nlohmann::json{{"paths", {{{"spawnPoint", "spawn1"}, {"path", path}}}}}.dump();
    };
    Put("EnemiesConfig/Hard/Saboteur", file("hard"));
    Put("EnemiesConfig/Saboteur", file("none"));
    Put("EnemiesConfig/Training/Saboteur", file("training"));
    const NamedManager manager;
    struct Case {
        Difficulty difficulty;
        const char* path;
    };
    // None reads the file directly under EnemiesConfig. That same file is present when Medium is
    // asked for below, which is what makes the missing fallback visible.
    for (const Case& c : {Case{Difficulty::Hard, "hard"}, Case{Difficulty::None, "none"},
                          Case{Difficulty::Training, "training"}}) {
        const auto read = loader.GetSaboteurConfiguration<SaboteurConfiguration>(manager, c.difficulty);
        ASSERT_EQ(read.Paths.size(), 1u);
        EXPECT_EQ(read.Paths[0].Path, c.path);
    }
    // No fallback to the difficulty-less file: each difficulty has its own.
    EXPECT_EQ(LoadError([&] {
                  loader.GetSaboteurConfiguration<SaboteurConfiguration>(manager, Difficulty::Medium);
              }),
              "EnemiesConfig/Medium/Saboteur not found");
    EXPECT_EQ(JsonResourceLoader::GetEnemiesFolder(Difficulty::Easy), "EnemiesConfig/Easy/");
    EXPECT_EQ(JsonResourceLoader::GetEnemiesFolder(Difficulty::None), "EnemiesConfig/");
}

} // namespace
} // namespace game
