/*
 * Builds two scenes in code and hands their builders to the scene registry. Each builder adds a
 * camera and a background and creates the controller with its manager early, because buttons and
 * listeners bind to that manager, then lays out the widgets. References flow the other way at the
 * end: the finished objects are stored in the managers' fields, which the calibration's creation
 * hook needs filled once the build is over. Parts that appear later start hidden, by a zero scale,
 * an inactive object or a disabled component.
 */
#include "frontend/calibration/CalibrationScenes.h"

#include "engine/assets/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/WidgetTemplates.h"
#include "frontend/FrontendLayout.h"
#include "frontend/calibration/CalibrationClockLender.h"
#include "frontend/home/HomeScenes.h"
#include "rhythm/calibration/CalibrationCanvasManager.h"
#include "rhythm/calibration/CalibrationManager.h"
#include "rhythm/calibration/CalibrationRhythmicPerformanceTracker.h"
#include "rhythm/calibration/LatencyInputManager.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/intern/InternTemplates.h"
#include "rhythm/music/DoubleSourceAudioManager.h"

namespace game {

namespace {

using L = FrontendLayout;

constexpr engine::Color BACKDROP{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 0.7f};

void AddBackground() {
    engine::GameObject* background = engine::GameObject::Create("Background");
    auto* renderer = background->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(HomeScenes::BACKGROUND_SPRITE);
    renderer->SetSize({10.8f, 19.2f});
    renderer->SetSortingOrder(-10);
}

engine::GameObject* BuildTargetCircle() {
    engine::GameObject* circle = engine::GameObject::Create(CalibrationScenes::TARGET_CIRCLE);
    circle->transform().SetLocalPosition({0.0f, CalibrationScenes::TARGET_CIRCLE_Y, 0.0f});
    // Hidden until the first beat.
    circle->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    auto* renderer = circle->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(CalibrationScenes::TARGET_CIRCLE_SPRITE);
    // The radius is used twice: doubled for the sprite, 2 * 1.6 = 3.2 units wide, and as it is for
    // the collider, so that the touchable disc matches the drawn one. Change the constant, not one
    // of its uses.
    const float diameter = 2.0f * CalibrationScenes::TARGET_CIRCLE_RADIUS;
    renderer->SetSize({diameter, diameter});
    renderer->SetSortingOrder(5);
    circle->AddComponent<engine::CircleCollider2D>()->SetRadius(CalibrationScenes::TARGET_CIRCLE_RADIUS);
    return circle;
}

/// The dialog telling that this update needs a new calibration, with its OK arm.
engine::GameObject* BuildRequiredDialog(engine::Transform& canvas, CalibrationManager* manager,
                                        engine::GameObject*& ok) {
    // Returns the dialog's root and gives the OK arm back through `ok`, since BuildCalibration
    // stores both in the manager.
    engine::RectTransform* root = L::MakeStretched("CalibrationRequiredDialog", canvas);
    // The backdrop takes the taps meant for the screen under the dialog.
    L::AddPanel(*root, BACKDROP)->SetRaycastTarget(true);
    engine::RectTransform* plate = L::MakeRect("Plate", root->transform(), {900, 560}, {0, 120});
    L::AddImage(*plate, HomeScenes::PLAIN_PLATE_SPRITE)->SetPreserveAspect(false);
    L::AddLocalizedText(*L::MakeRect("CalibrationRequiredDialogText", plate->transform(), {740, 460}), 48,
                        false, L::DARK_TEXT);
    // The arm hangs from the dialog root, not from the plate, so its anchor (0.5, 0) is the middle
    // of the canvas's bottom edge, and hiding the root hides the arm too.
    ok = L::MakeArmButton(WidgetTemplates::BOTTOM_ANIMATED_BUTTON, "CalibrationRequiredDialogOk",
                          root->transform(), {0.5f, 0.0f}, {0.0f, -WidgetTemplates::VERTICAL_MOUNT_MARGIN},
                          "CalibrationRequiredDialogOkButton",
                          L::Bind(manager, &CalibrationManager::OnCalibrationRequiredDialogClicked));
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

void BuildCalibration(engine::Scene&) {
    engine::Camera* camera = L::AddCamera(L::SKY);
    AddBackground();
    engine::GameObject* controller = engine::GameObject::Create(CalibrationScenes::CALIBRATION_CONTROLLER);
    auto* player = controller->AddComponent<DoubleSourceAudioManager>();
    player->MainAudioSource = controller->AddComponent<engine::AudioSource>();
    player->SecondaryAudioSource = controller->AddComponent<engine::AudioSource>();
    controller->AddComponent<CalibrationRhythmicPerformanceTracker>();
    // Player has to be set during the build, because CalibrationClockLender::OnStart copies the
    // handle into its clock and does not look at the field again.
    controller->AddComponent<CalibrationClockLender>()->Player = player;

    engine::GameObject* intern = nullptr;
    // Without the template the intern stays null and the rest of the scene is still built; the
    // manager then receives a null object, as the canvas manager does for a missing bubble.
    if (const engine::Template* tmpl = engine::Templates::Instance().Find(InternTemplates::INTERN)) {
        engine::ConstructionScope scope;
        intern = engine::Instantiate(*tmpl);
        if (auto* animation = intern->GetComponent<InternAssistantAnimation>())
            animation->TargetViewportYPosition = CalibrationScenes::INTERN_VIEWPORT_Y;
    }
    engine::GameObject* circle = BuildTargetCircle();

    // Above the world, under the door.
    engine::Canvas* canvas = L::AddCanvas("Canvas", camera, 10);
    engine::Transform& c = canvas->transform();
    auto* canvasManager = canvas->gameObject().AddComponent<CalibrationCanvasManager>();
    // Its creation hook runs once the scene is built, with the objects below in place.
    auto* manager = controller->AddComponent<CalibrationManager>();

    engine::GameObject* bubble = nullptr;
    if (const engine::Template* tmpl = engine::Templates::Instance().Find(InternTemplates::SPEECH_BUBBLE)) {
        bubble = engine::Instantiate(*tmpl, &c);
        bubble->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {0.0f, CalibrationScenes::BUBBLE_Y});
        bubble->SetActive(false);
    }

    // A zero scale in x and y hides the panel but leaves the object active, unlike the debug view
    // below, which is deactivated. Whoever shows it must raise the scale; activating it changes
    // nothing.
    engine::RectTransform* latency = L::MakeRect("Latency", c, {900, 110}, {0, -330});
    latency->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    L::AddPanel(*latency, L::FRAME)->SetRaycastTarget(false);
    // Shown with its first value.
    auto* latencyText =
        L::MakeStretched("LatencyText", latency->transform())->gameObject().AddComponent<engine::RichText>();
    latencyText->SetFontSize(56);
    latencyText->SetBold(true);
    latencyText->SetColor(L::TEXT);
    latencyText->SetAlignment(engine::TextAnchor::MiddleCenter);
    latencyText->SetRaycastTarget(false);
    // A second switch besides the panel's scale: the text has to be enabled as well as the panel
    // enlarged.
    latencyText->SetEnabled(false);

    engine::RectTransform* endMessage = L::MakeRect("CalibrationEndMessage", c, {940, 200}, {0, 60});
    endMessage->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    L::AddLocalizedText(*endMessage, 56, true, L::FRAME);

    engine::RectTransform* debugView = L::MakeRect("DebugView", c, {1000, 600}, {0, 0});
    L::AddText(*L::MakeStretched("DebugText", debugView->transform()), 36, false, L::DARK_TEXT);
    debugView->gameObject().SetActive(false);

    // Shares OnContinueClicked with the continue arm, so a change to that handler acts on both.
    // The anchor (0.25, 1) is a quarter of the way across the top edge; the margin is added at the
    // top and right edges and subtracted at the bottom and left.
    engine::GameObject* back =
        L::MakeArmButton(WidgetTemplates::TOP_ANIMATED_BUTTON, "BackButton", c, {0.25f, 1.0f},
                         {0.0f, WidgetTemplates::VERTICAL_MOUNT_MARGIN}, "CalibrationBackButton",
                         L::Bind(manager, &CalibrationManager::OnContinueClicked));
    engine::GameObject* continueButton =
        L::MakeArmButton(WidgetTemplates::ANIMATED_BUTTON, "ContinueButton", c, {1.0f, 0.3f},
                         {WidgetTemplates::SIDE_MOUNT_MARGIN, 0.0f}, "CalibrationContinueButton",
                         L::Bind(manager, &CalibrationManager::OnContinueClicked));
    // Mirrors the continue arm: the same height of 0.3 on the opposite edge, and therefore the
    // template that comes from the left and a negative side margin.
    engine::GameObject* recalibrate =
        L::MakeArmButton(WidgetTemplates::ANIMATED_BUTTON_FROM_LEFT, "RecalibrateButton", c, {0.0f, 0.3f},
                         {-WidgetTemplates::SIDE_MOUNT_MARGIN, 0.0f}, "CalibrationRecalibrateButton",
                         L::Bind(manager, &CalibrationManager::OnRecalibrateClicked));

    // The dialog and its backdrop cover the intern too, who draws over the calibration canvas.
    engine::Canvas* dialogCanvas = L::AddCanvas(CalibrationScenes::DIALOG_CANVAS, camera,
                                                CalibrationScenes::DIALOG_CANVAS_SORTING_ORDER);
    dialogCanvas->SetSortingLayerName(CalibrationScenes::DIALOG_CANVAS_SORTING_LAYER);
    engine::GameObject* ok = nullptr;
    engine::GameObject* dialog = BuildRequiredDialog(dialogCanvas->transform(), manager, ok);

    // The wiring comes last because the objects did not exist earlier, and it must be finished
    // before the builder returns, as the manager's creation hook follows the build. A new view
    // needs its handle set here too.
    canvasManager->InternAssistantMessageViewGameObject = bubble;
    canvasManager->BackButtonGameObject = back;
    canvasManager->ContinueButtonGameObject = continueButton;
    canvasManager->RecalibrateButtonGameObject = recalibrate;
    canvasManager->LatencyGameObject = &latency->gameObject();
    canvasManager->EndMessageGameObject = &endMessage->gameObject();
    canvasManager->DebugViewGameObject = &debugView->gameObject();
    manager->TargetCircleGameObject = circle;
    manager->CanvasGameObject = &canvas->gameObject();
    manager->InternAssistantGameObject = intern;
    manager->CalibrationRequiredDialogGameObject = dialog;
    manager->CalibrationRequiredDialogOkGameObject = ok;
}

// Same order as the calibration: the manager before the listener and the arm that bind to it, then
// its fields once the widgets exist.
void BuildLatencyInput(engine::Scene&) {
    engine::Camera* camera = L::AddCamera(L::SKY);
    AddBackground();
    engine::Canvas* canvas = L::AddCanvas("Canvas", camera, 10);
    engine::Transform& c = canvas->transform();
    engine::GameObject* controller = engine::GameObject::Create(CalibrationScenes::LATENCY_INPUT_CONTROLLER);
    auto* manager = controller->AddComponent<LatencyInputManager>();

    // The plate is 760 high, so its children must stay within 380 of its middle: title 227 to 347,
    // hint -30 to 210, field -185 to -55, error -325 to -205. None overlaps another; moving or
    // enlarging one means checking its neighbours.
    engine::RectTransform* plate = L::MakeRect("Plate", c, {960, 760}, {0, 220});
    L::AddImage(*plate, HomeScenes::PLATE_SPRITE)->SetPreserveAspect(false);
    // The letters' ink, descenders included, centred on the plate's title strip.
    L::AddLocalizedText(*L::MakeRect("LatencyInputTitle", plate->transform(), {860, 120}, {0, 287}), 72, true,
                        L::FRAME);
    L::AddLocalizedText(*L::MakeRect("LatencyInputHint", plate->transform(), {860, 240}, {0, 90}), 44, false,
                        L::DARK_TEXT);

    engine::RectTransform* fieldRect =
        L::MakeRect(CalibrationScenes::LATENCY_FIELD, plate->transform(), {600, 130}, {0, -120});
    // The field's own panel takes the taps; the typed text above it has its raycast target off so
    // that it does not catch them first.
    L::AddPanel(*fieldRect, engine::Color::FromHex("#FFFFFF"))->SetRaycastTarget(true);
    // Text and placeholder start at the field's start, so that the caret of an empty field stands
    // before the placeholder, not inside it.
    const engine::Vec2 inside{600 - 2 * 40, 130};
    // The text area is 520 units wide: 600 less 40 on each side, which keeps the text clear of the
    // field's edges.
    engine::RectTransform* textRect = L::MakeRect("Text", fieldRect->transform(), inside, {});
    auto* text = textRect->gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(64);
    text->SetBold(true);
    text->SetColor(L::DARK_TEXT);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    LocalizedTextMesh* placeholder = L::AddLocalizedText(
        *L::MakeRect("LatencyInputPlaceholder", fieldRect->transform(), inside, {}), 48, false, L::DARK_TEXT);
    // AddLocalizedText returns the localized wrapper; alpha and alignment belong to the RichText
    // on the same object. The alignment must match that of the typed text, or the caret would not
    // stand at the placeholder's start.
    placeholder->GetComponent<engine::RichText>()->SetAlpha(0.45f);
    placeholder->GetComponent<engine::RichText>()->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* field = fieldRect->gameObject().AddComponent<engine::InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder->GetComponent<engine::RichText>());
    field->SetCharacterLimit(CalibrationScenes::LATENCY_FIELD_LIMIT);
    field->SetCaretColor(L::DARK_TEXT);
    // The listener keeps a handle, not the raw pointer, so a change reported after the manager is
    // destroyed is ignored. The new text is not passed on; the manager has the field itself in
    // LatencyInputValue.
    field->onValueChanged().AddListener(
        [handle = engine::Handle<LatencyInputManager>(manager)](const std::string&) {
            if (LatencyInputManager* m = handle.Get())
                m->OnInputValueChanged();
        });

    engine::RectTransform* error =
        L::MakeRect("LatencyInputError", plate->transform(), {720, 120}, {0, -265});
    error->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // Two lines at most, clear of the plate's rounded lower rim.
    L::AddLocalizedText(*error, 40, true, engine::Color::FromHex("#EF476F"));

    engine::GameObject* continueButton =
        L::MakeArmButton(WidgetTemplates::BOTTOM_ANIMATED_BUTTON, "ContinueButton", c, {0.5f, 0.0f},
                         {0.0f, -WidgetTemplates::VERTICAL_MOUNT_MARGIN}, "LatencyInputContinueButton",
                         L::Bind(manager, &LatencyInputManager::OnContinueClicked));

    manager->LatencyInputValue = field;
    manager->ContinueButton = continueButton;
    manager->ErrorGameObject = &error->gameObject();
}

} // namespace

// Hands over the functions themselves, so building waits until they are called.
// HomeManager::OnCalibrationButtonClicked picks between the two names by edition: latency input
// for the Veltrane version, calibration otherwise.
void CalibrationScenes::Register() {
    engine::SceneRegistry& registry = engine::SceneRegistry::Instance();
    registry.Register(SceneLoader::SCENE_CALIBRATION, BuildCalibration);
    registry.Register(SceneLoader::SCENE_LATENCY_INPUT, BuildLatencyInput);
}

} // namespace game
