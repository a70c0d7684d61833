// The shipped content the recap and the progression load by name: texts in both languages, sounds
// with their clips, jingles and sprites.

#include "app/GameDriver.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedText.h"
#include "level/controls/ControlsTemplates.h"
#include "level/progression/AchievementsData.h"
#include "level/progression/MedalsRecapView.h"
#include "level/progression/RecapTemplates.h"
#include "level/progression/ScoreRecapView.h"
#include "rhythm/sfx/SoundFxData.h"
#include "tests/frame/FrameTestFixture.h"
#include "tests/support/LineWidth.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

using RecapContentTest = testing::FrameTest;

// Every key is looked up in both languages, so a text added to one language and forgotten in the
// other fails with its key and language in the message. GetText answers for the language set last,
// which is why SetLanguage runs before the inner loop.
TEST_F(RecapContentTest, EveryRecapTextExistsInBothLanguages) {
    std::vector<std::string> keys{
        "EndOfLevelNumberLabel",    "WonLevelState", "WonRhythmicGrade", "LostLevelState",
        "LostRhythmicGrade",        "Offline",       "WonSeeRank",       "ComingSoon",
        "GamesPlatformNotAvailable"};
    // Advice keys are numbered from 1 and the last number is included, so raising ADVICE_COUNT
    // calls for one more LostAdviceText in each language.
    for (int i = 1; i <= ScoreRecapView::ADVICE_COUNT; ++i)
        keys.push_back("LostAdviceText" + std::to_string(i));
    LocalizationManager& localization = LocalizationManager::Instance();
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        localization.SetLanguage(language);
        for (const std::string& key : keys)
            EXPECT_FALSE(localization.GetText(key).empty())
                << key << " in " << LocalizationManager::LanguageName(language);
    }
}

using game::testing::LineWidth;

// Builds the level controls from their template, collects the keys that each text under a button
// can show, and compares the measured line with the width of that text's own rectangle. A longer
// translation, a bigger font or a narrower rectangle can each make it fail.
TEST_F(RecapContentTest, EveryButtonTextFitsItsButtonOnOneLineInBothLanguages) {
    // Registration comes first because the loop below dereferences what Find returns, so the
    // controls template has to exist by then.
    GameDriver::RegisterContent();
    ASSERT_TRUE(engine::FontMetrics::Instance().Available(true));
    LocalizationManager& localization = LocalizationManager::Instance();
    // The rank button's text is set by the recap, from one of these.
    const std::vector<std::string> rankKeys{"Offline", "WonSeeRank", "ComingSoon",
                                            "GamesPlatformNotAvailable"};
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        localization.SetLanguage(language);
        const std::string languageName = LocalizationManager::LanguageName(language);
        engine::GameObject* controls = engine::Instantiate(
            *engine::Templates::Instance().Find(ControlsTemplates::LEVEL_CONTROLS), nullptr);
        ASSERT_NE(controls, nullptr);
        int measured = 0;
        for (engine::Selectable* button : controls->GetComponentsInChildren<engine::Selectable>(true)) {
            for (engine::Text* text : button->gameObject().GetComponentsInChildren<engine::Text>(true)) {
                std::vector<std::string> keys;
                if (text->gameObject().name() == "PlayerRankText") {
                    // This one text can show any of four messages, so all four have to fit the
                    // same rectangle.
                    keys = rankKeys;
                } else if (auto* localized = button->GetComponent<LocalizedText>()) {
                    // A LocalizedText on the button wins over one on the text itself. Without a
                    // textKey, the name of the object that carries the component serves as the
                    // key, so renaming that object changes the text looked up.
                    keys.push_back(localized->textKey.value_or(button->gameObject().name()));
                } else if (auto* own = text->GetComponent<LocalizedText>()) {
                    keys.push_back(own->textKey.value_or(text->gameObject().name()));
                }
                const float width = text->GetComponent<engine::RectTransform>()->rect().width;
                for (const std::string& key : keys) {
                    // The string comes from the localization and not from the text component, so
                    // the check needs no frame to pass and can measure messages that are not on
                    // display.
                    const std::string shown = localization.GetText(key);
                    EXPECT_FALSE(shown.empty()) << key << " in " << languageName;
                    EXPECT_LE(LineWidth(shown, text->fontSize(), text->bold()), width)
                        << "\"" << shown << "\" on " << button->gameObject().name() << " in " << languageName;
                    ++measured;
                }
            }
        }
        // Texts without a key are passed over, so a template with no localized button would
        // otherwise succeed without a single measurement. The rank text alone adds 4 to the count
        // in each language.
        EXPECT_GT(measured, 0);
        engine::Destroy(controls);
    }
}

// Checks three things: each level description names a monument that has a text in both languages,
// the map's own keys have texts, and no French text uses the formal address.
TEST_F(RecapContentTest, MonumentNamesAndTheFrenchTextsSpeakToThePlayerInOneVoice) {
    LocalizationManager& localization = LocalizationManager::Instance();
    const std::filesystem::path descriptions =
        game::testing::SourceDir() / "content" / "Levels" / "Default" / "Descriptions";
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        localization.SetLanguage(language);
        for (const auto& entry : std::filesystem::directory_iterator(descriptions)) {
            const auto text = engine::Resources::ReadFile(entry.path());
            ASSERT_TRUE(text);
            // The monumentName field holds a localization key, not the text to display. A missing
            // field gives an empty key instead of an exception, and the file name in the failure
            // message shows which description to look at.
            const std::string monument = nlohmann::json::parse(*text).value("monumentName", "");
            EXPECT_FALSE(localization.GetText(monument).empty())
                << entry.path().filename() << ": " << monument << " in "
                << LocalizationManager::LanguageName(language);
        }
    }
    // The map's texts too.
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        localization.SetLanguage(language);
        for (const char* key : {"Level", "Duration", "Bpm", "BestScoreLabel", "HardMode", "RegularMode",
                                "HardModeUnlockedText", "MapPlayButton", "MapPlayTrainingButton"})
            EXPECT_FALSE(localization.GetText(key).empty()) << key;
    }
    // French says "tu" to the player everywhere.
    const auto french =
        engine::Resources::ReadFile(game::testing::SourceDir() / "content" / "Languages" / "French.json");
    ASSERT_TRUE(french);
    // The texts are copied out of the parsed document, which is a temporary that is gone after
    // this statement, so the loop must not hold a reference into it.
    const nlohmann::json frenchTexts = nlohmann::json::parse(*french)["texts"];
    for (const auto& [key, value] : frenchTexts.items()) {
        // The added space lets "vos " match when it is the last word of a text. The search works
        // on substrings, so "vous" is also found inside a longer word such as "rendez-vous", and
        // that text fails too.
        const std::string words = " " + value.get<std::string>() + " ";
        for (const char* formal : {"vous", "Vous", "votre", "Votre", "vos "})
            EXPECT_EQ(words.find(formal), std::string::npos) << key << ": " << words;
    }
}

// The names come from the constants of the view and template classes, so a changed constant is
// checked without touching this test. Sounds are loaded as data assets and need a clip, while
// jingles and sprites only have to resolve to a file.
TEST_F(RecapContentTest, SoundsJinglesAndSpritesAreShipped) {
    for (const char* sound : {ScoreRecapView::SCORE_SHOWN_SOUND, ScoreRecapView::RANK_SHOWN_SOUND,
                              MedalsRecapView::MEDAL_REACHED_SLOT_SOUND})
        EXPECT_NE(engine::DataAssets::Load<SoundFxData>(sound).Clip, nullptr) << sound;
    for (const char* jingle : {ScoreRecapView::JINGLE_SUCCESS, ScoreRecapView::JINGLE_FAILURE})
        EXPECT_TRUE(engine::Resources::ResolveAudio(jingle).has_value()) << jingle;
    for (const char* sprite :
         {RecapTemplates::PANEL_SPRITE, RecapTemplates::MEDAL_SLOT_SPRITE,
          RecapTemplates::BRONZE_MEDAL_SPRITE, RecapTemplates::SILVER_MEDAL_SPRITE,
          RecapTemplates::GOLD_MEDAL_SPRITE, RecapTemplates::CROSS_SPRITE, RecapTemplates::CONFETTIS_SPRITE,
          RecapTemplates::RANK_PLATE_SPRITE, RecapTemplates::LOADER_SPRITE,
          RecapTemplates::LEAVE_BUTTON_SPRITE, RecapTemplates::RESTART_BUTTON_SPRITE,
          RecapTemplates::MISS_SPRITE, RecapTemplates::BAD_SPRITE, RecapTemplates::GOOD_SPRITE,
          RecapTemplates::GREAT_SPRITE, RecapTemplates::PERFECT_SPRITE})
        EXPECT_TRUE(engine::Resources::ResolveSprite(sprite).has_value()) << sprite;
}

// The flags describe what has just happened in a run, so the shipped asset must hold none of them
// as true. The asset's text is looked up as well, because flags that are merely false do not show
// that the file is there.
TEST_F(RecapContentTest, AchievementFlagsStartCleared) {
    const auto& flags = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    EXPECT_TRUE(engine::Resources::LoadText("DataAssets/AchievementsData").has_value());
    EXPECT_FALSE(flags.HasJustWonGoldForLevel4AtFirstAttempt || flags.HasJustFinishedLevel13ForFirstTime ||
                 flags.HasJustWonGoldOrSilver || flags.HasJustUnlockedHardMode);
}

} // namespace
} // namespace game
