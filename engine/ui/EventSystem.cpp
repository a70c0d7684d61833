/*
 * Turns the frame's pointer state into hooks on Selectables. On a press, BeginFrame raycasts the
 * canvases, climbs from the hit graphic to a live Selectable and keeps it in pressed_ until the
 * release, so drags and the release go to it wherever the pointer has moved. The selection is
 * separate state, changed through SetSelectedGameObject. Hooks can destroy objects, so both are
 * kept as handles and read again between calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

constexpr const char* TAG = "EventSystem";

struct Pointer {
    Vec2 position;
    bool down = false;
    bool held = false;
    bool up = false;
    bool canceled = false;
};

// While there is a touch the mouse is not read at all. held leaves out the frame of the press, so
// down and held never come together.
Pointer PrimaryPointer() {
    Pointer p;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p.position = t.position;
        p.down = t.phase == TouchPhase::Began;
        p.held = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
        p.up = t.phase == TouchPhase::Ended;
        p.canceled = t.phase == TouchPhase::Canceled;
        return p;
    }
    p.position = Input::mousePosition();
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0) && !p.down;
    p.up = Input::GetMouseButtonUp(0);
    return p;
}

// Each Selectable of the object, by index: a hook may add components. A Selectable being disabled
// is no longer live but still hears that it lost the selection.
template <class F> void ForEachSelectable(GameObject& go, bool liveOnly, F&& f) {
    for (size_t i = 0; i < go.components().size(); ++i)
        if (auto* s = dynamic_cast<Selectable*>(go.components()[i].get());
            s != nullptr && (!liveOnly || s->isActiveAndEnabled()))
            f(*s);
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
        // A canvas drawn below the current best cannot win, so its tree is not walked. Of canvases
        // with equal order, the later enabled one with a hit wins.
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

Selectable* EventSystem::SelectableAt(Vec2 screenPoint) {
    Graphic* hit = Raycast(screenPoint);
    if (hit == nullptr)
        return nullptr;
    for (Transform* t = &hit->transform(); t != nullptr; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = ComponentCast<Selectable>(c.get()); s != nullptr && s->isActiveAndEnabled())
                return s;
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    return Raycast(PrimaryPointer().position) != nullptr;
}

Button* EventSystem::pressedButton() const {
    return dynamic_cast<Button*>(pressed_.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) {
        Log::Warning(TAG, "the selection was asked to change while it was changing; it stays as it is");
        return;
    }
    Handle<GameObject> previous = selected_;
    if (previous.Get() == selected)
        return;
    // The old object hears OnDeselect while selected_ still names it, and selected_ changes before
    // OnSelect, so either hook finds its own object as the current selection. The flag refuses
    // nested changes meanwhile.
    selecting_ = true;
    if (GameObject* old = previous.Get())
        ForEachSelectable(*old, false, [](Selectable& s) { s.OnDeselect(); });
    selected_ = selected;
    if (selected != nullptr)
        ForEachSelectable(*selected, true, [](Selectable& s) { s.OnSelect(); });
    selecting_ = false;
}

void EventSystem::BeginFrame() {
    Pointer p = PrimaryPointer();
    if (p.down) {
        pointer_ = {p.position, p.position, {}};
        Selectable* target = SelectableAt(p.position);
        // Cleared before OnPointerDown, so the old element loses the selection before the new one
        // reacts. Pressing the object already selected skips this and causes no deselect.
        if (target == nullptr || &target->gameObject() != selected_.Get())
            SetSelectedGameObject(nullptr);
        pressed_ = target;
        // The handlers may destroy or disable what they are called on: every step re-reads the handle.
        if (Selectable* s = pressed_.Get())
            s->OnPointerDown();
    } else if (pressed_.Get() != nullptr && (p.held || p.up || p.canceled) &&
               p.position != pointer_.position) {
        // The delta is the step since the last handled position, not since the press: moving from
        // 10 to 14 to 20 gives 4, then 6. A move arriving with the release is still sent, before
        // OnPointerUp.
        pointer_.delta = p.position - pointer_.position;
        pointer_.position = p.position;
        pressed_->OnDrag();
    }
    if (p.up || p.canceled) {
        Handle<Selectable> pressed = pressed_;
        // Emptied first, so pressedSelectable() is already null inside OnPointerUp and
        // OnPointerClick.
        pressed_.Reset();
        pointer_.position = p.position;
        if (Selectable* s = pressed.Get())
            s->OnPointerUp();
        // Read again because OnPointerUp may have destroyed it. The fresh lookup also denies the
        // click when the element was disabled meanwhile or something else now lies on top; a
        // canceled touch never clicks.
        if (Selectable* s = pressed.Get(); p.up && s != nullptr && SelectableAt(p.position) == s)
            s->OnPointerClick();
    }
    if (GameObject* go = selected_.Get())
        ForEachSelectable(*go, true, [](Selectable& s) { s.OnUpdateSelected(); });
}

} // namespace engine
