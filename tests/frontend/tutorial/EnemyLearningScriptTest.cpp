// The seven enemy learning scenarios' scripts: each intro has one action per message but the last,
// the last action starts the scenario, the farewell ends by leaving, the tutorial's name is the one
// the session hears, and every key the scenario can show has a text in both language files.

#include "frontend/tutorial/DesoldererLearningManager.h"
#include "frontend/tutorial/DummyLearningManager.h"
#include "frontend/tutorial/EnemyLearningScenes.h"
#include "frontend/tutorial/HorlobombLearningManager.h"
#include "frontend/tutorial/SaboteurLearningManager.h"
#include "frontend/tutorial/SnifferLearningManager.h"
#include "frontend/tutorial/ThiefLearningManager.h"
#include "frontend/tutorial/ZapperLearningManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

// What one scenario must report. `alarm` stands for two things that have to agree: the script has
// an alert message and the scene has an alert background.
struct Expected {
    NarrativeTutorialData::Type type;
    EnemyType enemy;
    EnemyVersion version;
    int introMessages;
    int toControl;
    int finishMessages;
    // Written out rather than built from `version`, because the two can differ: the saboteur is
    // Mk0 but its tutorial is named "Saboteur_mk1".
    const char* tutorialName;
    bool alarm;
    bool failureMessage;
};

// Rows are matched to the controllers by type, so their order is free, but each type may appear
// only once.
const Expected EXPECTED[] = {
    {NarrativeTutorialData::Type::THIEF, EnemyType::Thief, EnemyVersion::Mk1, 11, 2, 2, "Thief_mk1", true,
     true},
    {NarrativeTutorialData::Type::SNIFFER, EnemyType::Sniffer, EnemyVersion::Mk1, 7, 2, 2, "Sniffer_mk1",
     false, true},
    {NarrativeTutorialData::Type::SABOTEUR, EnemyType::Saboteur, EnemyVersion::Mk0, 6, 1, 2, "Saboteur_mk1",
     true, false},
    {NarrativeTutorialData::Type::DUMMY, EnemyType::Dummy, EnemyVersion::Mk1, 11, 2, 3, "Dummy_mk1", false,
     false},
    {NarrativeTutorialData::Type::DESOLDERER, EnemyType::Desolderer, EnemyVersion::Mk1, 6, 2, 2,
     "Desolderer_mk1", false, false},
    {NarrativeTutorialData::Type::HORLOBOMB, EnemyType::Horlobomb, EnemyVersion::Mk1, 5, 2, 2,
     "Horlobomb_mk1", false, true},
    {NarrativeTutorialData::Type::ZAPPER, EnemyType::Zapper, EnemyVersion::Mk1, 5, 2, 2, "Zapper_mk1", false,
     false},
};

// A missing or malformed file makes parse throw, and a file without "texts" makes at() throw, so
// the test fails at once instead of going on with an empty table.
nlohmann::json Texts(const char* language) {
    std::ifstream in(testing::SourceDir() / "content" / "Languages" / (std::string(language) + ".json"));
    return nlohmann::json::parse(in).at("texts");
}

class EnemyLearningScriptTest : public testing::EngineFixture {};

TEST_F(EnemyLearningScriptTest, EachScenarioScriptsItsKindAndEveryKeyHasItsTexts) {
    const nlohmann::json english = Texts("English");
    const nlohmann::json french = Texts("French");
    const auto& rows = EnemyLearningScenes::Controllers();
    // Together with the lookup by type below, equal sizes mean that a scenario added without a row
    // here fails the test.
    ASSERT_EQ(rows.size(), std::size(EXPECTED));
    for (const Expected& expected : EXPECTED) {
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.type == expected.type; });
        ASSERT_NE(row, rows.end()) << static_cast<int>(expected.type);
        SCOPED_TRACE(row->name);
        engine::GameObject* holder = engine::GameObject::Create(row->name);
        // Switched off before the build adds its component, so that the scenario is inspected at
        // rest and not played.
        holder->SetActive(false);
        NarrativeTutorialSceneParts parts;
        // The cast gives null if a row builds a controller that is not an enemy learning one; the
        // assertion below stops the test before it is used.
        auto* tutorial = dynamic_cast<AbstractEnemyLearningManager*>(row->build(*holder, parts));
        ASSERT_NE(tutorial, nullptr);
        const EnemyLearningScript& script = tutorial->GetScript();

        EXPECT_EQ(tutorial->GetEnemyType(), expected.enemy);
        EXPECT_EQ(AbstractEnemyLearningManager::GetEnemyVersion(tutorial->GetEnemyType()), expected.version);
        EXPECT_EQ(tutorial->GetNumberOfEnemiesToKill(), expected.toControl);
        EXPECT_EQ(tutorial->GetTutorialName(), expected.tutorialName);
        EXPECT_EQ(tutorial->GetConstructionSiteManagerType(),
                  LearningConstructionSiteManager::Type::PREBUILT);
        ASSERT_EQ(static_cast<int>(script.introMessages.size()), expected.introMessages);
        // The thief's 11 messages need 10 actions, since an action leads from one message to the
        // next. This has to be an ASSERT, as back() on an empty list is undefined. The subtraction
        // cannot wrap, because the count checked above is at least 5.
        ASSERT_EQ(script.introActions.size(), script.introMessages.size() - 1);
        EXPECT_EQ(script.introActions.back(),
                  &AbstractNarrativeTutorialManager::ShowTambourinPlayAndShowNextMessage);
        EXPECT_EQ(tutorial->GetEnemyKillInstruction(), script.introMessages.back())
            << "the intro ends with the kill instruction";
        EXPECT_EQ(static_cast<int>(tutorial->GetFinishSpeechMessages().size()), expected.finishMessages);
        // Unlike the intro, the farewell has as many actions as messages, so its last message has
        // an action too.
        EXPECT_EQ(tutorial->GetFinishSpeechActions().size(), tutorial->GetFinishSpeechMessages().size());
        EXPECT_EQ(script.alertMessage.has_value(), expected.alarm);
        EXPECT_EQ(tutorial->AlertBackgroundViewGameObject.Get() != nullptr, expected.alarm)
            << "the scene gives the alarm openings their alert background";
        EXPECT_EQ(tutorial->GetFailedToKillEnemyMessage().has_value(), expected.failureMessage);

        // Gathers the keys the scenario can show. The kill instruction needs no entry of its own,
        // being the last intro message, and the optional messages are added only where the script
        // has them.
        std::vector<std::string> keys = script.introMessages;
        keys.push_back(tutorial->GetEnemyKilledMessage());
        for (const std::string& key : tutorial->GetFinishSpeechMessages())
            keys.push_back(key);
        if (script.alertMessage)
            keys.push_back(*script.alertMessage);
        if (script.failureMessage)
            keys.push_back(*script.failureMessage);
        // The dummy's help message is a constant of its manager and not part of the script, so it
        // has to be added by hand.
        if (expected.type == NarrativeTutorialData::Type::DUMMY)
            keys.push_back(DummyLearningManager::HELP_MESSAGE);
        for (const std::string& key : keys) {
            // value() gives the empty default for an absent key, so a missing text and an empty
            // one fail alike. EXPECT keeps the loop going, and one run lists every gap.
            EXPECT_FALSE(english.value(key, std::string()).empty()) << key << " has no English text";
            EXPECT_FALSE(french.value(key, std::string()).empty()) << key << " has no French text";
        }
    }
}

} // namespace
} // namespace game
