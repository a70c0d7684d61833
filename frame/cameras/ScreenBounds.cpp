/*
 * Surrounds the camera's view with four box colliders, then disables itself. The first late step
 * creates the walls as children of this object, then sizes and places them from the camera's
 * position and the view's half width and height. They are not measured again, so a later change of
 * view size leaves them as they are.
 */
#include "frame/cameras/ScreenBounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "frame/cameras/ViewportUtils.h"

namespace game {

engine::GameObject* ScreenBounds::MakeWall(const char* name) {
    engine::GameObject* wall = engine::GameObject::Create(name, &transform());
    // Walls share their owner's tag and layer, so checks on either treat them alike.
    wall->SetTag(gameObject().tag());
    wall->SetLayer(gameObject().layer());
    wall->AddComponent<engine::BoxCollider2D>();
    return wall;
}

void ScreenBounds::OnLateUpdate() {
    if (built)
        return;
    built = true;
    engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr) {
        engine::Log::Error("ScreenBounds", "No camera on " + gameObject().name() + ": no walls built");
        SetEnabled(false);
        return;
    }
    engine::GameObject* top = MakeWall(TOP_BOUND);
    engine::GameObject* bottom = MakeWall(BOTTOM_BOUND);
    engine::GameObject* right = MakeWall(RIGHT_BOUND);
    engine::GameObject* left = MakeWall(LEFT_BOUND);
    topBound_ = top;
    bottomBound_ = bottom;
    rightBound_ = right;
    leftBound_ = left;

    const engine::Vec3 c = camera->transform().position();
    const engine::Vec3 s = ViewportUtils::GetScreenSizeWorldDimensions();
    screenSize_ = {s.x, s.y};
    const float w = Width;

    right->transform().SetLocalScale({w, 2.0f * s.y, 0.0f});
    // Half the thickness is added so that the inner face lies on the view's edge: with the camera
    // at x = 0, a half width of 5 and a thickness of 2, the wall is centred at 6 and spans 5 to 7.
    right->transform().SetPosition({c.x + s.x + w / 2.0f, c.y, 0.0f});
    left->transform().SetLocalScale({w, 2.0f * s.y, 0.0f});
    left->transform().SetPosition({c.x - s.x - w / 2.0f, c.y, 0.0f});

    // Long enough to cover the side walls' thickness too, which closes the corners: 2 * 2 + 2 * 5
    // = 14.
    const engine::Vec3 across{2.0f * w + 2.0f * s.x, w, 0.0f};
    top->transform().SetLocalScale(across);
    top->transform().SetPosition({c.x, c.y + s.y + w / 2.0f, 0.0f});
    bottom->transform().SetLocalScale(across);
    bottom->transform().SetPosition({c.x, c.y - s.y - w / 2.0f, 0.0f});

    SetEnabled(false);
}

} // namespace game
