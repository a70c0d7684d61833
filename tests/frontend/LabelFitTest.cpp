// Every label of the home screen and of its popups (options, update notice, unavailable games
// platform) fits its box in each language of the game: laid out as it is drawn, wrapped where it
// wraps, no text is wider or taller than its rectangle, so none runs into what stands beside it.
// The texts of the other screens' popups also stand inside their plates, clear of the rim, a title
// on its plate's title strip, and a button's label inside its plate's rim, below its highlight,
// whatever text the label takes, their ink (ascenders, accents, descenders) and not only their line
// boxes; two labels on one plate keep apart; the options' slider handles stay on theirs. The
// intern's bubble, grown to each message of the tutorials, stays under the heads-up display.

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
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/map/MapScenes.h"
#include "frontend/rating/FeedbackViewManager.h"
#include "frontend/rating/HeartsViewManager.h"
#include "frontend/tutorial/NarrativeTutorialScenes.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/progression/LevelsProgressionManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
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
    // UI/Map/PlayButton.svg, 420 x 150: inside its outline (6 from each edge) and clear of its
    // corners' arcs (radius 47 inside): from 18 to 402 across, 22 to 128 from the top. Its light
    // highlight is part of its face.
    {MapScenes::PLAY_BUTTON, false, 18.0f / 420, 1 - 128.0f / 150, 402.0f / 420, 1 - 22.0f / 150},
    // UI/Map/TopBar.svg, 1040 x 170: below its highlight strip (52 from the top), inside its outline
    // and clear of its corners: from 40 to 1000 across, 52 to 160 from the top.
    {MapScenes::HUD_BAR, false, 40.0f / 1040, 1 - 160.0f / 170, 1000.0f / 1040, 1 - 52.0f / 170},
};

/// How far ink may pass its band, in canvas units: the rounding of a glyph's box.
constexpr float BAND_SLACK = 1.0f;
/// Screen pixels a button's label keeps clear of the rim on either side: its antialiased edge.
constexpr float RIM_CLEARANCE_PIXELS = 2.0f;
/// How much more room a title's ink may leave on one side of its strip than on the other, as a
/// share of the strip's height.
constexpr float TITLE_BALANCE = 0.2f;

/// UI/HUD/machine_frame_top.svg, 1080 x 260: the lower edge of its outline, from its top; and the
/// sky a bubble keeps between it and its own top edge, in canvas units.
constexpr float TOP_FRAME_RIM = 236.0f / 260.0f;
constexpr float BUBBLE_CLEARANCE = 10.0f;

/// The other texts a label is given while its screen runs.
const std::map<std::string, std::vector<std::string>> OTHER_KEYS = {
    {"RateUsValidate", {HeartsViewManager::THANKS_TEXT}},
    {HeartsViewManager::LATER_TEXT, {HeartsViewManager::CLOSE_TEXT}},
    {"FeedbackSend", {FeedbackViewManager::THANKS_TEXT}},
    {FeedbackViewManager::FAILURE_TEXT, {FeedbackViewManager::NOT_CONFIGURED_TEXT}},
    {"ModeDetails", {"HardMode"}},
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

    /// Home in that edition, its door open and its options popup shown: the popup's manager, or
    /// null.
    OptionsManager* OpenOptions(const std::string& appId) {
        Start(appId, "HomeScene");
        if (!RunUntil([&] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }))
            return nullptr;
        Find<HomeManager>()->OnSettingsButtonClicked();
        Frames(2);
        return Find<OptionsManager>();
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
            if (insidePanels)
                ExpectApart(labels);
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
                    // The letters' ink, descenders and accents included, as drawn.
                    const engine::Rect ink = InkOnScreen(*text);
                    const float slack = BAND_SLACK * scale;
                    // Sideways a button's label keeps off the rim by whole pixels on any screen.
                    const float side = band->title ? -slack : RIM_CLEARANCE_PIXELS;
                    EXPECT_TRUE(ink.xMin() >= outer.xMin() + band->xMin * outer.width + side &&
                                ink.xMax() <= outer.xMin() + band->xMax * outer.width - side &&
                                ink.yMin() >= outer.yMin() + band->yMin * outer.height - slack &&
                                ink.yMax() <= outer.yMin() + band->yMax * outer.height + slack)
                        << what << " leaves the " << (band->title ? "title strip" : "inside of the rim")
                        << " of " << panel->gameObject().name() << " (" << text->lineCount()
                        << " lines): its ink spans " << (ink.yMin() - outer.yMin()) / scale << " to "
                        << (ink.yMax() - outer.yMin()) / scale << " up and "
                        << (ink.xMin() - outer.xMin()) / scale << " to "
                        << (ink.xMax() - outer.xMin()) / scale << " across the " << outer.height / scale
                        << " x " << outer.width / scale << " plate";
                    if (band->title) {
                        // A title sits in the middle of its strip, not on one of its edges.
                        const float above = outer.yMin() + band->yMax * outer.height - ink.yMax();
                        const float below = ink.yMin() - (outer.yMin() + band->yMin * outer.height);
                        EXPECT_LE(std::fabs(above - below),
                                  TITLE_BALANCE * (band->yMax - band->yMin) * outer.height)
                            << what << " is not centred on the title strip of " << panel->gameObject().name()
                            << ": " << above / scale << " above its ink, " << below / scale << " below";
                    }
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

    /// The ink of a text's letters on the screen.
    static engine::Rect InkOnScreen(engine::RichText& text) {
        const engine::Rect local = text.GetInkRect();
        const engine::Transform::Affine toScreen =
            text.GetComponent<engine::RectTransform>()->LocalToScreenMatrix();
        const engine::Vec3 a = toScreen.Apply({local.xMin(), local.yMin()});
        const engine::Vec3 b = toScreen.Apply({local.xMax(), local.yMax()});
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }

    /// On the plate, the shown controls keep apart from each other and from the boxes of the texts
    /// beside them (a control's own label aside). With `centredRows`, the controls of a row of two
    /// or more (one centre height) stand as a group on the plate's middle.
    static void ExpectControlsClear(engine::GameObject& plate, bool centredRows) {
        struct Box {
            std::string name;
            engine::Rect rect;
        };
        std::vector<Box> controls, texts;
        for (engine::Selectable* control : plate.GetComponentsInChildren<engine::Selectable>())
            if (control->gameObject().activeInHierarchy() && &control->gameObject() != &plate)
                controls.push_back({control->gameObject().name(),
                                    control->GetComponent<engine::RectTransform>()->GetScreenRect()});
        for (engine::RichText* text : plate.GetComponentsInChildren<engine::RichText>()) {
            bool own = false;
            for (engine::Transform* t = &text->transform(); t != &plate.transform() && !own; t = t->parent())
                own = t->gameObject().GetComponent<engine::Selectable>() != nullptr;
            if (!own && text->gameObject().activeInHierarchy() && !text->text().empty())
                texts.push_back({text->gameObject().name(),
                                 text->GetComponent<engine::RectTransform>()->GetScreenRect()});
        }
        ASSERT_FALSE(controls.empty()) << plate.name();
        const float scale = plate.GetComponent<engine::RectTransform>()->GetScreenRect().width /
                            plate.GetComponent<engine::RectTransform>()->rect().width;
        // Boxes may share an edge; rounding aside, none takes another's room.
        auto overlap = [&](const engine::Rect& a, const engine::Rect& b) {
            const float slack = 0.5f * scale;
            return a.xMax() - slack > b.xMin() && b.xMax() - slack > a.xMin() &&
                   a.yMax() - slack > b.yMin() && b.yMax() - slack > a.yMin();
        };
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(controls[i].rect, controls[j].rect))
                    << controls[i].name << " overlaps " << controls[j].name << " on " << plate.name();
            for (const Box& text : texts)
                EXPECT_FALSE(overlap(controls[i].rect, text.rect))
                    << controls[i].name << " stands in the room of " << text.name << " on " << plate.name();
        }
        if (!centredRows)
            return;
        const float middle = plate.GetComponent<engine::RectTransform>()->GetScreenRect().center().x;
        for (const Box& control : controls) {
            float left = control.rect.xMin(), right = control.rect.xMax();
            std::string row;
            int count = 0;
            for (const Box& other : controls)
                if (std::fabs(other.rect.center().y - control.rect.center().y) <= scale) {
                    left = std::fmin(left, other.rect.xMin());
                    right = std::fmax(right, other.rect.xMax());
                    row += " " + other.name;
                    ++count;
                }
            if (count > 1) {
                EXPECT_NEAR((left + right) / 2.0f, middle, scale)
                    << "the row of" << row << " stands off the middle of " << plate.name();
            }
        }
    }

    /// The shown labels standing on one plate keep apart: no letter of one touches another's.
    static void ExpectApart(const std::vector<LocalizedTextMesh*>& labels) {
        struct Shown {
            LocalizedTextMesh* label;
            engine::RectTransform* plate;
            engine::Rect ink;
        };
        std::vector<Shown> shown;
        for (LocalizedTextMesh* label : labels) {
            auto* text = label->GetComponent<engine::RichText>();
            if (text == nullptr || !label->gameObject().activeInHierarchy() || text->text().empty())
                continue;
            bool control = false;
            if (engine::RectTransform* plate = PlateOf(label->gameObject(), control))
                shown.push_back({label, plate, InkOnScreen(*text)});
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (shown[i].plate != shown[j].plate || shown[i].label == shown[j].label)
                    continue;
                const engine::Rect& a = shown[i].ink;
                const engine::Rect& b = shown[j].ink;
                const bool apart = a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() ||
                                   b.yMax() <= a.yMin();
                EXPECT_TRUE(apart) << shown[i].label->gameObject().name() << " touches "
                                   << shown[j].label->gameObject().name() << " on "
                                   << shown[i].plate->gameObject().name();
            }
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
        {"HomeScene", engine::Application::DEFAULT_IDENTIFIER, {"OptionsPopup"}},
        {"MapScene", engine::Application::DEFAULT_IDENTIFIER, {"RateUsPopup", "HardModeUnlocked"}},
        {"MapScene", engine::Application::DEFAULT_IDENTIFIER, {"TopBar"}},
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

// The level panel's play buttons: the store edition's one, and the research edition's training and
// normal buttons, the normal one waiting for the training (its main and sub texts, level 2) or not
// (level 1): each label on one or two lines inside its button's rim, the two lines apart, in a large
// window and a small one; the buttons apart and centred as a row, the top bar's switch clear of
// the texts beside it.
TEST_F(LabelFitTest, ThePanelsPlayButtonsHoldTheirLabelsInsideTheirRims) {
    struct Case {
        std::string appId;
        int level;
        std::vector<std::string> shown; // the labels the panel shows
    };
    const Case cases[] = {
        {engine::Application::DEFAULT_IDENTIFIER, 1, {"MapPlayButton"}},
        {RESEARCH_ID, 1, {"MapPlayNormalNoTraining"}},
        {RESEARCH_ID, 2, {"MapPlayTrainingButton", "MapPlayNormalMain", "MapPlayNormalSub"}},
    };
    // At the reference size, and in the smallest window the frame letterboxes into, where a few
    // units are less than the pixels a label keeps off a rim.
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{360, 640}})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.appId + " level " + std::to_string(c.level) + " in " + std::to_string(width) +
                         " x " + std::to_string(height));
            std::filesystem::remove_all(dataDir);
            windowWidth = width;
            windowHeight = height;
            Start(c.appId, "MapScene");
            Frames(150);
            auto* map = Find<MapLevelSelector>();
            ASSERT_NE(map, nullptr);
            map->ShowLevelDescriptionPanel(
                LevelsProgressionManager::Instance().GetMultiPlayableLevel(c.level - 1));
            Frames(2);
            std::vector<LocalizedTextMesh*> labels;
            for (LocalizedTextMesh* label : SceneLabels())
                if (label->gameObject().activeInHierarchy() &&
                    label->transform().parent()->parent() != nullptr &&
                    FindIn(*FindObject(LevelDescriptionPanel::TEMPLATE), label->gameObject().name()) !=
                        nullptr)
                    labels.push_back(label);
            std::vector<std::string> names;
            for (LocalizedTextMesh* label : labels)
                names.push_back(label->gameObject().name());
            std::sort(names.begin(), names.end());
            std::vector<std::string> expected = c.shown;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
            ExpectLabelsFit(labels, true);
            // The buttons side by side on the panel, as a pair on its middle; the top bar's switch
            // beside the mode's text.
            ExpectControlsClear(*FindObject("BackgroundBottom"), true);
            ExpectControlsClear(*FindObject("TopBar"), false);
        }
}

// Grown to each message of the narrative tutorials, in each language, the intern's bubble keeps its
// top edge under the heads-up display's frame, clear of its rim, and its text inside its width.
TEST_F(LabelFitTest, EveryTutorialBubbleStaysUnderTheTopFrame) {
    Start(engine::Application::DEFAULT_IDENTIFIER, NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE, true,
          {"--level", "0:1:Training"});
    // The tutorial's first words, once the intern has walked in.
    InternAssistantMessageView* view = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        view = Find<InternAssistantMessageView>();
        LocalizedTextMesh* mesh = view != nullptr ? view->GetMessageText() : nullptr;
        return mesh != nullptr && mesh->GetTextElement() != nullptr &&
               mesh->GetTextElement()->text() ==
                   LocalizationManager::Instance().GetText("NarrativeTutorialGameplayIntro1");
    }));
    // Then the tutorial holds still, and only this test speaks through the bubble.
    std::vector<std::string> holders{NarrativeTutorialScenes::STARTER, "InternAssistant"};
    for (const NarrativeTutorialScenes::ControllerEntry& entry : NarrativeTutorialScenes::Controllers())
        holders.push_back(entry.name);
    for (const std::string& name : holders)
        if (engine::GameObject* holder = FindObject(name))
            holder->SetActive(false);
    view->StopAllRoutines();
    view->BubbleScaleDuration = 0.0f; // each message's size at once
    auto* machine = Find<MachineInterfaceViewManager>();
    ASSERT_NE(machine, nullptr);
    const engine::Rect frame =
        machine->TopContainerGameObject.Get()->GetComponent<engine::RectTransform>()->GetScreenRect();
    const float rim = frame.yMax() - TOP_FRAME_RIM * frame.height -
                      BUBBLE_CLEARANCE * view->GetMessageText()->GetTextElement()->canvas()->scaleFactor();
    engine::RectTransform* bubble = view->BubbleGameObject.Get()->GetComponent<engine::RectTransform>();

    LocalizationManager& localization = LocalizationManager::Instance();
    int messages = 0;
    for (SystemLanguage language : localization.SupportedLanguages) {
        SCOPED_TRACE(std::string(EnumName(language)));
        localization.SetLanguage(language);
        // Every message of the tutorials: the language file's keys of theirs, the skip button's aside.
        std::ifstream file(testing::SourceDir() / "content" / "Languages" /
                           (std::string(EnumName(language)) + ".json"));
        const nlohmann::json texts = nlohmann::json::parse(file).at("texts");
        for (const auto& [key, value] : texts.items()) {
            if (key.rfind("NarrativeTutorial", 0) != 0 || key == NarrativeTutorialScenes::SKIP_BUTTON_LABEL)
                continue;
            ++messages;
            view->ShowMessage(key, {});
            Frames(3);
            engine::RichText* text = view->GetMessageText()->GetTextElement();
            ASSERT_EQ(text->text(), localization.GetText(key)) << key;
            const engine::Rect plate = bubble->GetScreenRect();
            EXPECT_LE(plate.yMax(), rim)
                << key << " (" << text->lineCount() << " lines) takes the bubble's top to " << plate.yMax()
                << ", over the frame's rim at " << rim;
            EXPECT_LE(text->GetPreferredValues().x,
                      text->GetComponent<engine::RectTransform>()->rect().width + 0.5f)
                << key;
        }
    }
    localization.SetLanguage(LocalizationManager::DEFAULT_LANGUAGE);
    EXPECT_GT(messages, 100);
}

// Without the games-platform row (the alternative-store edition hides it), the rows left on the
// options' lower half stand in its middle: no empty band where the row would be.
TEST_F(LabelFitTest, TheOptionsLowerHalfLeavesNoBandWhereARowIsHidden) {
    OptionsManager* options = OpenOptions("com.hallowgrit.alternativestore");
    ASSERT_NE(options, nullptr);
    ASSERT_FALSE(options->GamesPlatformGameObject.Get()->activeSelf());
    engine::RectTransform* half = options->BottomImage.Get()->GetComponent<engine::RectTransform>();
    const engine::Rect plate = half->GetScreenRect();
    float top = plate.yMin(), bottom = plate.yMax();
    for (engine::Transform* row : half->transform().children())
        if (row->gameObject().activeSelf()) {
            const engine::Rect box = row->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
            top = std::fmax(top, box.yMax());
            bottom = std::fmin(bottom, box.yMin());
        }
    const float scale = plate.height / half->rect().height;
    EXPECT_NEAR((plate.yMax() - top) / scale, (bottom - plate.yMin()) / scale, 20.0f)
        << "the room above the rows and below them, on the " << half->rect().height << " high half";
}

// The credits' lines break where they are written, in each language: no line wraps and leaves its
// last words alone under it.
TEST_F(LabelFitTest, TheCreditsLinesBreakOnlyWhereTheyAreWritten) {
    Start(engine::Application::DEFAULT_IDENTIFIER, "CreditsScene");
    Frames(2);
    std::vector<LocalizedTextMesh*> labels = LabelsOf({"InterfaceTop"});
    LocalizationManager& localization = LocalizationManager::Instance();
    for (SystemLanguage language : localization.SupportedLanguages) {
        SCOPED_TRACE(std::string(EnumName(language)));
        localization.SetLanguage(language);
        for (LocalizedTextMesh* label : labels) {
            label->SetText(label->textKey.value_or(label->gameObject().name()));
            auto* text = label->GetComponent<engine::RichText>();
            ASSERT_NE(text, nullptr);
            const std::string& words = text->text();
            EXPECT_EQ(text->lineCount(), std::count(words.begin(), words.end(), '\n') + 1)
                << label->gameObject().name() << ": \"" << words << "\"";
        }
    }
    localization.SetLanguage(LocalizationManager::DEFAULT_LANGUAGE);
}

// At full volume and at none, each options slider's handle stays on the plate, off its rim.
TEST_F(LabelFitTest, TheOptionsSlidersHandlesStayOnThePlateAtEitherEnd) {
    OptionsManager* options = OpenOptions(engine::Application::DEFAULT_IDENTIFIER);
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
