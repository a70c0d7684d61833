/*
 * Builds the credits scene and registers its builder. The bars begin outside the screen and
 * CreditsManager moves them, so the anchors and pivots chosen here have to agree with the targets
 * in CreditsManager::OnUpdate. The controller is created before the quit button that binds to it,
 * and receives its three handles last.
 */
#include "frontend/credits/CreditsScenes.h"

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
#include "frontend/FrontendLayout.h"
#include "frontend/credits/CreditsManager.h"
#include "frontend/home/HomeScenes.h"

namespace game {

namespace {

using L = FrontendLayout;

void BuildCredits(engine::Scene&) {
    engine::Camera* camera = L::AddCamera(L::SKY);
    engine::Canvas* canvas = L::AddCanvas("Canvas", camera);
    engine::Transform& c = canvas->transform();

    // Hangs from the top edge; it starts a whole height above it.
    engine::RectTransform* top = L::MakeRect("InterfaceTop", c, {1000, CreditsScenes::TOP_BAR_HEIGHT},
                                             {0, CreditsScenes::TOP_BAR_HEIGHT}, {0.5f, 1.0f});
    // With anchor and pivot both on the top edge, y 0 is the bar's resting place and y 1400 puts
    // it just out of sight.
    top->SetPivot({0.5f, 1.0f});
    L::AddPanel(*top, L::FRAME);
    engine::Transform& t = top->transform();
    // Rows inside the 1400-high bar, measured from its middle: title 490 to 630, edition 395 to
    // 485, body -450 to 370, so they do not overlap.
    L::AddLocalizedText(*L::MakeRect("CreditsTitle", t, {900, 140}, {0, 560}), 96, true, L::HIGHLIGHT);
    engine::RectTransform* intro = L::MakeRect("PageIntro", t, {900, 90}, {0, 440});
    L::AddText(*intro, 48, false, L::TEXT);
    L::AddLocalizedText(*L::MakeRect("CreditsBody", t, {900, 820}, {0, -40}), 48, false, L::TEXT);

    // Stands on the bottom edge, centred on its resting height; it starts below the screen.
    engine::RectTransform* bottom =
        L::MakeRect("InterfaceBottom", c, {1000, CreditsScenes::BOTTOM_BAR_HEIGHT},
                    {0, -CreditsScenes::BOTTOM_BAR_HEIGHT}, {0.5f, 0.0f});
    L::AddPanel(*bottom, L::FRAME);

    engine::GameObject* controllerObject = engine::GameObject::Create(CreditsScenes::CONTROLLER);
    auto* credits = controllerObject->AddComponent<CreditsManager>();
    L::MakeButton(CreditsScenes::QUIT_BUTTON, bottom->transform(), {420, 150}, {0, 40},
                  HomeScenes::PLATE_SPRITE, "CreditsQuitButton",
                  L::Bind(credits, &CreditsManager::OnQuitClicked));
    // CreditsManager::OnStart reads these once, so they must be set before it runs.
    credits->PageIntroGameObject = &intro->gameObject();
    credits->InterfaceTopGameObject = &top->gameObject();
    credits->InterfaceBottomGameObject = &bottom->gameObject();
}

} // namespace

void CreditsScenes::Register() {
    engine::SceneRegistry::Instance().Register(SceneLoader::SCENE_CREDITS, BuildCredits);
}

} // namespace game
