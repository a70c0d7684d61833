#pragma once
// Routes the primary pointer to the interface: the topmost raycast-target graphic of all canvases
// under the pointer, presses, drags and clicks of Selectables (buttons, sliders, input fields),
// and the selection: the one object that has the keyboard focus (an input field being typed in)
// or was pressed last. A press on an interactable Selectable selects it; a press anywhere else
// clears the selection, so a tap on empty space ends typing. The primary pointer is the first touch
// when there is one, else the mouse (its left button).
//
// Add it to the engine after the InputSystem, so that it reads the frame's fresh snapshot; its
// events then run at the start of the frame, before the update hooks: the selection first changes
// with a press, then drags, releases and clicks, then the selected element's OnUpdateSelected.

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class EventSystem : public EngineSystem {
public:
    /// The current engine's event system, or null.
    static EventSystem* Instance();

    /// True when the primary pointer is over a raycast-target graphic (image, button) of any canvas.
    static bool IsPointerOverUI();
    /// The topmost enabled raycast-target graphic under a screen point (pixels, origin at the lower
    /// left) over every canvas, or null.
    static Graphic* Raycast(Vec2 screenPoint);
    /// The button a press at the screen point reaches, or null.
    static Button* ButtonAt(Vec2 screenPoint);
    /// The Selectable a press at the screen point reaches: the first enabled one on the topmost
    /// graphic's object or above it, or null.
    static Selectable* SelectableAt(Vec2 screenPoint);
    /// Where the primary pointer is, in screen pixels.
    static Vec2 PointerPosition();

    void BeginFrame() override;

    /// The button the pointer went down on and has not come up from yet.
    Button* pressedButton() const;
    /// The same for any Selectable.
    Selectable* pressedSelectable() const { return pressed_.Get(); }
    /// The press being handled (valid in the pointer hooks).
    const PointerEventData& pointerEventData() const { return pointer_; }

    /// The selected object, or null.
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Deselects the current object (OnDeselect of its Selectables) and selects the new one (OnSelect),
    /// null for none. A change asked from inside OnSelect or OnDeselect is refused with a warning.
    void SetSelectedGameObject(GameObject* selected);
    /// True while the selection is changing.
    bool alreadySelecting() const { return selecting_; }

private:
    Handle<Selectable> pressed_;
    Handle<GameObject> selected_;
    PointerEventData pointer_;
    bool selecting_ = false;
};

} // namespace engine
