#pragma once
// Lets enemies meet a part of the heads-up display: keeps the trigger box of the part's object on
// the part's rectangle. The interface is drawn by the level camera, so the rectangle is in world
// units and moves with the camera; on a canvas without its camera the rectangle is in pixels, and
// the trigger stays off rather than covering the play area.
//
// Scene set-up: on an interface part with a RectTransform and a BoxCollider2D.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"

namespace engine {
class BoxCollider2D;
class RectTransform;
} // namespace engine

namespace game {

class InterfaceTrigger : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Fit();

    engine::Handle<engine::BoxCollider2D> trigger;
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Rect fitted{};
};

} // namespace game
