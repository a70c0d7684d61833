#pragma once
// Switches every interface graphic below it (itself included) on and off with itself: the pause
// menu and the pause button of the level controls. Enabling collects the graphics anew; disabling
// switches off those collected, so one never enabled switches nothing off.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {
class Graphic;
}

namespace game {

class ActivableItem : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<engine::Handle<engine::Graphic>>& graphics() const { return graphics_; }

private:
    std::vector<engine::Handle<engine::Graphic>> graphics_;
};

} // namespace game
