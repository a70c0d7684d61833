#pragma once
// A menu button that acts as soon as the finger touches it, on every pointer down that reaches it,
// interactable or not; a caller that wants it inert disables the component.

#include "frame/widgets/MenuButton.h"

#include <functional>

namespace game {

class IFastMenuListener;

class FastMenuButton : public MenuButton {
public:
    /// Told first; the click action runs only when there is no listener.
    IFastMenuListener* Listener = nullptr;
    std::function<void()> OnButtonClickAction;

    void OnPointerDown() override;
};

} // namespace game
