#pragma once
// Base of the interface elements the player presses and selects (Button, Slider, InputField).
// The EventSystem gives the primary pointer's press to the first enabled Selectable on the
// topmost raycast-target graphic under it or above that graphic in the hierarchy; a press on an
// interactable one selects it, a press anywhere else (another element, a plain image, empty space)
// clears the selection. The selected element gets OnUpdateSelected once per frame (an input field
// reads the typed text there). During the pointer hooks, EventSystem::pointerEventData() tells
// where the pointer is and where it went down.
//
// A Selectable that is not interactable still catches presses (they reach nothing below it) but
// neither selects nor acts; making it not interactable, disabling it or deactivating its object
// while it is selected clears the selection. Subclasses that override OnDisable call this one's.

#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    /// Whether the event system holds this element's object as the selection.
    bool IsSelected() const;
    /// Makes this object the event system's selection (when there is an event system).
    void Select();

    /// The pointer went down on it: selects it when interactable.
    virtual void OnPointerDown();
    /// The pointer that went down on it came up (or was cancelled), wherever it now is.
    virtual void OnPointerUp() {}
    /// Down and up both on it.
    virtual void OnPointerClick() {}
    /// The pointer moved while held after going down on it, wherever it now is.
    virtual void OnDrag() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Once per frame while selected, at the start of the frame.
    virtual void OnUpdateSelected() {}

    void OnDisable() override;

private:
    bool interactable_ = true;
};

} // namespace engine
