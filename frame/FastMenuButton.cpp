/*
 * Acts on the press itself, without waiting for the release; OnButtonClickAction runs only when no
 * Listener is set.
 */
#include "frame/FastMenuButton.h"

#include "frame/IFastMenuListener.h"

namespace game {

void FastMenuButton::OnPointerDown() {
    MenuButton::OnPointerDown();
    if (Listener != nullptr)
        Listener->OnClicked();
    else if (OnButtonClickAction)
        OnButtonClickAction();
}

} // namespace game
