/*
 * Builds the splash and the disclaimer scene in code. Register files one builder per scene name.
 * Each builder adds a camera and a canvas, places pictures and texts on it, then creates a
 * controller object and hands the widgets over through its public fields. The pictures and texts
 * start with zero alpha, so they stay invisible until something raises it.
 */
#include "frontend/splash/SplashScenes.h"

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
#include "frame/text/LocalizedText.h"
#include "frontend/FrontendLayout.h"
#include "frontend/splash/DisclaimerManager.h"
#include "frontend/splash/SplashAnimation.h"
#include "frontend/splash/SplashManager.h"

namespace game {

namespace {

// Clears only the alpha and keeps the colour's other channels, so raising the alpha later brings
// back the same tint. Returning the same pointer lets it wrap an AddImage call.
engine::Image* Hidden(engine::Image* image) {
    engine::Color color = image->color();
    color.a = 0.0f;
    image->SetColor(color);
    return image;
}

void BuildSplash(engine::Scene&) {
    engine::Camera* camera = FrontendLayout::AddCamera(FrontendLayout::FRAME);
    engine::Canvas* canvas = FrontendLayout::AddCanvas("Canvas", camera);
    engine::Transform& c = canvas->transform();
    using L = FrontendLayout;
    engine::Image* logo =
        Hidden(L::AddImage(*L::MakeRect("KorvellLogo", c, {820, 520}, {0, 120}), SplashScenes::LOGO_SPRITE));
    engine::Image* sponsors = Hidden(
        L::AddImage(*L::MakeRect("Sponsors", c, {900, 300}, {0, -560}), SplashScenes::SPONSORS_SPRITE));
    engine::Image* star = Hidden(
        L::AddImage(*L::MakeRect("DunmarrowStar", c, {420, 420}, {0, 200}), SplashScenes::STAR_SPRITE));
    engine::Image* name = Hidden(
        L::AddImage(*L::MakeRect("DunmarrowName", c, {860, 220}, {0, -120}), SplashScenes::NAME_SPRITE));

    // The name is a child of the logo's transform, so its offset of -200 counts from the picture
    // and it follows the picture when that moves.
    engine::Text* logoText =
        L::AddText(*L::MakeRect("KorvellLogoName", logo->transform(), {820, 120}, {0, -200}), 84, true,
                   FrontendLayout::TEXT);
    logoText->SetText("KORVELL LABS");
    engine::Text* nameText =
        L::AddText(*L::MakeRect("DunmarrowNameText", name->transform(), {860, 140}, {0, 10}), 110, true,
                   FrontendLayout::TEXT);
    nameText->SetText("DUNMARROW");
    // Hidden accepts images only, so the texts have their alpha cleared here.
    for (engine::Text* text : {logoText, nameText}) {
        engine::Color color = text->color();
        color.a = 0.0f;
        text->SetColor(color);
    }

    engine::GameObject* controllerObject = engine::GameObject::Create("SplashManager");
    auto* controller = controllerObject->AddComponent<SplashManager>();
    // Controller and animation sit on one object; the animation reaches the controller through the
    // handle set below.
    auto* animation = controllerObject->AddComponent<SplashAnimation>();
    animation->Controller = controller;
    animation->LogoImage = logo;
    animation->SponsorsImage = sponsors;
    animation->StarImage = star;
    animation->NameImage = name;
    animation->LogoText = logoText;
    animation->NameText = nameText;
}

// One hint's widgets, kept together so that BuildDisclaimer can sort them into the controller's
// separate fields.
struct Hint {
    engine::Image* image;
    engine::Text* text;
    LocalizedText* localized;
};

// Places a picture above and a text below the height y, 210 units apart: for y = 480 the picture
// goes to 630 and the text to 420.
Hint MakeHint(engine::Transform& parent, const char* imageName, const char* textName, const char* sprite,
              float y) {
    using L = FrontendLayout;
    engine::Image* image =
        Hidden(L::AddImage(*L::MakeRect(imageName, parent, {240, 240}, {0, y + 150}), sprite));
    engine::RectTransform* textRect = L::MakeRect(textName, parent, {900, 150}, {0, y - 60});
    engine::Text* text = L::AddText(*textRect, 44, false, FrontendLayout::TEXT);
    engine::Color color = text->color();
    color.a = 0.0f;
    text->SetColor(color);
    // No string is set here; the LocalizedText shares the text's object and is passed on to the
    // controller.
    auto* localized = textRect->gameObject().AddComponent<LocalizedText>();
    return {image, text, localized};
}

void BuildDisclaimer(engine::Scene&) {
    engine::Camera* camera = FrontendLayout::AddCamera(FrontendLayout::FRAME);
    engine::Canvas* canvas = FrontendLayout::AddCanvas("Canvas", camera);
    engine::Transform& c = canvas->transform();
    // The hints stand 480 units apart, which leaves room for a picture 240 high and a text 150
    // high, 390 together.
    Hint headphones =
        MakeHint(c, "HeadphonesImage", "DisclaimerHeadphones", SplashScenes::HEADPHONES_SPRITE, 480);
    Hint bluetooth = MakeHint(c, "BluetoothImage", "DisclaimerBluetooth", SplashScenes::BLUETOOTH_SPRITE, 0);
    Hint load = MakeHint(c, "LoadImage", "DisclaimerLoading", SplashScenes::LOADING_SPRITE, -480);

    engine::GameObject* controllerObject = engine::GameObject::Create("DisclaimerManager");
    auto* controller = controllerObject->AddComponent<DisclaimerManager>();
    controller->HeadphonesImage = headphones.image;
    controller->BluetoothImage = bluetooth.image;
    controller->LoadImage = load.image;
    controller->HeadphonesText = headphones.text;
    controller->BluetoothText = bluetooth.text;
    controller->LoadText = load.text;
    // Same order as the hints above: headphones, bluetooth, loading.
    controller->localizedTexts = {headphones.localized, bluetooth.localized, load.localized};
}

} // namespace

void SplashScenes::Register() {
    engine::SceneRegistry& registry = engine::SceneRegistry::Instance();
    registry.Register(SPLASH_SCENE, BuildSplash);
    // SplashManager loads the disclaimer by this same constant, so the registered and the
    // requested name cannot drift apart.
    registry.Register(SceneLoader::SCENE_DISCLAIMER, BuildDisclaimer);
}

} // namespace game
