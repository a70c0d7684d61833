/*
 * Keeps no selection state of its own: an element counts as selected exactly while the event
 * system's current object is its own, so selecting and clearing both go through there.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // IsSelected is true only when an event system exists, so Instance() needs no null check here.
    if (!interactable && IsSelected())
        EventSystem::Instance()->SetSelectedGameObject(nullptr);
}

bool Selectable::IsSelected() const {
    EventSystem* events = EventSystem::Instance();
    return events != nullptr && events->currentSelectedGameObject() == &gameObject();
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Instance())
        events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown() {
    if (IsInteractable())
        Select();
}

void Selectable::OnDisable() {
    if (IsSelected())
        EventSystem::Instance()->SetSelectedGameObject(nullptr);
}

} // namespace engine
