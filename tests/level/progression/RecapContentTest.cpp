// The shipped content the recap and the progression load by name: texts in both languages, sounds
// with their clips, jingles and sprites.

#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "frame/text/LocalizationManager.h"
#include "level/progression/AchievementsData.h"
#include "level/progression/MedalsRecapView.h"
#include "level/progression/RecapTemplates.h"
#include "level/progression/ScoreRecapView.h"
#include "rhythm/SoundFxData.h"
#include "tests/frame/FrameTestFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using RecapContentTest = testing::FrameTest;

TEST_F(RecapContentTest, EveryRecapTextExistsInBothLanguages) {
    std::vector<std::string> keys{
        "EndOfLevelNumberLabel",    "WonLevelState", "WonRhythmicGrade", "LostLevelState",
        "LostRhythmicGrade",        "Offline",       "WonSeeRank",       "ComingSoon",
        "GamesPlatformNotAvailable"};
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

TEST_F(RecapContentTest, AchievementFlagsStartCleared) {
    const auto& flags = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    EXPECT_TRUE(engine::Resources::LoadText("DataAssets/AchievementsData").has_value());
    EXPECT_FALSE(flags.HasJustWonGoldForLevel4AtFirstAttempt || flags.HasJustFinishedLevel13ForFirstTime ||
                 flags.HasJustWonGoldOrSilver || flags.HasJustUnlockedHardMode);
}

} // namespace
} // namespace game
