#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct Pointer {
    Vec2 position;
    bool down = false;
    bool up = false;
    bool canceled = false;
};

Pointer PrimaryPointer() {
    Pointer p;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p.position = t.position;
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended;
        p.canceled = t.phase == TouchPhase::Canceled;
        return p;
    }
    p.position = Input::mousePosition();
    p.down = Input::GetMouseButtonDown(0);
    p.up = Input::GetMouseButtonUp(0);
    return p;
}

} // namespace

EventSystem* EventSystem::Instance() {
    if (!Engine::HasCurrent())
        return nullptr;
    return Engine::Current().GetSystem<EventSystem>();
}

Vec2 EventSystem::PointerPosition() {
    return PrimaryPointer().position;
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
    if (!Engine::HasCurrent())
        return nullptr;
    Canvas* bestCanvas = nullptr;
    Graphic* best = nullptr;
    for (Canvas* canvas : Canvas::EnabledCanvases()) {
        if (bestCanvas != nullptr && canvas->DrawsBelow(*bestCanvas))
            continue;
        if (Graphic* hit = canvas->Raycast(screenPoint)) {
            bestCanvas = canvas;
            best = hit;
        }
    }
    return best;
}

Button* EventSystem::ButtonAt(Vec2 screenPoint) {
    Graphic* hit = Raycast(screenPoint);
    if (hit == nullptr)
        return nullptr;
    for (Transform* t = &hit->transform(); t != nullptr; t = t->parent()) {
        for (Button* b : t->gameObject().GetComponents<Button>())
            if (b->isActiveAndEnabled())
                return b;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    return Raycast(PrimaryPointer().position) != nullptr;
}

void EventSystem::BeginFrame() {
    Pointer p = PrimaryPointer();
    if (p.down)
        pressed_ = ButtonAt(p.position);
    if (p.up) {
        Button* pressed = pressed_.Get();
        pressed_.Reset();
        if (pressed != nullptr && ButtonAt(p.position) == pressed)
            pressed->Click();
    }
    if (p.canceled)
        pressed_.Reset();
}

} // namespace engine
