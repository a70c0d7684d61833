/*
 * Finishes the toolkit's press handling before running the action, if one is set.
 */
#include "frame/widgets/PointerDownButton.h"

namespace game {

void PointerDownButton::OnPointerDown() {
    engine::Button::OnPointerDown();
    if (OnPointerDownAction)
        OnPointerDownAction();
}

} // namespace game
