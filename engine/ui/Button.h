#pragma once
// A pressable interface element. A click is the primary pointer going down on the button and coming
// up on it again, the button being the first enabled Selectable above the topmost raycast-target
// graphic under the pointer both times (see EventSystem). The button's object (or a child) needs a
// raycast-target graphic, usually an Image, to be hit. Like every Selectable, pressing it selects
// it; OnPointerDown and OnPointerUp come on every press that reaches it, interactable or not.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent& onClick() { return onClick_; }

    /// Runs onClick when the button is interactable, enabled and on an active object. A button that
    /// is not interactable still catches presses but does not click.
    void Click();

    void OnPointerClick() override;

private:
    UiEvent onClick_;
};

} // namespace engine
