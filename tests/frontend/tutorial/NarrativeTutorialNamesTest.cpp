// What the narrative tutorials are called and say: the session's tutorial names, the gameplay
// tutorial's grade message, and the tutorial each level sends the player to.

#include "frame/text/LocalizationManager.h"
#include "frontend/tutorial/AbstractNarrativeTutorialManager.h"
#include "frontend/tutorial/GameplayLearningManager.h"
#include "frontend/tutorial/NarrativeTutorialStarter.h"
#include "tests/support/game/GameEngineFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

/// A tutorial that validates the progress it is given; nothing else.
class NamedTutorial : public AbstractNarrativeTutorialManager {
public:
    // Public, so that a test can change it between calls and get every name from a single
    // component.
    GamePlayProgress progress = GamePlayProgress::GAMEPLAY;
    LearningConstructionSiteManager::Type GetConstructionSiteManagerType() override {
        return LearningConstructionSiteManager::Type::PREBUILT;
    }
    std::vector<std::string> GetFinishSpeechMessages() override { return {}; }
    std::vector<Action> GetFinishSpeechActions() override { return {}; }
    bool AllowMessageClick() override { return false; }
    // The one override the name test depends on; the others return the least that makes the class
    // concrete.
    GamePlayProgress GetGamePlayProgressToPass() override { return progress; }
    int GetEnemiesCount() override { return 0; }
    void OnDoorOpened() override {}
};

class NarrativeTutorialNamesTest : public testing::GameEngineFixture {};

TEST_F(NarrativeTutorialNamesTest, TheSessionHearsTheProgressNameWithOnlyItsFirstLetterCapital) {
    struct Case {
        GamePlayProgress progress;
        const char* name;
    };
    engine::GameObject* holder = engine::GameObject::Create("Tutorial");
    // Kept inactive because only the name is asked for; the tutorial is not meant to run.
    holder->SetActive(false);
    auto* tutorial = holder->AddComponent<NamedTutorial>();
    // THIEF_MK1 must come out as "Thief_mk1": the first letter stays capital, the rest becomes
    // small, and the underscore and digit are unchanged. GAMEPLAY covers a name without a version.
    for (const Case& c :
         {Case{GamePlayProgress::GAMEPLAY, "Gameplay"}, Case{GamePlayProgress::THIEF_MK1, "Thief_mk1"},
          Case{GamePlayProgress::SABOTEUR_MK1, "Saboteur_mk1"},
          Case{GamePlayProgress::DESOLDERER_MK1, "Desolderer_mk1"}}) {
        tutorial->progress = c.progress;
        EXPECT_EQ(tutorial->GetTutorialName(), c.name);
    }
}

TEST_F(NarrativeTutorialNamesTest, TheGradeMessageNamesTheGradeAndEveryMessageHasItsTextInBothLanguages) {
    struct Case {
        PerformanceGrade grade;
        const char* key;
    };
    for (const Case& c : {Case{PerformanceGrade::BAD, "NarrativeTutorialGameplayPerformanceBAD"},
                          Case{PerformanceGrade::GOOD, "NarrativeTutorialGameplayPerformanceGOOD"},
                          Case{PerformanceGrade::GREAT, "NarrativeTutorialGameplayPerformanceGREAT"},
                          Case{PerformanceGrade::PERFECT, "NarrativeTutorialGameplayPerformancePERFECT"}}) {
        const std::vector<std::string> keys = GameplayLearningManager::PerformanceMessages(c.grade);
        // Must stop the test on a mismatch, since the indexes 5 and 6 below would otherwise read
        // past the end of a shorter list.
        ASSERT_EQ(keys.size(), 7u);
        // Indexes count from 0, so the grade's message is the sixth of seven and the same closing
        // message follows it for each grade.
        EXPECT_EQ(keys[5], c.key) << "the grade message comes before the last one";
        EXPECT_EQ(keys[6], "NarrativeTutorialGameplayPerformance6");
    }
    // Collects the gameplay tutorial's keys in one list, so that each language can be checked in a
    // single pass.
    std::vector<std::string> all = GameplayLearningManager::WelcomeMessages();
    // The performance messages go in once, with the BAD grade. Adding the other three lists whole
    // would repeat the messages they share.
    for (const auto& part :
         {GameplayLearningManager::PerformanceMessages(PerformanceGrade::BAD),
          GameplayLearningManager::ScoreMessages(), GameplayLearningManager::FeverMessages()})
        all.insert(all.end(), part.begin(), part.end());
    // The remaining grades add only their own key, built from the manager's prefix and the grade's
    // name. A new grade would have to be added here as well as to the cases above.
    for (const char* grade : {"GOOD", "GREAT", "PERFECT"})
        all.push_back(std::string(GameplayLearningManager::GRADE_MESSAGE_PREFIX) + grade);
    all.insert(all.end(), {"NarrativeTutorialGameplayEnd1", "NarrativeTutorialGameplayEnd2",
                           "NarrativeTutorialSkipButton"});
    LocalizationManager& localization = LocalizationManager::Instance();
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        // The language is a setting of the shared manager, so it must be switched before any text
        // of this pass is read.
        localization.SetLanguage(language);
        for (const std::string& key : all) {
            const std::string text = localization.GetText(key);
            EXPECT_FALSE(text.empty()) << key;
            // A lookup that hands back the key itself would pass the check for an empty text, so a
            // text equal to its key counts as missing too.
            EXPECT_NE(text, key) << key << " has no text";
        }
    }
}

TEST(NarrativeTutorialStarterTest, EachTutorialLevelSendsToItsTutorialAndOtherLevelsToNone) {
    using Type = NarrativeTutorialData::Type;
    // Besides the eight levels that have a tutorial, the table tries 4, which lies between two of
    // them, 21, just after the last, and 0, just below the first. These must give an empty
    // optional and not the nearest tutorial.
    const std::pair<int, std::optional<Type>> cases[] = {
        {1, Type::GAMEPLAY}, {2, Type::THIEF},   {3, Type::SNIFFER},    {4, std::nullopt},
        {5, Type::SABOTEUR}, {6, Type::DUMMY},   {9, Type::DESOLDERER}, {14, Type::HORLOBOMB},
        {20, Type::ZAPPER},  {21, std::nullopt}, {0, std::nullopt}};
    // The level is printed on a failure, as the loop has no trace of its own to tell the cases
    // apart.
    for (const auto& [level, type] : cases)
        EXPECT_EQ(NarrativeTutorialStarter::GetTypeForLevel(level), type) << level;
}

} // namespace
} // namespace game
