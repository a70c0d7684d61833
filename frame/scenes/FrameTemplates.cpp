/*
 * Stores a builder under the name "TransitionCanvas" that makes a camera-space canvas under a
 * given parent; SceneBase later loads and instantiates that template to get its door.
 */
#include "frame/scenes/FrameTemplates.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/TransitionAnimation.h"

namespace game {

void FrameTemplates::Register() {
    engine::Templates::Instance().Register("TransitionCanvas", [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("TransitionCanvas", parent);
        root->AddComponent<engine::RectTransform>();
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        // SceneBase::OnStart looks for this component on the root, beside the canvas, so both must
        // stay on one object.
        root->AddComponent<TransitionAnimation>();
        return root;
    });
}

} // namespace game
