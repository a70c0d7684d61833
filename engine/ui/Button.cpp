#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!interactable_ || !isActiveAndEnabled())
        return;
    onClick_.Invoke();
}

} // namespace engine
