// Every label of the home screen and of its popups (options, update notice, unavailable games
// platform) fits its box in each language of the game: laid out as it is drawn, wrapped where it
// wraps, no text is wider or taller than its rectangle, so none runs into what stands beside it.
// The texts of the other screens' popups also stand inside their plates, clear of the rim, a title
// on its plate's title strip, and a button's label inside its plate's rim, below its highlight,
// whatever text the label takes; the options' slider handles stay on theirs.

#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "frame/widgets/WidgetTemplates.h"
#include "frontend/home/HomeManager.h"
#include "frontend/home/HomeScenes.h"
#include "frontend/home/OptionsManager.h"
#include "frontend/rating/FeedbackViewManager.h"
#include "frontend/rating/HeartsViewManager.h"
#include "tests/support/FrontendRunFixture.h"

#include <cmath>
#include <map>
#include <vector>

namespace game::frontendtest {
namespace {

/// The plates' rim, in canvas units, and how far a popup's text keeps from it: sideways a text
/// also clears the plate's rounded corners.
constexpr float RIM = 15.0f;
constexpr float MARGIN_X = 60.0f;
constexpr float MARGIN_Y = 20.0f;

/// Where a plate's picture leaves room for text, in fractions of the plate from its lower left
/// corner: the title strip of the plate with a title, and a button plate inside its highlight rim,
/// below its top highlight. On a plate with a strip, a text centred in the strip's band is the
/// title.
struct TextBand {
    const char* sprite;
    bool title;
    float xMin, yMin, xMax, yMax;
};
const TextBand BANDS[] = {
    // UI/Home/Plate.svg, 400 x 200: the strip from x 20 to 380, y 14 to 38 from the top.
    {HomeScenes::PLATE_SPRITE, true, 20.0f / 400, 1 - 38.0f / 200, 380.0f / 400, 1 - 14.0f / 200},
    // UI/Widgets/ButtonPlate.svg, 360 x 150: the rim's inside from 16 to 344 and up to 134 from the
    // top, the highlight down to 36.
    {WidgetTemplates::BUTTON_PLATE_SPRITE, false, 16.0f / 360, 1 - 134.0f / 150, 344.0f / 360,
     1 - 36.0f / 150},
};

/// How far a line's ascent or descent may hang past its band, in canvas units.
constexpr float BAND_SLACK = 10.0f;

/// The other texts a label is given while its screen runs.
const std::map<std::string, std::vector<std::string>> OTHER_KEYS = {
    {"RateUsValidate", {HeartsViewManager::THANKS_TEXT}},
    {HeartsViewManager::LATER_TEXT, {HeartsViewManager::CLOSE_TEXT}},
    {"FeedbackSend", {FeedbackViewManager::THANKS_TEXT}},
    {FeedbackViewManager::FAILURE_TEXT, {FeedbackViewManager::NOT_CONFIGURED_TEXT}},
};

class LabelFitTest : public FrontendTest {
public:
    /// Every translated label of the active scene, shown or not.
    static std::vector<LocalizedTextMesh*> SceneLabels() {
        std::vector<LocalizedTextMesh*> labels;
        for (engine::GameObject* root :
             engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
            for (LocalizedTextMesh* label : root->GetComponentsInChildren<LocalizedTextMesh>(true))
                labels.push_back(label);
        return labels;
    }

    /// The translated labels under the named objects, each of which is shown first.
    static std::vector<LocalizedTextMesh*> LabelsOf(const std::vector<std::string>& shown) {
        std::vector<LocalizedTextMesh*> labels;
        for (const std::string& name : shown) {
            engine::GameObject* object = FindObject(name);
            EXPECT_NE(object, nullptr) << name;
            if (object == nullptr)
                continue;
            object->SetActive(true);
            for (LocalizedTextMesh* label : object->GetComponentsInChildren<LocalizedTextMesh>(true))
                labels.push_back(label);
        }
        return labels;
    }

    /// The plate a popup's own text stands on: the nearest object above it drawing a picture. For
    /// the label of a control (a button, a field), `control` is set and the plate is the control's
    /// own picture, when it draws one.
    static engine::RectTransform* PlateOf(engine::GameObject& object, bool& control) {
        control = false;
        for (engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
            if (t->gameObject().GetComponent<engine::Selectable>() != nullptr) {
                control = true;
                auto* image = t->gameObject().GetComponent<engine::Image>();
                return image != nullptr && !image->sprite().empty()
                           ? t->gameObject().GetComponent<engine::RectTransform>()
                           : nullptr;
            }
            if (auto* image = t->gameObject().GetComponent<engine::Image>();
                t != &object.transform() && image != nullptr && image->isActiveAndEnabled() &&
                !image->sprite().empty())
                return t->gameObject().GetComponent<engine::RectTransform>();
        }
        return nullptr;
    }

    /// No arm button under the named objects is still swinging.
    static bool ArmsAtRest(const std::vector<std::string>& shown) {
        for (const std::string& name : shown) {
            engine::GameObject* object = FindObject(name);
            if (object == nullptr)
                continue;
            for (AnimatedButton* arm : object->GetComponentsInChildren<AnimatedButton>())
                if (arm->animationSequence() != nullptr && arm->animationSequence()->IsPlaying())
                    return false;
        }
        return true;
    }

    /// In each language: every label's text, laid out as drawn, fits its box; with `insidePanels`,
    /// every shown box also stands inside its plate, clear of the rim.
    static void ExpectLabelsFit(const std::vector<LocalizedTextMesh*>& labels, bool insidePanels) {
        ASSERT_FALSE(labels.empty());
        LocalizationManager& localization = LocalizationManager::Instance();
        for (SystemLanguage language : localization.SupportedLanguages) {
            SCOPED_TRACE(std::string(EnumName(language)));
            localization.SetLanguage(language);
            for (LocalizedTextMesh* label : labels)
                label->SetText(label->textKey.value_or(label->gameObject().name()));
            std::vector<std::pair<LocalizedTextMesh*, std::string>> texts;
            for (LocalizedTextMesh* label : labels) {
                texts.emplace_back(label, label->textKey.value_or(label->gameObject().name()));
                if (auto other = OTHER_KEYS.find(label->gameObject().name()); other != OTHER_KEYS.end())
                    for (const std::string& key : other->second)
                        texts.emplace_back(label, key);
            }
            for (const auto& [label, key] : texts) {
                label->SetText(key);
                auto* text = label->GetComponent<engine::RichText>();
                auto* rect = label->GetComponent<engine::RectTransform>();
                ASSERT_NE(text, nullptr) << label->gameObject().name();
                ASSERT_NE(rect, nullptr) << label->gameObject().name();
                ASSERT_FALSE(text->text().empty()) << label->gameObject().name() << " has no text";
                const engine::Vec2 needs = text->GetPreferredValues();
                const engine::Vec2 box = rect->rect().size();
                const std::string what = label->gameObject().name() + ": \"" + text->text() + "\"";
                EXPECT_LE(needs.x, box.x + 0.5f) << what << " is " << needs.x << " wide in " << box.x;
                EXPECT_LE(needs.y, box.y + 0.5f) << what << " takes " << text->lineCount() << " lines, "
                                                 << needs.y << " high in " << box.y;
                if (!insidePanels || !label->gameObject().activeInHierarchy())
                    continue;
                bool control = false;
                engine::RectTransform* panel = PlateOf(label->gameObject(), control);
                if (control && panel == nullptr)
                    continue;
                ASSERT_NE(panel, nullptr) << what << " stands on no plate";
                // The lines as drawn, centred in their box.
                const float scale = text->canvas()->scaleFactor();
                const engine::Vec2 centre = rect->GetScreenRect().center();
                const engine::Vec2 half{std::fmin(needs.x, box.x) * scale / 2.0f,
                                        std::fmin(needs.y, box.y) * scale / 2.0f};
                const engine::Rect outer = panel->GetScreenRect();
                const std::string sprite = panel->GetComponent<engine::Image>()->sprite();
                const TextBand* band = nullptr;
                for (const TextBand& b : BANDS)
                    if (sprite == b.sprite &&
                        (!b.title || (centre.y >= outer.yMin() + b.yMin * outer.height &&
                                      centre.y <= outer.yMin() + b.yMax * outer.height)))
                        band = &b;
                if (band != nullptr) {
                    const float slack = BAND_SLACK * scale;
                    EXPECT_TRUE(centre.x - half.x >= outer.xMin() + band->xMin * outer.width &&
                                centre.x + half.x <= outer.xMin() + band->xMax * outer.width &&
                                centre.y - half.y >= outer.yMin() + band->yMin * outer.height - slack &&
                                centre.y + half.y <= outer.yMin() + band->yMax * outer.height + slack)
                        << what << " leaves the " << (band->title ? "title strip" : "inside of the rim")
                        << " of " << panel->gameObject().name() << " (" << text->lineCount() << " lines)";
                    continue;
                }
                if (control)
                    continue;
                const float x = (RIM + MARGIN_X) * scale;
                const float y = (RIM + MARGIN_Y) * scale;
                EXPECT_TRUE(centre.x - half.x >= outer.xMin() + x && centre.x + half.x <= outer.xMax() - x &&
                            centre.y - half.y >= outer.yMin() + y && centre.y + half.y <= outer.yMax() - y)
                    << what << " runs onto the rim of " << panel->gameObject().name();
            }
        }
        localization.SetLanguage(LocalizationManager::DEFAULT_LANGUAGE);
    }
};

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
    ExpectLabelsFit(SceneLabels(), false);
}

// The popups of the map (rating, feedback form with its failure text, hard-mode message), of the
// calibration (the update's dialog) and of the latency entry (its error): every text fits its box
// and stands inside its plate, off the rim.
TEST_F(LabelFitTest, EveryPopupTextFitsAndStaysInsideItsPlate) {
    struct Screen {
        const char* scene;
        std::string appId;
        std::vector<std::string> shown; // popups, then parts of them to show
    };
    const Screen screens[] = {
        {"HomeScene", engine::Application::DEFAULT_IDENTIFIER, {"VersionUpdatePopup"}},
        {"MapScene", engine::Application::DEFAULT_IDENTIFIER, {"RateUsPopup", "HardModeUnlocked"}},
        {"MapScene",
         engine::Application::DEFAULT_IDENTIFIER,
         {"RateUsPopup", "FeedbackView", "FeedbackSendFailed"}},
        {"CalibrationScene", engine::Application::DEFAULT_IDENTIFIER, {"CalibrationRequiredDialog"}},
        {"LatencyInputScene", RESEARCH_ID, {"Plate"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.scene);
        Start(screen.appId, screen.scene);
        Frames(120);
        std::vector<LocalizedTextMesh*> labels = LabelsOf(screen.shown);
        if (engine::GameObject* error = FindObject("LatencyInputError"))
            error->transform().SetLocalScale({1.0f, 1.0f, 1.0f}); // as shown after a wrong entry
        // The form replaces the hearts on the popup.
        if (engine::GameObject* form = FindObject("FeedbackView"); form != nullptr && form->activeSelf())
            FindObject("HeartsView")->SetActive(false);
        // The arm buttons swing out and come to rest upright.
        Frames(2);
        EXPECT_TRUE(RunUntil([&] { return ArmsAtRest(screen.shown); }, 60 * 3)) << "an arm still swings";
        // The texts on screen; a part not shown here (an arm still hidden) has its own check.
        std::erase_if(labels,
                      [](LocalizedTextMesh* label) { return !label->gameObject().activeInHierarchy(); });
        ExpectLabelsFit(labels, true);
    }
}

// At full volume and at none, each options slider's handle stays on the plate, off its rim.
TEST_F(LabelFitTest, TheOptionsSlidersHandlesStayOnThePlateAtEitherEnd) {
    Start(engine::Application::DEFAULT_IDENTIFIER, "HomeScene");
    ASSERT_TRUE(
        RunUntil([&] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }));
    Find<HomeManager>()->OnSettingsButtonClicked();
    Frames(2);
    auto* options = Find<OptionsManager>();
    ASSERT_NE(options, nullptr);
    const engine::Rect plate =
        options->TopImage.Get()->GetComponent<engine::RectTransform>()->GetScreenRect();
    for (engine::Slider* slider : {options->SfxVolumeSlider.Get(), options->MusicVolumeSlider.Get()}) {
        ASSERT_NE(slider, nullptr);
        for (float value : {0.0f, 1.0f}) {
            slider->SetValueWithoutNotify(value);
            Frames(1);
            const engine::Rect handle = slider->handleRect()->GetScreenRect();
            EXPECT_GE(handle.xMin(), plate.xMin() + 2.0f * RIM)
                << slider->gameObject().name() << " at " << value;
            EXPECT_LE(handle.xMax(), plate.xMax() - 2.0f * RIM)
                << slider->gameObject().name() << " at " << value;
        }
    }
}

} // namespace
} // namespace game::frontendtest
