/*
 * Gives the template registry two builders, each stored under its template name. A builder creates
 * the root object under the parent it is handed, adds and configures the components, and returns
 * the root. Both objects start with their renderer or collider switched off, so creating one has
 * no visible or physical effect by itself.
 */
#include "frame/touch/TouchTemplates.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/fx/TapWave.h"
#include "frame/touch/FingerTapCollisionDetector.h"
#include "frame/widgets/TemplateParts.h"

namespace game {

void TouchTemplates::Register() {
    engine::Templates::Instance().Register(TAP_WAVE, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(TAP_WAVE, parent);
        auto* renderer = TemplateParts::AddSprite(*root, TAP_WAVE_SPRITE, TAP_WAVE_SORTING_LAYER, 0);
        // Hidden until shown: a ripple made and never shown draws nothing.
        renderer->SetEnabled(false);
        root->AddComponent<TapWave>();
        return root;
    });
    engine::Templates::Instance().Register(FINGER_TAP_DETECTOR, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(FINGER_TAP_DETECTOR, parent);
        auto* trigger = root->AddComponent<engine::CircleCollider2D>();
        // As a trigger the circle reports overlaps without pushing the bodies it touches.
        trigger->SetIsTrigger(true);
        trigger->SetRadius(FINGER_TAP_RADIUS);
        // On only for the physics step after a tap.
        trigger->SetEnabled(false);
        root->AddComponent<FingerTapCollisionDetector>();
        return root;
    });
}

} // namespace game
