/*
 * Builds the level controls as a tree of objects in code and registers them, with the slice trail,
 * as templates. BuildControls makes the parts common to the kinds of controls: canvas, machine
 * frame, fever effects, pop-ins, overlay, pause menu and input objects, and stores each object the
 * controls need in their scene fields. BuildLevelControls adds the lost-level filter, the recap
 * and the training through a hook and through the canvas it gets back. Sibling order decides what
 * is drawn over what, so the order of creation matters throughout.
 */
#include "level/controls/ControlsTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/text/LocalizedText.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/touch/TouchTemplates.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/MenuButton.h"
#include "frame/widgets/OverlayManager.h"
#include "frame/widgets/TemplateParts.h"
#include "level/controls/ActivableItem.h"
#include "level/controls/FeverComboFx.h"
#include "level/controls/FeverComboTargetFx.h"
#include "level/controls/FeverTextFx.h"
#include "level/controls/InGameCanvas.h"
#include "level/controls/InGameControlsManager.h"
#include "level/controls/InterfaceTrigger.h"
#include "level/controls/MachineComboView.h"
#include "level/controls/MachineInterfaceCollidingView.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/controls/MachineScoreView.h"
#include "level/controls/MachineTimeView.h"
#include "level/controls/PopInFeedbackView.h"
#include "level/controls/ScoreGainFeedbackView.h"
#include "level/controls/ScoreGainFromSaboteurFeedbackView.h"
#include "level/controls/SliceFX.h"
#include "level/progression/ScoreRecapView.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/intern/InternTemplates.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/training/TrainingManager.h"

#include <cmath>

namespace game {
namespace {

constexpr const char* TAG = "ControlsTemplates";

// Canvas units of the 1080 x 1920 reference.
constexpr float SCREEN_WIDTH = 1080.0f;
constexpr float SCREEN_HEIGHT = 1920.0f;
constexpr float TOP_FRAME_HEIGHT = 260.0f;
constexpr float BOTTOM_FRAME_HEIGHT = 200.0f;
// A display is 132 units high, so it covers 58 to 190 of the frame's 260 units.
constexpr float DISPLAY_CENTRE_FROM_TOP = 124.0f;
constexpr float PAUSE_BUTTON_SIZE = 160.0f;
constexpr float PAUSE_HALO_SIZE = 220.0f;
// Measured from the corner to the centre of both button and halo. The halo, 220 wide, then reaches
// from 0 to 220 and just touches the screen edges, while the button covers 30 to 190.
constexpr float PAUSE_BUTTON_INSET = 110.0f;
/// Height of the intern's feet during the warm-up, as a viewport fraction: the quay's top.
constexpr float INTERN_VIEWPORT_Y = 0.13f;

constexpr engine::Color TEXT_COLOR{0.945f, 0.980f, 0.933f, 1.0f};      // #F1FAEE
constexpr engine::Color HIGHLIGHT_COLOR{1.0f, 0.718f, 0.012f, 1.0f};   // #FFB703
constexpr engine::Color DARK_TEXT_COLOR{0.114f, 0.208f, 0.341f, 1.0f}; // #1D3557
constexpr engine::Color OVERLAY_COLOR{0.169f, 0.176f, 0.259f, 0.6f};   // #2B2D42
// White rather than black, because the effects change only the alpha: the sprite then appears in
// its own colours.
constexpr engine::Color HIDDEN{1.0f, 1.0f, 1.0f, 0.0f};
constexpr engine::Color FLASH_COLOR{1.0f, 0.953f, 0.878f, 1.0f}; // #FFF3E0
constexpr engine::Color SLICE_HEAD{0.945f, 0.980f, 0.933f, 0.95f};
// The alpha of 0 makes the trail fade out towards its end instead of stopping at a visible edge.
constexpr engine::Color SLICE_TAIL{1.0f, 0.718f, 0.012f, 0.0f};

const char* const FRAME_TOP_SPRITE = "UI/HUD/machine_frame_top";
const char* const FRAME_BOTTOM_SPRITE = "UI/HUD/machine_frame_bottom";
const char* const PAUSE_BUTTON_SPRITE = "UI/HUD/pause_button";
const char* const PAUSE_HALO_SPRITE = "UI/HUD/pause_button_halo";
const char* const PAUSE_PANEL_SPRITE = "UI/HUD/pause_menu_panel";
const char* const PAUSE_MENU_BUTTON_SPRITE = "UI/HUD/pause_menu_button";
const char* const FEVER_LIGHTNINGS_SPRITE = "UI/HUD/fever_lightnings";
const char* const FEVER_COMBO_TARGET_SPRITE = "UI/HUD/fever_combo_target";
/// The lightnings' cue, at their first and brightest flash, that lights the combo display up.
constexpr const char* FEVER_COMBO_TARGET_CUE = "OnFeverComboTargetCue";
const char* const FEVER_BANNER_SPRITE = "UI/HUD/fever_banner";
const char* const FEVER_TEXT_SPRITE = "UI/HUD/fever_text";

// As the calls here use it: name, parent, lower and upper anchor, pivot, size, position. Where the
// anchors are apart, as in a stretched rect, a size of 0 on that axis means the full span of the
// parent.
constexpr auto MakeRect = &engine::RectTransform::CreateObject;

/// The trigger enemies meet when they fly over an interface part.
void AddEnemyTrigger(engine::GameObject& part) {
    part.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    part.AddComponent<InterfaceTrigger>();
}

/// A display of the top frame: a holder object (what the controls point at) with the view's
/// object in it and the text in that.
template <class View>
View* MakeDisplay(const char* holderName, const char* viewName, engine::Transform* parent, float centreX,
                  float width, const char* initialText, int fontSize, engine::Color color) {
    // Anchored to the parent's top left corner, so centreX counts from the left edge and the
    // display hangs below the top one. The caller gets the view back and reaches the holder as its
    // parent.
    engine::RectTransform* holder = MakeRect(holderName, parent, {0, 1}, {0, 1}, {0.5f, 0.5f},
                                             {width, 132.0f}, {centreX, -DISPLAY_CENTRE_FROM_TOP});
    holder->gameObject().SetTag("UI");
    engine::RectTransform* viewRect = TemplateParts::Stretched(viewName, &holder->transform());
    auto* view = viewRect->gameObject().template AddComponent<View>();
    TemplateParts::AddText(TemplateParts::Stretched("Text", &viewRect->transform()), fontSize, true, color)
        ->SetText(initialText);
    holder->gameObject().AddComponent<MachineInterfaceCollidingView>();
    AddEnemyTrigger(holder->gameObject());
    return view;
}

/// An effect state on an interface image: `drive` shows it, the end hides it through "OnHitFxEnded".
std::shared_ptr<const engine::AnimatorDefinition>
FxDefinition(const char* state, float duration, float firstTrigger,
             std::function<void(engine::Animator&, float)> drive) {
    // Builds two states, "Idle" and the effect. There is a transition back at the effect's end but
    // none into it, so the effect has to be started by its state name. The drive is called with
    // the animator and the time, and sets the look from that time alone.
    engine::AnimatorDefinition d;
    engine::AnimatorStateDefinition idle;
    idle.name = "Idle";
    engine::AnimatorStateDefinition fx;
    fx.name = state;
    fx.duration = duration;
    fx.drive = std::move(drive);
    // Zero means that no first trigger is wanted, so a cue at the very start cannot be asked for
    // this way.
    if (firstTrigger > 0.0f)
        fx.events.push_back({firstTrigger, AbstractFx::FIRST_TRIGGER_EVENT});
    // The end cue sits at the full duration, the moment at which the state also returns to "Idle".
    // A drive should therefore reach its final look by then.
    fx.events.push_back({duration, AbstractFx::HIT_FX_ENDED_EVENT});
    d.states = {idle, fx};
    d.transitions = {{.from = state, .to = "Idle", .atStateEnd = true}};
    return std::make_shared<const engine::AnimatorDefinition>(std::move(d));
}

// Keeps the image's red, green and blue, and does nothing on an object without an image.
void SetImageAlpha(engine::Animator& animator, float alpha) {
    if (auto* image = animator.GetComponent<engine::Image>())
        image->SetColor(image->color().WithAlpha(alpha));
}

/// Lightnings: two slow flashes (well under three a second) over 1.6 s; the first strikes the combo.
std::shared_ptr<const engine::AnimatorDefinition> FeverLightningsDefinition() {
    // Built at the first call and then shared, so the definition must not hold anything that
    // belongs to a single animator; the drive gets its animator as an argument.
    static auto definition = [] {
        // FxDefinition returns a pointer to a constant definition, so it is copied here to be able
        // to take one more cue.
        engine::AnimatorDefinition d =
            *FxDefinition(FeverComboFx::STATE, 1.6f, 0.0f, [](engine::Animator& a, float t) {
                // Each flash lasts 0.8 s: at 0.2 s the phase is 0.25 and the alpha 0.5, at 0.4 s
                // the alpha peaks at 1, at 0.8 s it is back to 0. The second peak comes at 1.2 s,
                // and the alpha is 0 again at 1.6 s.
                const float phase = std::fmod(t, 0.8f) / 0.8f;
                SetImageAlpha(a, phase < 0.5f ? phase * 2.0f : (1.0f - phase) * 2.0f);
            });
        // The cue time of 0.4 s is the first peak of the drive above; if the length of a flash
        // changes, this has to change with it.
        for (engine::AnimatorStateDefinition& state : d.states)
            if (state.name == FeverComboFx::STATE)
                state.events.push_back({0.4f, FEVER_COMBO_TARGET_CUE});
        return std::make_shared<const engine::AnimatorDefinition>(std::move(d));
    }();
    return definition;
}

/// The combo's glow: one slow swell and fade over 1.2 s.
std::shared_ptr<const engine::AnimatorDefinition> FeverComboTargetDefinition() {
    static auto definition =
        FxDefinition(FeverComboTargetFx::STATE, 1.2f, 0.0f, [](engine::Animator& a, float t) {
            // Capped at 1 so that a time past the end cannot turn the alpha negative.
            const float phase = std::fmin(t / 1.2f, 1.0f);
            // The glow rises for the first quarter and falls for the rest: alpha 0.5 at 0.15 s, 1
            // at 0.3 s, 0.5 at 0.75 s and 0 at 1.2 s. Both branches give 1 at a phase of 0.25, so
            // there is no jump between them.
            SetImageAlpha(a, phase < 0.25f ? phase * 4.0f : (1.0f - phase) / 0.75f);
            // Grows steadily from 0.9 to 1.1 of the regular size, also while the glow fades.
            const float scale = 0.9f + 0.2f * phase;
            a.transform().SetLocalScale({scale, scale, 1.0f});
        });
    return definition;
}

/// Banner: pops in, holds, and its cue pops the fever text at 0.4 s; gone at 1.5 s.
std::shared_ptr<const engine::AnimatorDefinition> FeverBannerDefinition() {
    // The banner is fully in at 0.25 s, holds until 1.2 s and fades over the last 0.3 s, so at
    // 1.35 s its alpha is 0.5. The scale follows only the way in, from 0.6 to 1, and stays at 1
    // during the fade.
    static auto definition = FxDefinition(FeverTextFx::STATE, 1.5f, 0.4f, [](engine::Animator& a, float t) {
        const float in = std::fmin(t / 0.25f, 1.0f);
        const float out = t > 1.2f ? std::fmax(0.0f, 1.0f - (t - 1.2f) / 0.3f) : 1.0f;
        SetImageAlpha(a, in * out);
        const float scale = 0.6f + 0.4f * in;
        a.transform().SetLocalScale({scale, scale, 1.0f});
    });
    return definition;
}

// Leaves the image both transparent and switched off: the drives here set alpha and scale but
// never enable it, so that is up to the effect component. Callers add that component afterwards,
// when the image and the animator are already on the object.
engine::Image* MakeFx(engine::RectTransform* rect, const char* sprite,
                      std::shared_ptr<const engine::AnimatorDefinition> definition) {
    engine::Image* image = TemplateParts::AddImage(rect, sprite, HIDDEN);
    image->SetEnabled(false);
    rect->gameObject().AddComponent<engine::Animator>()->Setup(std::move(definition));
    return image;
}

// The name serves both as the object's name and as the label's starting text. The button comes
// without an action; the caller adds the listener.
MenuButton* MakeMenuButton(const char* name, engine::Transform* parent, float y) {
    engine::RectTransform* rect =
        MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 150}, {0, y});
    TemplateParts::AddImage(rect, PAUSE_MENU_BUTTON_SPRITE, engine::Color::White(), true);
    auto* button = rect->gameObject().AddComponent<MenuButton>();
    TemplateParts::AddText(TemplateParts::Stretched("Label", &rect->transform()), 56, true, DARK_TEXT_COLOR)
        ->SetText(name);
    rect->gameObject().AddComponent<LocalizedText>();
    return button;
}

/// A rich text with a font material of its own, so that its outline colour is its own.
engine::RichText* AddOutlinedText(engine::RectTransform* rect, int size, float outlineWidth) {
    auto* text = rect->gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(size);
    text->SetBold(true);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // These texts float over the play area, so they must not take the touches meant for what lies
    // beneath.
    text->SetRaycastTarget(false);
    auto material = std::make_shared<engine::FontMaterial>();
    material->SetFloat(engine::FontMaterial::OUTLINE_WIDTH, outlineWidth);
    text->SetFontSharedMaterial(std::move(material));
    return text;
}

/// The step-score pop-in: the grade badge with its word, and below it the score and the combo.
engine::GameObject* MakeScoreGainFeedback(engine::Transform* canvas) {
    engine::RectTransform* root =
        MakeRect("ScoreGainFeedback", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 300}, {0, 0});
    auto* view = root->gameObject().AddComponent<ScoreGainFeedbackView>();
    view->BackgroundGameObject = &root->gameObject();
    // Of the 300 units of height the grade takes the upper 170, centred 85 below the top edge. The
    // group of 110, centred 60 above the bottom, covers 185 to 295 from the top, which leaves 15
    // units between them.
    engine::RectTransform* grade = MakeRect("PerformanceGrade", &root->transform(), {0.5f, 1}, {0.5f, 1},
                                            {0.5f, 0.5f}, {300, 170}, {0, -85});
    // The badge and the word need some sprite before the first grade is known; entry 2 of both
    // arrays is the one for Good.
    TemplateParts::AddImage(grade, ControlsTemplates::GRADE_BACKGROUND_SPRITES[2]);
    engine::RectTransform* word = MakeRect("PerformanceText", &grade->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {260, 110}, {0, 0});
    TemplateParts::AddImage(word, ControlsTemplates::GRADE_TEXT_SPRITES[2]);
    engine::RectTransform* group = MakeRect("ScoreAndCombo", &root->transform(), {0.5f, 0}, {0.5f, 0},
                                            {0.5f, 0.5f}, {420, 110}, {0, 60});
    engine::RectTransform* score =
        MakeRect("ScoreText", &group->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {250, 110}, {0, 0});
    AddOutlinedText(score, 80, 24.0f);
    // Set against the right edge while the score is set against the left: 250 + 160 leaves 10 of
    // the group's 420 units between them.
    engine::RectTransform* combo =
        MakeRect("ComboValue", &group->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {160, 110}, {0, 0});
    AddOutlinedText(combo, 64, 24.0f);
    view->PerformanceGradeGameObject = &grade->gameObject();
    view->PerformanceTextGameObject = &word->gameObject();
    view->ScoreAndComboGameObject = &group->gameObject();
    view->ScoreTextGameObject = &score->gameObject();
    view->ComboValueGameObject = &combo->gameObject();
    // Both sprite arrays are read by position, in the order Miss, Bad, Good, Great, Perfect.
    // Reordering one of them would show the wrong word or badge for a grade.
    view->MissPerformanceTextSprite = ControlsTemplates::GRADE_TEXT_SPRITES[0];
    view->BadPerformanceTextSprite = ControlsTemplates::GRADE_TEXT_SPRITES[1];
    view->GoodPerformanceTextSprite = ControlsTemplates::GRADE_TEXT_SPRITES[2];
    view->GreatPerformanceTextSprite = ControlsTemplates::GRADE_TEXT_SPRITES[3];
    view->PerfectPerformanceTextSprite = ControlsTemplates::GRADE_TEXT_SPRITES[4];
    view->MissPerformanceBackgroundSprite = ControlsTemplates::GRADE_BACKGROUND_SPRITES[0];
    view->BadPerformanceBackgroundSprite = ControlsTemplates::GRADE_BACKGROUND_SPRITES[1];
    view->GoodPerformanceBackgroundSprite = ControlsTemplates::GRADE_BACKGROUND_SPRITES[2];
    view->GreatPerformanceBackgroundSprite = ControlsTemplates::GRADE_BACKGROUND_SPRITES[3];
    view->PerfectPerformanceBackgroundSprite = ControlsTemplates::GRADE_BACKGROUND_SPRITES[4];
    // Out of sight until the first step ends: its images start transparent.
    for (engine::Image* image : root->gameObject().GetComponentsInChildren<engine::Image>(true))
        image->SetColor(HIDDEN);
    // The loop above reaches only images; the zero scale also hides the two rich texts.
    root->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    return &root->gameObject();
}

engine::GameObject* MakeSaboteurBonusFeedback(engine::Transform* canvas) {
    engine::RectTransform* rect = MakeRect("ScoreGainFromSaboteurFeedback", canvas, {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 140}, {0, 0});
    engine::RichText* text = AddOutlinedText(rect, 88, 24.0f);
    // Only the alpha is 0, so the view can bring the text in without having to know its colour.
    text->SetColor(HIGHLIGHT_COLOR.WithAlpha(0.0f));
    // Goes to the material made for this text alone, so the outlines of the step pop-in are not
    // affected.
    text->fontSharedMaterial()->SetColor(engine::FontMaterial::OUTLINE_COLOR, DARK_TEXT_COLOR);
    rect->gameObject().AddComponent<ScoreGainFromSaboteurFeedbackView>();
    return &rect->gameObject();
}

// Gives null, after logging an error, when the template is not registered. Callers have to check
// the result, and then build the rest without that part.
engine::GameObject* InstantiateIfRegistered(const char* path, engine::Transform* parent) {
    engine::GameObject* copy = TemplateParts::InstantiateIfRegistered(path, parent);
    if (copy == nullptr)
        engine::Log::Error(TAG,
                           std::string("template \"") + path + "\" is not registered: its slot stays empty");
    return copy;
}

} // namespace

// The trail follows the object and each piece of it lives a quarter of a second, narrowing from
// 0.22 to 0.02 as it ages. SliceFX is added after the renderer, which is thus already on the
// object when SliceFX is created.
engine::GameObject* ControlsTemplates::BuildSliceFx(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SliceFx", parent);
    auto* trail = root->AddComponent<engine::TrailRenderer>();
    trail->time = 0.25f;
    trail->startWidth = 0.22f;
    trail->endWidth = 0.02f;
    trail->startColor = SLICE_HEAD;
    trail->endColor = SLICE_TAIL;
    // A new point is laid down only after this much movement, which keeps a finger held almost
    // still from piling up points.
    trail->minVertexDistance = 0.04f;
    trail->sortingLayerName = "Foreground";
    trail->sortingOrder = 50;
    root->AddComponent<SliceFX>();
    return root;
}

// Fills the scene fields of controls, which is already a component of root. Its creation step
// reads those fields, so it has to be held back until this has returned. The hook runs once, after
// the frame and pop-ins and before the overlay and the menu. The result is the canvas object, for
// the caller to add components to.
engine::GameObject* ControlsTemplates::BuildControls(engine::GameObject* root,
                                                     AbstractControlsManager* controls,
                                                     const CanvasHook& beforeMenus) {
    controls->sliceFxAssetReference = engine::AssetReference(SLICE_FX);
    // The button listeners below keep this handle rather than the pointer, so a click that comes
    // after the controls are destroyed does nothing.
    engine::Handle<AbstractControlsManager> controlsHandle(controls);

    // The interface canvas.
    engine::RectTransform* canvasRect =
        MakeRect("LevelCanvas", &root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject* canvasObject = &canvasRect->gameObject();
    // Drawn by the level camera (set by the scene), so that it keeps the camera's portrait frame and
    // sorts under the closed door.
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetReferenceResolution({SCREEN_WIDTH, SCREEN_HEIGHT});
    // Halfway between fitting the width and fitting the height, so on a screen of other
    // proportions the scale is a compromise between the two.
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(CANVAS_SORTING_ORDER);
    engine::Transform* canvasTransform = &canvasRect->transform();

    // Machine frame.
    engine::RectTransform* machine = TemplateParts::Stretched("MachineInterface", canvasTransform);
    auto* frame = machine->gameObject().AddComponent<MachineInterfaceViewManager>();
    controls->MachineInterfaceViewGameObject = &machine->gameObject();

    // Stretched across the width, with its pivot on the top edge: it hangs 260 units down from the
    // top of the screen.
    engine::RectTransform* top = MakeRect("TopContainer", &machine->transform(), {0, 1}, {1, 1}, {0.5f, 1.0f},
                                          {0, TOP_FRAME_HEIGHT}, {0, 0});
    engine::RectTransform* topFrame = TemplateParts::Stretched("Top", &top->transform());
    TemplateParts::AddImage(topFrame, FRAME_TOP_SPRITE);
    frame->TopContainerGameObject = &top->gameObject();
    frame->TopGameObject = &topFrame->gameObject();

    // On the 1080 wide reference the three displays cover 40 to 320, 360 to 720 and 760 to 1040.
    // That leaves 40 units between neighbours and at the sides, so widening one means moving the
    // others.
    auto* time = MakeDisplay<MachineTimeView>("MachineTime", "TimeView", &top->transform(), 180.0f, 280.0f,
                                              "0:00", 64, TEXT_COLOR);
    auto* score = MakeDisplay<MachineScoreView>("MachineScore", "ScoreView", &top->transform(), 540.0f,
                                                360.0f, "0", 72, TEXT_COLOR);
    auto* combo = MakeDisplay<MachineComboView>("MachineCombo", "ComboView", &top->transform(), 900.0f,
                                                280.0f, "x0", 64, HIGHLIGHT_COLOR);
    // The controls look for each view in a child of the object they are given, so they get the
    // holder and not the view's own object.
    controls->MachineTimeViewGameObject = &time->transform().parent()->gameObject();
    controls->MachineScoreViewGameObject = &score->transform().parent()->gameObject();
    controls->MachineComboViewGameObject = &combo->transform().parent()->gameObject();

    engine::RectTransform* lightnings = TemplateParts::Stretched("FeverLightningsFx", &top->transform());
    MakeFx(lightnings, FEVER_LIGHTNINGS_SPRITE, FeverLightningsDefinition());
    lightnings->gameObject().AddComponent<FeverComboFx>();
    frame->FeverLightningsFxGameObject = &lightnings->gameObject();

    // The combo's glow, behind its text, shown when the lightnings' cue strikes it.
    engine::RectTransform* comboTarget =
        MakeRect("FeverComboTargetFx", combo->transform().parent(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                 {340, 180}, {0, 0});
    // At 340 by 180 around a display of 280 by 132, the glow shows 30 units past each side and 24
    // above and below.
    MakeFx(comboTarget, FEVER_COMBO_TARGET_SPRITE, FeverComboTargetDefinition());
    comboTarget->transform().SetAsFirstSibling();
    // The listener belongs to the lightnings' animator and could outlast the glow's object, so it
    // keeps a handle and checks it at each cue.
    engine::Handle<FeverComboTargetFx> comboTargetFx(
        comboTarget->gameObject().AddComponent<FeverComboTargetFx>());
    // The animator reports its other events here too, such as the end of the effect, so both the
    // kind and the name are compared before the glow is shown.
    lightnings->gameObject().GetComponent<engine::Animator>()->AddEventListener(
        [comboTargetFx](const engine::AnimatorEvent& event) {
            if (event.kind == engine::AnimatorEvent::Kind::Named && event.name == FEVER_COMBO_TARGET_CUE)
                if (FeverComboTargetFx* fx = comboTargetFx.Get())
                    fx->Show();
        });

    // The centre lies 110 units below the top frame's lower edge, 370 from the top. With its
    // height of 170 the banner covers 285 to 455 and stays clear of the frame by 25.
    engine::RectTransform* banner = MakeRect("FeverTextFx", &top->transform(), {0.5f, 1}, {0.5f, 1},
                                             {0.5f, 0.5f}, {760, 170}, {0, -TOP_FRAME_HEIGHT - 110.0f});
    MakeFx(banner, FEVER_BANNER_SPRITE, FeverBannerDefinition());
    banner->gameObject().AddComponent<FeverTextFx>();
    frame->FeverTextFxGameObject = &banner->gameObject();

    // Has the same centre as the banner, so the text appears on top of it at the banner's cue;
    // being 200 high, it covers 270 to 470 from the top.
    engine::RectTransform* feverText = MakeRect("FeverText", &top->transform(), {0.5f, 1}, {0.5f, 1},
                                                {0.5f, 0.5f}, {520, 200}, {0, -TOP_FRAME_HEIGHT - 110.0f});
    TemplateParts::AddImage(feverText, FEVER_TEXT_SPRITE);
    TemplateParts::AddText(TemplateParts::Stretched("Label", &feverText->transform()), 72, true, TEXT_COLOR)
        ->SetText("FEVER!");
    feverText->gameObject().AddComponent<LocalizedText>()->textKey = "FeverText";
    auto* popIn = feverText->gameObject().AddComponent<PopInFeedbackView>();
    popIn->BackgroundGameObject = &feverText->gameObject();
    // Kept inactive as a whole, text and image together, until the fever text is called for.
    feverText->gameObject().SetActive(false);
    frame->FeverTextGameObject = &feverText->gameObject();
    // The fever dressing never hides the time and the score: the banner and the "fever" text (which
    // rises to the top) slide in behind the frame, the lightnings play on the frame under the displays.
    banner->transform().SetAsFirstSibling();
    feverText->transform().SetAsFirstSibling();
    // Must come after the two moves above, since they shift the frame's index. The children are
    // then FeverText, FeverTextFx and Top at 0, 1 and 2, so the lightnings go to 3 and the three
    // displays follow, drawn over them.
    lightnings->transform().SetSiblingIndex(topFrame->transform().GetSiblingIndex() + 1);

    // The pivot is the centre, so the position is half the height: centred at 100, the frame
    // covers 0 to 200 from the bottom of the screen.
    engine::RectTransform* bottom =
        MakeRect("BottomContainer", &machine->transform(), {0, 0}, {1, 0}, {0.5f, 0.5f},
                 {0, BOTTOM_FRAME_HEIGHT}, {0, BOTTOM_FRAME_HEIGHT * 0.5f});
    engine::RectTransform* bottomFrame = TemplateParts::Stretched("Bottom", &bottom->transform());
    TemplateParts::AddImage(bottomFrame, FRAME_BOTTOM_SPRITE);
    bottomFrame->gameObject().SetTag("UI");
    bottomFrame->gameObject().AddComponent<MachineInterfaceCollidingView>();
    AddEnemyTrigger(bottomFrame->gameObject());
    engine::RectTransform* bottomHalo =
        MakeRect("BottomHalo", &bottom->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                 {PAUSE_HALO_SIZE, PAUSE_HALO_SIZE}, {0, 0});
    TemplateParts::AddImage(bottomHalo, PAUSE_HALO_SPRITE);
    bottomHalo->gameObject().SetActive(false);
    frame->BottomContainerGameObject = &bottom->gameObject();
    frame->BottomGameObject = &bottomFrame->gameObject();
    frame->BottomHaloGameObject = &bottomHalo->gameObject();

    // The pause button stays on screen while the bottom frame is out of view, in its corner.
    engine::RectTransform* halo =
        MakeRect("PauseButtonHalo", &machine->transform(), {1, 0}, {1, 0}, {0.5f, 0.5f},
                 {PAUSE_HALO_SIZE, PAUSE_HALO_SIZE}, {-PAUSE_BUTTON_INSET, PAUSE_BUTTON_INSET});
    TemplateParts::AddImage(halo, PAUSE_HALO_SPRITE);
    // Made after the halo and at the same place, so it is drawn over it and leaves a ring 30 units
    // wide showing around the button. Both are children of the machine object and not of the
    // bottom container, so moving the container does not move them.
    engine::RectTransform* pause =
        MakeRect("PauseButton", &machine->transform(), {1, 0}, {1, 0}, {0.5f, 0.5f},
                 {PAUSE_BUTTON_SIZE, PAUSE_BUTTON_SIZE}, {-PAUSE_BUTTON_INSET, PAUSE_BUTTON_INSET});
    TemplateParts::AddImage(pause, PAUSE_BUTTON_SPRITE, engine::Color::White(), true);
    pause->gameObject().SetTag("PauseButton");
    pause->gameObject().AddComponent<FastMenuButton>();
    // Added after the image, so that the first enabling finds it to collect.
    pause->gameObject().AddComponent<ActivableItem>();
    AddEnemyTrigger(pause->gameObject());
    controls->PauseButtonGameObject = &pause->gameObject();
    controls->PauseButtonHaloGameObject = &halo->gameObject();

    // The step pop-in and the saboteur bonus float over the play area, under the frame's menus.
    controls->ScoreGainFeedbackViewGameObject = MakeScoreGainFeedback(canvasTransform);
    controls->ScoreGainFromSaboteurFeedbackViewGameObject = MakeSaboteurBonusFeedback(canvasTransform);

    // The kind's own parts go under the overlay; the pause menu is the last child so that the
    // training view goes just below it.
    if (beforeMenus)
        beforeMenus(*canvasTransform);
    // Comes after the frame, the pop-ins and the kind's own parts, so it covers them all, and
    // before the pause menu, which therefore stays bright while the rest is dimmed.
    engine::RectTransform* overlay = TemplateParts::Stretched("Overlay", canvasTransform);
    TemplateParts::AddImage(overlay, nullptr, OVERLAY_COLOR, true);
    overlay->gameObject().AddComponent<FastMenuButton>();
    // The fever flash lights the screen up; the overlay's own colour dims it for the pause menu.
    overlay->gameObject().AddComponent<OverlayManager>()->FlashColor = FLASH_COLOR;
    controls->OverlayGameObject = &overlay->gameObject();

    engine::RectTransform* menu = TemplateParts::Stretched("PauseMenu", canvasTransform);
    // The panel reaches from 490 above its centre to 490 below. The title is centred at 400 and
    // the lowest button ends at -305, so there is room for one more button below.
    engine::RectTransform* panel =
        MakeRect("Panel", &menu->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {820, 980}, {0, 0});
    TemplateParts::AddImage(panel, PAUSE_PANEL_SPRITE, engine::Color::White(), true);
    engine::RectTransform* title = MakeRect("PauseMenuTitle", &panel->transform(), {0.5f, 1}, {0.5f, 1},
                                            {0.5f, 0.5f}, {700, 120}, {0, -90});
    TemplateParts::AddText(title, 80, true, TEXT_COLOR)->SetText("Pause");
    title->gameObject().AddComponent<LocalizedText>();
    // The centres are 190 apart and the buttons 150 high, which leaves a gap of 40 between them.
    MenuButton* resume = MakeMenuButton("PauseResumeButton", &panel->transform(), 150.0f);
    MenuButton* restart = MakeMenuButton("PauseRestartButton", &panel->transform(), -40.0f);
    MenuButton* leave = MakeMenuButton("PauseLeaveButton", &panel->transform(), -230.0f);
    // The three buttons only call the controls. ResumeGame and LeaveGame are virtual, so a derived
    // kind's own version runs; RestartGame is not.
    resume->onClick().AddListener([controlsHandle] {
        if (AbstractControlsManager* c = controlsHandle.Get())
            c->ResumeGame();
    });
    restart->onClick().AddListener([controlsHandle] {
        if (AbstractControlsManager* c = controlsHandle.Get())
            c->RestartGame();
    });
    leave->onClick().AddListener([controlsHandle] {
        if (AbstractControlsManager* c = controlsHandle.Get())
            c->LeaveGame();
    });
    // Added once the panel, title and buttons are in place, because enabling collects the graphics
    // that exist at that moment; a later one would not be switched off with the menu.
    menu->gameObject().AddComponent<ActivableItem>();
    controls->PauseMenuGameObject = &menu->gameObject();

    // Input and training, in the world.
    engine::GameObject* recorderObject = engine::GameObject::Create("BeatTapsRecorder", &root->transform());
    auto* recorder = recorderObject->AddComponent<BeatTapsRecorder>();
    // The detector is a sibling of the recorder under the root, not its child. Without the
    // template the recorder's field keeps its default and the build goes on.
    if (engine::GameObject* finger =
            InstantiateIfRegistered(TouchTemplates::FINGER_TAP_DETECTOR, &root->transform()))
        recorder->FingerTapDetectorGameObject = finger;
    controls->BeatTapsRecorderGameObject = recorderObject;

    engine::GameObject* swipeObject = engine::GameObject::Create("SwipeDetector", &root->transform());
    swipeObject->AddComponent<SwipeDetector>();
    controls->SwipeDetectorGameObject = swipeObject;

    return canvasObject;
}

// The hook captures plain pointers, unlike the click listeners, because it runs inside the
// BuildControls call and is not kept after it.
engine::GameObject* ControlsTemplates::BuildLevelControls(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("LevelControls", parent);
    auto* controls = root->AddComponent<InGameControlsManager>();
    controls->lostLevelFilterAssetReference = engine::AssetReference(LOST_LEVEL_FILTER_SPRITE);
    engine::GameObject* canvasObject =
        BuildControls(root, controls, [controls, root](engine::Transform& canvas) {
            engine::Transform* canvasTransform = &canvas;
            // Lost-level filter and recap.
            engine::RectTransform* filter = TemplateParts::Stretched("LostLevelFilter", canvasTransform);
            TemplateParts::AddImage(filter, nullptr, HIDDEN);
            // Hidden twice, by its zero alpha and by being inactive, so showing it takes both
            // activating the object and raising the alpha.
            filter->gameObject().SetActive(false);
            controls->LostLevelFilterGameObject = &filter->gameObject();

            // The recap slides in over the closed door: its own canvas sorts above the door.
            engine::RectTransform* recapCanvasRect =
                MakeRect("RecapCanvas", &root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            // Uses the same reference size and match as the main canvas, so a unit has the same
            // size in both and a full screen below means the same distance.
            auto* recapCanvas = recapCanvasRect->gameObject().AddComponent<engine::Canvas>();
            recapCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
            recapCanvas->SetReferenceResolution({SCREEN_WIDTH, SCREEN_HEIGHT});
            recapCanvas->SetMatchWidthOrHeight(0.5f);
            recapCanvas->SetSortingLayerName("UI");
            recapCanvas->SetSortingOrder(RECAP_CANVAS_SORTING_ORDER);
            if (engine::GameObject* recap =
                    InstantiateIfRegistered(SCORE_RECAP, &recapCanvasRect->transform())) {
                // Starts exactly one reference height below its place, out of sight until it
                // slides in.
                recap->transform().SetLocalPosition({0.0f, -SCREEN_HEIGHT, 0.0f});
                // Switched off so that the view does not run while it waits below the screen;
                // whoever shows the recap has to enable it.
                if (auto* view = recap->GetComponent<ScoreRecapView>())
                    view->SetEnabled(false);
                controls->ScoreRecapGameObject = recap;
            }
        });
    auto* inGameCanvas = canvasObject->AddComponent<InGameCanvas>();
    inGameCanvas->trainingViewAssetReference = engine::AssetReference(InternTemplates::TRAINING_VIEW);
    // BuildControls stored this object in the controls, so it can be read only after that call.
    engine::GameObject* recorderObject = controls->BeatTapsRecorderGameObject.Get();

    engine::GameObject* trainingObject = engine::GameObject::Create("TrainingManager", &root->transform());
    // Added before TrainingManager, so the tracker is already on the object when the manager is
    // created.
    trainingObject->AddComponent<BaseRhythmicPerformanceTracker>();
    auto* training = trainingObject->AddComponent<TrainingManager>();
    training->InGameCanvasGameObject = canvasObject;
    training->BeatTapsRecorderGameObject = recorderObject;
    // Without the intern's template the training manager is still made and handed to the controls,
    // with its intern field left empty.
    if (engine::GameObject* intern = InstantiateIfRegistered(InternTemplates::INTERN, &root->transform())) {
        training->InternAssistantGameObject = intern;
        // The intern warms the player up standing on the quay, in front of the site.
        if (auto* animation = intern->GetComponent<InternAssistantAnimation>())
            animation->TargetViewportYPosition = INTERN_VIEWPORT_Y;
    }
    controls->TrainingManagerGameObject = trainingObject;
    return root;
}

// Only stores the builders. The finger detector, recap and intern templates are looked up when the
// controls are built, so they may be registered before or after this, as long as it happens before
// the first instantiation.
void ControlsTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(LEVEL_CONTROLS, [](engine::Transform* parent) { return BuildLevelControls(parent); });
    templates.Register(SLICE_FX, [](engine::Transform* parent) { return BuildSliceFx(parent); });
}

} // namespace game
