/*
 * Runs the inherited press handling, sound included, before the listener or the fallback action
 * hears of it.
 */
#include "frame/widgets/FastMenuButton.h"

#include "frame/widgets/IFastMenuListener.h"

namespace game {

void FastMenuButton::OnPointerDown() {
    MenuButton::OnPointerDown();
    if (Listener != nullptr)
        Listener->OnClicked();
    else if (OnButtonClickAction)
        OnButtonClickAction();
}

} // namespace game
