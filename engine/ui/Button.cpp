/*
 * Turns a pointer click into onClick listeners being run, while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!IsInteractable())
        return;
    onClick_.Invoke();
}

void Button::OnPointerClick() {
    Click();
}

} // namespace engine
