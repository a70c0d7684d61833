#pragma once
// A plain interface button that runs a call as soon as the pointer goes down on it (the press
// handler GameObjectUtils::AddButton gives an object built in code).

#include "engine/ui/Button.h"

#include <functional>

namespace game {

class PointerDownButton : public engine::Button {
public:
    /// Runs on every pointer down that reaches the button; may be empty.
    std::function<void()> OnPointerDownAction;

    void OnPointerDown() override;
};

} // namespace game
