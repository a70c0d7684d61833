/*
 * Builds the tutorial scene in code and registers the builder under the scene's name. The builder
 * makes the camera and canvas, then the controller object, then one frame that parents the texts,
 * picture and buttons. As the widgets are made, their objects are stored in the controller's
 * handles and the buttons are bound to its click methods, so the controller has to exist before
 * them. No page content is set here: the texts are left without keys for the controller to fill.
 */
#include "frontend/tutorial/TutorialScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/MenuButton.h"
#include "frontend/FrontendLayout.h"
#include "frontend/tutorial/TutorialManager.h"

namespace game {

namespace {

using L = FrontendLayout;

/// A text set by the controller from a page key; its object's name is no key.
engine::GameObject* PageText(const char* name, engine::Transform& parent, engine::Vec2 size,
                             engine::Vec2 position, int fontSize, bool bold, engine::Color color) {
    engine::RectTransform* rect = L::MakeRect(name, parent, size, position);
    LocalizedTextMesh* text = L::AddLocalizedText(*rect, fontSize, bold, color);
    text->textKey = std::string();
    return &rect->gameObject();
}

/// A button over its halo (drawn first, so below it); the button's object.
engine::GameObject* HaloButton(const char* name, const char* haloName, engine::Transform& parent, float x,
                               float y, engine::Vec2 size, const char* sprite, const char* labelKey,
                               std::function<void()> onClick, engine::Handle<engine::GameObject>& halo) {
    // The halo is 1.4 times the button in both directions and shares its centre. A 170 by 150
    // button gets a 238 by 210 halo, which shows 34 units at the sides and 30 above and below.
    engine::RectTransform* haloRect = L::MakeRect(haloName, parent, {size.x * 1.4f, size.y * 1.4f}, {x, y});
    L::AddImage(*haloRect, TutorialScenes::HALO_SPRITE)->SetPreserveAspect(false);
    // Handed back through the reference because the return value is already taken by the button's
    // object.
    halo = &haloRect->gameObject();
    return &L::MakeButton(name, parent, size, {x, y}, sprite, labelKey, std::move(onClick))->gameObject();
}

// The scene parameter stays unnamed because none of the calls here needs it.
void BuildTutorial(engine::Scene&) {
    engine::Camera* camera = L::AddCamera(L::SKY);
    engine::Canvas* canvas = L::AddCanvas("Canvas", camera);
    engine::Transform& c = canvas->transform();

    // Created ahead of the frame so that the handles can be filled and the clicks bound while the
    // widgets are being built.
    engine::GameObject* controllerObject = engine::GameObject::Create(TutorialScenes::CONTROLLER);
    auto* tutorial = controllerObject->AddComponent<TutorialManager>();

    // Starts below the screen; the controller slides it up.
    engine::RectTransform* frame =
        L::MakeRect("TutorialContainer", c, {TutorialScenes::FRAME_WIDTH, TutorialScenes::FRAME_HEIGHT},
                    {0.0f, -TutorialScenes::FRAME_HEIGHT * 2.0f}, {0.5f, 0.0f});
    // The panel is stretched to the frame's full size instead of keeping the sprite's own
    // proportions.
    L::AddImage(*frame, TutorialScenes::PANEL_SPRITE)->SetPreserveAspect(false);
    engine::Transform& f = frame->transform();
    tutorial->TutorialContainer = &frame->gameObject();

    // These offsets suit a frame 1800 high measured from its centre: the title at 790 with a
    // height of 110 reaches 845, inside the half height of 900.
    tutorial->TitleGameObject = PageText("Title", f, {820, 110}, {0, 790}, 72, true, L::HIGHLIGHT);
    tutorial->SubtitleGameObject = PageText("Subtitle", f, {900, 70}, {0, 705}, 44, false, L::TEXT);
    // The counter carries a plain text, not a localized one, so it has no text key to clear.
    engine::RectTransform* counter = L::MakeRect("PageCounter", f, {150, 60}, {392, 842});
    L::AddText(*counter, 40, true, L::TEXT);
    tutorial->PageCounterGameObject = &counter->gameObject();

    engine::RectTransform* screen = L::MakeRect("ExplanationScreenFrame", f, {920, 420}, {0, 455});
    L::AddImage(*screen, TutorialManager::ATTACK_FRAME_SPRITE)->SetPreserveAspect(false);
    tutorial->ExplanationScreenFrameGameObject = &screen->gameObject();
    // Both explanation texts are children of this screen and move with it. The type line spans 80
    // to 160 and the message -165 to 65, so they stay 15 units apart inside the 420 high screen.
    engine::Transform& s = screen->transform();
    tutorial->ExplanationTypeGameObject =
        PageText("ExplanationType", s, {720, 80}, {0, 120}, 52, true, L::HIGHLIGHT);
    tutorial->ExplanationMessageGameObject =
        PageText("ExplanationMessage", s, {760, 230}, {0, -50}, 40, false, L::TEXT);

    tutorial->InstructionTitleGameObject =
        PageText("InstructionTitle", f, {900, 80}, {0, 175}, 52, true, L::HIGHLIGHT);
    // The picture's parent: the controller lays the picture out in it by its height.
    engine::RectTransform* area = L::MakeRect("Instruction", f, {900, 780}, {0, -300});
    engine::Transform& a = area->transform();
    // The starting height is IMAGE_HEIGHT of the area, 780 * 0.75 = 585; keep the two in step when
    // either changes.
    engine::RectTransform* image = L::MakeRect("InstructionImage", a, {900, 585});
    L::AddImage(*image, "");
    tutorial->InstructionImageGameObject = &image->gameObject();
    // Anchored to the area's bottom edge, the message covers 3 to 153 units. The smaller picture
    // starts at 0.2 * 780 = 156, just above it, while a full size one starts at 39 and reaches
    // into the message's band.
    engine::RectTransform* message = L::MakeRect("InstructionMessage", a, {860, 150}, {0, 78}, {0.5f, 0.0f});
    LocalizedTextMesh* messageText = L::AddLocalizedText(*message, 40, false, L::TEXT);
    messageText->textKey = std::string();
    tutorial->InstructionMessageGameObject = &message->gameObject();

    // Previous and next mirror each other at 370 units from the middle and pass no label key;
    // quit, between them, is the one button with a label.
    tutorial->PreviousButtonGameObject = HaloButton("PreviousButton", "PreviousButtonHalo", f, -370, -800,
                                                    {170, 150}, TutorialScenes::PREVIOUS_SPRITE, nullptr,
                                                    L::Bind(tutorial, &TutorialManager::OnPreviousClicked),
                                                    tutorial->PreviousButtonHaloGameObject);
    tutorial->QuitButtonGameObject =
        HaloButton("QuitButton", "QuitButtonHalo", f, 0, -800, {360, 150}, TutorialScenes::QUIT_SPRITE,
                   "TutorialQuitButton", L::Bind(tutorial, &TutorialManager::OnQuitClicked),
                   tutorial->QuitButtonHaloGameObject);
    tutorial->NextButtonGameObject = HaloButton(
        "NextButton", "NextButtonHalo", f, 370, -800, {170, 150}, TutorialScenes::NEXT_SPRITE, nullptr,
        L::Bind(tutorial, &TutorialManager::OnNextClicked), tutorial->NextButtonHaloGameObject);
}

} // namespace

// Has to run before the tutorial scene is first loaded, since the registry finds the builder by
// this name.
void TutorialScenes::Register() {
    engine::SceneRegistry::Instance().Register(SceneLoader::SCENE_TUTORIAL, BuildTutorial);
}

} // namespace game
