// The shipped pages: every stage that sends an enemy version first in its campaign stage lists that
// version's page, every listed page has its asset, and every asset's texts exist in English and
// French and its picture and frame sprites exist.

#include "engine/assets/Resources.h"
#include "frontend/tutorial/TutorialData.h"
#include "frontend/tutorial/TutorialManager.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace game {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened fails the expectation, and the parse of the empty stream then
// throws, which ends the test that asked for it.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    return nlohmann::json::parse(in);
}

fs::path Content() {
    return testing::SourceDir() / "content";
}

// Pads to two digits: 7 gives Level_07.json and 12 gives Level_12.json.
std::string LevelFile(int level) {
    return (level < 10 ? "Level_0" : "Level_") + std::to_string(level) + ".json";
}

// Replays each stage's levels in order and works out which versions appear for the first time,
// then compares that with the pages the level lists.
TEST(TutorialContentTest, EachStageListsThePagesOfTheVersionsItSendsFirst) {
    for (const char* stage : {"Training", "Easy", "Medium", "Hard"}) {
        // Lives across the levels of one stage and starts empty for the next, so a version is
        // introduced once per stage.
        std::set<std::string> met;
        for (int level = 1; level <= 24; ++level) {
            SCOPED_TRACE(std::string(stage) + " " + LevelFile(level));
            const nlohmann::json gameplay =
                ReadJson(Content() / "Levels/Default" / stage / "Gameplays" / LevelFile(level));
            // Sorts the orders by time, whatever their order in the file; orders at the same time
            // keep their file order.
            std::multimap<float, std::string> orders;
            if (gameplay.contains("enemies"))
                for (const nlohmann::json& order :
                     gameplay["enemies"].value("timeline", nlohmann::json::array()))
                    orders.emplace(order["timeInSeconds"].get<float>(),
                                   order["type"].get<std::string>() +
                                       order.value("version", std::string("Mk1")));
            // Type X without a version at 5 s, Y of Mk2 at 2 s and X again at 9 s give YMk2, XMk1,
            // less those already met in earlier levels.
            std::vector<std::string> expected;
            for (const auto& [time, version] : orders)
                if (met.insert(version).second)
                    expected.push_back(version);
            std::vector<std::string> listed;
            for (const nlohmann::json& page : gameplay.value("tutorialPages", nlohmann::json::array()))
                listed.push_back(page["name"].get<std::string>());
            // The lists must match in order and in number, so a repeated page fails too. A level
            // without enemies must list no pages.
            EXPECT_EQ(listed, expected);
        }
    }
}

TEST(TutorialContentTest, EveryPageAssetHasItsTextsAndPictures) {
    const nlohmann::json english = ReadJson(Content() / "Languages/English.json")["texts"];
    const nlohmann::json french = ReadJson(Content() / "Languages/French.json")["texts"];
    int pages = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(Content() / "DataAssets/TutorialData")) {
        SCOPED_TRACE(file.path().filename().string());
        ++pages;
        TutorialData page;
        page.FromJson(ReadJson(file.path()));
        // The type is itself a text key, which is why it is also looked up in both languages
        // below.
        EXPECT_TRUE(page.ExplanationType == "TutorialTypeAttack" ||
                    page.ExplanationType == TutorialManager::EXPLANATION_TYPE_DESTRUCTION)
            << page.ExplanationType;
        // Pointers are used so that the loop can tell by address which field it holds; an empty
        // text is excused for the instruction message alone.
        for (const std::string* key :
             {&page.Title, &page.Subtitle, &page.ExplanationType, &page.ExplanationMessage,
              &page.InstructionTitle, &page.InstructionMessage}) {
            // An empty instruction message is the full-size picture's layout.
            if (key == &page.InstructionMessage && key->empty())
                continue;
            EXPECT_FALSE(key->empty());
            // The key's presence is tested first because indexing a const JSON object with a
            // missing key is undefined.
            EXPECT_TRUE(english.contains(*key) && !english[*key].get<std::string>().empty()) << *key;
            EXPECT_TRUE(french.contains(*key) && !french[*key].get<std::string>().empty()) << *key;
        }
        EXPECT_TRUE(fs::exists(Content() / (page.InstructionImage + ".svg"))) << page.InstructionImage;
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GT(pages, 0);
    for (const char* sprite :
         {TutorialManager::ATTACK_FRAME_SPRITE, TutorialManager::DESTRUCTION_FRAME_SPRITE})
        EXPECT_TRUE(fs::exists(Content() / (std::string(sprite) + ".svg"))) << sprite;
}

TEST(TutorialContentTest, EveryListedPageHasAnAsset) {
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(Content() / "Levels")) {
        // The walk covers the whole Levels tree, not just the Default stages, and keeps the JSON
        // files that lie directly in a Gameplays folder.
        if (file.path().extension() != ".json" || file.path().parent_path().filename() != "Gameplays")
            continue;
        const nlohmann::json gameplay = ReadJson(file.path());
        for (const nlohmann::json& page : gameplay.value("tutorialPages", nlohmann::json::array()))
            EXPECT_TRUE(fs::exists(Content() / "DataAssets/TutorialData" /
                                   (page["name"].get<std::string>() + ".json")))
                << file.path() << " lists " << page;
    }
}

} // namespace
} // namespace game
