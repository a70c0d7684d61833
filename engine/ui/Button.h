#pragma once
// A pressable interface element. A click is the primary pointer going down on the button and coming
// up on it again, the button being the first enabled Button above the topmost raycast-target graphic
// under the pointer both times (see EventSystem). The button's object (or a child) needs a
// raycast-target graphic, usually an Image, to be hit.

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component {
public:
    UiEvent& onClick() { return onClick_; }
    /// A button that is not interactable still catches presses but does not click.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    /// Runs onClick when the button is interactable, enabled and on an active object.
    void Click();

private:
    UiEvent onClick_;
    bool interactable_ = true;
};

} // namespace engine
