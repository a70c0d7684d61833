// Every label of the home screen and of its popups (options, update notice, unavailable games
// platform) fits its box in each language of the game: laid out as it is drawn, wrapped where it
// wraps, no text is wider or taller than its rectangle, so none runs into what stands beside it.

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frontend/home/HomeManager.h"
#include "tests/support/FrontendRunFixture.h"

namespace game::frontendtest {
namespace {

class LabelFitTest : public FrontendTest {};

TEST_F(LabelFitTest, EveryLabelOfHomeAndItsPopupsFitsItsBoxInEachLanguage) {
    Start(engine::Application::DEFAULT_IDENTIFIER, "HomeScene");
    ASSERT_TRUE(
        RunUntil([&] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }));
    // Each popup shown once, so that its texts have taken their keys.
    for (const char* popup : {"OptionsPopup", "VersionUpdatePopup", "GamesPlatformUnavailableDialog"}) {
        engine::GameObject* object = FindObject(popup);
        ASSERT_NE(object, nullptr) << popup;
        object->SetActive(true);
    }
    Frames(2);
    std::vector<LocalizedTextMesh*> labels;
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        for (LocalizedTextMesh* label : root->GetComponentsInChildren<LocalizedTextMesh>(true))
            labels.push_back(label);
    ASSERT_FALSE(labels.empty());

    LocalizationManager& localization = LocalizationManager::Instance();
    for (SystemLanguage language : localization.SupportedLanguages) {
        SCOPED_TRACE(std::string(EnumName(language)));
        localization.SetLanguage(language);
        for (LocalizedTextMesh* label : labels)
            label->SetText(label->textKey.value_or(label->gameObject().name()));
        for (LocalizedTextMesh* label : labels) {
            auto* text = label->GetComponent<engine::RichText>();
            auto* rect = label->GetComponent<engine::RectTransform>();
            ASSERT_NE(text, nullptr) << label->gameObject().name();
            ASSERT_NE(rect, nullptr) << label->gameObject().name();
            ASSERT_FALSE(text->text().empty()) << label->gameObject().name() << " has no text";
            const engine::Vec2 needs = text->GetPreferredValues();
            const engine::Vec2 box = rect->rect().size();
            const std::string what = label->gameObject().name() + ": \"" + text->text() + "\"";
            EXPECT_LE(needs.x, box.x + 0.5f) << what << " is " << needs.x << " wide in " << box.x;
            EXPECT_LE(needs.y, box.y + 0.5f)
                << what << " takes " << text->lineCount() << " lines, " << needs.y << " high in " << box.y;
        }
    }
    localization.SetLanguage(LocalizationManager::DEFAULT_LANGUAGE);
}

} // namespace
} // namespace game::frontendtest
