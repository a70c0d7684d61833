#pragma once
// Makes a button look as it acts: while it is not interactable its plate and labels are drawn
// faded, so that a button that does nothing never looks live beside one that does.

namespace engine {
class Button;
}

namespace game {

class DisabledLook {
public:
    /// Share of the opacity a disabled button's graphics keep.
    static constexpr float DISABLED_ALPHA = 0.4f;

    /// Sets the button's interactable flag and fades (or restores) its plate (the image on its own
    /// object) and every text under it: their opacity becomes DISABLED_ALPHA, or full again.
    static void SetInteractable(engine::Button& button, bool interactable);
};

} // namespace game
