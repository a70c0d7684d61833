// The warm-up before a level's music: the intern stands on the quay in front of the site (not in
// mid-air over the water), and the caption says what to do, in the player's language.

#include "LevelScenarioSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/text/LocalizationManager.h"
#include "level/controls/InGameControlsManager.h"
#include "rhythm/intern/InternTemplates.h"
#include "tests/support/LineWidth.h"

namespace game::scenarios {
namespace {

engine::GameObject* FindNamed(engine::Transform& t, const std::string& name) {
    if (t.gameObject().name() == name && t.gameObject().activeInHierarchy())
        return &t.gameObject();
    for (engine::Transform* child : t.children())
        if (engine::GameObject* found = FindNamed(*child, name))
            return found;
    return nullptr;
}

engine::GameObject* FindInScene(const std::string& name) {
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        if (engine::GameObject* found = FindNamed(root->transform(), name))
            return found;
    return nullptr;
}

TEST(WarmUpTest, TheInternStandsOnTheQuayAndTheCaptionSaysToTapAlong) {
    for (const char* level : {"0:1:Easy", "0:4:Easy", "0:6:Easy"}) {
        SCOPED_TRACE(level);
        TempFolder folder("warm-up");
        // No taps: the warm-up waits for the player.
        std::unique_ptr<GameDriver> driver = MakeDriver(level, Player{}, folder.path);
        ASSERT_NE(driver, nullptr);
        driver->Start();
        while (driver->engine().FrameCount() < 600)
            ASSERT_TRUE(driver->Step());
        LevelManager* manager = FindLevelManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetCurrentState(), AbstractPlayableManager::State::TRAINING);

        engine::GameObject* intern = FindInScene("InternArmature");
        engine::GameObject* fence = FindInScene("Fence");
        ASSERT_NE(intern, nullptr);
        ASSERT_NE(fence, nullptr);
        const engine::Rect ground = fence->GetComponent<engine::SpriteRenderer>()->bounds();
        const float feet = intern->transform().position().y;
        // The armature's origin is at its feet: at the foot of the site's fence, on the quay.
        EXPECT_NEAR(feet, ground.yMin(), 0.6f) << "fence from " << ground.yMin() << " to " << ground.yMax();
        EXPECT_NEAR(intern->transform().position().x, 0.0f, 0.05f);

        engine::GameObject* caption = FindInScene(InternTemplates::TRAINING_CAPTION);
        ASSERT_NE(caption, nullptr);
        const std::string shown = caption->GetComponent<engine::Text>()->text();
        EXPECT_EQ(shown, LocalizationManager::Instance().GetText(InternTemplates::TRAINING_CAPTION));
        // A title and, under it, what to do.
        const size_t newline = shown.find('\n');
        ASSERT_NE(newline, std::string::npos) << shown;
        EXPECT_GT(shown.size() - newline, 10u) << shown;
        EXPECT_GT(caption->transform().localScale().x, 0.9f);
        // Each of the two lines fits the caption's width in each language: none leaves a word
        // alone on a third.
        const auto* text = caption->GetComponent<engine::Text>();
        const float width = caption->GetComponent<engine::RectTransform>()->rect().width;
        LocalizationManager& localization = LocalizationManager::Instance();
        for (SystemLanguage language : localization.SupportedLanguages) {
            localization.SetLanguage(language);
            const std::string words = localization.GetText(InternTemplates::TRAINING_CAPTION);
            for (size_t start = 0; start <= words.size();) {
                const size_t end = std::min(words.find('\n', start), words.size());
                const std::string line = words.substr(start, end - start);
                EXPECT_LE(testing::LineWidth(line, text->fontSize(), text->bold()), width)
                    << "\"" << line << "\" in " << LocalizationManager::LanguageName(language);
                start = end + 1;
            }
        }
        localization.SetLanguage(LocalizationManager::DEFAULT_LANGUAGE);
    }
}

} // namespace
} // namespace game::scenarios
